/*
 * Drives the bulk delete, bulk edit and bulk append dialogs, the table browser and the menu gate
 * for these tools through the widgets a user would touch, then checks the scripted message boxes
 * and the rows left in the databases. The fixture seeds twelve vendors and four payables before
 * every fixture test. Its helpers choose list entries either by arrow keys or by a mouse-like
 * event sequence, fill conditions in the query builder, and answer that builder as a modal dialog.
 * Message boxes are answered in advance through MessageBoxScript and read back as 'text | title'
 * strings, so tests clear the script just before the step they check. A last test only checks that
 * every message number the bulk dialogs use resolves in the string table.
 */
#include "platform/MessageBox.h"
#include "platform/UserRights.h"
#include "resources/StringTable.h"
#include "shell/MDIForm1.h"
#include "shell/MenuCommands.h"
#include "startup/CommonRoutines.h"
#include "support/ui/WindowTest.h"
#include "utilities/window/MassDeleteForm.h"
#include "utilities/window/MassEditForm.h"
#include "utilities/window/TableBrowseForm.h"
#include "utilities/window/UserDefinedCriterionForm.h"
#include "utilities/window/frmMassAppend.h"

#include "app/BulkCommands.h"
#include "platform/DataGrid.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Fixture for every TEST_F below; it builds on WindowTest, whose helpers (press, settle, messages,
// rows, count, answerDialog and the database accessors) the tests lean on throughout.
class BulkWindowsTest : public WindowTest {
protected:
    // Seeds a known data set that the expected counts, sorts and texts below depend on. Changing
    // any of these numbers means changing those expectations.
    void SetUp() override
    {
        WindowTest::SetUp();
        openSystem();
        // (id * 5) % 12 visits each residue from 0 to 11 once, because 5 and 12 share no factor:
        // ID 1 gets 'F', ID 7 gets 'L' and ID 12 gets 'A'. The names are therefore distinct but
        // not in ID order, which lets the browser's sort test see a change.
        for (int id = 1; id <= 12; ++id)
            addVendor(id, QString("Vendor %1").arg(QChar('A' + (id * 5) % 12)));
        // Credit Line is ID × 2500000, so ID 4 sits exactly on 10000000 and IDs 5 to 12 exceed it.
        // Phone is '555-01' followed by the ID, so ID 1 is '555-011' and ID 10 is '555-0110'.
        run(othersDb(), "UPDATE [Vendors] SET [Credit Line] = [ID] * 2500000, [Phone] = '555-01' || [ID]");
        // Vendor 1 gets two payables and vendors 2 and 3 get one each. The dates straddle 2024, so
        // a 'before 1/1/2024' condition selects only P-1, P-2 and P-4.
        addPayable(1, "P-1", "2023-03-01", "100");
        addPayable(1, "P-2", "2023-09-01", "200");
        addPayable(2, "P-3", "2024-02-01", "300");
        addPayable(3, "P-4", "2023-11-01", "400");
        // With these three zeroed, 'Date before 2024 and Balance equal to 0' matches exactly P-1
        // and P-2, the two rows the first delete test expects to remove.
        run(othersDb(),
            "UPDATE [Payables] SET [Balance] = 0 WHERE [Invoice Number] IN ('P-1', 'P-2', 'P-3')");
    }

    // Records a non-fatal failure that carries the missing name, so a renamed widget is reported
    // by name in the test output.
    template <typename T> static T* child(QWidget* w, const QString& name)
    {
        T* found = w->findChild<T*>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
    // Moves a list to `text` with the arrow keys (which do not act) and presses Enter. The keys go
    // where a keyboard sends them: into the list's drop-down while it is open.
    static void pick(QComboBox* list, const QString& text)
    {
        // Focus comes first because the dialogs drop a list down when it is entered; the two
        // settle passes give that drop-down time to appear before `open` is sampled below.
        list->setFocus();
        settle();
        settle();
        const int target = list->findText(text);
        ASSERT_GE(target, 0) << text.toStdString();
        // Where the keys go is decided once: into the open drop-down's view if the list dropped
        // down on entry, otherwise into the closed list itself. `at` reads the position from that
        // same place.
        QAbstractItemView* open = list->view()->isVisible() ? list->view() : nullptr;
        const auto at = [&] { return open ? open->currentIndex().row() : list->currentIndex(); };
        // The loop is bounded by count + 1 presses, so a list that ignores a key cannot loop
        // forever; the ASSERT after it then names the list that never reached the entry. Example:
        // going from row 0 to row 2 takes two Down presses.
        for (int steps = 0; at() != target && steps <= list->count(); ++steps)
            press(at() < target ? Qt::Key_Down : Qt::Key_Up, open ? static_cast<QWidget*>(open) : list);
        ASSERT_EQ(at(), target) << list->objectName().toStdString();
        // Enter is what commits the choice, whether it goes to the open view or to the closed
        // list.
        press(Qt::Key_Return, open ? static_cast<QWidget*>(open) : list);
    }
    // Chooses `text` in a list with the mouse, in the order a display gives the events: the press
    // takes the focus, the drop-down takes it and hands it back, the choice acts, and only then
    // does the event loop run.
    static void click(QComboBox* list, const QString& text)
    {
        // MouseFocusReason matches a press of the mouse, and processEvents lets the focus-in
        // handlers run before the popup's focus round trip below.
        list->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        // A focus-out followed by a focus-in, both with PopupFocusReason, replay the drop-down
        // taking the focus and handing it back. Handlers that react to leaving or entering the
        // list therefore see that pair before the choice acts.
        QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
        QApplication::sendEvent(list, &out);
        QFocusEvent in(QEvent::FocusIn, Qt::PopupFocusReason);
        QApplication::sendEvent(list, &in);
        const int target = list->findText(text);
        ASSERT_GE(target, 0) << text.toStdString();
        // setCurrentIndex and the emitted activated signal both run before any queued event is
        // processed, matching the order in the header comment. A handler deferred to the event
        // loop therefore runs after the choice, not before it.
        list->setCurrentIndex(target);
        emit list->activated(target);
        QApplication::processEvents();
    }
    // Types key by key into the widget, then drains the event loop, so validators and focus moves
    // started by the typing have run before the caller checks anything.
    static void type(QWidget* box, const QString& text)
    {
        QTest::keyClicks(box, text);
        QApplication::processEvents();
    }
    // Builds one condition in the builder: a field, an operator (by its list text) and a value.
    static void condition(QWidget* builder, int i, const QString& field, const QString& op,
                          const QString& value)
    {
        // Row `i` is 0 for the first condition and 1 for the second, whose widgets are used only
        // once AND or OR is chosen. After the operator is picked, the builder is expected to move
        // the focus into Start(i), as the check below enforces, before the value is typed and
        // Return commits it.
        pick(child<QComboBox>(builder, QString("FieldCombo(%1)").arg(i)), field);
        pick(child<QComboBox>(builder, QString("OperatorCombo(%1)").arg(i)), op);
        auto* start = child<QLineEdit>(builder, QString("Start(%1)").arg(i));
        EXPECT_TRUE(start->hasFocus());
        type(start, value);
        press(Qt::Key_Return, start);
    }
    // Chooses User-Defined Query in `scope` and answers the query builder it opens.
    Modal queryBuilder(QComboBox* scope, const std::function<void(QWidget*)>& answer)
    {
        // Picking User-Defined Query in the scope list is what opens the builder modally.
        // answerDialog runs `answer` against the builder while it is open, and the returned Modal
        // names the dialog that appeared.
        return answerDialog(
            "UserDefinedCriterionForm", [&] { pick(scope, "User-Defined Query"); }, answer);
    }
    // Shows the window and makes it active before any focus is set. Focus only lands in an active
    // window, so the hasFocus checks in the tests depend on this call.
    static void activate(QWidget* w)
    {
        w->show();
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
    }
};

// Each list's choice moves the focus on to the next list, and each refusal in the builder keeps
// the focus in the box it refused.
TEST_F(BulkWindowsTest, MassDeleteWalksItsListsAndDeletesTheQueriedRowsItCounted)
{
    MassDeleteForm dialog;
    activate(&dialog);
    // The table list before a file: 606, and the keys go on in the file list.
    child<QComboBox>(&dialog, "Combo2")->setFocus();
    QApplication::processEvents();
    // The refusal comes from entering the list, not from any click, so only this one message is
    // recorded.
    EXPECT_EQ(messages(), QStringList{"Choose a database file first. | Delete"});
    EXPECT_TRUE(child<QComboBox>(&dialog, "Combo1")->hasFocus());
    // Each pick moves the focus on, which is why the next list's hasFocus is checked after every
    // choice.
    pick(child<QComboBox>(&dialog, "Combo1"), "Others.mdb");
    EXPECT_TRUE(child<QComboBox>(&dialog, "Combo2")->hasFocus());
    pick(child<QComboBox>(&dialog, "Combo2"), "Payables");
    EXPECT_TRUE(child<QComboBox>(&dialog, "Combo3")->hasFocus());

    auto* scope = child<QComboBox>(&dialog, "Combo3");
    const auto builder =
        queryBuilder(scope, [&](QWidget* b) {
            // 'x' is no date, so the builder refuses it when the value is committed; the checks
            // that follow run inside the builder, which is still open.
            condition(b, 0, "Date", "Less than", "x");
            // A text that is no date: 387, today's date proposed, and typing replaces it.
            auto* start = child<QLineEdit>(b, "Start(0)");
            EXPECT_EQ(messages().last(), "Enter a valid date. | User-Defined Query");
            EXPECT_TRUE(start->hasFocus());
            // Typing yields exactly '1/1/2024', so whatever date the builder proposed was selected
            // in the box and is replaced, not added to.
            type(start, "1/1/2024");
            EXPECT_EQ(start->text(), "1/1/2024");
            press(Qt::Key_Return, start);
            // Choosing AND is what makes the second condition's widgets, index 1, ready for the
            // next call.
            child<QRadioButton>(b, "AndOption")->click();
            condition(b, 1, "Balance", "Equal to", "0");
            // The builder joins the two conditions with '; and'. Once the builder is accepted, the
            // dialog's lblSQL carries the same text, as checked after it returns.
            EXPECT_EQ(
                child<QLabel>(b, "lblCriterion")->text(),
                "It consists of those whose Date is less than 1/1/2024; and whose Balance is equal to 0.");
            QTest::mouseClick(child<QPushButton>(b, "AcceptButton"), Qt::LeftButton);
        });
    EXPECT_EQ(builder.name, "UserDefinedCriterionForm");
    EXPECT_EQ(child<QLabel>(&dialog, "lblSQL")->text(),
              "It consists of those whose Date is less than 1/1/2024; and whose Balance is equal to 0.");

    // The script is cleared so that only the delete's own question and result are compared; vbYes
    // answers the 'Proceed?' question.
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    QTest::mouseClick(child<QPushButton>(&dialog, "AcceptButton"), Qt::LeftButton);
    // 2 = P-1 and P-2, both dated before 2024 with a zero balance. P-3 is zeroed but dated 2024,
    // and P-4 is dated before 2024 but keeps its balance.
    EXPECT_EQ(messages(),
              (QStringList{"2 records will be deleted from Payables of Others.mdb. Proceed? | Delete",
                           "2 records deleted. | Delete"}));
    EXPECT_EQ(rows(othersDb(), "SELECT [Invoice Number] FROM [Payables] ORDER BY 1"),
              (QStringList{"P-3", "P-4"}));
}

TEST_F(BulkWindowsTest, MassDeleteRefusesWithoutChoicesAndACancelledQuery)
{
    MassDeleteForm dialog;
    activate(&dialog);
    auto* ok = child<QPushButton>(&dialog, "AcceptButton");
    // Each OK press names the first missing choice, in order: file, table, scope. Escape in the
    // builder leaves no scope, so the fourth press repeats the scope message and Vendors keeps all
    // 12 rows.
    QTest::mouseClick(ok, Qt::LeftButton);
    pick(child<QComboBox>(&dialog, "Combo1"), "Others.mdb");
    QTest::mouseClick(ok, Qt::LeftButton);
    pick(child<QComboBox>(&dialog, "Combo2"), "Vendors");
    QTest::mouseClick(ok, Qt::LeftButton);
    queryBuilder(child<QComboBox>(&dialog, "Combo3"), [&](QWidget* b) { press(Qt::Key_Escape, b); });
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(messages(),
              (QStringList{"Choose a database file first. | Delete", "Choose a table first. | Delete",
                           "Specify scope of records first. | Delete",
                           "Specify scope of records first. | Delete"}));
    EXPECT_EQ(count(othersDb(), "Vendors"), 12);
}

TEST_F(BulkWindowsTest, MassEditSetsTheValueOnTheRowsTheBuilderChose)
{
    MassEditForm dialog;
    activate(&dialog);
    pick(child<QComboBox>(&dialog, "Combo1"), "Others.mdb");
    // The field list before a table: 607, and the keys go on in the table list.
    child<QComboBox>(&dialog, "Combo3")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(messages(), QStringList{"Choose a table first. | Edit Field Content"});
    EXPECT_TRUE(child<QComboBox>(&dialog, "Combo2")->hasFocus());
    pick(child<QComboBox>(&dialog, "Combo2"), "Vendors");
    pick(child<QComboBox>(&dialog, "Combo3"), "Terms");
    queryBuilder(child<QComboBox>(&dialog, "Combo4"), [&](QWidget* b) {
        // An empty value under Greater than: 717, and the operator list has the keys.
        condition(b, 0, "Credit Line", "Greater than", "");
        EXPECT_EQ(messages().last(), "An empty field value can only use 'Equal to' or 'Not equal "
                                     "to' operator | User-Defined Query");
        EXPECT_TRUE(child<QComboBox>(b, "OperatorCombo(0)")->hasFocus());
        // Greater than is picked again before a value is typed, so the refused combination is not
        // left in place.
        pick(child<QComboBox>(b, "OperatorCombo(0)"), "Greater than");
        // The value is typed in money format with a thousands separator. The first Return commits
        // it, and the second ends the builder so that the edit dialog can continue.
        type(child<QLineEdit>(b, "Start(0)"), "1,000.00");
        press(Qt::Key_Return);
        press(Qt::Key_Return);
    });
    // Activated again because the modal builder had taken the active window; after that the value
    // box is expected to hold the focus.
    activate(&dialog);
    auto* value = child<QLineEdit>(&dialog, "Text1");
    EXPECT_TRUE(value->hasFocus());
    type(value, "net 30");
    // The box capitalises the first letter as it is typed, so 'net 30' reads 'Net 30'.
    EXPECT_EQ(value->text(), "Net 30");
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    press(Qt::Key_Return, value);
    // 8 rows: the typed 1,000.00 selects exactly the rows whose stored Credit Line is above
    // 10000000, that is IDs 5 to 12 (ID 4 sits on 10000000 exactly). IDs 1 to 4 keep a null Terms,
    // which the last check counts.
    EXPECT_EQ(
        messages(),
        (QStringList{"8 records will be changed in Vendors of Others.mdb. Proceed? | Edit Field Content",
                     "8 records changed. | Edit Field Content"}));
    EXPECT_EQ(rows(othersDb(),
                   "SELECT count(*) FROM [Vendors] WHERE [Terms] = 'Net 30' AND [Credit Line] > 10000000"),
              QStringList{"8"});
    EXPECT_EQ(rows(othersDb(), "SELECT count(*) FROM [Vendors] WHERE [Terms] IS NULL"), QStringList{"4"});
}

TEST_F(BulkWindowsTest, MassEditRefusesAYesNoOtherThanTrueOrFalseAndHostileTextChangesNothing)
{
    MassEditForm dialog;
    activate(&dialog);
    pick(child<QComboBox>(&dialog, "Combo1"), "Others.mdb");
    pick(child<QComboBox>(&dialog, "Combo2"), "Vendors");
    pick(child<QComboBox>(&dialog, "Combo3"), "Terms");
    queryBuilder(child<QComboBox>(&dialog, "Combo4"), [&](QWidget* b) {
        // The value carries double quotes and an OR clause. The builder matches it as a plain
        // company name, and no vendor has that name.
        condition(b, 0, "Company Name", "Equal to", "x\" OR \"a\"=\"a");
        press(Qt::Key_Return);
    });
    type(child<QLineEdit>(&dialog, "Text1"), "Net 10");
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbNo);
    QTest::mouseClick(child<QPushButton>(&dialog, "AcceptButton"), Qt::LeftButton);
    // Zero matches end the edit with this single message and no question. All twelve Terms stay
    // null.
    EXPECT_EQ(messages(), QStringList{"No record matches: nothing is changed. | Edit Field Content"});
    EXPECT_EQ(rows(othersDb(), "SELECT count(*) FROM [Vendors] WHERE [Terms] IS NULL"), QStringList{"12"});

    // A new table with a BOOLEAN field and one false row, used to check the True/False rule for
    // that field type.
    run(othersDb(), "CREATE TABLE [Flags] ([Name] TEXT(10), [Active] BOOLEAN)");
    run(othersDb(), "INSERT INTO [Flags] VALUES ('a', 0)");
    MassEditForm flags;
    activate(&flags);
    pick(child<QComboBox>(&flags, "Combo1"), "Others.mdb");
    pick(child<QComboBox>(&flags, "Combo2"), "Flags");
    pick(child<QComboBox>(&flags, "Combo3"), "Active");
    pick(child<QComboBox>(&flags, "Combo4"), "All Records");
    auto* value = child<QLineEdit>(&flags, "Text1");
    MessageBoxScript::clear();
    type(value, "yes");
    // Moving the focus to OK is enough to run the check: 'yes' is refused on leaving the box, and
    // the focus is put back in it.
    child<QPushButton>(&flags, "AcceptButton")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(messages(), QStringList{"You can only use True or False. | Edit Field Content"});
    EXPECT_TRUE(value->hasFocus());
    type(value, "true");
    MessageBoxScript::answer(vbYes);
    press(Qt::Key_Return, value);
    // 'true' is accepted and stored as 1 on the table's only row, since the scope is All Records.
    EXPECT_EQ(rows(othersDb(), "SELECT [Active] FROM [Flags]"), QStringList{"1"});
}

// A value refused in a box of the query builder or in the bulk edit's new value shows its
// message once, whether the box is left by Tab or by Enter, and the keys go on in the box.
TEST_F(BulkWindowsTest, ARefusedValueShowsItsMessageOnce)
{
    // One refused value in the builder: the field and operator, the text typed in Start, an
    // optional text for the range's second box, the key that leaves, and the start of the expected
    // message.
    struct Case {
        const char* field;
        const char* op;
        const char* start;
        const char* finish; // keyed after Enter in the starting value; empty: none
        Qt::Key leave;
        const char* message;
    };
    // The last case is a range whose FROM 50 is above its TO 10, so it can only be refused once
    // both boxes are filled.
    const Case builderCases[] = {
        {"Balance", "Greater than", "abc", "", Qt::Key_Tab, "Enter a currency value"},
        {"Balance", "Less than", "abc", "", Qt::Key_Return, "Enter a currency value"},
        {"Date", "Less than", "31/31/2003", "", Qt::Key_Tab, "Enter a valid date."},
        {"Balance", "Within a Range", "50", "10", Qt::Key_Tab,
         "FROM value must be less than or equal to TO value."},
    };
    MassDeleteForm dialog;
    activate(&dialog);
    pick(child<QComboBox>(&dialog, "Combo1"), "Others.mdb");
    pick(child<QComboBox>(&dialog, "Combo2"), "Payables");
    queryBuilder(child<QComboBox>(&dialog, "Combo3"), [&](QWidget* b) {
        for (const Case& c : builderCases) {
            SCOPED_TRACE(std::string(c.field) + " " + c.op + " " + c.start);
            pick(child<QComboBox>(b, "FieldCombo(0)"), c.field);
            pick(child<QComboBox>(b, "OperatorCombo(0)"), c.op);
            auto* start = child<QLineEdit>(b, "Start(0)");
            type(start, c.start);
            MessageBoxScript::clear();
            // For the range case, Return in Start moves the focus on to the second box, and
            // `finish` is typed wherever the focus went.
            if (*c.finish) {
                press(Qt::Key_Return, start);
                type(QApplication::focusWidget(), c.finish);
            }
            press(c.leave);
            settle();
            // Exactly one message box call is allowed: a second call would mean the refusal fired
            // both on the key and on the loss of focus. Afterwards the focus must be back in
            // Start.
            ASSERT_EQ(MessageBoxScript::calls().size(), 1) << messages().join("\n").toStdString();
            EXPECT_TRUE(MessageBoxScript::calls()[0].text.startsWith(c.message))
                << messages()[0].toStdString();
            EXPECT_EQ(QApplication::focusWidget(), start);
        }
        press(Qt::Key_Escape);
    });

    // Count is SMALLINT: 1.5 is no whole number and 99999 lies outside -32768 to 32767, so both
    // are refused. Their message text is left unchecked, since the empty prefix matches any text.
    run(othersDb(), "CREATE TABLE [Flags] ([Name] TEXT(10), [Active] BOOLEAN, [Count] SMALLINT)");
    const std::tuple<const char*, const char*, Qt::Key, const char*> editCases[] = {
        {"Active", "yes", Qt::Key_Tab, "You can only use True or False."},
        {"Active", "maybe", Qt::Key_Return, "You can only use True or False."},
        {"Count", "1.5", Qt::Key_Tab, ""},
        {"Count", "99999", Qt::Key_Return, ""},
    };
    // Each case builds a new edit dialog, so a refusal in one case cannot leave focus or state
    // behind for the next.
    for (const auto& [field, typed, leave, message] : editCases) {
        SCOPED_TRACE(std::string(field) + " " + typed);
        MassEditForm edit;
        activate(&edit);
        pick(child<QComboBox>(&edit, "Combo1"), "Others.mdb");
        pick(child<QComboBox>(&edit, "Combo2"), "Flags");
        pick(child<QComboBox>(&edit, "Combo3"), field);
        pick(child<QComboBox>(&edit, "Combo4"), "All Records");
        auto* value = child<QLineEdit>(&edit, "Text1");
        ASSERT_TRUE(value->hasFocus());
        type(value, typed);
        MessageBoxScript::clear();
        press(leave, value);
        settle();
        ASSERT_EQ(MessageBoxScript::calls().size(), 1) << messages().join("\n").toStdString();
        EXPECT_TRUE(MessageBoxScript::calls()[0].text.startsWith(message)) << messages()[0].toStdString();
        EXPECT_TRUE(value->hasFocus());
        // Flags was created empty and has to stay empty, so nothing was written by the refused
        // edit.
        EXPECT_EQ(rows(othersDb(), "SELECT count(*) FROM [Flags]"), QStringList{"0"});
    }
}

TEST_F(BulkWindowsTest, AppendCopiesTheQueriedVendorsOfAnOlderFileOnce)
{
    // The source is a second Others.mdb in a 'past' folder holding three vendors, with 499 among
    // them so the query can leave one out.
    const QString older = path("past/Others.mdb");
    QDir().mkpath(path("past"));
    execOn(older, "CREATE TABLE [Vendors] ([ID] SMALLINT, [Company Name] TEXT(40), [Phone] TEXT(20))");
    execOn(older, "INSERT INTO [Vendors] VALUES (501, 'Old Supply', '1'), (499, 'Kept Out', '2'), (502, "
                  "'Oldest', '3')");
    frmMassAppend dialog;
    activate(&dialog);
    auto* path = child<QLineEdit>(&dialog, "Text1");
    path->setFocus();
    // A file that is not a data file: refused, and the path box has the keys again.
    type(path, this->path("Church.bmp"));
    press(Qt::Key_Return, path);
    // The refusal names the full path that was typed, and its title is empty.
    EXPECT_EQ(messages().last(), this->path("Church.bmp") + " is not an Tolvane database file. | ");
    EXPECT_TRUE(path->hasFocus());
    type(path, older);
    press(Qt::Key_Return, path);
    EXPECT_EQ(path->text(), older);
    // Only the earlier refusal is recorded; the valid path adds no message.
    EXPECT_EQ(messages().size(), 1) << messages().join("\n").toStdString();
    pick(child<QComboBox>(&dialog, "Combo(2)"), "Vendors");
    queryBuilder(child<QComboBox>(&dialog, "Combo(3)"), [&](QWidget* b) {
        // ID > 500 takes 501 and 502 from the source and leaves 499 out, hence '2 records' below.
        condition(b, 0, "ID", "Greater than", "500");
        press(Qt::Key_Return);
    });
    activate(&dialog);
    pick(child<QComboBox>(&dialog, "Combo(4)"), "Others.mdb");
    pick(child<QComboBox>(&dialog, "Combo(5)"), "Vendors");
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    // OK is pressed twice on the same open dialog: the first press appends after the Yes, and the
    // second is refused as already appended, so the two rows land only once.
    QTest::mouseClick(child<QPushButton>(&dialog, "AcceptButton"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(&dialog, "AcceptButton"), Qt::LeftButton);
    EXPECT_EQ(
        messages(),
        (QStringList{"2 records will be appended to Vendors of Others.mdb. Proceed? | Append Records",
                     "Records Appended.\r2 records appended. | ", "Records already appended to Vendors | "}));
    EXPECT_EQ(
        rows(othersDb(), "SELECT [ID], [Company Name], [Phone] FROM [Vendors] WHERE [ID] > 500 ORDER BY 1"),
        (QStringList{"501|Old Supply|1", "502|Oldest|3"}));
}

// The source's fields that the target lacks are named in the question, before anything is
// appended; a source of a newer version is refused; a scope that matches nothing says so.
TEST_F(BulkWindowsTest, AppendNamesTheFieldsLeftOutAndRefusesANewerFile)
{
    const QString older = path("past/Others.mdb");
    QDir().mkpath(path("past"));
    // Pager and Email exist only in the source table, so the question lists them ahead of the
    // count.
    execOn(older, "CREATE TABLE [Vendors] ([ID] SMALLINT, [Company Name] TEXT(40), [Pager] TEXT(20), "
                  "[Email] TEXT(40))");
    execOn(older, "INSERT INTO [Vendors] VALUES (501, 'Old Supply', '1', 'a@b'), (502, 'Oldest', '3', NULL)");
    frmMassAppend dialog;
    activate(&dialog);
    auto* path = child<QLineEdit>(&dialog, "Text1");
    path->setFocus();
    type(path, older);
    press(Qt::Key_Return, path);
    pick(child<QComboBox>(&dialog, "Combo(2)"), "Vendors");
    pick(child<QComboBox>(&dialog, "Combo(3)"), "All Records");
    pick(child<QComboBox>(&dialog, "Combo(4)"), "Others.mdb");
    pick(child<QComboBox>(&dialog, "Combo(5)"), "Vendors");
    auto* ok = child<QPushButton>(&dialog, "AcceptButton");
    MessageBoxScript::clear();
    // No leaves Vendors at its 12 seeded rows.
    MessageBoxScript::answer(vbNo);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(messages(),
              QStringList{"The fields Pager, Email of Vendors are not in Vendors and are left out.\n\n"
                          "2 records will be appended to Vendors of Others.mdb. Proceed? | Append Records"});
    EXPECT_EQ(count(othersDb(), "Vendors"), 12);

    // With the source emptied, the same OK gives a no-match message and asks nothing.
    execOn(older, "DELETE FROM [Vendors]");
    MessageBoxScript::clear();
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(messages(), QStringList{"No record matches: nothing is appended. | Append Records"});

    // A user_version above what the program writes makes the source count as newer. The refusal is
    // a critical box that names the path with native separators, and Vendors stays at 12 rows.
    execOn(older, "PRAGMA user_version = 999");
    MessageBoxScript::clear();
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().first(), QDir::toNativeSeparators(older)
                                      + " was written by a newer version of the program: its records are not "
                                        "appended. | ");
    EXPECT_EQ(MessageBoxScript::calls().first().buttons, vbCritical);
    EXPECT_EQ(count(othersDb(), "Vendors"), 12);
}

// The frame the three bulk dialogs share: their buttons in their order, the right checked by
// the change's own name, the count asked with No changing nothing, then the change made and told;
// delete and edit close after it, append stays open for another file, and Escape closes it.
TEST_F(BulkWindowsTest, TheBulkDialogFrameAsksTheCountThenChangesAndTells)
{
    const QString older = path("past/Others.mdb");
    QDir().mkpath(path("past"));
    execOn(older, "CREATE TABLE [Vendors] ([ID] SMALLINT, [Company Name] TEXT(40))");
    execOn(older, "INSERT INTO [Vendors] VALUES (501, 'Old Supply'), (502, 'Oldest')");
    struct Case {
        const char* dialog;
        std::function<QDialog*()> make;
        std::function<void(QDialog*)> choose; // every choice up to Accept
        QStringList buttons;                  // left to right
        QString records;                      // the frame of the records involved
        QString command;
        QString question;
        QString told;
        QString changedRows; // a query of the rows the change made
        QStringList before;
        QStringList after;
        bool closes;
    };
    // Delete and edit use All Records and close after the change. Append takes the older file's
    // two vendors and stays open, so Escape is pressed to close it.
    const Case cases[] = {
        {"delete",
         [] { return new MassDeleteForm; },
         [](QDialog* d) {
             pick(child<QComboBox>(d, "Combo1"), "Others.mdb");
             pick(child<QComboBox>(d, "Combo2"), "Payables");
             pick(child<QComboBox>(d, "Combo3"), "All Records");
         },
         {"&OK", "Exit", "Help"},
         "Frame1",
         "Delete records",
         "4 records will be deleted from Payables of Others.mdb. Proceed? | Delete",
         "4 records deleted. | Delete",
         "SELECT count(*) FROM [Payables]",
         {"4"},
         {"0"},
         true},
        {"edit",
         [] { return new MassEditForm; },
         [](QDialog* d) {
             pick(child<QComboBox>(d, "Combo1"), "Others.mdb");
             pick(child<QComboBox>(d, "Combo2"), "Vendors");
             pick(child<QComboBox>(d, "Combo3"), "Terms");
             pick(child<QComboBox>(d, "Combo4"), "All Records");
             type(child<QLineEdit>(d, "Text1"), "Net 30");
         },
         {"&OK", "Exit", "Help"},
         "SSFrame1",
         "Edit Field Content",
         "12 records will be changed in Vendors of Others.mdb. Proceed? | Edit Field Content",
         "12 records changed. | Edit Field Content",
         "SELECT count(*) FROM [Vendors] WHERE [Terms] = 'Net 30'",
         {"0"},
         {"12"},
         true},
        {"append",
         [] { return new frmMassAppend; },
         [&](QDialog* d) {
             auto* file = child<QLineEdit>(d, "Text1");
             file->setFocus();
             type(file, older);
             press(Qt::Key_Return, file);
             pick(child<QComboBox>(d, "Combo(2)"), "Vendors");
             pick(child<QComboBox>(d, "Combo(3)"), "All Records");
             pick(child<QComboBox>(d, "Combo(4)"), "Others.mdb");
             pick(child<QComboBox>(d, "Combo(5)"), "Vendors");
         },
         {"&Accept", "&Help", "E&xit"},
         "Frame1",
         "Add Records",
         "2 records will be appended to Vendors of Others.mdb. Proceed? | Append Records",
         "Records Appended.\r2 records appended. | ",
         "SELECT count(*) FROM [Vendors] WHERE [ID] > 500",
         {"0"},
         {"2"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        std::unique_ptr<QDialog> dialog(c.make());
        activate(dialog.get());
        // Only buttons whose object names match Accept, Cancel or Help are gathered. Sorting them
        // by x gives their left-to-right order, which is compared with the captions in the case.
        QList<QPushButton*> buttons =
            dialog->findChildren<QPushButton*>(QRegularExpression("(Accept|Cancel|Help)Button"));
        std::sort(buttons.begin(), buttons.end(),
                  [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
        QStringList captions;
        for (QPushButton* b : buttons)
            captions << b->text();
        EXPECT_EQ(captions, c.buttons);
        // The parent of lblSQL is the frame holding the records description; its name differs
        // between the dialogs, as the cases show.
        EXPECT_EQ(child<QLabel>(dialog.get(), "lblSQL")->parentWidget()->objectName(), c.records);

        c.choose(dialog.get());
        auto* ok = child<QPushButton>(dialog.get(), "AcceptButton");
        // At UserLevel 2 the OK press is refused with the 'not authorized' message naming the
        // command. The level is reset to 0 before the real runs.
        UserLevel = 2;
        MessageBoxScript::clear();
        QTest::mouseClick(ok, Qt::LeftButton);
        UserLevel = 0;
        EXPECT_EQ(messages(), QStringList{"You are not authorized to run \r" + c.command + ". | "});

        MessageBoxScript::clear();
        // No must leave the rows as they were and the dialog open; only the later Yes run changes
        // them.
        MessageBoxScript::answer(vbNo);
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_EQ(messages(), QStringList{c.question});
        EXPECT_EQ(rows(othersDb(), c.changedRows), c.before);
        EXPECT_TRUE(dialog->isVisible());

        MessageBoxScript::clear();
        MessageBoxScript::answer(vbYes);
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_EQ(messages(), (QStringList{c.question, c.told}));
        EXPECT_EQ(rows(othersDb(), c.changedRows), c.after);
        // With closes true, delete and edit hide themselves after the change; append stays visible
        // for another source.
        EXPECT_EQ(dialog->isVisible(), !c.closes);
        if (dialog->isVisible()) {
            press(Qt::Key_Escape, dialog.get());
            EXPECT_FALSE(dialog->isVisible());
        }
    }
}

// A delete whose scope matches no row says so, asks nothing and keeps the dialog open.
TEST_F(BulkWindowsTest, MassDeleteOfNoMatchingRowAsksNothing)
{
    MassDeleteForm dialog;
    activate(&dialog);
    pick(child<QComboBox>(&dialog, "Combo1"), "Others.mdb");
    pick(child<QComboBox>(&dialog, "Combo2"), "Vendors");
    queryBuilder(child<QComboBox>(&dialog, "Combo3"), [&](QWidget* b) {
        // ID > 500 matches none of the twelve seeded vendors.
        condition(b, 0, "ID", "Greater than", "500");
        press(Qt::Key_Return);
    });
    activate(&dialog);
    MessageBoxScript::clear();
    QTest::mouseClick(child<QPushButton>(&dialog, "AcceptButton"), Qt::LeftButton);
    EXPECT_EQ(messages(), QStringList{"No record matches: nothing is deleted. | Delete"});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(count(othersDb(), "Vendors"), 12);
}

// Ctrl+End reaches the last record of a table longer than the rows read so far.
TEST_F(BulkWindowsTest, BrowserCtrlEndReachesTheLastRecord)
{
    // The recursive CTE adds IDs 13 to 1000 beside the twelve seeded vendors, 1000 rows in all.
    run(othersDb(), "WITH RECURSIVE n(i) AS (SELECT 13 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                    "INSERT INTO [Vendors] ([ID], [Company Name]) SELECT i, 'Vendor ' || i FROM n");
    showMainWindow();
    UserLevel = 0;
    registerBulkCommands();
    ASSERT_TRUE(MenuCommands::run("TableBrowse", main));
    settle();
    auto* browser = main->findChild<TableBrowseForm*>("TableBrowseForm");
    ASSERT_TRUE(browser);
    auto* files = child<QListWidget>(browser, "List1");
    const auto others = files->findItems("Others.mdb", Qt::MatchFixedString);
    ASSERT_EQ(others.size(), 1);
    files->setCurrentItem(others.first());
    press(Qt::Key_Return, files);
    auto* tables = child<QListWidget>(browser, "List2");
    tables->setCurrentItem(tables->findItems("Vendors", Qt::MatchExactly).first());
    press(Qt::Key_Return, tables);
    auto* grid = child<DataGrid>(browser, "DBGrid1");
    ASSERT_TRUE(grid->hasFocus());
    // The grid must first hold fewer than 1000 rows, so Ctrl+End has to read the rest. Afterwards
    // all 1000 rows are loaded and the current row is index 999, whose ID cell is '1000'.
    ASSERT_LT(grid->model()->rowCount(), 1000);
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(grid->model()->rowCount(), 1000);
    EXPECT_EQ(grid->currentIndex().row(), 999);
    EXPECT_EQ(grid->model()->index(grid->currentIndex().row(), 0).data().toString(), "1000");
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    press(Qt::Key_Escape, grid);
    settle();
}

TEST_F(BulkWindowsTest, BrowserShowsSortsEditsAndDeletes)
{
    showMainWindow();
    UserLevel = 0; // an administrator logged in
    registerBulkCommands();
    // 'Before' is set here so that the last check can see the browser put it back after it closes.
    SetStatusText("Before", "");
    ASSERT_TRUE(MenuCommands::run("TableBrowse", main));
    settle();
    auto* browser = main->findChild<TableBrowseForm*>("TableBrowseForm");
    ASSERT_TRUE(browser);
    auto* files = child<QListWidget>(browser, "List1");
    auto* tables = child<QListWidget>(browser, "List2");
    EXPECT_TRUE(files->hasFocus());
    // Moving in the file list does not fill the table list; Return does, and it moves the focus on
    // to the tables.
    press(Qt::Key_Down, files);
    press(Qt::Key_Down, files);
    EXPECT_EQ(tables->count(), 0);
    press(Qt::Key_Return, files);
    EXPECT_TRUE(tables->hasFocus());
    tables->setCurrentItem(tables->findItems("Vendors", Qt::MatchExactly).first());
    press(Qt::Key_Return, tables);
    // Panel 1 carries the record count and panel 2 the table's name, both updated when a table is
    // opened.
    EXPECT_EQ(StatusText(1), "Records: 12");
    EXPECT_EQ(StatusText(2), "Vendors");
    EXPECT_EQ(child<QLabel>(browser, "SSPanel1")->text(), "Vendors Table");
    auto* grid = child<DataGrid>(browser, "DBGrid1");
    EXPECT_TRUE(grid->hasFocus());
    QAbstractItemModel* model = grid->model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "ID");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Company Name");

    const auto firstName = [&] { return grid->model()->index(0, 1).data().toString(); };
    const int nameSection = 1;
    // sectionClicked is emitted directly on the Company Name header. The first click puts 'Vendor
    // A' (ID 12) on top, and the second puts 'Vendor L' (ID 7) there.
    grid->horizontalHeader()->sectionClicked(nameSection);
    EXPECT_EQ(firstName(), "Vendor A");
    grid->horizontalHeader()->sectionClicked(nameSection);
    EXPECT_EQ(firstName(), "Vendor L");

    // The sort box by F8, then F7 and a second table, and the keys still work.
    press(Qt::Key_F8, grid);
    auto* fields = child<QListWidget>(browser, "lstFields");
    EXPECT_TRUE(fields->hasFocus());
    fields->setCurrentItem(fields->findItems("Phone", Qt::MatchExactly).first());
    press(Qt::Key_Return, fields);
    EXPECT_TRUE(grid->hasFocus());
    // Sorted by Phone as text, ID 1's '555-011' comes first, ahead of '555-0110' to '555-0112' and
    // of '555-012'. Column 6 is Phone in the grid.
    EXPECT_EQ(grid->model()->index(0, 6).data().toString(), "555-011");
    press(Qt::Key_F7, grid);
    EXPECT_TRUE(tables->hasFocus());
    tables->setCurrentItem(tables->findItems("Payables", Qt::MatchExactly).first());
    press(Qt::Key_Return, tables);
    EXPECT_EQ(StatusText(1), "Records: 4");
    EXPECT_EQ(grid->model()->columnCount(), 8);
    // Back to Vendors so that the edits below act on the vendor grid. Row 0 is ID 1 there, as the
    // database check after the phone edit shows.
    press(Qt::Key_F7, grid);
    tables->setCurrentItem(tables->findItems("Vendors", Qt::MatchExactly).first());
    press(Qt::Key_Return, tables);

    // A phone number edited in place; a date field refuses text that is no date.
    const QModelIndex phone = grid->model()->index(0, 6);
    EXPECT_TRUE(grid->model()->setData(phone, "555-9999"));
    EXPECT_EQ(rows(othersDb(), "SELECT [Phone] FROM [Vendors] WHERE [ID] = 1"), QStringList{"555-9999"});
    // Per the message, ID takes whole numbers from -32768 to 32767, so 70000 makes setData return
    // false.
    EXPECT_FALSE(grid->model()->setData(grid->model()->index(0, 0), "70000"));
    EXPECT_EQ(messages().last(), "Enter a whole number from -32768 to 32767. | ");

    // Del without a row: 680; with vendor 1's row: asked, and its payables go with it.
    MessageBoxScript::clear();
    press(Qt::Key_Delete, grid);
    EXPECT_EQ(messages(), QStringList{"No record is selected for deletion. | Browse a Table"});
    // Row 0 is selected and Yes answers, so vendor 1 is deleted: the count drops to 11, its two
    // payables go too, and no selection is left.
    grid->selectRow(0);
    MessageBoxScript::answer(vbYes);
    press(Qt::Key_Delete, grid);
    EXPECT_EQ(messages().last(), "Delete selected record? | Browse a Table");
    EXPECT_EQ(StatusText(1), "Records: 11");
    EXPECT_EQ(rows(othersDb(), "SELECT count(*) FROM [Payables] WHERE [Vendor ID] = 1"), QStringList{"0"});
    EXPECT_FALSE(grid->selectionModel()->hasSelection());

    // Escape closes the browser: no MDI window is left and the status text is back to 'Before'.
    press(Qt::Key_Escape, grid);
    settle();
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(StatusText(1), "Before");
}

TEST_F(BulkWindowsTest, OnlyAnAdministratorWhoMayWriteReachesTheTools)
{
    showMainWindow();
    registerBulkCommands();
    // Two users: level 2 with permission 0, and level 0 with permission 1. For each, every one of
    // the four commands must open no modal, show exactly one message and leave no MDI window.
    for (auto [level, permission] : {std::pair{2, 0}, std::pair{0, 1}}) {
        UserLevel = level;
        UserPermission = permission;
        for (const char* command : {"TableBrowse", "MassAppend", "MassDelete", "MassEdit"}) {
            SCOPED_TRACE(command);
            MessageBoxScript::clear();
            const auto opened = whileModal([&] { MenuCommands::run(command, main); });
            EXPECT_TRUE(opened.name.isEmpty());
            EXPECT_EQ(messages().size(), 1);
            EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
        }
    }
}

TEST_F(BulkWindowsTest, BuilderTakesASecondConditionChosenWithTheMouse)
{
    MassDeleteForm dialog;
    activate(&dialog);
    pick(child<QComboBox>(&dialog, "Combo1"), "Others.mdb");
    pick(child<QComboBox>(&dialog, "Combo2"), "Payables");
    queryBuilder(child<QComboBox>(&dialog, "Combo3"), [&](QWidget* b) {
        condition(b, 0, "Date", "Less than", "1/1/2024");
        QTest::mouseClick(child<QRadioButton>(b, "AndOption"), Qt::LeftButton, {}, QPoint(5, 5));
        // The second field is set and activated as a mouse choice would do it, without pick's
        // keys. Return then moves on and '0' is typed wherever the focus went. No operator is
        // chosen for this condition, yet the description reads 'equal to', the operator it starts
        // with.
        auto* field = child<QComboBox>(b, "FieldCombo(1)");
        field->setCurrentIndex(field->findText("Balance"));
        emit field->activated(field->currentIndex());
        QApplication::processEvents();
        press(Qt::Key_Return);
        type(QApplication::focusWidget(), "0");
        QTest::mouseClick(child<QPushButton>(b, "AcceptButton"), Qt::LeftButton);
    });
    EXPECT_EQ(child<QLabel>(&dialog, "lblSQL")->text(),
              "It consists of those whose Date is less than 1/1/2024; and whose Balance is equal to 0.");
}

// The second condition's panel shows while AND or OR is chosen and hides again whenever the
// first field list is entered.
TEST_F(BulkWindowsTest, BuilderHidesTheSecondConditionWhenTheFirstFieldIsEntered)
{
    MassDeleteForm dialog;
    activate(&dialog);
    pick(child<QComboBox>(&dialog, "Combo1"), "Others.mdb");
    pick(child<QComboBox>(&dialog, "Combo2"), "Payables");
    queryBuilder(child<QComboBox>(&dialog, "Combo3"), [&](QWidget* b) {
        condition(b, 0, "Date", "Less than", "1/1/2024");
        auto* second = child<QWidget>(b, "SecondPict");
        QTest::mouseClick(child<QRadioButton>(b, "AndOption"), Qt::LeftButton, {}, QPoint(5, 5));
        QApplication::processEvents();
        EXPECT_TRUE(second->isVisible());
        // TabFocusReason matches entering the first field list by keyboard, and that alone is
        // expected to hide the second condition's panel.
        child<QComboBox>(b, "FieldCombo(0)")->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_FALSE(second->isVisible());
        press(Qt::Key_Escape, b);
    });
}

TEST_F(BulkWindowsTest, ListsChosenWithTheMouseKeepWhatTheChoiceDid)
{
    MassDeleteForm dialog;
    activate(&dialog);
    // click replays the focus round trip, which must not undo what the choice did: the file's
    // tables stay listed, as the check below confirms.
    click(child<QComboBox>(&dialog, "Combo1"), "Others.mdb");
    auto* tables = child<QComboBox>(&dialog, "Combo2");
    ASSERT_GE(tables->findText("Payables"), 0); // the file's tables stay listed
    click(tables, "Payables");
    answerDialog(
        "UserDefinedCriterionForm", [&] { click(child<QComboBox>(&dialog, "Combo3"), "User-Defined Query"); },
        [&](QWidget* b) {
            // Within a Range shows the Finish box. Return after 100 moves to it, 300 fills it, and
            // the next Return leaves it.
            click(child<QComboBox>(b, "FieldCombo(0)"), "Amount");
            click(child<QComboBox>(b, "OperatorCombo(0)"), "Within a Range");
            EXPECT_TRUE(child<QLineEdit>(b, "Finish(0)")->isVisible());
            type(QApplication::focusWidget(), "100");
            press(Qt::Key_Return);
            type(QApplication::focusWidget(), "300");
            press(Qt::Key_Return);
            QTest::mouseClick(child<QRadioButton>(b, "AndOption"), Qt::LeftButton, {}, QPoint(5, 5));
            click(child<QComboBox>(b, "FieldCombo(1)"), "Balance");
            click(child<QComboBox>(b, "OperatorCombo(1)"), "Equal to");
            type(QApplication::focusWidget(), "0");
            QTest::mouseClick(child<QPushButton>(b, "AcceptButton"), Qt::LeftButton);
        });
    EXPECT_EQ(child<QLabel>(&dialog, "lblSQL")->text(),
              "It consists of those whose Amount is between 100 and 300; and whose Balance is equal to 0.");
    // No message at all: none of the mouse-driven choices raised a refusal.
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
}

// Each list of the bulk dialogs drops down as it gets the focus, once the dialog's own rules on
// entering it have run: a list entered out of turn is refused and stays closed.
TEST_F(BulkWindowsTest, ListsDropDownAsTheyAreEntered)
{
    MassDeleteForm dialog;
    activate(&dialog);
    auto* files = child<QComboBox>(&dialog, "Combo1");
    auto* tables = child<QComboBox>(&dialog, "Combo2");
    // Entered by Tab, the file list drops down with no row highlighted, and Escape then closes
    // only the list.
    files->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_TRUE(files->view()->isVisible());
    EXPECT_FALSE(files->view()->currentIndex().isValid()) << "nothing chosen, nothing highlighted";
    press(Qt::Key_Escape, files->view());
    EXPECT_FALSE(files->view()->isVisible());
    EXPECT_TRUE(dialog.isVisible()) << "Esc in the open list closes the list only";
    QApplication::setActiveWindow(&dialog);
    // The table list entered before any file is refused: it stays closed while the file list gets
    // the focus again and drops. The two settle passes allow for both the refusal and the
    // re-entry.
    tables->setFocus(Qt::TabFocusReason);
    settle();
    settle();
    EXPECT_EQ(messages(), QStringList{"Choose a database file first. | Delete"});
    EXPECT_FALSE(tables->view()->isVisible());
    EXPECT_TRUE(files->view()->isVisible()) << "the file list, entered again, drops";
    press(Qt::Key_Escape, files->view());

    MassEditForm edit;
    activate(&edit);
    frmMassAppend append;
    activate(&append);
    // The same drop on entry holds for the edit dialog's file list and for the append dialog's
    // target file list. Each window is activated before its list is entered.
    for (QComboBox* list : {child<QComboBox>(&edit, "Combo1"), child<QComboBox>(&append, "Combo(4)")}) {
        SCOPED_TRACE(list->objectName().toStdString());
        activate(list->window());
        list->setFocus(Qt::TabFocusReason);
        settle();
        EXPECT_TRUE(list->view()->isVisible());
        list->hidePopup();
    }
}

// Bulk delete worked by keys alone, each list dropped: after the scope the focus is on OK, and
// Enter there deletes.
TEST_F(BulkWindowsTest, MassDeleteByKeysEndsOnOkAndEnterDeletes)
{
    MassDeleteForm dialog;
    activate(&dialog);
    auto* files = child<QComboBox>(&dialog, "Combo1");
    files->setFocus(Qt::TabFocusReason);
    settle();
    ASSERT_TRUE(files->view()->isVisible());
    // Two Downs and Return in the dropped file list are expected to land on Others.mdb; the focus
    // then moves on and the table list drops in its turn.
    for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}) // Others.mdb
        press(key, QApplication::focusWidget());
    settle();
    settle();
    auto* tables = child<QComboBox>(&dialog, "Combo2");
    ASSERT_TRUE(tables->view()->isVisible()) << "on to the tables, dropped";
    pick(tables, "Aging");
    settle();
    settle();
    auto* scope = child<QComboBox>(&dialog, "Combo3");
    ASSERT_TRUE(scope->view()->isVisible());
    press(Qt::Key_Down, scope->view()); // All Records
    press(Qt::Key_Return, scope->view());
    settle();
    EXPECT_EQ(child<QLabel>(&dialog, "lblSQL")->text(), "Removing all records from Aging.");
    auto* ok = child<QPushButton>(&dialog, "AcceptButton");
    // After the scope is chosen the focus must be on OK, so Return there runs the delete. One
    // Aging row is inserted just before, so the count is 1 and the message uses the singular
    // 'record'.
    ASSERT_EQ(QApplication::focusWidget(), ok);
    run(othersDb(), "INSERT INTO [Aging] ([Name]) VALUES ('Vendor A')");
    MessageBoxScript::answer(vbYes);
    press(Qt::Key_Return, ok);
    EXPECT_EQ(messages(), (QStringList{"1 record will be deleted from Aging of Others.mdb. Proceed? | Delete",
                                       "1 record deleted. | Delete"}));
    EXPECT_EQ(count(othersDb(), "Aging"), 0);
    EXPECT_FALSE(dialog.isVisible());
}

// A scope is chosen for one table: another table chosen in the list, whichever way, clears the
// scope and its description, so OK asks for a scope again. Chosen anew for the chart, the
// question names the table and the file, and the chart whose accounts the journal names stays.
TEST_F(BulkWindowsTest, MassDeleteScopeGoesWithTheTableItWasChosenFor)
{
    // Three accounts and one posted entry: the entry gives Journal two lines, on 1010 and 4100,
    // which the counts and the refusal below rely on.
    addAccounts({"1010|Checking|L", "4100|Offerings|R", "5100|Spare|L"});
    postEntry("2003-01-05", "1010", "4100", "100");
    struct Way {
        const char* what;
        std::function<void(QComboBox*)> choose;
    };
    const Way ways[] = {
        {"Home and Enter in the dropped list",
         [](QComboBox* tables) {
             tables->setFocus(Qt::TabFocusReason);
             settle();
             settle();
             ASSERT_TRUE(tables->view()->isVisible());
             press(Qt::Key_Home, tables->view());
             press(Qt::Key_Return, tables->view());
         }},
        {"Down on the closed list",
         [](QComboBox* tables) {
             tables->setFocus(Qt::TabFocusReason);
             settle();
             settle();
             tables->hidePopup();
             press(Qt::Key_Down, tables);
         }},
        {"End on the closed list",
         [](QComboBox* tables) {
             tables->setFocus(Qt::TabFocusReason);
             settle();
             settle();
             tables->hidePopup();
             press(Qt::Key_End, tables);
         }},
        {"the mouse", [](QComboBox* tables) { click(tables, "Chart"); }},
    };
    // Each way starts from a new dialog on General.mdb, with Journal and All Records chosen first.
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        MassDeleteForm dialog;
        activate(&dialog);
        pick(child<QComboBox>(&dialog, "Combo1"), "General.mdb");
        auto* tables = child<QComboBox>(&dialog, "Combo2");
        tables->hidePopup();
        click(tables, "Journal");
        auto* scope = child<QComboBox>(&dialog, "Combo3");
        pick(scope, "All Records");
        auto* description = child<QLabel>(&dialog, "lblSQL");
        ASSERT_EQ(description->text(), "Removing all records from Journal.");

        // Leaving the list by Tab is what applies the change of table: the description is cleared
        // and the scope index becomes -1. OK then asks for a scope, and neither Journal nor Chart
        // loses a row.
        way.choose(tables);
        settle();
        EXPECT_NE(tables->currentText(), "Journal");
        press(Qt::Key_Tab, QApplication::focusWidget()); // the list left
        settle();
        scope->hidePopup();
        EXPECT_EQ(description->text(), "");
        EXPECT_EQ(scope->currentIndex(), -1);
        MessageBoxScript::clear();
        MessageBoxScript::answer(vbYes);
        QTest::mouseClick(child<QPushButton>(&dialog, "AcceptButton"), Qt::LeftButton);
        EXPECT_EQ(messages(), QStringList{"Specify scope of records first. | Delete"});
        EXPECT_EQ(count(generalDb(), "Journal"), 2);
        EXPECT_EQ(count(generalDb(), "Chart"), 3);
    }

    // Chart with All Records: the question counts 3 records, but the delete is refused because
    // Journal still uses 1010, so Chart keeps its 3 rows and the dialog stays open.
    MassDeleteForm dialog;
    activate(&dialog);
    pick(child<QComboBox>(&dialog, "Combo1"), "General.mdb");
    pick(child<QComboBox>(&dialog, "Combo2"), "Chart");
    pick(child<QComboBox>(&dialog, "Combo3"), "All Records");
    EXPECT_EQ(child<QLabel>(&dialog, "lblSQL")->text(), "Removing all records from Chart.");
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    QTest::mouseClick(child<QPushButton>(&dialog, "AcceptButton"), Qt::LeftButton);
    EXPECT_EQ(messages(),
              (QStringList{"3 records will be deleted from Chart of General.mdb. Proceed? | Delete",
                           "Account 1010 is still used in Journal: it cannot be deleted. | Delete"}));
    EXPECT_EQ(count(generalDb(), "Chart"), 3);
    EXPECT_TRUE(dialog.isVisible());
}

// In bulk append the scope goes with the source table too: entering the source list again keeps
// it, another table moved to with the arrow keys clears it.
TEST_F(BulkWindowsTest, AppendScopeGoesWithTheSourceTableItWasChosenFor)
{
    const QString older = path("past/Others.mdb");
    QDir().mkpath(path("past"));
    execOn(older, "CREATE TABLE [Vendors] ([ID] SMALLINT, [Company Name] TEXT(40))");
    execOn(older, "CREATE TABLE [Customers] ([ID] SMALLINT, [Customer Name] TEXT(40))");
    frmMassAppend dialog;
    activate(&dialog);
    auto* file = child<QLineEdit>(&dialog, "Text1");
    file->setFocus();
    type(file, older);
    press(Qt::Key_Return, file);
    auto* sources = child<QComboBox>(&dialog, "Combo(2)");
    pick(sources, "Vendors");
    auto* scope = child<QComboBox>(&dialog, "Combo(3)");
    pick(scope, "All Records");
    auto* description = child<QLabel>(&dialog, "lblSQL");
    EXPECT_EQ(description->text(), "Append all records from Vendors.");

    // Entering the source list again, with its drop-down hidden, must keep the scope at index 0
    // and keep its description.
    sources->setFocus(Qt::TabFocusReason);
    settle();
    settle();
    sources->hidePopup();
    EXPECT_EQ(description->text(), "Append all records from Vendors.");
    EXPECT_EQ(scope->currentIndex(), 0);
    // Up when the list is not at the top, otherwise Down: either way the list moves to a different
    // table, and that clears the description and the scope.
    press(sources->currentIndex() > 0 ? Qt::Key_Up : Qt::Key_Down, sources);
    EXPECT_NE(sources->currentText(), "Vendors");
    EXPECT_EQ(description->text(), "");
    EXPECT_EQ(scope->currentIndex(), -1);
}

// Bulk edit typed by keys: journal lines set to an account the chart lacks are refused with the
// reason, nothing changes, and the dialog stays open for a correction.
TEST_F(BulkWindowsTest, MassEditRefusesAJournalLineOnAnAccountTheChartLacks)
{
    // Two accounts and one entry give Journal two lines; 9999 is in neither.
    addAccounts({"1010|Checking|L", "4100|Offerings|R"});
    postEntry("2003-01-05", "1010", "4100", "100");
    MassEditForm dialog;
    activate(&dialog);
    pick(child<QComboBox>(&dialog, "Combo1"), "General.mdb");
    pick(child<QComboBox>(&dialog, "Combo2"), "Journal");
    pick(child<QComboBox>(&dialog, "Combo3"), "Account Number");
    pick(child<QComboBox>(&dialog, "Combo4"), "All Records");
    auto* value = child<QLineEdit>(&dialog, "Text1");
    ASSERT_TRUE(value->hasFocus());
    type(value, "9999");
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    press(Qt::Key_Return, value);
    // The count is asked and answered Yes, then the change is refused with the account named. Both
    // lines keep their accounts, read in rowid order.
    EXPECT_EQ(
        messages(),
        (QStringList{"2 records will be changed in Journal of General.mdb. Proceed? | Edit Field Content",
                     "Account 9999 is not in the chart of accounts. | Edit Field Content"}));
    EXPECT_EQ(rows(generalDb(), "SELECT [Account Number] FROM [Journal] ORDER BY rowid"),
              (QStringList{"1010", "4100"}));
    EXPECT_TRUE(dialog.isVisible());
}

// In bulk edit a file chosen by keys fills the table list as a click does: Down and Enter in the
// dropped list, or the list closed and opened again by Alt+Down, then Enter.
TEST_F(BulkWindowsTest, MassEditFileChosenByKeysFillsTheTableList)
{
    struct Case {
        const char* what;
        bool reopen;
    };
    // Two runs: one uses the list as it dropped on entry, the other closes it with Escape and
    // reopens it with Alt+Down.
    for (const Case& c : {Case{"Down and Enter", false}, Case{"Alt+Down, Down and Enter", true}}) {
        SCOPED_TRACE(c.what);
        MassEditForm dialog;
        activate(&dialog);
        auto* files = child<QComboBox>(&dialog, "Combo1");
        files->setFocus(Qt::TabFocusReason);
        settle();
        ASSERT_TRUE(files->view()->isVisible());
        if (c.reopen) {
            press(Qt::Key_Escape, files->view());
            ASSERT_FALSE(files->view()->isVisible());
            QTest::keyClick(files, Qt::Key_Down, Qt::AltModifier);
            QApplication::processEvents();
            ASSERT_TRUE(files->view()->isVisible());
        }
        // Two Downs and Return are expected to land on Others.mdb in both runs. The table list
        // must then be filled and dropped, with no message shown.
        press(Qt::Key_Down, files->view());
        press(Qt::Key_Down, files->view());
        press(Qt::Key_Return, files->view());
        settle();
        settle();
        EXPECT_EQ(files->currentText(), "Others.mdb");
        auto* tables = child<QComboBox>(&dialog, "Combo2");
        EXPECT_GE(tables->findText("Vendors"), 0) << tables->count() << " tables";
        EXPECT_TRUE(tables->view()->isVisible());
        EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
        tables->hidePopup();
    }
}

// Looks up each message number the bulk dialogs use; a number missing from the table fails with
// that number in the output.
TEST(BulkMessages, EveryNumberUsedIsInTheStringTable)
{
    for (int number :
         {233, 234, 243, 262, 263, 293, 349, 380, 387, 409, 412, 413, 528, 603, 604, 605, 606, 607, 608, 609,
          610, 611, 612, 613, 614, 615, 616, 617, 618, 676, 677, 678, 679, 680, 681, 682, 683, 684, 685, 686,
          687, 688, 689, 690, 691, 692, 693, 694, 695, 696, 697, 698, 699, 700, 701, 702, 703, 704, 705, 706,
          707, 708, 709, 710, 711, 712, 713, 714, 715, 716, 717, 779, 780, 781, 782, 788, 789})
        EXPECT_TRUE(StringTable::find(number)) << number;
}

} // namespace

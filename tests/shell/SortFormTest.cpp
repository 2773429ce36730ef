/*
 * Tests the sort dialog against a scratch Fields.mdb holding one Vendors table. The fixture
 * creates that table. open() runs SortForm::OpenForm, shows the form and waits until it is active.
 * Helpers click option indicators and list rows the way a user would. Each test then reads
 * form->choice() after OK, Enter, a double-click, Escape or Cancel, and checks visibility and
 * focus. The tests cover which columns are listed, the captions, how a cancelled form keeps its
 * state, the Other Field list's keyboard and mouse handling, and an error from a table that cannot
 * be read.
 */
#include "shell/SortForm.h"
#include "platform/MessageBox.h"
#include "shell/SortFields.h"
#include "startup/CommonRoutines.h"
#include "support/ui/WindowTest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class SortFormTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        others = path("sample/Fields.mdb");
        // The columns cover integer, text, memo, boolean, currency and datetime, so the listing
        // test can see which kinds are dropped: Notes and Active are the two it expects to be left
        // out.
        execOn(others,
               "CREATE TABLE [Vendors] ([Vendor Number] INTEGER, [Company Name] TEXT(40), [Notes] MEMO TEXT, "
               "[Active] BOOLEAN, [City] TEXT(30), [Balance] CURRENCY, [Since] DATETIME)");
    }

    // The payables window's sequence up to showing the dialog.
    SortForm* open()
    {
        // Argument 1 picks the caption set whose middle option reads ID; the captions test shows 0
        // and 2 give Company Name and Invoice, and 3 fails.
        auto opened = SortForm::OpenForm(1, "Vendors", others);
        EXPECT_TRUE(opened.ok());
        SortForm* form = *opened;
        form->show();
        form->activateWindow();
        // Key tests send their keys to an option, so the window must be active first; if the wait
        // fails, that is recorded but the form is still returned.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        return form;
    }

    // A click on the option's round indicator (a click right of its caption misses it).
    static void clickOption(SortForm* form, const char* name)
    {
        QRadioButton* option = control(form, name);
        // x = 8 lands on the indicator at the left edge, and half the height centres the click
        // vertically.
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
    }
    // A double-click: its first click, then the double-click itself.
    static void doubleClickOption(SortForm* form, const char* name)
    {
        clickOption(form, name);
        QRadioButton* option = control(form, name);
        // The preceding single click supplies the press and release that a real double-click
        // starts with.
        QTest::mouseDClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
    }

    // T defaults to QRadioButton, so plain control(form, name) serves the options; a missing child
    // is recorded as a failure and null is returned.
    template <typename T = QRadioButton> static T* control(SortForm* form, const QString& name)
    {
        T* w = form->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    static QListWidget* list(SortForm* form) { return control<QListWidget>(form, "lstFields"); }
    static void clickItem(SortForm* form, int row)
    {
        QListWidget* l = list(form);
        // The list takes mouse input on its viewport, so the click goes there, at the centre of
        // the row's rectangle.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
    }

    // Set in SetUp to the scratch database path that every OpenForm call reads.
    QString others;
};

// Row texts in list order, for comparing with an expected field list.
QStringList items(QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

} // namespace

TEST_F(SortFormTest, ListsEveryFieldButMemoAndYesNoInTableOrder)
{
    // The lower-case table name still matches the Vendors table created in SetUp.
    const auto fields = sortableFields(others, "vendors");
    ASSERT_TRUE(fields.ok());
    EXPECT_EQ(*fields, QStringList({"Vendor Number", "Company Name", "City", "Balance", "Since"}));
    // A table name carrying extra SQL is refused with an error instead of being run, and so is a
    // file that does not exist.
    EXPECT_FALSE(sortableFields(others, "Vendors; DROP TABLE Vendors").ok());
    EXPECT_FALSE(sortableFields(path("sample/Missing.mdb"), "Vendors").ok());

    // The books' own Others.mdb is opened through its upgrade steps: an empty one is named.
    QFile(path("sample/Others.mdb")).open(QIODevice::WriteOnly);
    // The empty file was created with zero bytes; the expected message names its path with native
    // separators.
    const auto empty = sortableFields(path("sample/Others.mdb"), "Vendors");
    ASSERT_FALSE(empty.ok());
    EXPECT_EQ(
        empty.error().message(),
        "The file '" + QDir::toNativeSeparators(path("sample/Others.mdb"))
            + "' is empty. Restore it from a backup, or move it out of its folder so that Tolvane makes a "
              "new, empty one.");
}

TEST_F(SortFormTest, CaptionsComeFromTheStringTable)
{
    SortForm* form = open();
    EXPECT_EQ(form->windowTitle(), "Sort Records");
    EXPECT_EQ(control<QPushButton>(form, "AcceptButton")->text(), "&OK");
    EXPECT_EQ(control<QPushButton>(form, "HelpButton")->text(), "&Help");
    EXPECT_EQ(control<QPushButton>(form, "CancelButton")->text(), "&Cancel");
    EXPECT_EQ(control<QGroupBox>(form, "Frame3D1")->title(), "Sort By");
    EXPECT_EQ(control<QGroupBox>(form, "SSFrame1")->title(), "Order");
    EXPECT_EQ(control(form, "OptionSort(0)")->text(), "Company Name");
    EXPECT_EQ(control(form, "OptionSort(1)")->text(), "ID");
    EXPECT_EQ(control(form, "OptionSort(2)")->text(), "Other Field");
    EXPECT_EQ(control(form, "OptionOrder(0)")->text(), "Ascending");
    EXPECT_EQ(control(form, "OptionOrder(1)")->text(), "Descending");
    for (const char* option :
         {"OptionSort(0)", "OptionSort(1)", "OptionSort(2)", "OptionOrder(0)", "OptionOrder(1)"})
        EXPECT_FALSE(control(form, option)->isChecked()) << option;
    EXPECT_TRUE(list(form)->isHidden());

    // The form id alone decides the middle option's caption; id 3 has no caption set and reports
    // the subscript error.
    EXPECT_EQ(control(*SortForm::OpenForm(0, "Vendors", others), "OptionSort(1)")->text(), "Company Name");
    EXPECT_EQ(control(*SortForm::OpenForm(2, "Vendors", others), "OptionSort(1)")->text(), "Invoice");
    EXPECT_EQ(SortForm::OpenForm(3, "Vendors", others).error().text, "Subscript out of range");
}

TEST_F(SortFormTest, OkReportsTheChosenOptionAndDirection)
{
    struct Case {
        const char* sort;
        const char* order;
        int option;
        const char* direction;
    };
    // The first case clicks no order option, yet the direction comes back as DESC.
    const Case cases[] = {
        {"OptionSort(1)", nullptr, 1, "DESC"},
        {"OptionSort(0)", "OptionOrder(0)", 0, "ASC"},
        {"OptionSort(1)", "OptionOrder(1)", 1, "DESC"},
    };
    for (const Case& c : cases) {
        SortForm* form = open();
        clickOption(form, c.sort);
        if (c.order)
            clickOption(form, c.order);
        QTest::mouseClick(control<QPushButton>(form, "AcceptButton"), Qt::LeftButton);
        // OK hides the form rather than destroying it, so choice() is still readable until
        // UnloadForm.
        EXPECT_FALSE(form->isVisible());
        const auto choice = form->choice();
        ASSERT_TRUE(choice) << c.sort;
        EXPECT_EQ(choice->option, c.option);
        EXPECT_EQ(choice->direction, c.direction);
        UnloadForm(form);
    }
}

TEST_F(SortFormTest, KeysAndDoubleClickOnASortOptionAccept)
{
    SortForm* form = open();
    doubleClickOption(form, "OptionSort(0)");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->choice()->option, 0);
    UnloadForm(form);

    // PageDown and Return on a checked sort option accept just as the double-click does.
    for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_Return}) {
        form = open();
        clickOption(form, "OptionSort(1)");
        QTest::keyClick(control(form, "OptionSort(1)"), key);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->choice()->option, 1);
        UnloadForm(form);
    }
}

TEST_F(SortFormTest, CancelledDialogsStayLoadedWithTheirOrder)
{
    SortForm* form = open();
    clickOption(form, "OptionOrder(0)");
    QTest::mouseClick(control<QPushButton>(form, "AcceptButton"), Qt::LeftButton);
    EXPECT_FALSE(form->choice()) << "OK without a sort option is a cancel";

    SortForm* again = open();
    // Open reuses the cancelled form, which is why the order option checked earlier is still set.
    EXPECT_EQ(again, form);
    EXPECT_TRUE(control(again, "OptionOrder(0)")->isChecked());
    clickOption(again, "OptionSort(1)");
    QTest::mouseClick(control<QPushButton>(again, "CancelButton"), Qt::LeftButton);
    EXPECT_FALSE(again->isVisible());
    EXPECT_FALSE(again->choice());

    again = open();
    clickOption(again, "OptionSort(0)");
    // Escape reaches the dialog from an order option and cancels, even though a sort option was
    // clicked; the later close leaves choice() empty too.
    QTest::keyClick(control(again, "OptionOrder(1)"), Qt::Key_Escape);
    EXPECT_FALSE(again->isVisible());
    EXPECT_FALSE(again->choice());
    again->close();
    EXPECT_FALSE(again->choice());
}

TEST_F(SortFormTest, OtherFieldListsTheFieldsAndAClickChoosesOne)
{
    SortForm* form = open();
    clickOption(form, "OptionSort(2)");
    QListWidget* fields = list(form);
    // Other Field shows the list and gives it focus. Clicking row 2 (City) accepts at once, and
    // with no order chosen the direction is DESC.
    EXPECT_TRUE(fields->isVisible());
    EXPECT_TRUE(fields->hasFocus());
    EXPECT_EQ(items(fields), QStringList({"Vendor Number", "Company Name", "City", "Balance", "Since"}));
    clickItem(form, 2);
    EXPECT_FALSE(form->isVisible());
    const auto choice = form->choice();
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->option, 2);
    EXPECT_EQ(choice->field, "City");
    EXPECT_EQ(choice->direction, "DESC");
}

// Other Field chosen from the keyboard lists the fields as a click does: Down from the option
// above it, or Space on it.
TEST_F(SortFormTest, OtherFieldChosenByKeysListsTheFields)
{
    struct Case {
        const char* from;
        Qt::Key key;
    };
    for (const Case& c : {Case{"OptionSort(1)", Qt::Key_Down}, Case{"OptionSort(2)", Qt::Key_Space}}) {
        SortForm* form = open();
        clickOption(form, c.from);
        QTest::keyClick(control(form, c.from), c.key);
        QApplication::processEvents();
        EXPECT_TRUE(control(form, "OptionSort(2)")->isChecked()) << c.from;
        QListWidget* fields = list(form);
        EXPECT_TRUE(fields->isVisible()) << c.from;
        EXPECT_TRUE(fields->hasFocus()) << c.from;
        EXPECT_EQ(fields->count(), 5) << c.from;
        UnloadForm(form);
    }
}

TEST_F(SortFormTest, UpAndDownMoveThroughTheFieldsEnterAndPageDownChoose)
{
    for (Qt::Key accept : {Qt::Key_Return, Qt::Key_PageDown}) {
        SortForm* form = open();
        clickOption(form, "OptionSort(2)");
        QListWidget* fields = list(form);
        // These four keys end on row 1, Company Name; arrow keys only move the current row, so the
        // form stays open until the accept key.
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up})
            QTest::keyClick(fields, key);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(fields->currentItem()->text(), "Company Name");
        QTest::keyClick(fields, accept);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->choice()->field, "Company Name");
        UnloadForm(form);
    }
}

TEST_F(SortFormTest, OtherSelectionKeysCountAsAClick)
{
    SortForm* form = open();
    clickOption(form, "OptionSort(2)");
    QListWidget* fields = list(form);
    QTest::keyClick(fields, Qt::Key_Down);
    EXPECT_TRUE(form->isVisible());
    // End accepts at once, unlike Down, and lands on Since, the last of the five fields.
    QTest::keyClick(fields, Qt::Key_End);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->choice()->field, "Since");
    UnloadForm(form);

    // Down on the last field moves nothing: the next click only clears the flag.
    form = open();
    clickOption(form, "OptionSort(2)");
    fields = list(form);
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(fields, Qt::Key_Down);
    // Six presses of Down over five rows stop at row 4, so the extra presses move nothing.
    EXPECT_EQ(fields->currentRow(), 4);
    clickItem(form, 1);
    EXPECT_TRUE(form->isVisible());
    // Only this second click on the same row accepts.
    clickItem(form, 1);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->choice()->field, "Company Name");
}

TEST_F(SortFormTest, EscapeAfterOtherFieldCancels)
{
    SortForm* form = open();
    clickOption(form, "OptionSort(2)");
    QTest::keyClick(list(form), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->choice());
}

TEST_F(SortFormTest, TheListHidesWhenItLosesTheFocus)
{
    SortForm* form = open();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    clickOption(form, "OptionSort(2)");
    ASSERT_TRUE(list(form)->hasFocus());
    // Moving the focus away hides the list, but Other Field stays checked.
    control(form, "OptionOrder(0)")->setFocus();
    EXPECT_TRUE(list(form)->isHidden());
    EXPECT_TRUE(control(form, "OptionSort(2)")->isChecked());
}

TEST_F(SortFormTest, AFieldListThatCannotBeReadIsReported)
{
    // The Suppliers table does not exist in the scratch database; the failure appears only when
    // Other Field asks for the field list.
    auto opened = SortForm::OpenForm(1, "Suppliers", others);
    SortForm* form = *opened;
    form->show();
    clickOption(form, "OptionSort(2)");
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_EQ(MessageBoxScript::calls()[0].text, "The table 'Suppliers' does not exist.");
    EXPECT_EQ(MessageBoxScript::calls()[0].buttons, vbCritical);
    EXPECT_EQ(MessageBoxScript::calls()[0].title, "Sort Records");
    // After the error message the option is unchecked again, the list stays hidden and the dialog
    // stays open.
    EXPECT_FALSE(control(form, "OptionSort(2)")->isChecked());
    EXPECT_TRUE(list(form)->isHidden());
    EXPECT_TRUE(form->isVisible());
}

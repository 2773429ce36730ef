/*
 * Drives the bulk edit dialog through its file, table, field and scope lists and its new value
 * box, then checks the boxes shown and the values left in the sample files. A list entered before
 * the one it depends on refuses with a message and sends the focus back. The new value is checked
 * against the field's type when its box is left. OK asks for a confirmation that counts the rows
 * to change before any is written. Conditions are set in the query builder opened from the scope
 * list, Combo4.
 */
#include "BulkWindowsTest.h"
#include "platform/MessageBox.h"
#include "utilities/window/MassEditForm.h"

#include <QPushButton>

class MassEditTest : public BulkWindowsTest {};

TEST_F(MassEditTest, MassEditSetsTheValueOnTheRowsTheBuilderChose)
{
    MassEditForm dialog;
    activate(&dialog);
    pick(child<QComboBox>(&dialog, "Combo1"), "Others.mdb");
    // The field list before a table: 607, and the keys go on in the table list.
    child<QComboBox>(&dialog, "Combo3")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(messages(), QStringList{"Choose a table first. | Edit Field Content"});
    // The refusal returns the focus to the table list, where the table is then chosen.
    EXPECT_TRUE(child<QComboBox>(&dialog, "Combo2")->hasFocus());
    pick(child<QComboBox>(&dialog, "Combo2"), "Vendors");
    pick(child<QComboBox>(&dialog, "Combo3"), "Terms");
    queryBuilder(child<QComboBox>(&dialog, "Combo4"), [&](QWidget* b) {
        // An empty value under Greater than: 717, and the operator list has the keys.
        condition(b, 0, "Credit Line", "Greater than", "");
        EXPECT_EQ(messages().last(), "An empty field value can only use 'Equal to' or 'Not equal "
                                     "to' operator | User-Defined Query");
        EXPECT_TRUE(child<QComboBox>(b, "OperatorCombo(0)")->hasFocus());
        // The operator is chosen again in the list that took the focus, and a value is typed
        // before Return accepts the builder.
        pick(child<QComboBox>(b, "OperatorCombo(0)"), "Greater than");
        type(child<QLineEdit>(b, "Start(0)"), "1,000.00");
        // After these two Returns the builder has closed, and the focus is on the new value box,
        // as checked below.
        press(Qt::Key_Return);
        press(Qt::Key_Return);
    });
    activate(&dialog);
    auto* value = child<QLineEdit>(&dialog, "Text1");
    EXPECT_TRUE(value->hasFocus());
    // The box capitalises the first letter typed, so 'net 30' reads 'Net 30'.
    type(value, "net 30");
    EXPECT_EQ(value->text(), "Net 30");
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    press(Qt::Key_Return, value);
    EXPECT_EQ(
        messages(),
        (QStringList{"8 records will be changed in Vendors of Others.mdb. Proceed? | Edit Field Content",
                     "8 records changed. | Edit Field Content"}));
    // The 1,000.00 entered in the builder compares with the stored amount 10000000, kept in
    // ten-thousandths. Eight rows pass it and get the new Terms, and the other 4 keep a null
    // Terms, 12 in all.
    EXPECT_EQ(rows(othersDb(),
                   "SELECT count(*) FROM [Vendors] WHERE [Terms] = 'Net 30' AND [Credit Line] > 10000000"),
              QStringList{"8"});
    EXPECT_EQ(rows(othersDb(), "SELECT count(*) FROM [Vendors] WHERE [Terms] IS NULL"), QStringList{"4"});
}

TEST_F(MassEditTest, MassEditRefusesAYesNoOtherThanTrueOrFalseAndHostileTextChangesNothing)
{
    MassEditForm dialog;
    activate(&dialog);
    pick(child<QComboBox>(&dialog, "Combo1"), "Others.mdb");
    pick(child<QComboBox>(&dialog, "Combo2"), "Vendors");
    pick(child<QComboBox>(&dialog, "Combo3"), "Terms");
    queryBuilder(child<QComboBox>(&dialog, "Combo4"), [&](QWidget* b) {
        // The value carries double quotes and an OR, and no company has that name, so nothing
        // matches and the text does not widen the condition.
        condition(b, 0, "Company Name", "Equal to", "x\" OR \"a\"=\"a");
        press(Qt::Key_Return);
    });
    type(child<QLineEdit>(&dialog, "Text1"), "Net 10");
    MessageBoxScript::clear();
    // No is queued, yet no question is shown: the no-match message is the only box.
    MessageBoxScript::answer(vbNo);
    QTest::mouseClick(child<QPushButton>(&dialog, "AcceptButton"), Qt::LeftButton);
    EXPECT_EQ(messages(), QStringList{"No record matches: nothing is changed. | Edit Field Content"});
    // All 12 Vendors rows still have a null Terms.
    EXPECT_EQ(rows(othersDb(), "SELECT count(*) FROM [Vendors] WHERE [Terms] IS NULL"), QStringList{"12"});

    // A Yes/No table with one false row is made for a second dialog.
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
    // Moving the focus to OK leaves the value box, which checks 'yes' against the Yes/No field,
    // shows the refusal and takes the focus back.
    child<QPushButton>(&flags, "AcceptButton")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(messages(), QStringList{"You can only use True or False. | Edit Field Content"});
    EXPECT_TRUE(value->hasFocus());
    type(value, "true");
    MessageBoxScript::answer(vbYes);
    press(Qt::Key_Return, value);
    // 'true' is accepted and stored as 1.
    EXPECT_EQ(rows(othersDb(), "SELECT [Active] FROM [Flags]"), QStringList{"1"});
}

// Bulk edit typed by keys: journal lines set to an account the chart lacks are refused with the
// reason, nothing changes, and the dialog stays open for a correction.
TEST_F(MassEditTest, MassEditRefusesAJournalLineOnAnAccountTheChartLacks)
{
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
    // 9999 is not among the two accounts added, so the edit is refused after the confirmation.
    type(value, "9999");
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    press(Qt::Key_Return, value);
    EXPECT_EQ(
        messages(),
        (QStringList{"2 records will be changed in Journal of General.mdb. Proceed? | Edit Field Content",
                     "Account 9999 is not in the chart of accounts. | Edit Field Content"}));
    // Both lines keep their accounts in rowid order, so the refused edit wrote no row.
    EXPECT_EQ(rows(generalDb(), "SELECT [Account Number] FROM [Journal] ORDER BY rowid"),
              (QStringList{"1010", "4100"}));
    EXPECT_TRUE(dialog.isVisible());
}

// In bulk edit a file chosen by keys fills the table list as a click does: Down and Enter in the
// dropped list, or the list closed and opened again by Alt+Down, then Enter.
TEST_F(MassEditTest, MassEditFileChosenByKeysFillsTheTableList)
{
    struct Case {
        const char* what;
        bool reopen;
    };
    // Each case uses a fresh dialog, and reopen selects the path through Escape and Alt+Down.
    for (const Case& c : {Case{"Down and Enter", false}, Case{"Alt+Down, Down and Enter", true}}) {
        SCOPED_TRACE(c.what);
        MassEditForm dialog;
        activate(&dialog);
        auto* files = child<QComboBox>(&dialog, "Combo1");
        files->setFocus(Qt::TabFocusReason);
        settle();
        ASSERT_TRUE(files->view()->isVisible());
        if (c.reopen) {
            // Escape closes the dropped view, and Alt+Down on the combo opens it again.
            press(Qt::Key_Escape, files->view());
            ASSERT_FALSE(files->view()->isVisible());
            QTest::keyClick(files, Qt::Key_Down, Qt::AltModifier);
            QApplication::processEvents();
            ASSERT_TRUE(files->view()->isVisible());
        }
        // From the dropped view, two Downs and Return pick Others.mdb on both paths.
        press(Qt::Key_Down, files->view());
        press(Qt::Key_Down, files->view());
        press(Qt::Key_Return, files->view());
        settle();
        settle();
        EXPECT_EQ(files->currentText(), "Others.mdb");
        auto* tables = child<QComboBox>(&dialog, "Combo2");
        // A failure prints how many tables the list holds.
        EXPECT_GE(tables->findText("Vendors"), 0) << tables->count() << " tables";
        EXPECT_TRUE(tables->view()->isVisible());
        // Choosing the file must raise no box at all.
        EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
        tables->hidePopup();
    }
}

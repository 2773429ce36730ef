/*
 * Tests the three bulk-change dialogs (delete, edit, append) and the menu commands that open them,
 * using a fixture that builds the test files and records every message box. The frame test runs
 * each dialog through the same script. It checks the button order and which frame holds the
 * records label, fills the lists, then clicks Accept three times: first without rights, then
 * answering No, then answering Yes. After each click it compares a row count of the changed table.
 * Other tests cover who may open the tools, mouse choices in the lists, the user-defined criterion
 * form, lists that drop down on focus, and message numbers that must exist in the string table.
 */
#include "BulkWindowsTest.h"
#include "app/BulkCommands.h"
#include "platform/MessageBox.h"
#include "platform/UserRights.h"
#include "resources/StringTable.h"
#include "shell/MDIForm1.h"
#include "shell/MenuCommands.h"
#include "utilities/window/MassDeleteForm.h"
#include "utilities/window/MassEditForm.h"
#include "utilities/window/frmMassAppend.h"

#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <algorithm>
#include <memory>

class BulkDialogsTest : public BulkWindowsTest {};

// The frame the three bulk dialogs share: their buttons in their order, the right checked by
// the change's own name, the count asked with No changing nothing, then the change made and told;
// delete and edit close after it, append stays open for another file, and Escape closes it.
TEST_F(BulkDialogsTest, TheBulkDialogFrameAsksTheCountThenChangesAndTells)
{
    // The append case reads from this second Others.mdb in a past folder. Its two Vendors rows,
    // IDs 501 and 502, are what the Yes click must add. The before count of 0 shows that no vendor
    // of the open file lies above 500.
    const QString older = path("past/Others.mdb");
    QDir().mkpath(path("past"));
    execOn(older, "CREATE TABLE [Vendors] ([ID] SMALLINT, [Company Name] TEXT(40))");
    execOn(older, "INSERT INTO [Vendors] VALUES (501, 'Old Supply'), (502, 'Oldest')");
    struct Case {
        const char* dialog;
        // make returns a new dialog that the loop owns through unique_ptr. choose fills every list
        // and field, so that Accept receives a complete request.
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
    // Delete empties Payables (4 rows to 0). Edit sets Terms on all 12 vendors (0 to 12 matching).
    // Append adds the two older vendors (0 to 2 above ID 500). Only append leaves its dialog open
    // afterwards.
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
             // The source file is typed into Text1 and committed with Return before Combo(2) is
             // asked for its Vendors table, so the table lists are filled from that file.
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
    // SCOPED_TRACE tags every failure inside the loop with the dialog's name, since all three
    // share the same expectations.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        std::unique_ptr<QDialog> dialog(c.make());
        activate(dialog.get());
        // Buttons are found by object name and then sorted by x, so the captions read in screen
        // order, left to right, whatever text each dialog gives them.
        QList<QPushButton*> buttons =
            dialog->findChildren<QPushButton*>(QRegularExpression("(Accept|Cancel|Help)Button"));
        std::sort(buttons.begin(), buttons.end(),
                  [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
        QStringList captions;
        for (QPushButton* b : buttons)
            captions << b->text();
        EXPECT_EQ(captions, c.buttons);
        // lblSQL, the label describing the chosen records, must sit directly in the named frame.
        // The frame's name differs by dialog, for example SSFrame1 for edit.
        EXPECT_EQ(child<QLabel>(dialog.get(), "lblSQL")->parentWidget()->objectName(), c.records);

        c.choose(dialog.get());
        auto* ok = child<QPushButton>(dialog.get(), "AcceptButton");
        // Level 2 is set only around the first click, so the refusal is the only message. The
        // refusal names the dialog's own command, for example Delete records. Resetting to 0 lets
        // the No and Yes clicks go through.
        UserLevel = 2;
        MessageBoxScript::clear();
        QTest::mouseClick(ok, Qt::LeftButton);
        UserLevel = 0;
        // Each recorded message reads as its text, then " | ", then its title, as every
        // expectation here is written.
        EXPECT_EQ(messages(), QStringList{"You are not authorized to run \r" + c.command + ". | "});

        MessageBoxScript::clear();
        // vbNo answers the next question box. The dialog must stop before writing, so the count
        // stays at its before value and the dialog stays shown.
        MessageBoxScript::answer(vbNo);
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_EQ(messages(), QStringList{c.question});
        EXPECT_EQ(rows(othersDb(), c.changedRows), c.before);
        EXPECT_TRUE(dialog->isVisible());

        MessageBoxScript::clear();
        // With vbYes the same click shows the question again and then the result message, two
        // entries in that order, and the count reaches its after value.
        MessageBoxScript::answer(vbYes);
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_EQ(messages(), (QStringList{c.question, c.told}));
        EXPECT_EQ(rows(othersDb(), c.changedRows), c.after);
        EXPECT_EQ(dialog->isVisible(), !c.closes);
        // Only append is still visible here. Escape sent to it must close it.
        if (dialog->isVisible()) {
            press(Qt::Key_Escape, dialog.get());
            EXPECT_FALSE(dialog->isVisible());
        }
    }
}

TEST_F(BulkDialogsTest, OnlyAnAdministratorWhoMayWriteReachesTheTools)
{
    showMainWindow();
    registerBulkCommands();
    // Both pairs are refused: level 2 with permission 0, and level 0 with permission 1. Either a
    // raised level or a set permission alone bars every tool, the table browser included.
    for (auto [level, permission] : {std::pair{2, 0}, std::pair{0, 1}}) {
        UserLevel = level;
        UserPermission = permission;
        for (const char* command : {"TableBrowse", "MassAppend", "MassDelete", "MassEdit"}) {
            SCOPED_TRACE(command);
            MessageBoxScript::clear();
            // whileModal runs the command and reports any modal window it opened. An empty name
            // means none opened, the single message is the refusal, and no MDI child window may
            // appear.
            const auto opened = whileModal([&] { MenuCommands::run(command, main); });
            EXPECT_TRUE(opened.name.isEmpty());
            EXPECT_EQ(messages().size(), 1);
            EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
        }
    }
}

TEST_F(BulkDialogsTest, ListsChosenWithTheMouseKeepWhatTheChoiceDid)
{
    MassDeleteForm dialog;
    activate(&dialog);
    // click drives each list with the mouse instead of setting its index, so the dialog reacts to
    // the chosen file as it would for a user. The table list must still hold Payables afterwards.
    click(child<QComboBox>(&dialog, "Combo1"), "Others.mdb");
    auto* tables = child<QComboBox>(&dialog, "Combo2");
    ASSERT_GE(tables->findText("Payables"), 0); // the file's tables stay listed
    click(tables, "Payables");
    // answerDialog scripts the criterion builder that opens when User-Defined Query is picked. The
    // script builds a range on Amount, joined by And to Balance equal to 0.
    answerDialog(
        "UserDefinedCriterionForm", [&] { click(child<QComboBox>(&dialog, "Combo3"), "User-Defined Query"); },
        [&](QWidget* b) {
            click(child<QComboBox>(b, "FieldCombo(0)"), "Amount");
            click(child<QComboBox>(b, "OperatorCombo(0)"), "Within a Range");
            // Choosing Within a Range shows the second value field. Each Return moves the focus
            // on, so the text typed into focusWidget lands in the start field and then the end
            // field.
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
    // The accepted criterion is written back into lblSQL in words, with the two conditions joined
    // by "; and".
    EXPECT_EQ(child<QLabel>(&dialog, "lblSQL")->text(),
              "It consists of those whose Amount is between 100 and 300; and whose Balance is equal to 0.");
    // No message box may appear anywhere in the sequence. On failure the recorded ones are
    // printed.
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
}

// Each list of the bulk dialogs drops down as it gets the focus, once the dialog's own rules on
// entering it have run: a list entered out of turn is refused and stays closed.
TEST_F(BulkDialogsTest, ListsDropDownAsTheyAreEntered)
{
    MassDeleteForm dialog;
    activate(&dialog);
    auto* files = child<QComboBox>(&dialog, "Combo1");
    auto* tables = child<QComboBox>(&dialog, "Combo2");
    // TabFocusReason mimics tabbing into the list, which is the entry that makes it drop. settle
    // lets the queued drop-down run.
    files->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_TRUE(files->view()->isVisible());
    EXPECT_FALSE(files->view()->currentIndex().isValid()) << "nothing chosen, nothing highlighted";
    // Escape is sent to the popup view, not to the dialog, so only the list closes.
    press(Qt::Key_Escape, files->view());
    EXPECT_FALSE(files->view()->isVisible());
    EXPECT_TRUE(dialog.isVisible()) << "Esc in the open list closes the list only";
    // The dialog is activated again before the next setFocus, so the table list gets a real
    // focus-in.
    QApplication::setActiveWindow(&dialog);
    // Entering the table list before a file is chosen is refused with a message. Focus goes back
    // to the file list, which drops down again.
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
    // Each list's window is activated before the list takes focus, since Qt sends no focus-in to a
    // widget in an inactive window. hidePopup closes each list before the next one is tried.
    for (QComboBox* list : {child<QComboBox>(&edit, "Combo1"), child<QComboBox>(&append, "Combo(4)")}) {
        SCOPED_TRACE(list->objectName().toStdString());
        activate(list->window());
        list->setFocus(Qt::TabFocusReason);
        settle();
        EXPECT_TRUE(list->view()->isVisible());
        list->hidePopup();
    }
}

TEST(BulkMessages, EveryNumberUsedIsInTheStringTable)
{
    // Every message number the bulk tools use must have text in the string table. A missing one
    // fails with its number printed.
    for (int number :
         {233, 234, 243, 262, 263, 293, 349, 380, 387, 409, 412, 413, 528, 603, 604, 605, 606, 607, 608, 609,
          610, 611, 612, 613, 614, 615, 616, 617, 618, 676, 677, 678, 679, 680, 681, 682, 683, 684, 685, 686,
          687, 688, 689, 690, 691, 692, 693, 694, 695, 696, 697, 698, 699, 700, 701, 702, 703, 704, 705, 706,
          707, 708, 709, 710, 711, 712, 713, 714, 715, 716, 717, 779, 780, 781, 782, 788, 789})
        EXPECT_TRUE(StringTable::find(number)) << number;
}

/*
 * Drives the bulk delete dialog as a user would, through its file, table and scope lists, the
 * query builder opened from the scope list, and its OK button, then checks the boxes shown and the
 * rows left in the sample files. The lists depend on each other in order: file, then table, then
 * scope. OK refuses with a message that names the first choice still missing. Answers to the
 * confirmation are queued through MessageBoxScript before OK is pressed, and messages() reads back
 * each box shown as its text and title joined by ' | '.
 */
#include "BulkWindowsTest.h"
#include "platform/MessageBox.h"
#include "utilities/window/MassDeleteForm.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

class MassDeleteTest : public BulkWindowsTest {};

TEST_F(MassDeleteTest, MassDeleteWalksItsListsAndDeletesTheQueriedRowsItCounted)
{
    MassDeleteForm dialog;
    activate(&dialog);
    // The table list before a file: 606, and the keys go on in the file list.
    child<QComboBox>(&dialog, "Combo2")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(messages(), QStringList{"Choose a database file first. | Delete"});
    EXPECT_TRUE(child<QComboBox>(&dialog, "Combo1")->hasFocus());
    // Each choice moves the focus on to the next list, from file to table here and from table to
    // scope below.
    pick(child<QComboBox>(&dialog, "Combo1"), "Others.mdb");
    EXPECT_TRUE(child<QComboBox>(&dialog, "Combo2")->hasFocus());
    pick(child<QComboBox>(&dialog, "Combo2"), "Payables");
    EXPECT_TRUE(child<QComboBox>(&dialog, "Combo3")->hasFocus());

    auto* scope = child<QComboBox>(&dialog, "Combo3");
    // queryBuilder opens the builder from the scope list and runs the lambda on the builder window
    // b. The value it returns carries the name of that window, which is checked after it closes.
    const auto builder =
        queryBuilder(scope, [&](QWidget* b) {
            condition(b, 0, "Date", "Less than", "x");
            // A text that is no date: 387, today's date proposed, and typing replaces it.
            auto* start = child<QLineEdit>(b, "Start(0)");
            EXPECT_EQ(messages().last(), "Enter a valid date. | User-Defined Query");
            EXPECT_TRUE(start->hasFocus());
            type(start, "1/1/2024");
            EXPECT_EQ(start->text(), "1/1/2024");
            press(Qt::Key_Return, start);
            // AND brings in a second condition, and the criterion label joins the two with ';
            // and'.
            child<QRadioButton>(b, "AndOption")->click();
            condition(b, 1, "Balance", "Equal to", "0");
            EXPECT_EQ(
                child<QLabel>(b, "lblCriterion")->text(),
                "It consists of those whose Date is less than 1/1/2024; and whose Balance is equal to 0.");
            QTest::mouseClick(child<QPushButton>(b, "AcceptButton"), Qt::LeftButton);
        });
    EXPECT_EQ(builder.name, "UserDefinedCriterionForm");
    // Accepting the builder carries its description over to the dialog's own label, word for word.
    EXPECT_EQ(child<QLabel>(&dialog, "lblSQL")->text(),
              "It consists of those whose Date is less than 1/1/2024; and whose Balance is equal to 0.");

    // Clearing first leaves only the delete's own boxes in messages(). Yes is then queued for the
    // confirmation.
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    QTest::mouseClick(child<QPushButton>(&dialog, "AcceptButton"), Qt::LeftButton);
    // The count of 2 is asked before anything is deleted, and the second box reports the same
    // count once the delete is done.
    EXPECT_EQ(messages(),
              (QStringList{"2 records will be deleted from Payables of Others.mdb. Proceed? | Delete",
                           "2 records deleted. | Delete"}));
    // Only P-3 and P-4 are left in Payables, so each of them fails at least one of the two
    // conditions.
    EXPECT_EQ(rows(othersDb(), "SELECT [Invoice Number] FROM [Payables] ORDER BY 1"),
              (QStringList{"P-3", "P-4"}));
}

TEST_F(MassDeleteTest, MassDeleteRefusesWithoutChoicesAndACancelledQuery)
{
    MassDeleteForm dialog;
    activate(&dialog);
    // The same OK button is clicked after each choice, so each click finds the next choice still
    // missing.
    auto* ok = child<QPushButton>(&dialog, "AcceptButton");
    QTest::mouseClick(ok, Qt::LeftButton);
    pick(child<QComboBox>(&dialog, "Combo1"), "Others.mdb");
    QTest::mouseClick(ok, Qt::LeftButton);
    pick(child<QComboBox>(&dialog, "Combo2"), "Vendors");
    QTest::mouseClick(ok, Qt::LeftButton);
    // Escape cancels the builder, so the scope stays unset and the fourth click gets the same
    // refusal as the third.
    queryBuilder(child<QComboBox>(&dialog, "Combo3"), [&](QWidget* b) { press(Qt::Key_Escape, b); });
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(messages(),
              (QStringList{"Choose a database file first. | Delete", "Choose a table first. | Delete",
                           "Specify scope of records first. | Delete",
                           "Specify scope of records first. | Delete"}));
    // Vendors keeps all 12 rows, because no refusal deleted anything.
    EXPECT_EQ(count(othersDb(), "Vendors"), 12);
}

// A delete whose scope matches no row says so, asks nothing and keeps the dialog open.
TEST_F(MassDeleteTest, MassDeleteOfNoMatchingRowAsksNothing)
{
    MassDeleteForm dialog;
    activate(&dialog);
    pick(child<QComboBox>(&dialog, "Combo1"), "Others.mdb");
    pick(child<QComboBox>(&dialog, "Combo2"), "Vendors");
    queryBuilder(child<QComboBox>(&dialog, "Combo3"), [&](QWidget* b) {
        // No Vendors row has an ID above 500, so the scope matches nothing.
        condition(b, 0, "ID", "Greater than", "500");
        press(Qt::Key_Return);
    });
    // The dialog is activated again once the builder has closed, before OK is clicked.
    activate(&dialog);
    MessageBoxScript::clear();
    // No answer is queued here, and the single message shows that no confirmation was asked.
    QTest::mouseClick(child<QPushButton>(&dialog, "AcceptButton"), Qt::LeftButton);
    EXPECT_EQ(messages(), QStringList{"No record matches: nothing is deleted. | Delete"});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(count(othersDb(), "Vendors"), 12);
}

// Bulk delete worked by keys alone, each list dropped: after the scope the focus is on OK, and
// Enter there deletes.
TEST_F(MassDeleteTest, MassDeleteByKeysEndsOnOkAndEnterDeletes)
{
    MassDeleteForm dialog;
    activate(&dialog);
    auto* files = child<QComboBox>(&dialog, "Combo1");
    // Focus given with the Tab reason drops the file list, as the assertion checks.
    files->setFocus(Qt::TabFocusReason);
    settle();
    ASSERT_TRUE(files->view()->isVisible());
    for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}) // Others.mdb
        press(key, QApplication::focusWidget());
    settle();
    settle();
    auto* tables = child<QComboBox>(&dialog, "Combo2");
    // Choosing the file moved the focus on and dropped the table list without a click.
    ASSERT_TRUE(tables->view()->isVisible()) << "on to the tables, dropped";
    pick(tables, "Aging");
    settle();
    settle();
    auto* scope = child<QComboBox>(&dialog, "Combo3");
    ASSERT_TRUE(scope->view()->isVisible());
    // With All Records chosen no builder opens. The label describes emptying the table, and the
    // focus lands on OK.
    press(Qt::Key_Down, scope->view()); // All Records
    press(Qt::Key_Return, scope->view());
    settle();
    EXPECT_EQ(child<QLabel>(&dialog, "lblSQL")->text(), "Removing all records from Aging.");
    auto* ok = child<QPushButton>(&dialog, "AcceptButton");
    ASSERT_EQ(QApplication::focusWidget(), ok);
    // One row is put into Aging just before the delete, so the confirmation counts exactly 1 and
    // uses the singular 'record'.
    run(othersDb(), "INSERT INTO [Aging] ([Name]) VALUES ('Vendor A')");
    MessageBoxScript::answer(vbYes);
    press(Qt::Key_Return, ok);
    EXPECT_EQ(messages(), (QStringList{"1 record will be deleted from Aging of Others.mdb. Proceed? | Delete",
                                       "1 record deleted. | Delete"}));
    EXPECT_EQ(count(othersDb(), "Aging"), 0);
    // A delete that went through closes the dialog, while the refusals in the other tests leave it
    // visible.
    EXPECT_FALSE(dialog.isVisible());
}

// A scope is chosen for one table: another table chosen in the list, whichever way, clears the
// scope and its description, so OK asks for a scope again. Chosen anew for the chart, the
// question names the table and the file, and the chart whose accounts the journal names stays.
TEST_F(MassDeleteTest, MassDeleteScopeGoesWithTheTableItWasChosenFor)
{
    // Three accounts and one posted entry give Chart 3 rows and Journal 2 lines, the counts
    // checked after each way.
    addAccounts({"1010|Checking|L", "4100|Offerings|R", "5100|Spare|L"});
    postEntry("2003-01-05", "1010", "4100", "100");
    // Each Way is a named means of moving the table list off Journal, and SCOPED_TRACE names it in
    // any failure.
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
             // Home in the dropped view goes to the first table, which the check below requires
             // not to be Journal.
             press(Qt::Key_Home, tables->view());
             press(Qt::Key_Return, tables->view());
         }},
        {"Down on the closed list",
         [](QComboBox* tables) {
             tables->setFocus(Qt::TabFocusReason);
             settle();
             settle();
             // Closing the popup first makes Down act on the closed combo itself rather than on
             // its view.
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
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        MassDeleteForm dialog;
        activate(&dialog);
        pick(child<QComboBox>(&dialog, "Combo1"), "General.mdb");
        auto* tables = child<QComboBox>(&dialog, "Combo2");
        // The table list dropped by choosing the file is closed before Journal is chosen by a
        // click.
        tables->hidePopup();
        click(tables, "Journal");
        auto* scope = child<QComboBox>(&dialog, "Combo3");
        pick(scope, "All Records");
        auto* description = child<QLabel>(&dialog, "lblSQL");
        ASSERT_EQ(description->text(), "Removing all records from Journal.");

        way.choose(tables);
        settle();
        EXPECT_NE(tables->currentText(), "Journal");
        press(Qt::Key_Tab, QApplication::focusWidget()); // the list left
        settle();
        scope->hidePopup();
        // Leaving the table list has cleared both the scope choice, now at index -1, and its
        // description.
        EXPECT_EQ(description->text(), "");
        EXPECT_EQ(scope->currentIndex(), -1);
        MessageBoxScript::clear();
        MessageBoxScript::answer(vbYes);
        // Yes is queued but no question comes: the refusal is the only box, and neither table
        // loses a row.
        QTest::mouseClick(child<QPushButton>(&dialog, "AcceptButton"), Qt::LeftButton);
        EXPECT_EQ(messages(), QStringList{"Specify scope of records first. | Delete"});
        EXPECT_EQ(count(generalDb(), "Journal"), 2);
        EXPECT_EQ(count(generalDb(), "Chart"), 3);
    }

    MassDeleteForm dialog;
    activate(&dialog);
    pick(child<QComboBox>(&dialog, "Combo1"), "General.mdb");
    pick(child<QComboBox>(&dialog, "Combo2"), "Chart");
    pick(child<QComboBox>(&dialog, "Combo3"), "All Records");
    EXPECT_EQ(child<QLabel>(&dialog, "lblSQL")->text(), "Removing all records from Chart.");
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    QTest::mouseClick(child<QPushButton>(&dialog, "AcceptButton"), Qt::LeftButton);
    // The confirmation counts all 3 chart rows, and the delete is then refused because the journal
    // still uses account 1010.
    EXPECT_EQ(messages(),
              (QStringList{"3 records will be deleted from Chart of General.mdb. Proceed? | Delete",
                           "Account 1010 is still used in Journal: it cannot be deleted. | Delete"}));
    // Nothing is deleted from Chart, and the dialog stays open after the refusal.
    EXPECT_EQ(count(generalDb(), "Chart"), 3);
    EXPECT_TRUE(dialog.isVisible());
}

/*
 * Checks the journal entry pickers named DBCombo1(0) to DBCombo1(3). In these tests, 1 and 3
 * choose cost centers and 0 and 2 choose accounts. The fixture adds six accounts, one of them an H
 * heading, turns the cost center option on, and adds a blank-ID main center and center 001. Center
 * 001 has its own Cost001 table holding one L account and one H heading. Each test opens the
 * window, drives the pickers with helpers that stand in for the user, and reads the window's Entry
 * fields and the focused control.
 */
#include "GeneralWindow.h"

#include "platform/DataCombo.h"
#include "platform/RecordSource.h"
#include "platform/MessageBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace {

class GeneralPickersTest : public GeneralWindowTest {
protected:
    void SetUp() override
    {
        GeneralWindowTest::SetUp();
        addAccounts({"1000|Cash|L", "2200|Payables|R", "3000|Equity|R", "4100|Collections|R",
                     "5100|Salaries|L", "5000|Expenses|H"});
        setSetting("CostCenter", 1);
        addCostCenter(" ", "Main Ledger");
        addCostCenter("001", "North");
        onGeneral("INSERT INTO Cost001 ([Account Number], [Account Name], Code, Type, [Number/Name]) VALUES "
                  "('6000', 'North Supplies', 'L', 'E', '6000 - North Supplies'), "
                  "('6900', 'North Heading', 'H', 'E', '6900 - North Heading')");
    }
    // Looks the picker up by its object name with the index in parentheses.
    DataCombo* picker(int i) const { return control<DataCombo>(QString("DBCombo1(%1)").arg(i)); }
    void choose(DataCombo* c, const QString& shown)
    {
        // Finds the row by its displayed text; the ASSERT ends only this helper when the text is
        // not listed.
        const int row = c->findText(shown);
        ASSERT_GE(row, 0) << shown.toStdString();
        c->setCurrentIndex(row);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand to run the
        // window's handler as a user's choice would.
        emit c->activated(row);
        closeList(c);
    }
    // Starts a journal entry and enters a picker, closing the list it opens.
    void enter(DataCombo* c)
    {
        // A Tab focus reason is used because that is how these tests enter a picker to start an
        // entry or open its list.
        c->setFocus(Qt::TabFocusReason);
        closeList(c);
    }
    // Returns every displayed item text of the picker in row order.
    QStringList listed(DataCombo* c) const
    {
        QStringList texts;
        for (int row = 0; row < c->count(); ++row)
            texts << c->itemText(row);
        return texts;
    }
};

} // namespace

TEST_F(GeneralPickersTest, CostCenterChoiceNarrowsTheAccountList)
{
    ASSERT_NE(openGeneral(), nullptr);
    // Five of the six accounts are listed; the H heading 5000 is left out.
    EXPECT_EQ(listed(picker(0)).size(), 5);
    choose(picker(1), "North");
    // Choosing North narrows both account pickers to Cost001's one L account; its H row 6900 is
    // not listed.
    EXPECT_EQ(listed(picker(0)), QStringList({"6000 - North Supplies"}));
    EXPECT_EQ(listed(picker(2)), QStringList({"6000 - North Supplies"}));
    choose(picker(3), "Main Ledger");
    EXPECT_EQ(listed(picker(0)).size(), 5);
    // A center whose ledger table is missing leaves the list as it was.
    onGeneral("INSERT INTO [Cost Center] (ID, Name) VALUES ('002', 'South')");
    // The center list is refreshed so the picker lists South.
    ASSERT_TRUE(window->costCenters()->refresh().ok());
    choose(picker(1), "South");
    EXPECT_EQ(listed(picker(0)).size(), 5);
    EXPECT_TRUE(MessageBoxScript::calls().isEmpty());
}

TEST_F(GeneralPickersTest, LeavingACostCenterPickerSetsTheEntrysCenter)
{
    ASSERT_NE(openGeneral(), nullptr);
    press(Qt::Key_F4, control<QLineEdit>("HideCursor"));
    struct Case {
        const char* choice;
        const char* center;
    };
    // The main center's ID is a single space, while a cleared choice gives an empty center.
    for (const Case& c : {Case{"North", "001"}, Case{"Main Ledger", " "}, Case{nullptr, ""}}) {
        enter(picker(1));
        if (c.choice)
            choose(picker(1), c.choice);
        else
            picker(1)->clearChoice();
        // Moving focus to another box is what makes the picker store the entry's center.
        control<QLineEdit>("txtJournal(2)")->setFocus();
        EXPECT_EQ(window->EntryCostCenter, c.center);
    }
}

TEST_F(GeneralPickersTest, LeavingTheAccountPickerGoesToTheDebitOrCreditBox)
{
    ASSERT_NE(openGeneral(), nullptr);
    press(Qt::Key_F4, control<QLineEdit>("HideCursor"));
    // Nothing chosen: no state is written and the focus goes where the user put it.
    enter(picker(0));
    control<QLineEdit>("txtJournal(2)")->setFocus();
    EXPECT_EQ(focused()->objectName(), "txtJournal(2)");
    EXPECT_TRUE(window->EntryAccount.isEmpty());

    struct Case {
        qint64 debits;
        qint64 credits;
        const char* account;
        const char* box;
    };
    // Totals are set in cents before each entry (10000 is 100.00 of debits, 5000 is 50.00 of
    // credits). The expected box for each account is checked under those totals.
    for (const Case& c :
         {Case{0, 0, "4100 - Collections", "txtJournal(4)"}, Case{0, 0, "1000 - Cash", "txtJournal(3)"},
          Case{10000, 0, "5100 - Salaries", "txtJournal(4)"},
          Case{0, 5000, "2200 - Payables", "txtJournal(3)"}}) {
        window->EntryTotals = {Currency::fromCents(c.debits), Currency::fromCents(c.credits), {}};
        enter(picker(0));
        choose(picker(0), c.account);
        control<QLineEdit>("txtJournal(2)")->setFocus();
        EXPECT_EQ(focused()->objectName(), c.box) << c.account;
        EXPECT_EQ(window->EntryAccountText, c.account);
        // The account number is the first four characters of the chosen text, e.g. "4100" from
        // "4100 - Collections".
        EXPECT_EQ(window->EntryAccount, QString(c.account).left(4));
    }
}

TEST_F(GeneralPickersTest, EnteringAnAccountPickerStartsAnEntryOrOpensItsList)
{
    ASSERT_NE(openGeneral(), nullptr);
    // With no entry under way, entering the account picker sets RecordMode to 2 and sends focus to
    // txtJournal(1); entering again then opens the list.
    picker(0)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(window->RecordMode, 2);
    EXPECT_EQ(focused()->objectName(), "txtJournal(1)");
    picker(0)->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(picker(0)->view()->isVisible());
    closeList(picker(0));
    press(Qt::Key_Escape, control<QLineEdit>("HideCursor"));

    // On the tab page at index 2, entering picker 2 also starts an entry, but focus goes to
    // txtMonth(1).
    control<QTabWidget>("SSTab1")->setCurrentIndex(2);
    picker(2)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(window->RecordMode, 2);
    EXPECT_EQ(focused()->objectName(), "txtMonth(1)");
}

TEST_F(GeneralPickersTest, EnterInACostCenterPickerGoesToItsAccountPicker)
{
    ASSERT_NE(openGeneral(), nullptr);
    control<QTabWidget>("SSTab1")->setCurrentIndex(2);
    press(Qt::Key_F4, control<QLineEdit>("HideCursor"));
    enter(picker(3));
    // Return in cost center picker 3 moves focus to account picker 2, whose list is closed before
    // the check.
    QTest::keyClick(picker(3), Qt::Key_Return);
    closeList(picker(2));
    EXPECT_EQ(focused(), picker(2));
}

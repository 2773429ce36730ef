#include "PayrollWindowTest.h"

#include "journal/JournalWriter.h"
#include "payroll/window/WagesTab.h"
#include "platform/MessageBox.h"
#include "platform/ReportRender.h"

#include <QDir>
#include <QListWidget>
#include <QMdiArea>

// The check of a pay on the Wages tab: its number as the counter stands, and a check printed only
// for a pay that can be posted, as printed.
class WagesChecksTest : public PayrollWindowTest {
protected:
    // Another window posts check `check` on the ledger's bank through the journal writer.
    void otherWindowPostsCheck(const QString& check)
    {
        JournalWriter::Entry entry;
        entry.module = 'G';
        const QDate date(2026, 12, 1);
        entry.lines = {{"5100", date, "Rent", Currency::parse("25.00"), {}, {}, " "},
                       {"1010", date, "Rent", {}, Currency::parse("25.00"), check, " "}};
        entry.checkUsed = check;
        ASSERT_TRUE(JournalWriter::post(JournalWriter::Books{generalDb()}, entry).ok());
        settle();
    }

    // Post with its question about a changed check answered `answer`: the messages shown.
    QStringList postAnswering(int answer)
    {
        MessageBoxScript::clear();
        MessageBoxScript::answer(answer);
        window->runButton('M');
        settle();
        return messages();
    }
    static QString changedCheckQuestion()
    {
        return "Check 301 was printed for this pay and is not in the books yet: unless it is posted with the "
               "pay, it must be voided.\nThe payment has changed since its check was printed.\nPrint another "
               "check for it? | Payroll";
    }
};

// The typed check's number follows the counter as soon as another window uses the number shown,
// and as soon as the window comes back after another copy of the program used it; a number the
// user typed stays.
TEST_F(WagesChecksTest, TheTypedCheckNumberIsCurrentAsSoonAsItChanges)
{
    ASSERT_TRUE(open());
    toWages();
    QLineEdit* number = box("txtCheckNo");
    ASSERT_EQ(number->text(), "301");
    otherWindowPostsCheck("301");
    EXPECT_EQ(number->text(), "302");
    EXPECT_EQ(window->wagesTab()->PayCheckNumber, "302");

    // Another copy pays check 302 while the ledger's window is in front.
    keyHere(Qt::Key_G, Qt::ControlModifier);
    settle();
    check("2026-12-01", "1010", "50.00", "302");
    setLedgerSetting("Check Number", "303");
    keyHere(Qt::Key_P, Qt::ControlModifier);
    settle();
    ASSERT_EQ(main->mdiArea()->activeSubWindow(), window->parentWidget());
    EXPECT_EQ(number->text(), "303");

    number->selectAll();
    QTest::keyClicks(number, "310");
    otherWindowPostsCheck("303");
    EXPECT_EQ(number->text(), "310");
}

// Ada's check is printed for her pay as filled; then her salary is typed 2,100.00 and Save: the
// pay no longer matches the check on paper. The user is asked; No posts nothing, Yes prints
// another check for the pay as it stands and posts it under the new number, the first one named
// to be voided. The books never carry check 301 with another amount.
TEST_F(WagesChecksTest, APayChangedSinceItsCheckWasPrintedIsPostedOnlyUnderANewCheck)
{
    setLedgerSetting("Print Checks", 1);
    ASSERT_TRUE(open());
    toWages();
    ASSERT_EQ(label(7), "$2,028.00");
    ASSERT_EQ(printCheck(), "301");
    pay(1)->setFocus();
    pay(1)->selectAll();
    typeHere("2100");
    pay(3)->setFocus();
    settle();
    ASSERT_EQ(label(7), "$1,773.00");
    const QString asked = changedCheckQuestion();
    EXPECT_EQ(postAnswering(vbNo), QStringList{asked});
    EXPECT_EQ(count(generalDb(), "Journal"), 0);
    EXPECT_EQ(rows(othersDb(), "SELECT [YTD Salary] FROM [Payroll] WHERE [ID] = 1"), QStringList{"null"});

    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    const Modal dialog = whileModal([this] { window->runButton('M'); },
                                    [](QWidget* d) { d->findChild<QPushButton*>("cmdPrint")->click(); });
    EXPECT_EQ(dialog.name, "frmPrintCheck");
    EXPECT_EQ(messages(), QStringList{asked});
    EXPECT_EQ(
        rows(generalDb(), "SELECT [Credit], [Check Number] FROM [Journal] WHERE [Account Number] = '1010'"),
        QStringList{"17730000|302"});
    EXPECT_EQ(rows(generalDb(), "SELECT [Check Number] FROM [System]"), QStringList{"303"});
}

// Print refuses a pay that Post would refuse, before any check comes out: other income without an
// Other GL account, and an employee paid on the pay date already. No number is used.
TEST_F(WagesChecksTest, NoCheckIsPrintedForAPayThatCannotBePosted)
{
    setLedgerSetting("Print Checks", 1);
    ASSERT_TRUE(open());
    toWages();
    pay(Payroll::OtherIncomeBox)->setFocus();
    pay(Payroll::OtherIncomeBox)->selectAll();
    typeHere("100");
    pay(Payroll::TaxBox)->setFocus();
    settle();
    // Ada's Other GL account is emptied meanwhile, as on the Employee tab of another copy.
    run(othersDb(), "UPDATE [Payroll] SET [Other GL] = NULL WHERE [ID] = 1");
    MessageBoxScript::clear();
    EXPECT_EQ(whileModal([this] { window->runButton('P'); }).name, "");
    EXPECT_EQ(messages(),
              QStringList{"The Other Income line has no account. Fill in Other GL on the Employee tab. "
                          "No check was printed. | Payroll"});
    EXPECT_EQ(rows(generalDb(), "SELECT [Check Number] FROM [System]"), QStringList{"301"});
    EXPECT_TRUE(window->wagesTab()->PayCheckNumber.isEmpty());

    // Carl is paid without a check; back on him, Print says so and prints nothing.
    window->wagesTab()->chooseEmployee(1);
    settle();
    MessageBoxScript::answer(vbYes);
    window->runButton('M');
    settle();
    ASSERT_EQ(count(generalDb(), "Journal"), 6);
    window->wagesTab()->chooseEmployee(1);
    settle();
    ASSERT_TRUE(control<QLabel>("lblPaid")->isVisible());
    MessageBoxScript::clear();
    EXPECT_EQ(whileModal([this] { window->runButton('P'); }).name, "");
    EXPECT_EQ(messages(),
              QStringList{"Carl Diaz is paid for 12/15/2026 already: a check printed now could not be "
                          "posted. No check was printed. | Payroll"});
    EXPECT_EQ(rows(generalDb(), "SELECT [Check Number] FROM [System]"), QStringList{"301"});
}

// Ada's check is printed, dated 12/15/2026, with a stub of tax 240.00 and deduction 120.00. The pay
// date is then typed 12/16/2026: Post asks, No posts nothing. Back on 12/15, the tax is typed
// 290.00 and the deduction 70.00, the net as printed: the stub is part of the check, so Post asks
// again; Yes prints another check whose stub shows the pay that is posted.
TEST_F(WagesChecksTest, APayWhoseDateOrStubChangedSinceItsCheckWasPrintedIsPostedOnlyUnderANewCheck)
{
    setLedgerSetting("Print Checks", 1);
    ASSERT_TRUE(open());
    toWages();
    ASSERT_EQ(printCheck(), "301");
    const QString asked = changedCheckQuestion();
    auto retype = [this](int index, const QString& text) {
        pay(index)->setFocus();
        pay(index)->selectAll();
        typeHere(text);
        pay(Payroll::OtherIncomeBox)->setFocus();
        settle();
    };
    retype(0, "12/16/2026");
    EXPECT_EQ(postAnswering(vbNo), QStringList{asked});
    EXPECT_EQ(count(generalDb(), "Journal"), 0);

    retype(0, "12/15/2026");
    retype(Payroll::TaxBox, "290");
    retype(9, "70");
    ASSERT_EQ(label(7), "$2,028.00");
    EXPECT_EQ(postAnswering(vbNo), QStringList{asked});
    EXPECT_EQ(count(generalDb(), "Journal"), 0);

    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    const Modal dialog = whileModal([this] { window->runButton('M'); },
                                    [](QWidget* d) { d->findChild<QPushButton*>("cmdPrint")->click(); });
    EXPECT_EQ(dialog.name, "frmPrintCheck");
    EXPECT_EQ(
        rows(generalDb(), "SELECT [Credit], [Check Number] FROM [Journal] WHERE [Account Number] = '1010'"),
        QStringList{"20280000|302"});
    EXPECT_EQ(rows(generalDb(), "SELECT [Credit] FROM [Journal] WHERE [Account Number] = '2200'"),
              QStringList{"2900000"});
}

// Ada's check for 12/15/2026 in the dialog, the books of 2026 with their earnings accounts. A date
// typed over the check's is refused before anything prints. The other copy then closes 2026: Print
// runs the pay's trial again, and the program follows the books into 2027, saying so; Print again:
// the pay lies before the books' year. No check comes out and no check number is used.
TEST_F(WagesChecksTest, EveryPrintOfThePaysCheckRunsItsTrialFirst)
{
    setLedgerSetting("Print Checks", 1);
    addAccounts({"3100|Retained Earnings|L|O", "3200|Current Earnings|L|O"});
    setEarningsAccounts("3200", "3100");
    setBooksYear("2026-01-01", "2026-12-31");
    setProgramYear("2026-01-01", "2026-12-31");
    ASSERT_TRUE(open());
    toWages();
    ReportScript::clear();
    const QStringList said = printCheckAcrossYearEnd(
        TOLVANE_POSTING_COPY, [this] { window->runButton('P'); },
        [](QWidget* d) {
            auto* date = d->findChild<QLineEdit*>("Text1(1)");
            date->setFocus();
            date->selectAll();
            QTest::keyClicks(date, "12/20/2026");
            d->findChild<QPushButton*>("cmdPrint")->click();
            EXPECT_EQ(date->text(), "Dec 15, 2026");
        });
    EXPECT_EQ(
        said,
        (QStringList{"The check is dated Dec 15, 2026, the date its payment is posted on. To date it "
                     "otherwise, change that date in the window it is printed from. Nothing was printed. "
                     "| Print Check",
                     "The books in " + QDir::toNativeSeparators(sampleDir())
                         + " are of the fiscal year 1/1/2027 - 12/31/2027, but this program was set to the "
                           "fiscal year 1/1/2026 - 12/31/2026. It is now set to the books' year. No check "
                           "was printed. | Payroll",
                     "The date 12/15/2026 lies before the fiscal year 1/1/2027 - 12/31/2027. No check was "
                     "printed. | Payroll"}));
    EXPECT_TRUE(ReportScript::runs().isEmpty());
    EXPECT_EQ(rows(generalDb(), "SELECT [Check Number] FROM [System]"), QStringList{"301"});
    EXPECT_TRUE(window->wagesTab()->PayCheckNumber.isEmpty());
}

// The Wages tab's check dialog shows the next number of the pay's counter when the other copy
// prints a check under it: a check of the ledger's (a Pay Now check) or a pay check on the ledger's
// bank, or a pay check from the payroll's own bank. Print says so and proposes the next free
// number, which the second Print prints; the pay is posted under it and its counter moves past it.
TEST_F(WagesChecksTest, ANumberTheOtherCopyPrintedMeanwhileIsNotPrintedAgain)
{
    setLedgerSetting("Print Checks", 1);
    setLedgerSetting("Print Check Number", 1);
    ASSERT_TRUE(open());
    toWages();
    const struct {
        const char* name;
        const char* payrollBank;
        QStringList print; // the other copy's step
        QString shown;
        QString printed;
    } cases[] = {
        {"a check of the ledger's", "", {}, "301", "302"},
        {"a pay check", "", {"pay"}, "303", "304"},
        {"a pay check from the payroll's own bank", "1020", {"pay"}, "200", "201"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setPayrollSetting("Payroll Bank", c.payrollBank);
        printCheckBesideOtherCopy(
            TOLVANE_POSTING_COPY, [this] { window->runButton('P'); }, c.shown, c.printed, c.print);
        MessageBoxScript::clear();
        window->runButton('M');
        settle();
        EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    }
    EXPECT_EQ(rows(generalDb(), "SELECT [Account Number], [Description], [Check Number] FROM [Journal] "
                                "WHERE [Check Number] <> '' ORDER BY rowid"),
              (QStringList{"1010|Ada Byron|302", "1010|Carl Diaz|304", "1020|Eve Fox|201"}));
    EXPECT_EQ(rows(generalDb(), "SELECT [Check Number] FROM [System]"), QStringList{"305"});
    EXPECT_EQ(rows(othersDb(), "SELECT [Check Number] FROM [System]"), QStringList{"202"});
}

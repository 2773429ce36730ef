#include "GeneralWindow.h"

#include "platform/DateText.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/ReportRender.h"
#include "startup/Globals.h"
#include "support/ui/ThreadWarnings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

// The Reports tab as the user works it: choosing a report sets its dates and what it shows, the
// date boxes are checked when they are left, and Print lays the chosen report out.
class ReportsTabTest : public GeneralWindowTest {
protected:
    void SetUp() override
    {
        GeneralWindowTest::SetUp();
        ASSERT_TRUE(SystemRs().update({{"Name", "St. Anne"}, {"Fiscal Start", "2026-01-01"}, {"Fiscal End", "2026-12-31"}}));
        addAccounts({"10000|ASSETS|H", "10100|Bank|R", "30000|FUND BALANCE|H", "30100|Fund|R", "40000|REVENUES|H",
                     "40100|Collections|R"});
        onGeneral("INSERT INTO Journal ([Entry Number], [Account Number], [Transaction Date], Debit, Credit, Module) "
                  "VALUES (1, '10100', '2026-03-01', 1000000, 0, 'G'), (1, '40100', '2026-03-01', 0, 1000000, 'G')");
        ASSERT_NE(openGeneral(), nullptr);
        control<QTabWidget>("SSTab1")->setCurrentIndex(3);
        settle();
        ReportScript::clear();
    }
    QRadioButton* report(int i) const { return control<QRadioButton>(QString("optReport(%1)").arg(i)); }
    QLineEdit* box(int i) const { return control<QLineEdit>(QString("txtReport(%1)").arg(i)); }
};

TEST_F(ReportsTabTest, ChoosingAReportSetsItsDatesAndWhatItShows)
{
    const QDate today = QDate::currentDate();
    const QString yearEnd = DateText::formatShort(today < QDate(2026, 12, 31) ? today : QDate(2026, 12, 31));
    report(1)->click();
    EXPECT_EQ(box(0)->text(), "1/1/2026");
    EXPECT_EQ(box(1)->text(), yearEnd);
    EXPECT_TRUE(box(1)->isVisible());
    EXPECT_EQ(control<QGroupBox>("frameDate")->title(), "Date Range");
    EXPECT_TRUE(control<QGroupBox>("frameShow")->isVisible());
    EXPECT_EQ(window->Report1().formula(3).text(), "Title= \"Income Statement\"");

    report(3)->click();
    EXPECT_FALSE(box(1)->isVisible());
    EXPECT_EQ(control<QLabel>("lblStart")->text(), "Date");
    EXPECT_FALSE(control<QGroupBox>("frameShow")->isVisible());

    report(4)->click();
    EXPECT_TRUE(control<QGroupBox>("frameLedger")->isVisible());
}

TEST_F(ReportsTabTest, ComparisonsClearTheCentsAndTheBudgetPeriodShowsForTheIncomeStatement)
{
    report(0)->click();
    control<QRadioButton>("optCurrentBudget")->click();
    EXPECT_FALSE(control<QGroupBox>("frameBudget")->isVisible());
    report(1)->click();
    control<QRadioButton>("optCurrentBudget")->click();
    EXPECT_TRUE(control<QGroupBox>("frameBudget")->isVisible());
    const auto* cents = control<QCheckBox>("chkCents");
    EXPECT_FALSE(cents->isChecked());
    EXPECT_FALSE(cents->isEnabled());
    control<QRadioButton>("optCurrentPast")->click();
    EXPECT_TRUE(control<QWidget>("pnlPastYear")->isVisible());
    control<QRadioButton>("optCurrentFig")->click();
    EXPECT_TRUE(cents->isEnabled());
    EXPECT_FALSE(cents->isChecked());
}

// The past year's box takes digits, "." and "/": a letter typed over the year it shows is refused
// and leaves the year, a digit replaces it.
TEST_F(ReportsTabTest, ThePastYearBoxKeepsItsYearForALetterTyped)
{
    report(0)->click();
    control<QRadioButton>("optCurrentPast")->click();
    box(2)->setText("2025");
    box(2)->setFocus();
    box(2)->selectAll();
    QTest::keyClick(box(2), Qt::Key_X);
    EXPECT_EQ(box(2)->text(), "2025");
    QTest::keyClick(box(2), Qt::Key_2);
    EXPECT_EQ(box(2)->text(), "2");
}

TEST_F(ReportsTabTest, ADateBoxLeftWithNoDateIsResetToToday)
{
    report(1)->click();
    box(0)->setFocus();
    box(0)->setText("31/31/2026");
    box(1)->setFocus();
    settle();
    ASSERT_FALSE(MessageBoxScript::calls().isEmpty());
    EXPECT_EQ(MessageBoxScript::calls()[0].text, "Enter a valid date.");
    EXPECT_EQ(MessageBoxScript::calls()[0].title, "Reports");
    EXPECT_EQ(box(0)->text(), DateText::formatShort(QDate::currentDate()));
}

TEST_F(ReportsTabTest, PrintLaysTheChosenReportOut)
{
    report(1)->click();
    box(0)->setText("1/1/2026");
    box(1)->setText("6/30/2026");
    window->Report1().setDestination(ReportJob::Destination::Preview);
    button("P")->trigger();
    settle();
    ASSERT_EQ(ReportScript::runs().size(), 1) << (MessageBoxScript::calls().isEmpty()
                                                      ? std::string()
                                                      : MessageBoxScript::calls()[0].text.toStdString());
    const ReportRun& run = ReportScript::runs()[0];
    EXPECT_EQ(run.job.formula(3).text(), "Title= \"Income Statement\"");
    ASSERT_FALSE(run.document.pages.isEmpty());
    EXPECT_EQ(run.document.pages[0].textOf("@Title"), "Income Statement");
    EXPECT_TRUE(run.document.pages[0].textsOf("{Statement.YearToDate}").contains("100.00"));
}

// A past year's folder whose General.mdb holds no ledger: F9 says so and prints nothing, and the
// connection the past year was opened on is let go before it is removed.
TEST_F(ReportsTabTest, APastYearFolderWithoutALedgerIsToldAndLetGo)
{
    QDir().mkpath(path("2025"));
    execOn(path("2025/General.mdb"), "CREATE TABLE [Notes] ([Text] TEXT)");
    report(0)->click();
    control<QRadioButton>("optCurrentPast")->click();
    box(2)->setText("2025");
    box(3)->setText(path("2025"));
    const ThreadWarnings warnings;
    press(Qt::Key_F9, window->hideCursor());
    settle();
    EXPECT_EQ(messages(),
              QStringList{"The folder '" + QDir::toNativeSeparators(path("2025"))
                          + "' holds no General.mdb with the general ledger's tables. | Reports"});
    EXPECT_TRUE(ReportScript::runs().isEmpty());
    EXPECT_EQ(ThreadWarnings::noted(), QStringList());
}

// Two loans on one account: the chancery report prints, their group names both and counts the
// account once. The loan account 20100 opens the year at 5,000.00, takes 2,000.00 more on 10
// March and pays 500.00 on 1 April: 6,500.00 at the end of June.
TEST_F(ReportsTabTest, TheChanceryReportPrintsTwoLoansOnOneAccountAsOneGroup)
{
    addAccounts({"20000|LIABILITIES|H", "20100|Building Loan|R|L|5000"});
    onGeneral(
        "INSERT INTO Journal ([Entry Number], [Account Number], [Transaction Date], Debit, Credit, Module) "
        "VALUES (2, '10100', '2026-03-10', 20000000, 0, 'G'), (2, '20100', '2026-03-10', 0, 20000000, 'G'), "
        "(3, '20100', '2026-04-01', 5000000, 0, 'G'), (3, '10100', '2026-04-01', 0, 5000000, 'G')");
    addLoan("20100", "Diocese");
    addLoan("20100", "Building Fund");
    QTest::mouseClick(report(6), Qt::LeftButton);
    box(0)->setText("1/1/2026");
    box(1)->setText("6/30/2026");
    window->Report1().setDestination(ReportJob::Destination::Preview);
    press(Qt::Key_F9);
    settle();
    EXPECT_TRUE(MessageBoxScript::calls().isEmpty())
        << (MessageBoxScript::calls().isEmpty() ? std::string()
                                                : MessageBoxScript::calls()[0].text.toStdString());
    ASSERT_EQ(ReportScript::runs().size(), 1);
    const ReportDocument& printed = ReportScript::runs()[0].document;
    EXPECT_EQ(column(printed, "{Rows.PartTitle}").last(), "Loans");
    EXPECT_EQ(column(printed, "{Rows.Title}").last(), "Diocese, Building Fund "); // the names and a blank
    EXPECT_EQ(column(printed, "{Rows.Name}").mid(column(printed, "{Rows.Name}").size() - 3),
              (QStringList{"Opening Balance", "Plus Additional Loan", "Less Loan Payment"}));
    EXPECT_EQ(column(printed, "{Rows.Amount}").mid(column(printed, "{Rows.Amount}").size() - 3),
              (QStringList{"5,000.00", "2,000.00", "-500.00"}));
    // The group's balance at the end of June, and the loans' total: once, not twice.
    EXPECT_EQ(column(printed, "sum {Rows.Amount}").mid(column(printed, "sum {Rows.Amount}").size() - 2),
              (QStringList{"6,500.00", "6,500.00"}));
}

#include "StagedLine.h"
#include "support/TestBook.h"

#include "ledger/BudgetsAndSettings.h"
#include "ledger/LedgerMessages.h"
#include "platform/WriteAccess.h"
#include "startup/Globals.h"

using Budgets::Page;

namespace {

class BudgetsTest : public TestBook {
protected:
    void SetUp() override
    {
        TestBook::SetUp();
        openSystem();
        addAccount("5100", "R", "A", "0", "Rent");
        addAccount("5200", "R", "A", "0", "Postage");
        addAccount("5300", "R", "A", "0", "Heat");
        // Figures in ten-thousandths: 100, 200, none, 300 / nothing, budget 999 / -80 and 30.
        run(generalDb(), "UPDATE [Chart] SET [1st Qtr] = 1000000, [2nd Qtr] = 2000000, [4th Qtr] = 3000000, "
                         "[January] = 100000, [October] = 50000 WHERE [Account Number] = '5100'");
        run(generalDb(),
            "UPDATE [Chart] SET [Budget] = 9990000, [1st Qtr] = 0 WHERE [Account Number] = '5200'");
        run(generalDb(), "UPDATE [Chart] SET [1st Qtr] = -800000, [3rd Qtr] = 300000, [March] = -500000 "
                         "WHERE [Account Number] = '5300'");
    }
    QStringList budgets()
    {
        return rows(generalDb(), "SELECT [Budget] FROM [Chart] ORDER BY [Account Number]");
    }
};

} // namespace

TEST_F(BudgetsTest, DoneComputesYearlyBudgetsFromThePageShown)
{
    struct Case {
        Page page;
        QStringList budgets;
    };
    const Case cases[] = {
        {Page::Yearly, {"null", "9990000", "null"}},
        // 100 + 200 + 300; all quarters zero or empty keeps 999; -80 + 30 = -50.
        {Page::Quarterly, {"6000000", "9990000", "-500000"}},
        // Every month counts, not only the page's four: January 10 and October 5.
        {Page::JanuaryToApril, {"150000", "9990000", "-500000"}},
    };
    for (const Case& c : cases) {
        const auto source = Budgets::yearlySource(c.page, {});
        ASSERT_TRUE(source);
        ASSERT_TRUE(Budgets::recomputeYearly(generalDb(), *source).ok());
        EXPECT_EQ(budgets(), c.budgets) << int(c.page);
    }
}

// What was typed since Edit decides, whichever page is shown; both quarters and months typed
// leave the choice to the user. A yearly figure typed is kept.
TEST_F(BudgetsTest, DoneTakesWhatWasTypedOnAnyPage)
{
    using Budgets::YearlySource;
    const auto typed = [](const QStringList& columns) {
        Budgets::TypedBudgets t;
        for (const QString& column : columns)
            t.note("5100", column);
        return t;
    };
    const struct {
        QStringList columns;
        Page shown;
        std::optional<YearlySource> source;
    } cases[] = {
        {{"2nd Qtr"}, Page::MayToAugust, YearlySource::Quarters},
        {{"March", "December"}, Page::Quarterly, YearlySource::Months},
        {{"Budget"}, Page::Quarterly, YearlySource::Quarters},
        {{}, Page::Yearly, YearlySource::AsTheyStand},
        {{"1st Qtr", "May"}, Page::Quarterly, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Budgets::yearlySource(c.shown, typed(c.columns)), c.source)
            << c.columns.join(",").toStdString();

    ASSERT_TRUE(Budgets::recomputeYearly(generalDb(), YearlySource::Quarters, {"5300"}).ok());
    EXPECT_EQ(budgets(), (QStringList{"6000000", "9990000", "null"}));
}

TEST_F(BudgetsTest, TypedFigureIsStoredInItsColumnOnly)
{
    ASSERT_TRUE(Budgets::storeFigure(generalDb(), "5200", "March", "1,250.50").ok());
    ASSERT_TRUE(Budgets::storeFigure(generalDb(), "5200", "Budget", "").ok());
    EXPECT_EQ(rows(generalDb(), "SELECT [March], [Budget] FROM [Chart] WHERE [Account Number] = '5200'"),
              QStringList{"12505000|null"});
    EXPECT_EQ(Budgets::storeFigure(generalDb(), "5200", "March", "12x").error().number,
              LedgerText::EnterCurrencyValue);
    EXPECT_FALSE(Budgets::storeFigure(generalDb(), "5200", "Opening", "5").ok());
    EXPECT_FALSE(Budgets::storeFigure(generalDb(), "5200", "March] = 0, [Opening", "5").ok());
}

TEST_F(BudgetsTest, SettingsChangedFromTheShownRowAreStoredAndTheRestKept)
{
    run(generalDb(), "UPDATE [System] SET [Print Letterhead] = 1, [Comments] = 'Kept'");
    const IntegrationSettings empty = IntegrationSettingsRow::read(generalDb()).value();
    IntegrationSettings settings;
    settings.bank = "1000";
    settings.payable = "2100";
    settings.receivable = "1200";
    settings.retainedEarnings = "3100";
    settings.currentEarnings = "3200";
    settings.localAccount = "2300";
    settings.federalAccount = "2400";
    settings.printChecks = true;
    settings.printCheckNumber = true;
    settings.checkNumber = "2001";
    settings.localTax = 7.5;
    settings.federalTax = 5;
    settings.invoiceNumber = 100;
    settings.preprintedInvoice = true;
    ASSERT_TRUE(IntegrationSettingsRow::save(generalDb(), empty, empty, settings).ok());

    auto read = IntegrationSettingsRow::read(generalDb());
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value().bank, "1000");
    EXPECT_EQ(read.value().federalAccount, "2400");
    EXPECT_EQ(read.value().checkNumber, "2001");
    EXPECT_TRUE(read.value().printChecks);
    EXPECT_EQ(read.value().localTax, 7.5);
    EXPECT_EQ(read.value().invoiceNumber, 100);
    EXPECT_TRUE(read.value().preprintedInvoice);
    EXPECT_EQ(rows(generalDb(), "SELECT [Print Letterhead], [Comments] FROM [System]"),
              QStringList{"1|Kept"});

    // Checks and invoices posted from other windows move the counters on while the row is shown:
    // only what the user changed goes back, and a counter the user changed too is not written over.
    const IntegrationSettings shown = read.value();
    run(generalDb(), "UPDATE [System] SET [Check Number] = '2104', [Invoice Number] = 130");
    IntegrationSettings edited = shown;
    edited.bank = "1100";
    ASSERT_TRUE(IntegrationSettingsRow::save(generalDb(), shown, shown, edited).ok());
    EXPECT_EQ(rows(generalDb(), "SELECT [Bank], [Check Number], [Invoice Number] FROM [System]"),
              QStringList{"1100|2104|130"});
    edited.checkNumber = "3001";
    const auto overtaken = IntegrationSettingsRow::save(generalDb(), shown, shown, edited);
    ASSERT_FALSE(overtaken.ok());
    EXPECT_TRUE(EditedRow::isChangedMeanwhile(overtaken.error()));
    EXPECT_EQ(rows(generalDb(), "SELECT [Bank], [Check Number], [Invoice Number] FROM [System]"),
              QStringList{"1100|2104|130"});

    UserPermission = 1;
    settings.checkNumber = "4001";
    auto refused = IntegrationSettingsRow::save(generalDb(), shown, shown, settings);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().kind, ErrorKind::ReadOnly);
    EXPECT_EQ(IntegrationSettingsRow::read(generalDb()).value().checkNumber, "2104");
    EXPECT_FALSE(Budgets::recomputeYearly(generalDb(), Budgets::YearlySource::Quarters).ok());
}

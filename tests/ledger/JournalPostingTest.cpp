#include "LedgerBook.h"

#include "ledger/JournalPosting.h"
#include "platform/WriteAccess.h"
#include "platform/MessageBox.h"
#include "startup/Globals.h"

#include <QSqlQuery>

using StagedLines::Side;

namespace {

class JournalPostingTest : public LedgerBook {
protected:
    void SetUp() override
    {
        LedgerBook::SetUp();
        run(general(), "UPDATE [System] SET [Bank] = '1000', [Check Number] = '1001'");
    }

    void stage(const StagedLines::Line& l, Side side, const QString& amount)
    {
        auto r = JournalPosting::stageLine(system(), l, side, amount);
        ASSERT_TRUE(r.ok()) << r.error().message().toStdString();
    }

    // A balanced two-line entry: a debit to expenses and a credit to the bank with a check.
    void stageBalancedEntry(qint32 number, const QString& debit = "100.00", const QString& credit = "100.00")
    {
        stage(line(number, "5100"), Side::Debit, debit);
        stage(line(number, "1000", "1001"), Side::Credit, credit);
    }

    QString checkNumber() { return rows(general(), "SELECT [Check Number] FROM [System]").value(0); }

    QStringList journal()
    {
        return rows(general(), "SELECT [Entry Number], [Account Number], [Transaction Date], [Description], "
                               "iif([Debit] IS NULL, NULL, printf('%.2f', [Debit] / 10000.0)), "
                               "iif([Credit] IS NULL, NULL, printf('%.2f', [Credit] / 10000.0)), "
                               "[Check Number], [Costcenter], [Module] FROM [Journal] ORDER BY rowid");
    }
};

} // namespace

TEST(JournalLineAmount, RefusesNegativeAndZeroAmountsByTheirLeadingNumber)
{
    struct Case {
        const char* typed;
        int refusal; // 0 passes
    };
    const Case cases[] = {
        {"", 386},
        {"0", 386},
        {"0.00", 386},
        {"/5", 386},
        {"0.004", 386},
        {"-5", 385},
        {"-0.50", 385},
        {"12.50", 0},
        {"0.005", 0},
        // Shown with separators, an amount reads as its leading number and so passes as positive.
        {"1,234.00", 0},
        {"-1,234.00", 385},
    };
    for (const Case& c : cases) {
        const auto r = JournalPosting::checkLineAmount(c.typed);
        if (c.refusal == 0) {
            EXPECT_TRUE(r.ok()) << c.typed;
            continue;
        }
        ASSERT_FALSE(r.ok()) << c.typed;
        EXPECT_EQ(r.error().stringNumber, c.refusal) << c.typed;
        EXPECT_EQ(r.error().text,
                  c.refusal == 385 ? "You can not use a negative value." : "Enter a value greater than 0.")
            << c.typed;
    }
}

TEST(JournalPostingRules, NextCheckNumberIsTheLeadingNumberPlusOne)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1001", "1002"}, {"00125", "126"}, {"A12", "1"}, {"999", "1000"}, {" 7", "8"}, {"12B", "13"},
    };
    for (const auto& [typed, next] : cases)
        EXPECT_EQ(JournalPosting::nextCheckNumber(typed), next) << typed;
}

TEST(JournalPostingRules, BankBalanceIsWrittenWithoutAForcedLeadingZero)
{
    EXPECT_EQ(JournalPosting::formatBankBalance(Currency::parse("1234.5").value()), "$1,234.50");
    EXPECT_EQ(JournalPosting::formatBankBalance(Currency::parse("1234567.891").value()), "$1,234,567.89");
    EXPECT_EQ(JournalPosting::formatBankBalance(Currency::parse("0.5").value()), "$.50");
    EXPECT_EQ(JournalPosting::formatBankBalance(Currency()), "$.00");
    EXPECT_EQ(JournalPosting::formatBankBalance(Currency::parse("-5").value()), "-$5.00");
}

TEST(JournalPostingRules, OnlyACreditToTheBankAccountAsksForACheck)
{
    using JournalPosting::CheckStep;
    EXPECT_EQ(JournalPosting::checkStepFor("1000", false, "1000"), CheckStep::KeyCheckNumber);
    EXPECT_EQ(JournalPosting::checkStepFor("1000", true, "1000"), CheckStep::PrintCheck);
    EXPECT_EQ(JournalPosting::checkStepFor("1000", true, "5100"), CheckStep::None);
    EXPECT_EQ(JournalPosting::checkStepFor("", false, ""), CheckStep::None);
}

TEST(JournalPostingRules, ChosenAccountLeadsToTheSideThatBalancesOrIncreasesIt)
{
    const auto totals = [](const char* debit, const char* credit) {
        return StagedLines::Totals{Currency::parse(debit).value(), Currency::parse(credit).value()};
    };
    struct Case {
        StagedLines::Totals totals;
        const char* account;
        Side side;
    };
    const Case cases[] = {
        {totals("0", "100"), "4100 - Offerings", Side::Debit},
        {totals("100", "0"), "1000 - Cash", Side::Credit},
        {totals("0", "0"), "1000 - Cash", Side::Debit},
        {totals("50", "50"), "5100 - Rent", Side::Debit},
        {totals("0", "0"), "2100 - Payables", Side::Credit},
        {totals("0", "0"), "3100 - Equity", Side::Credit},
        {totals("0", "0"), "4100 - Offerings", Side::Credit},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StagedLines::sideForAccount(c.totals, c.account), c.side) << c.account;
}

TEST_F(JournalPostingTest, NewEntryEmptiesScratchpadAndTakesTheNextNumber)
{
    stageBalancedEntry(1);
    auto first = JournalPosting::startEntry(system(), general());
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.value(), 1);
    EXPECT_EQ(count(system(), "Scratchpad"), 0);

    addJournalLine(57, "5100", 100);
    addJournalLine(57, "1000", -100);
    run(general(), "INSERT INTO [Monthly] ([Entry Number], [Account Number], [Transaction Date]) "
                   "VALUES (90, '5100', '2030-01-01')");
    EXPECT_EQ(JournalPosting::startEntry(system(), general()).value(), 58);
}

TEST_F(JournalPostingTest, StagedLinesAreRoundedToTheCentAndTotalled)
{
    stage(line(1, "5100"), Side::Debit, "1,234.567");
    stage(line(1, "1000", "1001"), Side::Credit, "10.005");

    // The leading number passes the sign test; the whole text is no currency value.
    auto unreadable = JournalPosting::stageLine(system(), line(1, "5100"), Side::Debit, "12a");
    ASSERT_FALSE(unreadable.ok());
    EXPECT_EQ(unreadable.error().stringNumber, 237);

    EXPECT_EQ(rows(system(),
                   "SELECT [Account Number], [Account Name], [Debit], [Credit], [Check Number], [Module] "
                   "FROM [Scratchpad] ORDER BY rowid"),
              (QStringList{"5100|5100 - Account|12345700|||G", "1000|1000 - Account||100100|1001|G"}));

    auto totals = StagedLines::totals(system());
    ASSERT_TRUE(totals.ok());
    EXPECT_EQ(totals.value().debit.format(), "1,234.57");
    EXPECT_EQ(totals.value().credit.format(), "10.01");
    EXPECT_FALSE(totals.value().balanced());
    EXPECT_EQ(StagedLines::balancingAmount(totals.value(), Side::Credit), "1224.56");
    EXPECT_EQ(StagedLines::balancingAmount(totals.value(), Side::Debit), std::nullopt);
}

TEST_F(JournalPostingTest, UnreadableAmountIsRefusedAndNothingStaged)
{
    for (const char* typed : {"12a", "1.2.3", "$"}) {
        auto r = StagedLines::stage(system(), line(1, "5100"), Side::Debit, typed);
        ASSERT_FALSE(r.ok()) << typed;
        EXPECT_EQ(r.error().stringNumber, 237) << typed;
        EXPECT_EQ(r.error().text, "Enter a currency value");
    }
    EXPECT_EQ(count(system(), "Scratchpad"), 0);
}

TEST_F(JournalPostingTest, BankCreditAboveTheStoredBalanceIsQuestioned)
{
    run(general(),
        "INSERT INTO [Bank] ([Account Number], [Balance]) VALUES ('1000', 12345000), ('1010', NULL)");
    struct Case {
        const char* bank;
        const char* account;
        const char* credit;
        bool warns;
    };
    const Case cases[] = {
        {"1000", "1000", "1,234.50", false}, // equal to the balance
        {"1000", "1000", "1234.51", true},   // one cent more
        {"1000", "5100", "9999.00", false},  // not the bank account
        {"", "", "9999.00", false},          // no bank account set
        {"1010", "1010", "9999.00", false},  // empty balance
        {"1020", "1020", "9999.00", false},  // no Bank row
    };
    for (const Case& c : cases) {
        auto r = JournalPosting::bankWarning(general(), c.bank, c.account, c.credit);
        ASSERT_TRUE(r.ok()) << c.credit;
        ASSERT_EQ(r.value().has_value(), c.warns) << c.bank << " " << c.credit;
        if (!c.warns)
            continue;
        EXPECT_EQ(r.value()->text, "You have only $1,234.50 in the bank.\nProceed with the transaction?");
        EXPECT_EQ(r.value()->title, "WARNING");
        EXPECT_EQ(r.value()->buttons, vbYesNo + vbInformation);
    }
}

TEST_F(JournalPostingTest, BalancedEntryIsPostedOnceAndAdvancesTheCheckNumber)
{
    stageBalancedEntry(1);
    auto posted = JournalPosting::post(general(), systemPath(), "1001");
    ASSERT_TRUE(posted.ok()) << posted.error().message().toStdString();
    EXPECT_EQ(posted.value().entryNumber, 1);
    EXPECT_EQ(posted.value().lines, 2);
    EXPECT_EQ(journal(), (QStringList{"1|5100|2025-03-15|Offering|100.00||| |G",
                                      "1|1000|2025-03-15|Offering||100.00|1001| |G"}));
    EXPECT_EQ(count(system(), "Scratchpad"), 0);
    EXPECT_EQ(checkNumber(), "1002");

    // Posting again finds nothing staged: the entry can never reach the journal twice.
    auto again = JournalPosting::post(general(), systemPath(), QString());
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value().lines, 0);
    EXPECT_EQ(count(general(), "Journal"), 2);
    EXPECT_EQ(checkNumber(), "1002");
}

TEST_F(JournalPostingTest, JournalListStillBeingReadDoesNotHoldUpPosting)
{
    for (int entry = 1; entry <= 300; ++entry)
        addJournalLine(entry, "5100", 10);
    // The window's list reads the journal a page at a time on the window's own connection.
    QSqlQuery list(general());
    ASSERT_TRUE(list.exec("SELECT * FROM [Journal] ORDER BY [Entry Number] DESC"));
    ASSERT_TRUE(list.next());
    stageBalancedEntry(301);
    auto posted = JournalPosting::post(general(), systemPath(), "1001");
    ASSERT_TRUE(posted.ok()) << posted.error().message().toStdString();
    list.finish();
    EXPECT_EQ(count(general(), "Journal"), 302);
}

TEST_F(JournalPostingTest, EntryWithoutACheckLeavesTheCheckNumberAlone)
{
    stage(line(1, "5100"), Side::Debit, "40");
    stage(line(1, "4100"), Side::Credit, "40");
    ASSERT_TRUE(JournalPosting::post(general(), systemPath(), QString()).ok());
    EXPECT_EQ(checkNumber(), "1001");
    EXPECT_EQ(count(general(), "Journal"), 2);
}

TEST_F(JournalPostingTest, UnbalancedEntryIsRefusedAndNothingWritten)
{
    stageBalancedEntry(1, "100.00", "99.99");
    auto r = JournalPosting::post(general(), systemPath(), "1001");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().stringNumber, 349);
    EXPECT_EQ(r.error().text, "Entries are not in balance!");
    EXPECT_EQ(count(general(), "Journal"), 0);
    EXPECT_EQ(count(system(), "Scratchpad"), 2);
    EXPECT_EQ(checkNumber(), "1001");
}

TEST_F(JournalPostingTest, BalanceIsTestedOnTheAmountsAsWrittenToTheCent)
{
    // Lines changed in the grid of staged lines may hold fractions of a cent; each is rounded
    // half away from zero before the sums are compared and before it is written.
    struct Case {
        qint64 debitRaw;
        qint64 creditRaw;
        bool posts;
    };
    const Case cases[] = {
        {1000040, 1000000, true},  // 100.004 and 100.00
        {1000050, 1000100, true},  // 100.005 and 100.01
        {1000000, 999900, false},  // 100.00 and 99.99
        {1000049, 1000051, false}, // 100.00 and 100.01
    };
    for (const Case& c : cases) {
        run(system(), "DELETE FROM [Scratchpad]");
        run(general(), "DELETE FROM [Journal]");
        run(system(),
            "INSERT INTO [Scratchpad] ([Entry Number], [Account Number], [Transaction Date], [Debit], "
            "[Credit], "
            "[Costcenter], [Module]) VALUES (1, '5100', '2025-03-15', ?, NULL, ' ', 'G'), "
            "(1, '4100', '2025-03-15', NULL, ?, ' ', 'G')",
            {c.debitRaw, c.creditRaw});
        auto r = JournalPosting::post(general(), systemPath(), QString());
        EXPECT_EQ(r.ok(), c.posts) << c.debitRaw << " " << c.creditRaw;
        if (c.posts) {
            EXPECT_EQ(rows(general(), "SELECT coalesce([Debit], [Credit]) FROM [Journal] ORDER BY rowid"),
                      QStringList({QString::number((c.debitRaw + 50) / 100 * 100),
                                   QString::number((c.creditRaw + 50) / 100 * 100)}));
        }
    }
}

TEST_F(JournalPostingTest, FailureAfterTheCopyLeavesNothingPosted)
{
    struct Case {
        const char* name;
        const char* injection; // a statement that makes one later step fail
        const char* checkNumberText;
    };
    const Case cases[] = {
        {"emptying Scratchpad",
         "CREATE TRIGGER [Refuse] BEFORE DELETE ON [Scratchpad] BEGIN SELECT RAISE(ABORT, 'injected'); END",
         "1001"},
        // The next check number would be eleven characters, wider than the settings allow.
        {"storing the next check number", nullptr, "9999999999"},
    };
    for (const Case& c : cases) {
        run(system(), "DELETE FROM [Scratchpad]");
        stageBalancedEntry(1);
        if (c.injection)
            run(system(), c.injection);
        auto r = JournalPosting::post(general(), systemPath(), c.checkNumberText);
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_EQ(count(general(), "Journal"), 0) << c.name;
        EXPECT_EQ(count(system(), "Scratchpad"), 2) << c.name;
        EXPECT_EQ(checkNumber(), "1001") << c.name;
        run(system(), "DROP TRIGGER IF EXISTS [Refuse]");
    }
    // Once the fault is gone the same entry posts, once.
    ASSERT_TRUE(JournalPosting::post(general(), systemPath(), "1001").ok());
    EXPECT_EQ(count(general(), "Journal"), 2);
    EXPECT_EQ(checkNumber(), "1002");
}

TEST_F(JournalPostingTest, NumberUsedMeanwhileGivesWayToTheNextFreeOne)
{
    addJournalLine(40000, "5100", 100);
    addJournalLine(40000, "1000", -100);
    auto number = JournalPosting::startEntry(system(), general());
    ASSERT_TRUE(number.ok());
    EXPECT_EQ(number.value(), 40001);
    stageBalancedEntry(number.value());

    // Another window posts entry 40001 before this one is posted.
    addJournalLine(40001, "5200", 75);
    addJournalLine(40001, "1000", -75);

    auto posted = JournalPosting::post(general(), systemPath(), QString());
    ASSERT_TRUE(posted.ok());
    EXPECT_EQ(posted.value().entryNumber, 40002);
    EXPECT_EQ(rows(general(), "SELECT [Entry Number], count(*) FROM [Journal] GROUP BY 1 ORDER BY 1"),
              (QStringList{"40000|2", "40001|2", "40002|2"}));
}

TEST_F(JournalPostingTest, EntryNumbersRunPast16BitsAndStopOnlyAt32)
{
    addJournalLine(32767, "5100", 1);
    EXPECT_EQ(JournalPosting::startEntry(system(), general()).value(), 32768);

    addJournalLine(2147483647, "5100", 1);
    auto full = JournalPosting::startEntry(system(), general());
    ASSERT_FALSE(full.ok());
    EXPECT_EQ(full.error().text, "Overflow");
}

TEST_F(JournalPostingTest, ReadOnlyUserStagesAndPostsNothing)
{
    stageBalancedEntry(1);
    UserPermission = 1;
    auto staged = JournalPosting::stageLine(system(), line(1, "5100"), Side::Debit, "5");
    ASSERT_FALSE(staged.ok());
    EXPECT_TRUE(WriteAccess::isReadOnlyRefusal(staged.error()));
    auto posted = JournalPosting::post(general(), systemPath(), "1001");
    ASSERT_FALSE(posted.ok());
    EXPECT_TRUE(WriteAccess::isReadOnlyRefusal(posted.error()));
    EXPECT_EQ(count(general(), "Journal"), 0);
    EXPECT_EQ(count(system(), "Scratchpad"), 2);
}

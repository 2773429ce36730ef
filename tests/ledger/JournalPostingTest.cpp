/*
 * Checks how a journal entry is keyed, staged and posted. Lines are staged into the Scratchpad
 * table of the system database through JournalPosting::stageLine or StagedLines::stage and
 * totalled by StagedLines. JournalPosting::post then moves them to the Journal table of the
 * general database and advances the check number kept in System. The fixture sets the bank account
 * to 1000 and the check number to 1001, and adds six accounts. Plain tests cover amount checks,
 * check-number arithmetic and the side offered for an account. Fixture tests cover posting and its
 * refusals, and that each refused or failed post checked here leaves Journal, Scratchpad and the
 * stored check number as they were.
 */
#include "StagedLine.h"
#include "support/TestBook.h"

#include "journal/CheckNumbers.h"
#include "ledger/JournalPosting.h"
#include "ledger/LedgerMessages.h"
#include "ledger/RecurringEntries.h"
#include "platform/MessageBox.h"
#include "platform/WriteAccess.h"
#include "shell/CheckPrint.h"
#include "startup/Globals.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <cstdio>
#include <functional>

using StagedLines::Side;

namespace {

class JournalPostingTest : public TestBook {
protected:
    void SetUp() override
    {
        TestBook::SetUp();
        openSystem();
        // Later expectations rest on these two values: a credit to 1000 is the bank credit that
        // takes a check, and posting with check 1001 should store 1002.
        run(generalDb(), "UPDATE [System] SET [Bank] = '1000', [Check Number] = '1001'");
        // Accounts 1000, 1010 and 1020 serve as bank accounts in the warning test; 4100, 5100 and
        // 5200 carry the other side of each entry.
        addAccounts({"1000|Bank|L", "1010|Savings|L", "1020|Petty Cash|L", "4100|Offerings|R", "5100|Rent|R",
                     "5200|Repairs|R"});
    }

    void stage(const StagedLines::Line& l, Side side, const QString& amount)
    {
        // An ASSERT inside a void helper returns only from the helper. The failure is recorded,
        // but the calling test goes on.
        auto r = JournalPosting::stageLine(systemDb(), l, side, amount);
        ASSERT_TRUE(r.ok()) << r.error().message().toStdString();
    }

    // A balanced two-line entry: a debit to expenses and a credit to the bank with a check.
    void stageBalancedEntry(qint32 number, const QString& debit = "100.00", const QString& credit = "100.00")
    {
        stage(stagedLine(number, "5100"), Side::Debit, debit);
        // The credit line carries check 1001, the same number the fixture stored, so posting this
        // entry is expected to move the stored number to 1002.
        stage(stagedLine(number, "1000", "1001"), Side::Credit, credit);
    }

    QString checkNumber() { return rows(generalDb(), "SELECT [Check Number] FROM [System]").value(0); }

    QStringList journal()
    {
        // Debit and Credit are stored as integer ten-thousandths (100.00 is 1000000). Dividing by
        // 10000.0 and printing two decimals gives the text the expectations compare, while an
        // empty side stays null.
        return rows(generalDb(),
                    "SELECT [Entry Number], [Account Number], [Transaction Date], [Description], "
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
        MessageNumber refusal; // none: passes
    };
    // An empty text, zero in any form and a text with no leading number such as "/5" all count as
    // zero. The line between refusal and pass falls between 0.004 and 0.005, as if the leading
    // number were rounded to the cent first.
    const Case cases[] = {
        {"", LedgerText::ValueAboveZero},
        {"0", LedgerText::ValueAboveZero},
        {"0.00", LedgerText::ValueAboveZero},
        {"/5", LedgerText::ValueAboveZero},
        {"0.004", LedgerText::ValueAboveZero},
        {"-5", LedgerText::NegativeValue},
        {"-0.50", LedgerText::NegativeValue},
        {"12.50", {}},
        {"0.005", {}},
        // Shown with separators, an amount reads as its leading number and so passes as positive.
        {"1,234.00", {}},
        {"-1,234.00", LedgerText::NegativeValue},
    };
    for (const Case& c : cases) {
        const auto r = JournalPosting::checkLineAmount(c.typed);
        if (!c.refusal) {
            EXPECT_TRUE(r.ok()) << c.typed;
            continue;
        }
        ASSERT_FALSE(r.ok()) << c.typed;
        EXPECT_EQ(r.error().number, c.refusal) << c.typed;
        // Both refusals share the InvalidInput kind, so a caller can treat them alike and show the
        // text.
        EXPECT_EQ(r.error().kind, ErrorKind::InvalidInput) << c.typed;
        EXPECT_EQ(r.error().text, c.refusal == LedgerText::NegativeValue ? "You can not use a negative value."
                                                                         : "Enter a value greater than 0.")
            << c.typed;
    }
}

TEST(JournalPostingRules, NextCheckNumberIsTheLeadingNumberPlusOne)
{
    // The leading digits are read as a number and one is added, so leading zeros and a leading
    // space drop away ("00125" gives 126). Text with no leading digit counts as 0 and gives "1";
    // trailing letters are ignored ("12B" gives 13).
    const std::pair<const char*, const char*> cases[] = {
        {"1001", "1002"}, {"00125", "126"}, {"A12", "1"}, {"999", "1000"}, {" 7", "8"}, {"12B", "13"},
    };
    for (const auto& [typed, next] : cases)
        EXPECT_EQ(JournalPosting::nextCheckNumber(typed), next) << typed;
}

TEST(JournalPostingRules, BankBalanceIsWrittenWithoutAForcedLeadingZero)
{
    // Cents are rounded (1234567.891 gives .89), a minus goes before the dollar sign, and an
    // amount under a dollar has no zero before the point: 0.5 gives "$.50".
    EXPECT_EQ(JournalPosting::formatBankBalance(Currency::parse("1234.5").value()), "$1,234.50");
    EXPECT_EQ(JournalPosting::formatBankBalance(Currency::parse("1234567.891").value()), "$1,234,567.89");
    EXPECT_EQ(JournalPosting::formatBankBalance(Currency::parse("0.5").value()), "$.50");
    EXPECT_EQ(JournalPosting::formatBankBalance(Currency()), "$.00");
    EXPECT_EQ(JournalPosting::formatBankBalance(Currency::parse("-5").value()), "-$5.00");
}

TEST(JournalPostingRules, OnlyACreditToTheBankAccountAsksForACheck)
{
    using JournalPosting::CheckStep;
    // When the two account texts match, the flag chooses between keying a check number and
    // printing a check. When they differ, or both are empty, no check step follows.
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
    // When the totals differ, the side offered is the one that closes the gap, whatever the
    // account: credits of 100 lead to Debit. When they are equal, the side follows the account:
    // 1000 and 5100 lead to Debit, and 2100, 2200, 3100 and 4100 to Credit.
    const Case cases[] = {
        {totals("0", "100"), "4100 - Offerings", Side::Debit},
        {totals("100", "0"), "1000 - Cash", Side::Credit},
        {totals("0", "0"), "1000 - Cash", Side::Debit},
        {totals("50", "50"), "5100 - Rent", Side::Debit},
        {totals("25", "25"), "2200 - Payable", Side::Credit},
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
    // startEntry empties Scratchpad and returns the next entry number, which is 1 on an empty
    // journal.
    auto first = JournalPosting::startEntry(systemDb(), generalDb());
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.value(), 1);
    EXPECT_EQ(count(systemDb(), "Scratchpad"), 0);

    addJournalLine({57, "2025-03-01", "5100", "1.00", "null"});
    addJournalLine({57, "2025-03-01", "1000", "null", "1.00"});
    // The Monthly entry 90 does not raise the result: the next number after journal entry 57 is
    // 58.
    run(generalDb(), "INSERT INTO [Monthly] ([Entry Number], [Account Number], [Transaction Date]) "
                     "VALUES (90, '5100', '2030-01-01')");
    EXPECT_EQ(JournalPosting::startEntry(systemDb(), generalDb()).value(), 58);
}

TEST_F(JournalPostingTest, StagedLinesAreRoundedToTheCentAndTotalled)
{
    // Separators are accepted, and the amount is rounded to the cent at the half: "1,234.567" is
    // stored as 12345700 (1,234.57) and "10.005" as 100100 (10.01).
    stage(stagedLine(1, "5100"), Side::Debit, "1,234.567");
    stage(stagedLine(1, "1000", "1001"), Side::Credit, "10.005");

    // The leading number passes the sign test; the whole text is no currency value.
    auto unreadable = JournalPosting::stageLine(systemDb(), stagedLine(1, "5100"), Side::Debit, "12a");
    ASSERT_FALSE(unreadable.ok());
    EXPECT_EQ(unreadable.error().number, LedgerText::EnterCurrencyValue);

    // Each staged line has Module G. Only the credit line carries the check number, and the side
    // not keyed stays NULL.
    EXPECT_EQ(
        rows(systemDb(),
             "SELECT [Account Number], [Account Name], [Debit], [Credit], [Check Number], [Module] "
             "FROM [Scratchpad] ORDER BY rowid"),
        (QStringList{"5100|5100 - Account|12345700|null|null|G", "1000|1000 - Account|null|100100|1001|G"}));

    auto totals = StagedLines::totals(systemDb(), StagedLines::JournalModule);
    ASSERT_TRUE(totals.ok());
    EXPECT_EQ(totals.value().debit.format(), "1,234.57");
    EXPECT_EQ(totals.value().credit.format(), "10.01");
    EXPECT_FALSE(totals.value().balanced());
    // The debit total 1,234.57 less the credit 10.01 leaves 1224.56, offered as plain text for the
    // credit side. The debit side, already the larger, gets nothing.
    EXPECT_EQ(StagedLines::balancingAmount(totals.value(), Side::Credit), "1224.56");
    EXPECT_EQ(StagedLines::balancingAmount(totals.value(), Side::Debit), std::nullopt);
}

TEST_F(JournalPostingTest, UnreadableAmountIsRefusedAndNothingStaged)
{
    // Each text is refused before anything is written, as the empty Scratchpad after the loop
    // shows.
    for (const char* typed : {"12a", "1.2.3", "$"}) {
        auto r = StagedLines::stage(systemDb(), stagedLine(1, "5100"), Side::Debit, typed);
        ASSERT_FALSE(r.ok()) << typed;
        EXPECT_EQ(r.error().number, LedgerText::EnterCurrencyValue) << typed;
        EXPECT_EQ(r.error().text, "Enter a currency value.");
    }
    EXPECT_EQ(count(systemDb(), "Scratchpad"), 0);
}

// The warning quotes the bank account as the books stand now: its opening and every line posted
// since, however stale the figure the bank window last stored.
TEST_F(JournalPostingTest, BankCreditAboveTheBalanceInTheBooksIsQuestioned)
{
    // The opening 10000000 is 1,000.00 in ten-thousandths. Bank stores 9,999.00 for 1010 and 1030,
    // although 1010 has nothing in the books and 1030 is not in Chart.
    run(generalDb(), "UPDATE [Chart] SET [Opening] = 10000000 WHERE [Account Number] = '1000'");
    run(generalDb(), "INSERT INTO [Bank] ([Account Number], [Balance]) VALUES ('1000', 10000000), "
                     "('1010', 99990000), ('1030', 99990000)");
    // The books' balance for 1000 becomes 1,000.00 + 300.00 − 65.50 = 1,234.50, the limit the
    // first two cases sit on either side of.
    debit("2025-03-02", "1000", "300.00");   // a Sunday's deposit
    credit("2025-03-03", "1000", "65.50");   // a check
    struct Case {
        const char* bank;
        const char* account;
        const char* credit;
        bool warns;
    };
    const Case cases[] = {
        {"1000", "1000", "1,234.50", false}, // equal to the balance: 1,000.00 + 300.00 - 65.50
        {"1000", "1000", "1234.51", true},   // one cent more
        {"1000", "5100", "9999.00", false},  // not the bank account
        {"", "", "9999.00", false},          // no bank account set
        {"1010", "1010", "0.01", true},      // nothing in the books, whatever the stored figure
        {"1020", "1020", "9999.00", false},  // no Bank row
        {"1030", "1030", "9999.00", false},  // a Bank row the chart lacks
    };
    for (const Case& c : cases) {
        // The result is ok with an empty optional when no warning is due. A warning comes back as
        // a title and a text for the caller to ask with.
        auto r = JournalPosting::bankWarning(generalDb(), c.bank, c.account, c.credit);
        ASSERT_TRUE(r.ok()) << c.credit;
        ASSERT_EQ(r.value().has_value(), c.warns) << c.bank << " " << c.credit;
        if (!c.warns)
            continue;
        // The figure quoted is the books' balance in the formatBankBalance style: $1,234.50 for
        // 1000, and $.00 for 1010, whose stored 9,999.00 is not used.
        EXPECT_EQ(r.value()->text, QString("You have only %1 in the bank.\nProceed with the transaction?")
                                       .arg(c.bank == QString("1000") ? "$1,234.50" : "$.00"));
        EXPECT_EQ(r.value()->title, "WARNING");
    }
}

TEST_F(JournalPostingTest, BalancedEntryIsPostedOnceAndAdvancesTheCheckNumber)
{
    stageBalancedEntry(1);
    // The third argument is the check number used by this entry. The result reports the entry
    // number written and how many lines were moved.
    auto posted = JournalPosting::post(generalDb(), systemPath(), "1001");
    ASSERT_TRUE(posted.ok()) << posted.error().message().toStdString();
    EXPECT_EQ(posted.value().entryNumber, 1);
    EXPECT_EQ(posted.value().lines, 2);
    EXPECT_EQ(journal(), (QStringList{"1|5100|2025-03-15|Offering|100.00|null|null| |G",
                                      "1|1000|2025-03-15|Offering|null|100.00|1001| |G"}));
    EXPECT_EQ(count(systemDb(), "Scratchpad"), 0);
    EXPECT_EQ(checkNumber(), "1002");

    // Posting again finds nothing staged: the entry can never reach the journal twice.
    auto again = JournalPosting::post(generalDb(), systemPath(), QString());
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value().lines, 0);
    EXPECT_EQ(count(generalDb(), "Journal"), 2);
    EXPECT_EQ(checkNumber(), "1002");
}

// Another General.mdb takes the place of the window's (a restore made where the window was not
// seen). The Post says so and writes nothing; the entry keyed stays, and posts into the books now
// in place when Post is pressed again, after their last entry: 2, the number 3 it was keyed under
// being left behind with the books replaced.
TEST_F(JournalPostingTest, BooksReplacedUnderTheWindowKeepTheEntryToPostAgain)
{
    addJournalLine({1, "2025-03-01", "5100", "5.00", "null"});
    const QString restored = path("restored.mdb");
    // The copy holds only entry 1. Entry 2 is added after it, so once the copy is renamed over the
    // general file the books end at entry 1.
    ASSERT_TRUE(QFile::copy(generalPath(), restored));
    addJournalLine({2, "2025-03-02", "5200", "6.00", "null"});
    stageBalancedEntry(3);
    // The rename swaps the file under the connection generalDb() already has open. The first post
    // is expected to notice this, write nothing and reopen the file.
    ASSERT_EQ(::rename(QFile::encodeName(restored).constData(), QFile::encodeName(generalPath()).constData()),
              0);

    auto posted = JournalPosting::post(generalDb(), systemPath(), "1001");
    ASSERT_FALSE(posted.ok());
    EXPECT_EQ(
        posted.error().message(),
        "The file '" + QDir::toNativeSeparators(generalPath())
            + "' was replaced by another file of that name (restored or repaired elsewhere) while it was "
              "open here: nothing was written to it, and what you keyed is kept. It is open again as it "
              "is now: try again.");
    // Both staged lines are kept for the retry.
    EXPECT_EQ(count(systemDb(), "Scratchpad"), 2);

    posted = JournalPosting::post(generalDb(), systemPath(), "1001");
    ASSERT_TRUE(posted.ok()) << posted.error().message().toStdString();
    // The entry keyed as 3 is renumbered to 2, the next after the restored books' last entry.
    EXPECT_EQ(posted.value().entryNumber, 2);
    EXPECT_EQ(rows(generalDb(), "SELECT [Entry Number], [Account Number] FROM [Journal] ORDER BY rowid"),
              (QStringList{"1|5100", "2|5100", "2|1000"}));
    EXPECT_EQ(count(systemDb(), "Scratchpad"), 0);
    EXPECT_EQ(checkNumber(), "1002");
}

TEST_F(JournalPostingTest, JournalListStillBeingReadDoesNotHoldUpPosting)
{
    for (int entry = 1; entry <= 300; ++entry)
        addJournalLine({entry, "2025-03-01", "5100", "0.10", "null"});
    // The window's list reads the journal a page at a time on the window's own connection.
    QSqlQuery list(generalDb());
    // Only the first row is fetched, so the SELECT is still pending on the same connection while
    // post writes.
    ASSERT_TRUE(list.exec("SELECT * FROM [Journal] ORDER BY [Entry Number] DESC"));
    ASSERT_TRUE(list.next());
    stageBalancedEntry(301);
    auto posted = JournalPosting::post(generalDb(), systemPath(), "1001");
    ASSERT_TRUE(posted.ok()) << posted.error().message().toStdString();
    // The reader finishes only after the post, so the 302 rows show the write went through while
    // the read was open.
    list.finish();
    EXPECT_EQ(count(generalDb(), "Journal"), 302);
}

TEST_F(JournalPostingTest, EntryWithoutACheckLeavesTheCheckNumberAlone)
{
    stage(stagedLine(1, "5100"), Side::Debit, "40");
    stage(stagedLine(1, "4100"), Side::Credit, "40");
    // No check number is given, so the stored 1001 stays and only the two journal lines are added.
    ASSERT_TRUE(JournalPosting::post(generalDb(), systemPath(), QString()).ok());
    EXPECT_EQ(checkNumber(), "1001");
    EXPECT_EQ(count(generalDb(), "Journal"), 2);
}

TEST_F(JournalPostingTest, OnlyJournalCreditLinesHoldACheckNumberTextEvenAnEmptyOne)
{
    stage(stagedLine(1, "5100"), Side::Debit, "40");
    stage(stagedLine(1, "4100"), Side::Credit, "30");
    stage(stagedLine(1, "1000", "1001"), Side::Credit, "10");
    // The recurring module stages its line as Module M, and the check number passed with it is not
    // kept.
    ASSERT_TRUE(
        RecurringEntries::stageLine(systemDb(), stagedLine(1, "4100", "1001"), Side::Credit, "5").ok());
    // A NULL check number shows as NULL and any text, even an empty one, shows in quotes, so an
    // empty string and NULL can be told apart.
    const QString checkNumbers =
        "SELECT [Account Number], [Module], ifnull('\"' || [Check Number] || '\"', 'NULL') "
        "FROM %1 ORDER BY rowid";
    // In order: the journal debit has NULL, the journal credit to 4100 without a check has an
    // empty text, the bank credit has "1001", and the recurring credit has NULL despite its check
    // text.
    const QStringList stagedLines = {"5100|G|NULL", "4100|G|\"\"", "1000|G|\"1001\"", "4100|M|NULL"};
    EXPECT_EQ(rows(systemDb(), checkNumbers.arg("[Scratchpad]")), stagedLines);

    // The M line is removed before posting, and the three journal lines reach Journal with the
    // same check-number values they had when staged.
    run(systemDb(), "DELETE FROM [Scratchpad] WHERE [Module] = 'M'");
    ASSERT_TRUE(JournalPosting::post(generalDb(), systemPath(), "1001").ok());
    EXPECT_EQ(rows(generalDb(), checkNumbers.arg("[Journal]")), stagedLines.mid(0, 3));
}

TEST_F(JournalPostingTest, UnbalancedEntryIsRefusedAndNothingWritten)
{
    stageBalancedEntry(1, "100.00", "99.99");
    // The entry is one cent out of balance (100.00 against 99.99). It is refused with kind
    // Unbalanced, and nothing moves.
    auto r = JournalPosting::post(generalDb(), systemPath(), "1001");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().number, LedgerText::EntriesNotInBalance);
    EXPECT_EQ(r.error().kind, ErrorKind::Unbalanced);
    EXPECT_EQ(r.error().text, "Entries are not in balance!");
    EXPECT_EQ(count(generalDb(), "Journal"), 0);
    EXPECT_EQ(count(systemDb(), "Scratchpad"), 2);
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
    // Raw values are in ten-thousandths and each side is rounded to the cent before the
    // comparison. 1000050 rounds up to 1000100 and matches the credit, while 1000049 rounds down
    // to 1000000 against 1000051's 1000100, so that pair stays unbalanced.
    const Case cases[] = {
        {1000040, 1000000, true},  // 100.004 and 100.00
        {1000050, 1000100, true},  // 100.005 and 100.01
        {1000000, 999900, false},  // 100.00 and 99.99
        {1000049, 1000051, false}, // 100.00 and 100.01
    };
    for (const Case& c : cases) {
        run(systemDb(), "DELETE FROM [Scratchpad]");
        run(generalDb(), "DELETE FROM [Journal]");
        // The rows are written straight into Scratchpad, past stageLine's rounding, so fractions
        // of a cent reach post.
        run(systemDb(),
            "INSERT INTO [Scratchpad] ([Entry Number], [Account Number], [Transaction Date], [Debit], "
            "[Credit], "
            "[Costcenter], [Module]) VALUES (1, '5100', '2025-03-15', ?, NULL, ' ', 'G'), "
            "(1, '4100', '2025-03-15', NULL, ?, ' ', 'G')",
            {c.debitRaw, c.creditRaw});
        auto r = JournalPosting::post(generalDb(), systemPath(), QString());
        EXPECT_EQ(r.ok(), c.posts) << c.debitRaw << " " << c.creditRaw;
        if (c.posts) {
            // For these positive values the expected column is the half-up rounding: (1000050 +
            // 50) / 100 * 100 = 1000100.
            EXPECT_EQ(rows(generalDb(), "SELECT coalesce([Debit], [Credit]) FROM [Journal] ORDER BY rowid"),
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
    // Each case makes a step after the journal insert fail: a trigger aborts the delete from
    // Scratchpad, or the check number given is too wide to advance. The expectations require the
    // journal insert to be undone as well.
    const Case cases[] = {
        {"emptying Scratchpad",
         "CREATE TRIGGER [Refuse] BEFORE DELETE ON [Scratchpad] BEGIN SELECT RAISE(ABORT, 'injected'); END",
         "1001"},
        // The next check number would be eleven characters, wider than the settings allow.
        {"storing the next check number", nullptr, "9999999999"},
    };
    for (const Case& c : cases) {
        run(systemDb(), "DELETE FROM [Scratchpad]");
        stageBalancedEntry(1);
        if (c.injection)
            run(systemDb(), c.injection);
        auto r = JournalPosting::post(generalDb(), systemPath(), c.checkNumberText);
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_EQ(count(generalDb(), "Journal"), 0) << c.name;
        EXPECT_EQ(count(systemDb(), "Scratchpad"), 2) << c.name;
        EXPECT_EQ(checkNumber(), "1001") << c.name;
        // The trigger is dropped so the next case, and the final post, run without it.
        run(systemDb(), "DROP TRIGGER IF EXISTS [Refuse]");
    }
    // Once the fault is gone the same entry posts, once.
    ASSERT_TRUE(JournalPosting::post(generalDb(), systemPath(), "1001").ok());
    EXPECT_EQ(count(generalDb(), "Journal"), 2);
    EXPECT_EQ(checkNumber(), "1002");
}

TEST_F(JournalPostingTest, NumberUsedMeanwhileGivesWayToTheNextFreeOne)
{
    addJournalLine({40000, "2025-03-01", "5100", "1.00", "null"});
    addJournalLine({40000, "2025-03-01", "1000", "null", "1.00"});
    auto number = JournalPosting::startEntry(systemDb(), generalDb());
    ASSERT_TRUE(number.ok());
    // 40001 is the next number after the journal's last entry, 40000.
    EXPECT_EQ(number.value(), 40001);
    stageBalancedEntry(number.value());

    // Another window posts entry 40001 before this one is posted.
    addJournalLine({40001, "2025-03-01", "5200", "0.75", "null"});
    addJournalLine({40001, "2025-03-01", "1000", "null", "0.75"});

    auto posted = JournalPosting::post(generalDb(), systemPath(), QString());
    ASSERT_TRUE(posted.ok());
    // The entry staged as 40001 is written as 40002, because another entry took 40001 between
    // startEntry and post.
    EXPECT_EQ(posted.value().entryNumber, 40002);
    EXPECT_EQ(rows(generalDb(), "SELECT [Entry Number], count(*) FROM [Journal] GROUP BY 1 ORDER BY 1"),
              (QStringList{"40000|2", "40001|2", "40002|2"}));
}

TEST_F(JournalPostingTest, EntryNumbersRunPast16BitsAndStopOnlyAt32)
{
    addJournalLine({32767, "2025-03-01", "5100", "0.01", "null"});
    // 32767 is the largest signed 16-bit value, so a result of 32768 shows the count is not held
    // in 16 bits.
    EXPECT_EQ(JournalPosting::startEntry(systemDb(), generalDb()).value(), 32768);

    addJournalLine({2147483647, "2025-03-01", "5100", "0.01", "null"});
    // After 2147483647, the largest signed 32-bit value, startEntry refuses with "Overflow"
    // instead of wrapping.
    auto full = JournalPosting::startEntry(systemDb(), generalDb());
    ASSERT_FALSE(full.ok());
    EXPECT_EQ(full.error().text, "Overflow");
}

TEST_F(JournalPostingTest, ReadOnlyUserStagesAndPostsNothing)
{
    stageBalancedEntry(1);
    // With UserPermission at 1, both staging and posting are refused with kind ReadOnly, and the
    // two lines staged beforehand stay.
    UserPermission = 1;
    auto staged = JournalPosting::stageLine(systemDb(), stagedLine(1, "5100"), Side::Debit, "5");
    ASSERT_FALSE(staged.ok());
    EXPECT_EQ(staged.error().kind, ErrorKind::ReadOnly);
    auto posted = JournalPosting::post(generalDb(), systemPath(), "1001");
    ASSERT_FALSE(posted.ok());
    EXPECT_EQ(posted.error().kind, ErrorKind::ReadOnly);
    EXPECT_EQ(count(generalDb(), "Journal"), 0);
    EXPECT_EQ(count(systemDb(), "Scratchpad"), 2);
}

TEST_F(JournalPostingTest, AmountsPastTheLimitsAreRefusedWhereTheyAreKeyed)
{
    struct Case {
        Side side;
        const char* amount;
        const char* refusal; // empty: staged
    };
    // The cases run in order on one entry. 922,337,203,685,477.58 lies just past the largest
    // signed 64-bit count of ten-thousandths, yet gets the same refusal as one past the per-box
    // maximum. After 999,999,999,000.00 is staged, 999.99 of room is left; once that is used, 0.00
    // is left.
    const Case cases[] = {
        {Side::Debit, "922,337,203,685,477.58", "Maximum amount you can enter is 999,999,999,999.99"},
        {Side::Debit, "1,000,000,000,000.00", "Maximum amount you can enter is 999,999,999,999.99"},
        {Side::Debit, "999,999,999,000.00", ""},
        // The entry's debits can take what is left up to the largest entry, and no more.
        {Side::Debit, "1000.00", "Maximum amount you can enter is 999.99"},
        {Side::Debit, "999.99", ""},
        {Side::Debit, "0.01", "Maximum amount you can enter is 0.00"},
        {Side::Credit, "999,999,999,999.99", ""},
    };
    for (const Case& c : cases) {
        const int before = count(systemDb(), "Scratchpad");
        auto r = JournalPosting::stageLine(systemDb(), stagedLine(1, c.side == Side::Debit ? "5100" : "4100"),
                                           c.side, c.amount);
        if (!*c.refusal) {
            EXPECT_TRUE(r.ok()) << c.amount;
            continue;
        }
        ASSERT_FALSE(r.ok()) << c.amount;
        EXPECT_EQ(r.error().number, LedgerText::MaximumAmount);
        EXPECT_EQ(r.error().text, c.refusal);
        // A refused amount leaves Scratchpad exactly as it was.
        EXPECT_EQ(count(systemDb(), "Scratchpad"), before) << c.amount;
    }
    // An entry at the largest amounts posts.
    auto posted = JournalPosting::post(generalDb(), systemPath(), QString());
    ASSERT_TRUE(posted.ok()) << posted.error().message().toStdString();
    // Each side sums to 9999999999999900 ten-thousandths, that is 999,999,999,999.99, the largest
    // entry.
    EXPECT_EQ(rows(generalDb(), "SELECT sum([Debit]), sum([Credit]) FROM [Journal]"),
              QStringList{"9999999999999900|9999999999999900"});
}

TEST_F(JournalPostingTest, EntryWhoseSumsLeaveTheLimitsIsNeitherTotalledNorPosted)
{
    const QString entryRefusal = "The debits or the credits of this entry add up to more than "
                                 "999,999,999,999.99, the most one entry can hold.";
    struct Case {
        const char* name;
        QVariantList debits; // stored amounts, each as one line
        QVariantList credits;
        QString refusal;
    };
    const Case cases[] = {
        // Fifty debits of the largest amount a box reads and one of 0.04 wrap unchecked sums to
        // 0.00 and 0.00: a balanced-looking entry of debits only.
        {"sums past 64 bits",
         QVariantList(50, qint64(9223372036854775800)) << qint64(400),
         {},
         "Maximum amount you can enter is 999,999,999,999.99"},
        // The second line of each side finds nothing left of what an entry can hold.
        {"sums within 64 bits, past the largest entry",
         {qint64(9999999999999900), qint64(9999999999999900)},
         {qint64(9999999999999900), qint64(9999999999999900)},
         "Maximum amount you can enter is 0.00"},
    };
    for (const Case& c : cases) {
        run(systemDb(), "DELETE FROM [Scratchpad]");
        for (const QVariant& debit : c.debits)
            run(systemDb(),
                "INSERT INTO [Scratchpad] ([Entry Number], [Account Number], [Transaction Date], "
                "[Debit], [Costcenter], [Module]) VALUES (1, '5100', '2025-03-15', ?, ' ', 'G')",
                {debit});
        for (const QVariant& credit : c.credits)
            run(systemDb(),
                "INSERT INTO [Scratchpad] ([Entry Number], [Account Number], [Transaction Date], "
                "[Credit], [Costcenter], [Module]) VALUES (1, '4100', '2025-03-15', ?, ' ', 'G')",
                {credit});
        // The debit-only case is also checked through totals, which refuses with the entry-wide
        // message, while post reports the per-line maximum.
        if (c.credits.isEmpty()) {
            auto totals = StagedLines::totals(systemDb(), StagedLines::JournalModule);
            ASSERT_FALSE(totals.ok()) << c.name;
            EXPECT_EQ(totals.error().text, entryRefusal);
        }
        // Both cases are refused by post with the case's own text, and Journal, Scratchpad and the
        // check number stay unchanged.
        auto posted = JournalPosting::post(generalDb(), systemPath(), "1001");
        ASSERT_FALSE(posted.ok()) << c.name;
        EXPECT_EQ(posted.error().text, c.refusal) << c.name;
        EXPECT_EQ(count(generalDb(), "Journal"), 0) << c.name;
        EXPECT_EQ(count(systemDb(), "Scratchpad"), c.debits.size() + c.credits.size()) << c.name;
        EXPECT_EQ(checkNumber(), "1001") << c.name;
    }
}

TEST_F(JournalPostingTest, OnlyTheEntryShownIsPosted)
{
    // These are the entry number, debit and credit totals and line count the window showed; they
    // match what stageBalancedEntry(1) stages, as the last post here shows.
    const StagedLines::ShownEntry shown{1, {Currency::fromUnits(100), Currency::fromUnits(100), 2}};
    struct Case {
        const char* name;
        std::function<void()> meanwhile; // what another copy of the program did to Scratchpad
    };
    const Case cases[] = {
        {"emptied", [this] { run(systemDb(), "DELETE FROM [Scratchpad]"); }},
        {"another entry staged",
         [this] {
             run(systemDb(), "DELETE FROM [Scratchpad]");
             stageBalancedEntry(2);
         }},
        {"a line added", [this] { stage(stagedLine(1, "5100"), Side::Debit, "5"); }},
        {"amounts changed",
         [this] { run(systemDb(), "UPDATE [Scratchpad] SET [Debit] = 2000000 WHERE [Debit] > 0"); }},
    };
    for (const Case& c : cases) {
        run(systemDb(), "DELETE FROM [Scratchpad]");
        stageBalancedEntry(1);
        // After staging, each case changes Scratchpad so it no longer matches the shown entry:
        // emptied, a different entry number, a third line, or larger debits.
        c.meanwhile();
        const int staged = count(systemDb(), "Scratchpad");
        auto posted = JournalPosting::post(generalDb(), systemPath(), "1001", shown);
        ASSERT_FALSE(posted.ok()) << c.name;
        EXPECT_EQ(posted.error().text,
                  "The lines waiting to be posted are no longer the entry shown: another window or another "
                  "copy of the program has changed them. Nothing was posted.");
        EXPECT_EQ(count(generalDb(), "Journal"), 0) << c.name;
        // The refusal leaves whatever the change left staged, without emptying or restoring it.
        EXPECT_EQ(count(systemDb(), "Scratchpad"), staged) << c.name;
        EXPECT_EQ(checkNumber(), "1001") << c.name;
    }
    run(systemDb(), "DELETE FROM [Scratchpad]");
    stageBalancedEntry(1);
    // With Scratchpad unchanged since staging, the same shown entry posts and the check number
    // moves to 1002.
    auto posted = JournalPosting::post(generalDb(), systemPath(), "1001", shown);
    ASSERT_TRUE(posted.ok());
    EXPECT_EQ(count(generalDb(), "Journal"), 2);
    EXPECT_EQ(checkNumber(), "1002");
}

TEST(CheckNumbers, NextNumberIsTheHigherOfTheStoredAndTheUsedPlusOne)
{
    struct Case {
        const char* stored;
        const char* used;
        const char* next;
    };
    const Case cases[] = {
        {"1001", "1001", "1002"}, {"1005", "1001", "1005"},
        {"1002", "1002", "1003"}, {"01010", "1009", "01010"}, // the stored text is kept as it stands
        {"", "7", "8"},           {"A12", "5", "6"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckNumbers::advanced(c.stored, c.used), c.next) << c.stored << " " << c.used;

    // The number after 999999999 is 1000000000, ten characters, and fits. The number after
    // 9999999999 has eleven characters and is refused.
    EXPECT_TRUE(CheckNumbers::checkFollowingFits("999999999").ok());
    auto wide = CheckNumbers::checkFollowingFits("9999999999");
    ASSERT_FALSE(wide.ok());
    EXPECT_EQ(wide.error().text,
              "The next check number, 10000000000, would be longer than 10 characters. Enter a smaller "
              "check number.");
}

TEST_F(JournalPostingTest, StoredCheckNumberIsReadAtPostAndNeverGoesBackwards)
{
    // Another copy posted checks 1001 to 1004 since this entry was keyed with check 1001.
    stageBalancedEntry(1);
    // The stored number is raised to 1005 after the entry was keyed with 1001. Since 1005 is above
    // 1001, the post keeps it.
    run(generalDb(), "UPDATE [System] SET [Check Number] = '1005'");
    auto posted = JournalPosting::post(generalDb(), systemPath(), "1001");
    ASSERT_TRUE(posted.ok());
    EXPECT_EQ(posted.value().nextCheckNumber, "1005");
    EXPECT_EQ(checkNumber(), "1005");
    auto next = CheckNumbers::readNext(generalDb());
    ASSERT_TRUE(next.ok());
    EXPECT_EQ(next.value(), "1005");

    // A check number past the one stored moves it on.
    stage(stagedLine(2, "5100"), Side::Debit, "100");
    stage(stagedLine(2, "1000", "1007"), Side::Credit, "100");
    // Check 1007 is past the stored 1005, so the stored number moves to 1008.
    auto later = JournalPosting::post(generalDb(), systemPath(), "1007");
    ASSERT_TRUE(later.ok());
    EXPECT_TRUE(later.value().written());
    EXPECT_EQ(checkNumber(), "1008");
}

TEST_F(JournalPostingTest, CheckUsedByAnotherEntryOnTheBankIsPostedOnlyOnceConfirmed)
{
    // Entry 7 uses check 1001 on bank account 1000, but check 1002 only on account 5100.
    run(generalDb(),
        "INSERT INTO [Journal] ([Entry Number], [Account Number], [Transaction Date], [Credit], "
        "[Check Number], [Costcenter], [Module]) VALUES (7, '1000', '2025-03-01', 5000, '1001', ' ', "
        "'G'), (7, '5100', '2025-03-01', 5000, '1002', ' ', 'G')");
    // Check 1002 was written on another account only: it is no check of the bank.
    stage(stagedLine(8, "5100"), Side::Debit, "10");
    stage(stagedLine(8, "1000", "1002"), Side::Credit, "10");
    // 1002 has not been used on the bank, so this posts at once, and the stored number moves from
    // 1001 to 1003.
    auto other = JournalPosting::post(generalDb(), systemPath(), "1002");
    ASSERT_TRUE(other.ok());
    EXPECT_TRUE(other.value().written());
    EXPECT_EQ(count(generalDb(), "Journal"), 4);

    stageBalancedEntry(9);
    // 1001 has already been used on the bank. The post succeeds but writes nothing, and returns
    // the checks in use and the bank account so the caller can ask.
    auto asked = JournalPosting::post(generalDb(), systemPath(), "1001");
    ASSERT_TRUE(asked.ok());
    EXPECT_FALSE(asked.value().written());
    EXPECT_EQ(asked.value().checksInUse, QStringList{"1001"});
    EXPECT_EQ(asked.value().bankAccount, "1000");
    // checkInUseQuestion builds the question shown to the user from the bank account and the
    // numbers listed.
    EXPECT_EQ(checkInUseQuestion("1000", {"1001"}),
              "Check number 1001 has already been used on bank account 1000.\nPost this entry anyway?");
    EXPECT_EQ(count(generalDb(), "Journal"), 4);
    EXPECT_EQ(count(systemDb(), "Scratchpad"), 2);
    EXPECT_EQ(checkNumber(), "1003");

    // The fifth argument lists the checks the user confirmed. With 1001 among them the entry is
    // written, and the stored 1003 stays because it is above 1001.
    auto confirmed = JournalPosting::post(generalDb(), systemPath(), "1001", std::nullopt, {"1001"});
    ASSERT_TRUE(confirmed.ok());
    EXPECT_TRUE(confirmed.value().written());
    EXPECT_EQ(count(generalDb(), "Journal"), 6);
    EXPECT_EQ(count(systemDb(), "Scratchpad"), 0);
    EXPECT_EQ(checkNumber(), "1003");
}

TEST_F(JournalPostingTest, CheckNumberWhoseNextDoesNotFitIsNotStaged)
{
    // The check number is refused when staging, with the same text checkFollowingFits gives, and
    // nothing is written.
    auto r = JournalPosting::stageLine(systemDb(), stagedLine(1, "1000", "9999999999"), Side::Credit, "10");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().text, CheckNumbers::checkFollowingFits("9999999999").error().text);
    EXPECT_EQ(count(systemDb(), "Scratchpad"), 0);
    // A debit line keeps no check number, so the box's number does not matter to it.
    EXPECT_TRUE(
        JournalPosting::stageLine(systemDb(), stagedLine(1, "5100", "9999999999"), Side::Debit, "10").ok());
}

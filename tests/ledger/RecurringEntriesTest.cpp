/*
 * Tests recurring entries from staging to posting: lines are staged into the system database's
 * Scratchpad, saved balanced into Monthly under a free entry number, deleted by a typed number,
 * and posted from Monthly into Journal when due. The fixture writes Monthly rows directly and
 * reads Journal and Monthly back as pipe-joined rows in insertion order, so each test compares
 * whole tables. PostMonthly is always given a fixed date as today, so what is due depends only on
 * the dates each test writes.
 */
#include "StagedLine.h"
#include "support/TestBook.h"

#include "ledger/LedgerMessages.h"
#include "ledger/RecurringEntries.h"
#include "platform/WriteAccess.h"
#include "startup/Globals.h"

using StagedLines::Side;

namespace {

class RecurringEntriesTest : public TestBook {
protected:
    void SetUp() override
    {
        TestBook::SetUp();
        // The system database must be open because staged lines go into its Scratchpad, which the
        // save and read-only tests count.
        openSystem();
        addAccounts({"1000|Bank|L", "4100|Offerings|R", "5100|Rent|R", "5200|Repairs|R", "9999|Other|R"});
    }
    // A recurring line written directly: cents positive for a debit, negative for a credit.
    void addMonthly(qint64 entry, const QString& account, const QString& date, qint64 cents)
    {
        // A positive value becomes the Debit and a negative one the Credit, each stored times 100,
        // with the other side left null: addRent's default 50000 stores Debit 5000000 on 5100 and
        // Credit 5000000 on 1000.
        run(generalDb(),
            "INSERT INTO [Monthly] ([Entry Number], [Account Number], [Transaction Date], [Description], "
            "[Debit], "
            "[Credit], [Costcenter], [Module]) VALUES (?, ?, ?, 'Rent', ?, ?, ' ', 'M')",
            {entry, account, date, cents > 0 ? QVariant(cents * 100) : QVariant(),
             cents < 0 ? QVariant(-cents * 100) : QVariant()});
    }
    // A balanced two-line recurring entry: rent paid from the bank.
    void addRent(qint64 entry, const QString& date, qint64 cents = 50000)
    {
        addMonthly(entry, "5100", date, cents);
        addMonthly(entry, "1000", date, -cents);
    }
    RecurringEntries::MonthlyRun post(const QDate& today)
    {
        // A failed run is reported here but returns an empty MonthlyRun, so the test goes on to
        // compare zero counts and tables instead of stopping.
        auto r = RecurringEntries::PostMonthly(generalDb(), today);
        EXPECT_TRUE(r.ok()) << (r ? std::string() : r.error().message().toStdString());
        return r ? r.value() : RecurringEntries::MonthlyRun{};
    }
    QStringList journal()
    {
        // Ordering by rowid within an entry keeps each entry's lines in the order they were
        // written.
        return rows(generalDb(),
                    "SELECT [Entry Number], [Account Number], [Transaction Date], [Module] FROM [Journal] "
                    "ORDER BY [Entry Number], rowid");
    }
    QStringList monthly()
    {
        return rows(generalDb(), "SELECT [Entry Number], [Account Number], [Transaction Date] FROM [Monthly] "
                               "ORDER BY rowid");
    }
    void stage(qint32 entry, const QString& account, Side side, const QString& amount)
    {
        auto r = RecurringEntries::stageLine(systemDb(), stagedLine(entry, account), side, amount);
        ASSERT_TRUE(r.ok()) << r.error().message().toStdString();
    }
};

} // namespace

TEST_F(RecurringEntriesTest, UnbalancedRecurringEntryIsNotSaved)
{
    // With Monthly empty, the first free number is 1.
    auto number = RecurringEntries::startEntry(systemDb(), generalDb());
    ASSERT_TRUE(number.ok());
    EXPECT_EQ(number.value(), 1);
    stage(1, "5100", Side::Debit, "100");
    stage(1, "1000", Side::Credit, "90");

    auto saved = RecurringEntries::save(generalDb(), systemPath());
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error().kind, ErrorKind::Unbalanced);
    EXPECT_EQ(saved.error().text, "Entries are not in balance!");
    EXPECT_EQ(count(generalDb(), "Monthly"), 0);
    // The refused save leaves both staged lines in the Scratchpad, so they can be corrected rather
    // than keyed again.
    EXPECT_EQ(count(systemDb(), "Scratchpad"), 2);
}

TEST_F(RecurringEntriesTest, BalancedRecurringEntryIsSavedUnderAFreeNumber)
{
    addRent(1, "2030-01-01");
    addRent(2, "2030-01-01");
    addRent(5, "2030-01-01");
    auto number = RecurringEntries::startEntry(systemDb(), generalDb());
    ASSERT_TRUE(number.ok());
    // The free number is one above the highest in Monthly (1, 2 and 5 give 6), not the first gap.
    EXPECT_EQ(number.value(), 6);
    stage(6, "5200", Side::Debit, "0"); // a zero line is staged on this tab
    stage(6, "5100", Side::Debit, "75.255");
    // 75.255 is stored as 752600, the same as 75.26, so the debit and credit balance; the zero
    // line on 5200 is kept.
    stage(6, "1000", Side::Credit, "75.26");

    addRent(6, "2030-01-01"); // saved meanwhile by another window
    auto saved = RecurringEntries::save(generalDb(), systemPath());
    ASSERT_TRUE(saved.ok()) << saved.error().message().toStdString();
    // Entry 6 was taken after startEntry, so save chooses the next free number, 7.
    EXPECT_EQ(saved.value().entryNumber, 7);
    EXPECT_EQ(rows(generalDb(),
                   "SELECT [Account Number], [Debit], [Credit], [Check Number], [Module] FROM [Monthly] "
                   "WHERE [Entry Number] = 7 ORDER BY rowid"),
              (QStringList{"5200|0|null|null|M", "5100|752600|null|null|M", "1000|null|752600|null|M"}));
    EXPECT_EQ(count(systemDb(), "Scratchpad"), 0);
}

TEST_F(RecurringEntriesTest, DeleteTakesEveryLineOfTheNumberTyped)
{
    addRent(7, "2030-01-01");
    addRent(8, "2030-01-01");
    struct Case {
        const char* typed;
        int deleted; // -1: refused
        int linesLeft;
    };
    // Blank or unknown numbers delete nothing but succeed; non-numbers and fractions are refused;
    // the surrounding spaces are trimmed, so " 7 " deletes entry 7's two lines and the count
    // returned is lines, not entries.
    const Case cases[] = {{"", 0, 4}, {"99", 0, 4}, {"abc", -1, 4}, {"7.5", -1, 4}, {" 7 ", 2, 2}};
    for (const Case& c : cases) {
        auto r = RecurringEntries::deleteEntry(generalDb(), c.typed);
        if (c.deleted < 0) {
            ASSERT_FALSE(r.ok()) << c.typed;
            EXPECT_EQ(r.error().number, LedgerText::EnterNumberToDelete);
            EXPECT_EQ(r.error().text, "Enter Number to Delete");
        } else {
            ASSERT_TRUE(r.ok()) << c.typed;
            EXPECT_EQ(r.value(), c.deleted) << c.typed;
        }
        EXPECT_EQ(count(generalDb(), "Monthly"), c.linesLeft) << c.typed;
    }
    EXPECT_EQ(rows(generalDb(), "SELECT DISTINCT [Entry Number] FROM [Monthly]"), QStringList{"8"});
}

TEST_F(RecurringEntriesTest, NothingDueChangesNothing)
{
    EXPECT_EQ(post(QDate(2025, 6, 15)).lines, 0);
    addRent(1, "2025-06-16");
    // A line dated one day after today is not yet due, so nothing posts and its date stays.
    EXPECT_EQ(post(QDate(2025, 6, 15)).lines, 0);
    EXPECT_EQ(count(generalDb(), "Journal"), 0);
    EXPECT_EQ(monthly(), (QStringList{"1|5100|2025-06-16", "1|1000|2025-06-16"}));
}

TEST_F(RecurringEntriesTest, DueEntriesPostAboveTheHighestJournalEntry)
{
    // An empty journal shifts by 1: recurring entry 1 becomes journal entry 2.
    addRent(1, "2025-06-15");
    auto first = post(QDate(2025, 6, 15));
    // The journal number is the recurring number plus the highest journal number, taken as 1 when
    // the journal is empty: 1 + 1 = 2.
    EXPECT_EQ(first.entries, QList<qint32>{2});
    EXPECT_EQ(journal(), (QStringList{"2|5100|2025-06-15|M", "2|1000|2025-06-15|M"}));
    // After posting, each line's date moves one month ahead and its recurring number stays the
    // same.
    EXPECT_EQ(monthly(), (QStringList{"1|5100|2025-07-15", "1|1000|2025-07-15"}));

    run(generalDb(), "DELETE FROM [Journal]");
    run(generalDb(), "DELETE FROM [Monthly]");
    addJournalLine({120, "2025-03-01", "4100", "null", "0.10"});
    addRent(1, "2025-06-01");
    addRent(2, "2025-06-30");
    addRent(3, "2025-06-10");
    auto second = post(QDate(2025, 6, 15));
    // With 120 the highest journal entry, entry 1 posts as 121 and entry 3 as 123; entry 2, dated
    // 30 June, is not due.
    EXPECT_EQ(second.entries, (QList<qint32>{121, 123}));
    EXPECT_EQ(second.lines, 4);
    EXPECT_EQ(rows(generalDb(), "SELECT DISTINCT [Entry Number] FROM [Monthly] ORDER BY 1"),
              (QStringList{"1", "2", "3"}));
}

TEST_F(RecurringEntriesTest, EntryNumbersAboveSixteenBitsPost)
{
    addJournalLine({40000, "2025-03-01", "4100", "null", "0.10"});
    addRent(1, "2025-06-15");
    // 40000 + 1 = 40001, which is above 32767, the largest signed 16-bit value.
    EXPECT_EQ(post(QDate(2025, 6, 15)).entries, QList<qint32>{40001});
}

TEST_F(RecurringEntriesTest, DatesMoveAMonthAndStayWithinTheMonth)
{
    // A day past the end of the next month becomes that month's last day (31 January gives 28
    // February, or 29 February in a leap year); other days stay the same, so 29 February 2024
    // gives 29 March.
    const std::pair<const char*, const char*> cases[] = {
        {"2025-01-31", "2025-02-28"}, {"2024-01-31", "2024-02-29"}, {"2025-03-31", "2025-04-30"},
        {"2024-02-29", "2024-03-29"}, {"2025-12-15", "2026-01-15"},
    };
    for (const auto& [date, next] : cases) {
        run(generalDb(), "DELETE FROM [Monthly]");
        run(generalDb(), "DELETE FROM [Journal]");
        addRent(1, date);
        post(QDate::fromString(date, Qt::ISODate));
        EXPECT_EQ(rows(generalDb(), "SELECT DISTINCT [Transaction Date] FROM [Journal]"), QStringList{date});
        EXPECT_EQ(rows(generalDb(), "SELECT DISTINCT [Transaction Date] FROM [Monthly]"), QStringList{next});
    }
}

TEST_F(RecurringEntriesTest, EntryMonthsBehindCatchesUpOnePostingPerOpening)
{
    addRent(1, "2025-03-31");
    const QDate today(2025, 6, 30);
    // Each call posts an entry at most once: 31 March, 30 April, 30 May and 30 June post on four
    // calls, and the fifth finds 30 July not yet due. The day stays 30 after April, not 31.
    for (int opening = 0; opening < 5; ++opening)
        post(today);
    EXPECT_EQ(rows(generalDb(), "SELECT DISTINCT [Transaction Date] FROM [Journal] ORDER BY 1"),
              (QStringList{"2025-03-31", "2025-04-30", "2025-05-30", "2025-06-30"}));
    EXPECT_EQ(count(generalDb(), "Journal"), 8);
    EXPECT_EQ(rows(generalDb(), "SELECT DISTINCT [Transaction Date] FROM [Monthly]"),
              QStringList{"2025-07-30"});
}

TEST_F(RecurringEntriesTest, RefusedLineRollsTheWholeRunBack)
{
    addRent(1, "2025-06-01");
    addMonthly(2, "9999", "2025-06-02", 100);
    addMonthly(2, "1000", "2025-06-02", -100);
    // The trigger aborts only the insert for account 9999, so entry 2 fails after entry 1 may
    // already have been written.
    run(generalDb(), "CREATE TRIGGER [Refuse] BEFORE INSERT ON [Journal] WHEN NEW.[Account Number] = '9999' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const QStringList before = monthly();

    auto r = RecurringEntries::PostMonthly(generalDb(), QDate(2025, 6, 15));
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.error().message().contains("refused"));
    // Entry 1 is undone too, with no journal lines and all Monthly dates unchanged, so the run is
    // all or nothing.
    EXPECT_EQ(count(generalDb(), "Journal"), 0);
    EXPECT_EQ(monthly(), before);
}

TEST_F(RecurringEntriesTest, PartlyDueEntryWaitsUntilItBalances)
{
    addMonthly(1, "5100", "2025-06-10", 50000);
    addMonthly(1, "1000", "2025-06-20", -50000);
    addRent(2, "2025-06-12");

    auto early = post(QDate(2025, 6, 15));
    ASSERT_EQ(early.waiting.size(), 1);
    EXPECT_EQ(early.waiting[0].entry, 1);
    // An entry posts only when all its lines are due; the run reports the entry and the date of
    // its last line.
    EXPECT_EQ(early.waiting[0].due, QDate(2025, 6, 20));
    // Entry 2 posts as 3 (2 + 1) while entry 1 waits.
    EXPECT_EQ(journal(), (QStringList{"3|5100|2025-06-12|M", "3|1000|2025-06-12|M"}));
    EXPECT_EQ(
        rows(generalDb(), "SELECT [Transaction Date] FROM [Monthly] WHERE [Entry Number] = 1 ORDER BY rowid"),
        (QStringList{"2025-06-10", "2025-06-20"}));

    auto later = post(QDate(2025, 6, 20));
    EXPECT_TRUE(later.waiting.isEmpty());
    // With 3 now the highest, entry 1 posts as 4, each line keeping its own date, and each line's
    // date then moves one month.
    EXPECT_EQ(later.entries, QList<qint32>{4});
    EXPECT_EQ(rows(generalDb(),
                   "SELECT [Account Number], [Transaction Date] FROM [Journal] WHERE [Entry Number] = 4 "
                   "ORDER BY rowid"),
              (QStringList{"5100|2025-06-10", "1000|2025-06-20"}));
    EXPECT_EQ(
        rows(generalDb(), "SELECT [Transaction Date] FROM [Monthly] WHERE [Entry Number] = 1 ORDER BY rowid"),
        (QStringList{"2025-07-10", "2025-07-20"}));
}

TEST_F(RecurringEntriesTest, ReadOnlyUserSavesAndDeletesNothing)
{
    addRent(7, "2030-01-01");
    stage(8, "5100", Side::Debit, "10");
    stage(8, "1000", Side::Credit, "10");
    // The global permission of 1 makes save and delete both fail with ReadOnly; the staged lines
    // and entry 7 stay as they were.
    UserPermission = 1;
    auto saved = RecurringEntries::save(generalDb(), systemPath());
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error().kind, ErrorKind::ReadOnly);
    auto deleted = RecurringEntries::deleteEntry(generalDb(), "7");
    ASSERT_FALSE(deleted.ok());
    EXPECT_EQ(deleted.error().kind, ErrorKind::ReadOnly);
    EXPECT_EQ(count(generalDb(), "Monthly"), 2);
}

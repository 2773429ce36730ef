/*
 * Tests of BankImport::importAccount, which turns a bank account's journal lines into BankEntries
 * items. Each check becomes a credit item with status C, and a day's debits become one deposit
 * item with status D. The Bank row's Entry Number serves as a watermark, so each line is imported
 * only once. A failure part-way leaves nothing written, and a read-only user is refused.
 */
#include "support/TestBook.h"

#include "banks/BankImport.h"
#include "platform/Database.h"
#include "platform/UserRights.h"

using namespace BankImport;

class BankImportTest : public TestBook {
protected:
    void SetUp() override
    {
        TestBook::SetUp();
        // Every test starts with bank account 1010, an income account 4100 and one Bank row on
        // 1010.
        addAccount("1010", "R");
        addAccount("4100", "R");
        addBank("1010");
    }
    QStringList items() const
    {
        // Checks list before deposits, because status C sorts before D, and each group keeps its
        // insertion order. Debit and Credit are shown with two decimals.
        return rows(generalDb(),
                    "SELECT [Entry Number], Debit, Credit, [Check Number], [Transaction Date], Month, Status "
                    "FROM BankEntries ORDER BY Status, rowid",
                    {"Debit", "Credit"});
    }
    // The watermark is the Bank row's Entry Number; it reads "null" until an import has taken a
    // line.
    QString watermark() const { return rows(generalDb(), "SELECT [Entry Number] FROM Bank").value(0); }
};

TEST_F(BankImportTest, ImportsChecksAndDailyDepositsOnceAndMovesTheWatermark)
{
    check("2026-11-03", "1010", "120", "101");
    debit("2026-11-05", "1010", "200");
    debit("2026-11-05", "1010", "50");
    check("2026-11-06", "1010", "80.25", "123456789");
    credit("2026-11-06", "1010", "0");
    debit("2026-11-07", "1010", "0");
    postEntry("2026-11-08", "4100", "4100", "999"); // another account: entries 7 and 7
    auto first = importAccount(generalDb(), "1010");
    ASSERT_TRUE(first.ok()) << first.error().message().toStdString();
    // Entries 1 and 4 are checks. The two debits of 5 November (entries 2 and 3) make one deposit
    // of 250, and the zero amounts of entries 5 and 6 make no item. Month holds two blanks until
    // an item is put on a statement.
    EXPECT_EQ(first->checks, 2);
    EXPECT_EQ(first->deposits, 1);
    EXPECT_EQ(items(),
              (QStringList{"1|null|120.00|101|2026-11-03|  |C", "4|null|80.25|123456789|2026-11-06|  |C",
                           "null|250.00|null|null|2026-11-05|  |D"}));
    // The watermark reaches 7, the entry on 4100, and not only the last line of 1010.
    EXPECT_EQ(watermark(), "7");

    // Nothing new: nothing added.
    ASSERT_TRUE(importAccount(generalDb(), "1010").ok());
    // Lines at or below the watermark are not read again, so the three items stay three.
    EXPECT_EQ(items().size(), 3);

    // A new line on a day already imported becomes a second deposit item of that day.
    debit("2026-11-05", "1010", "30");
    ASSERT_TRUE(importAccount(generalDb(), "1010").ok());
    // Entry 8 lies past the watermark, so it becomes a deposit item of its own instead of being
    // added to the 250 already imported for that day.
    EXPECT_EQ(items().last(), "null|30.00|null|null|2026-11-05|  |D");
    EXPECT_EQ(items().size(), 4);
    EXPECT_EQ(watermark(), "8");
}

// A check paying several invoices is one item with the lines' sum; lines of the same entry with
// another check number, another date or no check number stay items of their own.
TEST_F(BankImportTest, ACheckOfSeveralLinesIsOneItem)
{
    // All six lines share one entry, so only the check number and the date keep the checks apart.
    const qint64 e = nextEntry();
    const struct {
        QString date, credit, checkNumber;
    } lines[] = {
        {"2026-11-03", "300.20", "501"}, {"2026-11-03", "110.25", "501"}, {"2026-11-03", "40", "502"},
        {"2026-11-04", "5", "501"},      {"2026-11-03", "7", ""},         {"2026-11-03", "8", ""},
    };
    for (const auto& l : lines) {
        JournalLine line;
        line.entry = e;
        line.date = l.date;
        line.account = "1010";
        line.credit = l.credit;
        line.checkNumber = l.checkNumber;
        addJournalLine(line);
    }
    auto imported = importAccount(generalDb(), "1010");
    ASSERT_TRUE(imported.ok()) << imported.error().message().toStdString();
    const QString n = QString::number(e);
    // 300.20 + 110.25 = 410.45 under check 501 on 3 November. Check 501 on 4 November and the two
    // lines without a number stay separate, which gives five check items.
    EXPECT_EQ(items(), (QStringList{n + "|null|410.45|501|2026-11-03|  |C", n + "|null|40.00|502|2026-11-03|  |C",
                                    n + "|null|5.00|501|2026-11-04|  |C", n + "|null|7.00|null|2026-11-03|  |C",
                                    n + "|null|8.00|null|2026-11-03|  |C"}));
    EXPECT_EQ(imported->checks, 5);
}

TEST_F(BankImportTest, AFailureHalfWayLeavesItemsAndWatermarkAsTheyWere)
{
    check("2026-11-03", "1010", "120", "101");
    debit("2026-11-05", "1010", "200");
    // The deposit insert is refused half-way, after the checks were written.
    run(generalDb(), "CREATE TRIGGER refuse BEFORE INSERT ON BankEntries WHEN NEW.Status = 'D' "
                     "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // The trigger refuses only deposit inserts, and these come after the checks; the empty item
    // list shows that the check already written was undone as well.
    auto failed = importAccount(generalDb(), "1010");
    ASSERT_FALSE(failed.ok());
    EXPECT_TRUE(items().isEmpty());
    // The watermark stays null, so the next import reads every line again.
    EXPECT_EQ(watermark(), "null");

    run(generalDb(), "DROP TRIGGER refuse");
    // Once the trigger is dropped, the same lines import as one check and one deposit.
    ASSERT_TRUE(importAccount(generalDb(), "1010").ok());
    EXPECT_EQ(items().size(), 2);
}

TEST_F(BankImportTest, EmptyJournalAndReadOnlyUserImportNothing)
{
    // An empty journal imports nothing and leaves the watermark null.
    ASSERT_TRUE(importAccount(generalDb(), "1010").ok());
    EXPECT_EQ(watermark(), "null");
    check("2026-11-03", "1010", "120", "101");
    UserPermission = 1;
    // A read-only user's import is refused and writes no item.
    EXPECT_FALSE(importAccount(generalDb(), "1010").ok());
    UserPermission = 0;
    EXPECT_TRUE(items().isEmpty());
}

/*
 * Tests that JournalMaintenance::deleteBetween removes the journal lines dated within 2025 and
 * keeps everything else. Each case empties the journal, posts entries inside and outside the year,
 * and records the lines that should survive. It then deletes inside a committed transaction and
 * compares the rows, the index definitions and the integrity check with what was there before.
 */
#include "journal/JournalMaintenance.h"
#include "platform/Database.h"
#include "support/TestBook.h"

namespace {

class JournalMaintenanceTest : public TestBook {
protected:
    // Names and SQL of every Journal index, sorted by name, so a rebuilt index matches only if its
    // definition is unchanged.
    QStringList indexes()
    {
        return rows(generalDb(), "SELECT [name], [sql] FROM sqlite_master WHERE [type] = 'index' AND "
                                 "[tbl_name] = 'Journal' ORDER BY [name]");
    }
};

// A delete of most of the journal builds the indexes again instead of keeping them up line by
// line; either way the same lines stay, found through every index as before.
TEST_F(JournalMaintenanceTest, DeleteBetweenKeepsTheOtherLinesAndTheIndexes)
{
    addAccounts({"1010|Cash|L", "4100|Offerings|L"});
    const QStringList before = indexes();
    ASSERT_EQ(before.size(), 6);
    const struct {
        const char* name;
        int inYear;
        int outside;
    } cases[] = {{"most lines go", 6, 2}, {"few lines go", 1, 6}, {"none goes", 0, 3}};
    for (const auto& c : cases) {
        run(generalDb(), "DELETE FROM [Journal]");
        for (int i = 0; i < c.inYear; ++i)
            postEntry("2025-03-01", "1010", "4100", "10.00");
        for (int i = 0; i < c.outside; ++i)
            postEntry(i % 2 ? "2024-12-31" : "2026-01-01", "1010", "4100", "5.00");
        const QString staying = "SELECT rowid, [Entry Number], [Transaction Date] FROM [Journal] "
                                "WHERE [Transaction Date] NOT LIKE '2025%' ORDER BY rowid";
        // Captured before the delete, with rowids, so survivors must keep their rowids too.
        const QStringList expected = rows(generalDb(), staying);
        {
            Db::Transaction t(generalDb());
            auto deleted =
                JournalMaintenance::deleteBetween(generalDb(), QDate(2025, 1, 1), QDate(2025, 12, 31));
            ASSERT_TRUE(deleted) << c.name;
            EXPECT_EQ(deleted.value(), 2 * c.inYear) << c.name;
            ASSERT_TRUE(t.commit()) << c.name;
        }
        EXPECT_EQ(rows(generalDb(),
                       "SELECT rowid, [Entry Number], [Transaction Date] FROM [Journal] ORDER BY rowid"),
                  expected)
            << c.name;
        EXPECT_EQ(indexes(), before) << c.name;
        EXPECT_EQ(rows(generalDb(), "PRAGMA integrity_check"), QStringList{"ok"}) << c.name;
    }
}

} // namespace

/*
 * Tests a reader of table t that fills its rows a page at a time, over one SQLite file open under
 * two connection names: "reader", through which every RecordSource reads, and "writer", through
 * which rows are added, deleted or updated. Each test fills t, gives a RecordSource a ListQuery,
 * then reads with refresh, fetchMore or readThrough and checks the rows, their order and their
 * keys.
 */
#include "platform/RecordSource.h"
#include "platform/Database.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RecordSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("book.db");
        // Column s compares without regard to case, so sorting by s sees ties between runs of
        // equal text.
        auto db = Db::create(path, "reader");
        ASSERT_TRUE(db.ok());
        ASSERT_TRUE(Db::exec(db.value(), "CREATE TABLE t (n INTEGER NOT NULL, s TEXT COLLATE NOCASE)").ok());
        ASSERT_TRUE(Db::open(path, "writer").ok());
    }
    void TearDown() override
    {
        Db::close("reader");
        Db::close("writer");
    }
    void add(int n, const QVariant& s)
    {
        // Rows come from the writer connection, so the reader always sees rows another connection
        // has committed.
        ASSERT_TRUE(
            Db::exec(QSqlDatabase::database("writer"), "INSERT INTO t (n, s) VALUES (?, ?)", {n, s}).ok());
    }
    // Reads the whole paged list and gives back its n column.
    QList<int> readAll(RecordSource& source)
    {
        // Only the first page is read by refresh; fetching until canFetchMore is false brings
        // rowCount to every row.
        EXPECT_TRUE(source.refresh().ok());
        while (source.canFetchMore())
            source.fetchMore();
        QList<int> values;
        for (int row = 0; row < source.rowCount(); ++row)
            values << source.value(row, "n").toInt();
        return values;
    }
    // rowKey names t.rowid as the key of each row; the tests pass notNull as true for n, which is
    // NOT NULL, and as false for s.
    static ListQuery paged(const QString& key, bool descending, bool notNull)
    {
        ListQuery q;
        q.from = "t";
        q.order = {SortKey{key, descending, notNull}};
        q.rowKey = "t.rowid";
        q.paged = true;
        return q;
    }

    QTemporaryDir dir;
    QString path;
};

} // namespace

TEST_F(RecordSourceTest, PagesNeitherRepeatNorSkipRowsAcrossEqualAndNullKeys)
{
    // Keys with many ties and Nulls, so that pages end inside runs of equal keys.
    QList<int> expectedDesc;
    // For example, i % 4 == 0 gives Null to n = 0, 4, 8, 12, 16 and 20, and i % 3 spreads the
    // other 17 rows over "k0", "k1" and "k2", so pages of 3 end inside runs.
    for (int i = 0; i < 23; ++i)
        add(i, i % 4 == 0 ? QVariant() : QVariant(QString("k%1").arg(i % 3)));
    struct Case {
        const char* key;
        bool descending;
        bool notNull;
    };
    for (const Case& c :
         {Case{"n", true, true}, Case{"n", false, true}, Case{"s", true, false}, Case{"s", false, false}}) {
        RecordSource paging("reader");
        paging.setPageSize(3);
        paging.setQuery(paged(c.key, c.descending, c.notNull));
        ListQuery whole = paged(c.key, c.descending, c.notNull);
        whole.paged = false;
        RecordSource atOnce("reader");
        atOnce.setQuery(whole);
        const QList<int> expected = readAll(atOnce);
        // The unpaged read orders by the key alone; compare the sets and the key order.
        const QList<int> got = readAll(paging);
        ASSERT_EQ(got.size(), 23) << c.key << c.descending;
        QList<int> sortedGot = got;
        std::sort(sortedGot.begin(), sortedGot.end());
        // After sorting, n must be exactly 0 to 22, so no row is read twice and none is missed.
        for (int i = 0; i < 23; ++i)
            EXPECT_EQ(sortedGot[i], i);
        for (int row = 1; row < paging.rowCount(); ++row) {
            const QVariant a = paging.value(row - 1, c.key);
            const QVariant b = paging.value(row, c.key);
            // At a Null only the Null's side is checked, since the paged order within equal keys
            // is not compared to the unpaged read.
            if (a.isNull() || b.isNull()) {
                // Null sorts first ascending and last descending.
                EXPECT_TRUE(c.descending ? b.isNull() : a.isNull()) << c.key << row;
                continue;
            }
            // Values of n are all different, so their order is strict; s has ties, so equal
            // neighbours are allowed.
            if (QString(c.key) == "n")
                EXPECT_TRUE(c.descending ? a.toInt() > b.toInt() : a.toInt() < b.toInt());
            else
                EXPECT_TRUE(c.descending ? a.toString() >= b.toString() : a.toString() <= b.toString());
        }
        EXPECT_EQ(expected.size(), 23);
    }
}

TEST_F(RecordSourceTest, HoldsNoReadLockBetweenPages)
{
    for (int i = 0; i < 10; ++i)
        add(i, "x");
    RecordSource source("reader");
    source.setPageSize(4);
    source.setQuery(paged("n", true, true));
    ASSERT_TRUE(source.refresh().ok());
    ASSERT_TRUE(source.canFetchMore());
    // Another connection commits a write while the list is half read.
    QSqlDatabase writer = QSqlDatabase::database("writer");
    {
        // The delete must start and commit on the writer while the source has read only its first
        // page.
        Db::Transaction t(writer);
        ASSERT_TRUE(t.started());
        ASSERT_TRUE(Db::exec(writer, "DELETE FROM t WHERE n = 9").ok());
        ASSERT_TRUE(t.commit().ok());
    }
    while (source.canFetchMore())
        source.fetchMore();
    // The rows after the first page continue where it ended.
    ASSERT_EQ(source.rowCount(), 10);
    EXPECT_EQ(source.value(0, "n").toInt(), 9);
    // Read in descending order of n, the first page of 4 is 9, 8, 7 and 6; the next pages continue
    // at 5 down to 0, so row 4 is 5 and row 9 is 0, and the deleted 9 stays where it was already
    // read.
    EXPECT_EQ(source.value(4, "n").toInt(), 5);
    EXPECT_EQ(source.value(9, "n").toInt(), 0);
}

TEST_F(RecordSourceTest, WritesThroughItsWriterAndKeepsTheStoredValue)
{
    add(1, "a");
    RecordSource source("reader");
    ListQuery q = paged("n", false, true);
    q.paged = false;
    source.setQuery(q);
    ASSERT_TRUE(source.refresh().ok());
    // With no writer set, the column of s is not editable.
    EXPECT_FALSE(source.flags(source.index(0, 1)) & Qt::ItemIsEditable);
    source.setWriter([](const QVariant& rowid, const QString& field,
                        const QVariant& value) -> Result<QVariant> {
        // The writer refuses "bad" and stores any other text in capitals; setData keeps the value
        // the writer returns, so "b" reads back as "B".
        if (value.toString() == "bad")
            return Error::fromText("refused");
        const QString stored = value.toString().toUpper();
        auto r =
            Db::exec(QSqlDatabase::database("writer"), "UPDATE t SET s = ? WHERE rowid = ?", {stored, rowid});
        if (!r)
            return r.error();
        EXPECT_EQ(field, "s");
        return QVariant(stored);
    });
    EXPECT_TRUE(source.setData(source.index(0, 1), "b"));
    EXPECT_EQ(source.value(0, "s").toString(), "B");
    // A refused value makes setData return false, puts the writer's text in lastError and leaves
    // the row as it was.
    EXPECT_FALSE(source.setData(source.index(0, 1), "bad"));
    EXPECT_EQ(source.lastError().text, "refused");
    EXPECT_EQ(source.value(0, "s").toString(), "B");
}

TEST_F(RecordSourceTest, ReadsThroughToARowInOneStepAndStopsAtTheEnd)
{
    for (int i = 0; i < 20; ++i)
        add(i, QString("k%1").arg(i));
    RecordSource source("reader");
    source.setPageSize(3);
    source.setQuery(paged("n", false, true));
    ASSERT_TRUE(source.refresh().ok());
    ASSERT_EQ(source.rowCount(), 3);
    // A row on the current page reads nothing more.
    source.readThrough(2);
    EXPECT_EQ(source.rowCount(), 3);
    // With pages of 3, reaching row 11 takes at least 12 rows, which is 4 pages.
    source.readThrough(11);
    ASSERT_GE(source.rowCount(), 12);
    for (int row = 0; row < source.rowCount(); ++row)
        EXPECT_EQ(source.value(row, "n").toInt(), row);
    // The rows were added in order with n from 0, so the rowid of row 11 is 12.
    EXPECT_EQ(source.rowKey(11).toInt(), 12);
    // Past the last row: the list ends with every row once.
    source.readThrough(40);
    EXPECT_EQ(source.rowCount(), 20);
    EXPECT_FALSE(source.canFetchMore());
    EXPECT_EQ(source.value(19, "s").toString(), "k19");
}

/*
 * Tests the payables aging and its printed list. `Aging::bucketFor` places a date in a bucket by
 * its distance from a given today. `Aging::rebuild` refills the `Aging` work table in the others
 * database from the vendors' payables. The printed list reads that table through
 * `PayablesReports::prepare`. The fixture's payables cover the main cases: an old bill, a credit
 * note, a paid bill (balance 0), a recent bill and an undated one. Each rebuild runs on
 * 2025-06-30, so the buckets stay the same on every run.
 */
#include "PayablesBook.h"

#include "payables/Aging.h"
#include "payables/PayablesReports.h"
#include "payables/PayablesSources.h"
#include "platform/RecordSource.h"
#include "startup/Globals.h"

using Aging::Bucket;

TEST(AgingBuckets, ByDaysEitherSideOfToday)
{
    // Up to 30 days is Days30, 31–60 is Days60, 61–90 is Days90 and beyond that is Over90. For
    // example, May 31 is 30 days back and May 30 is 31 days back. Future dates count the same way:
    // July 20 is 20 days ahead and October 1 is 93 days ahead. A null date gets Bucket::None.
    const QDate today(2025, 6, 30);
    const std::pair<QDate, Bucket> cases[] = {
        {QDate(2025, 6, 30), Bucket::Days30},
        {QDate(2025, 6, 20), Bucket::Days30},
        {QDate(2025, 5, 31), Bucket::Days30},
        {QDate(2025, 5, 30), Bucket::Days60},
        {QDate(2025, 5, 1), Bucket::Days60},
        {QDate(2025, 4, 30), Bucket::Days90},
        {QDate(2025, 4, 1), Bucket::Days90},
        {QDate(2025, 3, 31), Bucket::Over90},
        {QDate(2025, 7, 20), Bucket::Days30},
        {QDate(2025, 10, 1), Bucket::Over90},
        {QDate(), Bucket::None},
    };
    for (const auto& [date, bucket] : cases)
        EXPECT_EQ(Aging::bucketFor(date, today), bucket) << date.toString(Qt::ISODate).toStdString();
}

// Beta has vendor ID 1 and Alpha has ID 2, so ordering by name differs from ordering by ID. The
// amounts are passed in cents. The stored columns hold a hundred times that, which is why the
// queries divide by 100.
class AgingTest : public PayablesBook {
protected:
    void SetUp() override
    {
        PayablesBook::SetUp();
        addVendor(1, "Beta");
        addVendor(2, "Alpha");
        addPayable(1, "B-1", 10000, "2025-06-20");
        addPayable(2, "A-1", 5000, "2025-03-01");
        addPayable(2, "A-CR", -2500, "2025-05-15");
        addPayable(2, "A-PAID", 0, "2025-05-15");
        addPayable(1, "B-NODATE", 700, QString());
    }
};

TEST_F(AgingTest, RebuildPutsEachBalanceInItsBucket)
{
    // Traced at 2025-06-30: A-1 is 121 days old and goes to Over 90. A-CR is 46 days old and goes
    // to 60 Days. B-1 is 10 days old and goes to 30 Days. B-NODATE has no date, so it keeps its
    // amount but falls in no bucket. A-PAID, with balance 0, gets no row.
    auto built = Aging::rebuild(others(), QDate(2025, 6, 30));
    ASSERT_TRUE(built.ok()) << built.error().message().toStdString();
    EXPECT_EQ(rows(others(),
                   "SELECT [Name], [Number], [Amount] / 100, [Current], [30 Days] / 100, [60 Days] / 100, "
                   "[90 Days] / 100, [Over 90] / 100 FROM [Aging] ORDER BY [Name], [Number]"),
              (QStringList{"Alpha|A-1|5000|||||5000", "Alpha|A-CR|-2500|||-2500||",
                           "Beta|B-1|10000||10000|||", "Beta|B-NODATE|700|||||"}));
}

// The list of payables on screen is read a page at a time and holds what `PayableList` holds:
// every payable not paid, credit notes too, by vendor name.
TEST_F(AgingTest, TheListOfPayablesReadInPagesIsTheStoredList)
{
    auto query = PayablesSources::payablesList(others(), std::nullopt);
    ASSERT_TRUE(query.ok());
    RecordSource list(others().connectionName());
    // With two rows to a page, the four rows span two pages, so the list has to read past its
    // first page to show them all.
    list.setPageSize(2);
    list.setQuery(query.value());
    ASSERT_TRUE(list.refresh().ok());
    list.readThrough(100);
    QStringList shown;
    for (int r = 0; r < list.rowCount(); ++r)
        shown << list.value(r, "Company Name").toString() + "|" + list.value(r, "Invoice Number").toString();
    // A-PAID is left out. The credit note is kept.
    EXPECT_EQ(shown, (QStringList{"Alpha|A-1", "Alpha|A-CR", "Beta|B-1", "Beta|B-NODATE"}));
    EXPECT_EQ(
        rows(others(),
             "SELECT [Company Name], [Invoice Number] FROM [PayableList] ORDER BY [Company Name], rowid"),
        shown);
}

// Invoice numbers are stored up to 20 characters wide; the aging table keeps them whole.
TEST_F(AgingTest, RebuildKeepsAnInvoiceNumberOfTwentyCharacters)
{
    const QString number = "INV-2025-0000-000017";
    ASSERT_EQ(number.size(), 20);
    addPayable(1, number, 1250, "2025-06-01");
    auto built = Aging::rebuild(others(), QDate(2025, 6, 30));
    ASSERT_TRUE(built.ok()) << built.error().message().toStdString();
    // June 1 is 29 days before June 30, which puts the 1250 in 30 Days.
    EXPECT_EQ(rows(others(), "SELECT [Number], [30 Days] / 100 FROM [Aging] WHERE [Name] = 'Beta' "
                             "AND [Date] = '2025-06-01'"),
              (QStringList{number + "|1250"}));
}

TEST_F(AgingTest, AHeaderClickedListLeavesCreditNotesOut)
{
    const auto listed = Aging::listedBy(Aging::ListOrder{"Balance", Vendors::SortOrder::Descending});
    auto built = Aging::rebuild(others(), QDate(2025, 6, 30), listed);
    ASSERT_TRUE(built.ok()) << built.error().message().toStdString();
    // `rebuild` returns the number of rows it wrote. Here that is 3, because A-CR (negative) and
    // A-PAID are both dropped.
    EXPECT_EQ(built.value(), 3);
    EXPECT_EQ(rows(others(), "SELECT [Number] FROM [Aging] ORDER BY [Number]"),
              (QStringList{"A-1", "B-1", "B-NODATE"}));
}

// The rebuild holds all new rows or keeps the old ones.
TEST_F(AgingTest, AFailedRebuildKeepsTheOldRows)
{
    ASSERT_TRUE(Aging::rebuild(others(), QDate(2025, 6, 30)).ok());
    addPayable(2, "A-LATE", 100, "2025-06-01");
    // The trigger aborts only the insert of A-LATE, so the second rebuild fails partway through
    // its inserts.
    run(others(), "CREATE TRIGGER [refuse] BEFORE INSERT ON [Aging] WHEN NEW.[Number] = 'A-LATE' "
                  "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_FALSE(Aging::rebuild(others(), QDate(2025, 6, 30)).ok());
    // The table keeps the first rebuild's 4 rows rather than gaining a fifth or being left half
    // refilled.
    EXPECT_EQ(count(others(), "Aging"), 4);
}

// The list prints from the vendors' payables as they stand, whatever the work table held before
// (here a customer's row the receivables aging left).
TEST_F(AgingTest, TheAgingListPrintsEachVendorsBucketsAndTheirTotals)
{
    // A stale customer row, which must not reach the printed list.
    run(others(), "INSERT INTO [Aging] ([Number], [Name], [Current]) VALUES ('77', 'Bethel Hall', 990000)");
    ReportJob job;
    PayablesReports::Choice choice;
    choice.option = PayablesReports::AgingList;
    choice.agingDate = QDate(2025, 6, 30);
    choice.box1 = false;
    choice.box2 = false;
    choice.reportsFolder = path("Reports");
    choice.othersDbPath = OthersDbPath();
    ASSERT_TRUE(PayablesReports::prepare(job, choice, others()).ok());
    auto document = job.prepare(QDate(2025, 6, 30));
    ASSERT_TRUE(document.ok()) << document.error().message().toStdString();
    const ReportPage& page = document.value().pages.first();
    EXPECT_EQ(page.textsOf("{Aging.Name}"), (QStringList{"Alpha", "Beta"}));
    EXPECT_EQ(page.textsOf("{Aging.Number}"), (QStringList{"A-1", "A-CR", "B-1", "B-NODATE"}));
    // Per vendor, then for all: 30, 60, 90 days and over 90.
    EXPECT_EQ(page.textsOf("sum {Aging.30 Days}"), (QStringList{"0.00", "100.00", "100.00"}));
    EXPECT_EQ(page.textsOf("sum {Aging.60 Days}"), (QStringList{"-25.00", "0.00", "-25.00"}));
    EXPECT_EQ(page.textsOf("sum {Aging.Over 90}"), (QStringList{"50.00", "0.00", "50.00"}));
}

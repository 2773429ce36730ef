/*
 * Tests preparing the receivables reports and the aging work table behind them. It covers bucket
 * boundaries, rebuilding Aging from open invoices, the paged on-screen aging list and its heading
 * orders, the statement's total and letterhead, and the formulas, selection and file each report
 * sets on a ReportJob. The fixture's six invoices cover a current invoice, a 30-day invoice, a
 * 90-day invoice, a credit, one dated ahead and one paid, all as of 2025-06-30. Heading sorts must
 * accept only a grid's own columns, and every message number used must exist in the string table.
 */
#include "receivables/ReceivablesReports.h"
#include "platform/RecordSource.h"
#include "platform/ReportLayout.h"
#include "receivables/CustomerAging.h"
#include "receivables/ReceivablesBook.h"
#include "resources/StringTable.h"

using namespace ReceivablesReports;

TEST(CustomerAgingBuckets, EachBoundaryAndTheFuture)
{
    const QDate today(2025, 6, 30);
    const struct {
        int daysOld;
        CustomerAging::Bucket bucket;
    } cases[] = {
        {0, CustomerAging::Bucket::Current},   {30, CustomerAging::Bucket::Current},
        {31, CustomerAging::Bucket::Days30},   {60, CustomerAging::Bucket::Days30},
        {61, CustomerAging::Bucket::Days60},   {90, CustomerAging::Bucket::Days60},
        {91, CustomerAging::Bucket::Days90},   {400, CustomerAging::Bucket::Days90},
        {-10, CustomerAging::Bucket::Current}, {-45, CustomerAging::Bucket::Current},
    };
    // Each date is today minus the age, so −10 is ten days ahead. The boundaries are: 30 days is
    // still Current, 31 starts Days30, 61 starts Days60, and 91 or more is Days90; any future date
    // is Current.
    for (const auto& c : cases)
        EXPECT_EQ(CustomerAging::bucketFor(today.addDays(-c.daysOld), today), c.bucket) << c.daysOld;
}

class ReceivablesReportBook : public ReceivablesBook {
protected:
    void SetUp() override
    {
        ReceivablesBook::SetUp();
        addInvoice(1, 101, "2025-05-31", "300");        // 30 days: Current
        addInvoice(1, 102, "2025-05-30", "250", "200"); // 31 days: 30 Days
        addInvoice(1, 103, "2025-03-31", "-40");        // a credit invoice
        addInvoice(2, 201, "2025-03-01", "80");         // 121 days: 90 Days
        addInvoice(2, 202, "2025-07-20", "60");         // dated ahead: Current
        addInvoice(2, 203, "2025-01-01", "90", "0");    // paid
    }
    const QDate today{2025, 6, 30};
};

TEST_F(ReceivablesReportBook, AgingRebuildsFromPositiveBalancesOnly)
{
    run(others(), "INSERT INTO [Aging] ([Number], [Name]) VALUES ('old', 'Someone')");
    auto built = CustomerAging::rebuild(others(), today);
    ASSERT_TRUE(built.ok()) << built.error().message().toStdString();
    // Four rows: 101, 102, 201 and 202. The credit 103, the paid 203 and the stale 'old' row are
    // gone.
    EXPECT_EQ(built.value(), 4);
    const QStringList money = {"Amount", "Current", "30 Days", "60 Days", "90 Days", "Over 90"};
    // Amount is the invoice's amount, while the bucket holds its balance (102: 250.00 against
    // 200.00 in 30 Days); 201, at 121 days, goes in 90 Days, and Over 90 stays null.
    EXPECT_EQ(rows(others(),
                   "SELECT [Name], [Number], [Date], [Amount], [Current], [30 Days], [60 Days], [90 Days], "
                   "[Over 90] FROM [Aging] ORDER BY [Number]",
                   money),
              (QStringList{"Acme Church Supply|101|2025-05-31|300.00|300.00|null|null|null|null",
                           "Acme Church Supply|102|2025-05-30|250.00|null|200.00|null|null|null",
                           "Bethel Hall|201|2025-03-01|80.00|null|null|null|80.00|null",
                           "Bethel Hall|202|2025-07-20|60.00|60.00|null|null|null|null"}));
}

// The Aging List on screen reads the open invoices a page at a time: the rows and figures the
// work table gets for printing, in the list's order, and in a heading's order across pages.
TEST_F(ReceivablesReportBook, AgingListShowsWhatTheWorkTableGets)
{
    // Dated ahead by 45 days and stored as the user may have typed it: Current all the same.
    addInvoice(1, 57, "2025-08-14", "20");
    // The date is stored as M/D/YYYY text; the list must still read it as 45 days ahead and put it
    // in Current.
    run(others(), "UPDATE [Invoice] SET [Date] = '8/14/2025' WHERE [Invoice Number] = 57");
    const QStringList money = {"Amount", "Current", "30 Days", "60 Days", "90 Days"};
    // A page size of 2 with readThrough(100) makes the five rows come from three pages, so the
    // order must hold across page joins; nulls print as "null" and money columns through
    // amountText.
    auto shown = [&](const Result<ListQuery>& query) {
        EXPECT_TRUE(query.ok());
        RecordSource list(others().connectionName());
        list.setPageSize(2);
        list.setQuery(query.value());
        EXPECT_TRUE(list.refresh().ok());
        list.readThrough(100);
        QStringList lines;
        for (int r = 0; r < list.rowCount(); ++r) {
            QStringList fields;
            for (const QString& f :
                 QStringList{"Name", "Number", "Amount", "Current", "30 Days", "60 Days", "90 Days"}) {
                const QVariant v = list.value(r, f);
                fields << (v.isNull() ? QString("null") : money.contains(f) ? amountText(v) : v.toString());
            }
            lines << fields.join('|');
        }
        return lines;
    };
    const QStringList byName = {"Acme Church Supply|57|20.00|20.00|null|null|null",
                                "Acme Church Supply|101|300.00|300.00|null|null|null",
                                "Acme Church Supply|102|250.00|null|200.00|null|null",
                                "Bethel Hall|201|80.00|null|null|null|80.00",
                                "Bethel Hall|202|60.00|60.00|null|null|null"};
    // The list orders rows by name and then numerically by number, the same order the Aging table
    // gives when read with CAST.
    EXPECT_EQ(shown(CustomerAging::list(others(), today)), byName);
    ASSERT_TRUE(CustomerAging::rebuild(others(), today).ok());
    EXPECT_EQ(
        rows(others(),
             "SELECT [Name], [Number], [Amount], [Current], [30 Days], [60 Days], [90 Days] FROM [Aging] "
             "ORDER BY [Name], CAST([Number] AS INTEGER)",
             money),
        byName);

    // Descending by Current gives 300, 60, 20, and the two rows with no Current come last.
    EXPECT_EQ(shown(CustomerAging::listByColumn(others(), today, "Current", true)),
              (QStringList{byName[1], byName[4], byName[0], byName[2], byName[3]}));
    // Numbers are ordered as the work table holds them, as text.
    EXPECT_EQ(shown(CustomerAging::listByColumn(others(), today, "Number", false)),
              (QStringList{byName[1], byName[2], byName[3], byName[4], byName[0]}));
    // Balance is not a column of the aging list, so a sort on it is refused.
    EXPECT_FALSE(CustomerAging::listByColumn(others(), today, "Balance", false).ok());
}

TEST_F(ReceivablesReportBook, AgingRebuildFailingKeepsTheOldTable)
{
    run(others(), "INSERT INTO [Aging] ([Number], [Name]) VALUES ('old', 'Someone')");
    // The trigger fails the insert of 201's row partway through the refill, and the old table must
    // survive, so clearing and refilling are undone together.
    run(others(), "CREATE TRIGGER [Fail] BEFORE INSERT ON [Aging] WHEN NEW.[Number] = '201' "
                  "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_FALSE(CustomerAging::rebuild(others(), today).ok());
    EXPECT_EQ(rows(others(), "SELECT [Number] FROM [Aging]"), QStringList{"old"});
}

// The statement prints the invoices above 0, and its total is theirs: the credit invoice is in
// neither.
TEST_F(ReceivablesReportBook, StatementTotalIsTheSumOfItsRows)
{
    // Customer 1 owes 300 + 200 = 500.00, with the −40 credit excluded; there is no customer 3,
    // which yields 0.00 rather than an error.
    EXPECT_EQ(statementTotal(others(), 1).value().formatPlain(), "500.00");
    EXPECT_EQ(statementTotal(others(), 3).value().formatPlain(), "0.00");

    ReportJob job;
    Choice c;
    c.report = Statement;
    c.box1 = c.box2 = false; // hidden for the statement: it prints the letterhead all the same
    c.organisation = {"St. Mark's \"Parish\"", "1 Main St", "Springfield", "IL", "62701"};
    c.customerId = 1;
    c.customerName = "Acme Church Supply";
    c.reportsFolder = "/r";
    c.othersDbPath = othersPath();
    ASSERT_TRUE(prepare(job, c, others()).ok());
    // Formula 0 carries the organisation name unchanged between the outer quotes; formula 3 joins
    // city, state and zip with a comma and three spaces, and iTotal prints 500 without decimals.
    EXPECT_EQ(job.formula(0).text(), "Name= \"St. Mark's \"Parish\"\"");
    EXPECT_EQ(job.formula(1).text(), "Address1= \"1 Main St\"");
    EXPECT_EQ(job.formula(2).text(), "PrintingDate= PrintDate");
    EXPECT_EQ(job.formula(3).text(), "Address2= \"Springfield, IL   62701\"");
    EXPECT_EQ(job.formula(4).text(), "iTotal= 500");
    // The selection limits the statement to customer 1's positive balances, the same rows
    // statementTotal adds up.
    EXPECT_EQ(job.selectionFormula().text(), "{Customers.ID} = 1 and {Invoice.Balance} > 0");
    EXPECT_EQ(job.reportFileName(), "/r/Receive8.rpt");
    EXPECT_EQ(job.dataFile(0), othersPath());
}

// The statement's letterhead prints the address's parts that hold text, each once: without a
// city and a state its second line is the zip code alone, and with none of them it is empty,
// never a lone comma under the organisation's name.
TEST_F(ReceivablesReportBook, StatementLetterheadPrintsOnlyThePartsThatExist)
{
    const struct {
        QString city, state, zip;
        QString line;
    } cases[] = {
        {"Springfield", "IL", "62701", "Springfield, IL   62701"},
        {"", "", "62701", "62701"},
        {"Springfield", "", "", "Springfield"},
        {"", "IL", "", "IL"},
        {"", "", "", ""},
    };
    // Each case prints a statement page and reads @Address2. With the parts present this gives
    // "Springfield, IL   62701", and any missing part drops its separator with it; every text on
    // the page is then checked for a leading comma.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        Choice choice;
        choice.report = Statement;
        choice.organisation = {"St. Mark's Parish", "1 Main St", c.city, c.state, c.zip};
        choice.customerId = 1;
        choice.customerName = "Acme Church Supply";
        choice.reportsFolder = path("Reports");
        choice.othersDbPath = othersPath();
        ReportJob job;
        ASSERT_TRUE(prepare(job, choice, others()).ok());
        auto document = job.prepare(today);
        ASSERT_TRUE(document.ok()) << document.error().message().toStdString();
        ASSERT_FALSE(document->pages.isEmpty());
        const ReportPage& page = document->pages[0];
        EXPECT_EQ(page.textOf("@Name"), "St. Mark's Parish");
        EXPECT_EQ(page.textOf("@Address1"), "1 Main St");
        EXPECT_EQ(page.textOf("@Address2"), c.line);
        for (const QString& text : page.textList())
            EXPECT_FALSE(text.trimmed() == "," || text.trimmed().startsWith(',')) << text.toStdString();
    }
}

// A single Choice is reused. The sort field is set once and must appear on every report, and each
// prepare follows another on the same job. The expected cases show box1 adding Name and Address,
// or ID on mailing labels, and box2 adding PrintingDate or Contact. Label index 3 picks CusLab3
// and CusAL3.
TEST_F(ReceivablesReportBook, EachReportSetsItsFormulasSelectionAndFile)
{
    ReportJob job;
    Choice c;
    c.organisation = {"Parish", "1 Main St", "Springfield", "IL", "62701"};
    c.reportsFolder = "/r";
    c.othersDbPath = othersPath();
    c.customerId = 2;
    c.customerName = "Bethel Hall";
    c.labelIndex = 3;
    c.sortField = SortField::parse("-{Aging.Date}");
    const struct {
        Report report;
        bool box1, box2;
        QString file;
        QStringList formulas; // 0 to 4
        QString selection;
    } cases[] = {
        {AgingList,
         true,
         true,
         "Receive0.rpt",
         {"Name= \"Parish\"", "Address= \"1 Main St, Springfield, IL   62701\"", "PrintingDate= PrintDate",
          "", ""},
         ""},
        {CustomerActivities,
         true,
         false,
         "Receive1.rpt",
         {"Name= \"Parish\"", "Address= \"1 Main St, Springfield, IL   62701\"", "",
          "Title= \"Sales to Bethel Hall\"", ""},
         "{Invoice.Customer ID} = ToNumber(2)"},
        {CustomersList, false, false, "Receive2.rpt", {"", "", "", "", ""}, ""},
        {CustomersLabels, true, true, "CusLab3.rpt", {"", "", "", "", ""}, ""},
        {MailingLabels,
         true,
         true,
         "CusAL3.rpt",
         {"ID= {Customers.ID}", "Contact= {Customers.Contact}", "", "", ""},
         ""},
        {MailingLabels, false, true, "CusAL3.rpt", {"", "Contact= {Customers.Contact}", "", "", ""}, ""},
        {ReceivablesList, false, true, "Receive6.rpt", {"", "", "PrintingDate= PrintDate", "", ""}, ""},
        {SalesItemsList,
         true,
         true,
         "SalesIt.rpt",
         {"Name= \"Parish\"", "Address= \"1 Main St, Springfield, IL   62701\"", "PrintingDate= PrintDate",
          "", ""},
         ""},
    };
    // Every print starts from empty formulas: a statement first leaves nothing behind.
    c.report = Statement;
    // Preparing a Statement first fills formulas that none of the expected lists hold, so each
    // later prepare must clear them.
    ASSERT_TRUE(prepare(job, c, others()).ok());
    for (const auto& tc : cases) {
        SCOPED_TRACE(reportFile(tc.report, 3).toStdString());
        c.report = tc.report;
        c.box1 = tc.box1;
        c.box2 = tc.box2;
        ASSERT_TRUE(prepare(job, c, others()).ok());
        QStringList formulas;
        for (int i = 0; i <= 4; ++i)
            formulas << job.formula(i).text();
        EXPECT_EQ(formulas, tc.formulas);
        EXPECT_EQ(job.selectionFormula().text(), tc.selection);
        EXPECT_EQ(job.reportFileName(), "/r/" + tc.file);
        EXPECT_EQ(job.sortField(0)->text(), "-{Aging.Date}");
    }
}

TEST_F(ReceivablesReportBook, CustomerReportsWithoutACustomerAreRefused)
{
    ReportJob job;
    Choice c;
    // Customer Activities and the Statement need a customer; with none chosen, prepare fails with
    // noCustomerText.
    for (Report r : {CustomerActivities, Statement}) {
        c.report = r;
        auto prepared = prepare(job, c, others());
        ASSERT_FALSE(prepared.ok());
        EXPECT_EQ(prepared.error().message(), noCustomerText());
    }
}

TEST(ReceivablesHeadingSort, TakesFieldsOnlyFromTheGridsColumns)
{
    // headingSort returns both the report's sort field, with + or − for the direction, and a
    // bracketed ORDER BY expression for the list query.
    auto sorted = headingSort(Grid::Aging, "Date", true);
    ASSERT_TRUE(sorted.ok());
    EXPECT_EQ(sorted->sortField.text(), "-{Aging.Date}");
    EXPECT_EQ(sorted->query.order.first().expr, "[Date]");
    EXPECT_TRUE(sorted->query.order.first().descending);

    // The trailing 7 becomes the query's single bound value.
    auto invoices = headingSort(Grid::CustomerInvoices, "Balance", false, 7);
    ASSERT_TRUE(invoices.ok());
    EXPECT_EQ(invoices->sortField.text(), "+{Invoice.Balance}");
    EXPECT_EQ(invoices->query.values, QVariantList{7});
    EXPECT_EQ(headingSort(Grid::SalesItems, "Revenue Account", false)->sortField.text(),
              "+{Sales Items.Revenue Account}");

    // Only names among the grid's own columns are accepted, so text carrying SQL is refused, and
    // so is Over 90, which is not an Aging grid column.
    EXPECT_FALSE(headingSort(Grid::Customers, "Date] ; DROP TABLE [Customers", false).ok());
    EXPECT_FALSE(headingSort(Grid::Aging, "Over 90", false).ok());
}

// Every string the Payment and Reports tabs, the write-off and the receipt show is in the table.
TEST(ReceivablesStrings, EveryMessageNumberIsInTheStringTable)
{
    // Each number must load non-empty text from the string table.
    for (int n : {156, 177, 205, 206, 207, 263, 306, 333, 385, 386, 387, 429, 430, 438, 445,
                  446, 449, 482, 556, 557, 559, 562, 574, 575, 576, 577, 578, 579, 580, 581,
                  584, 586, 587, 588, 589, 590, 591, 592, 664, 666, 768, 769, 770, 771})
        EXPECT_FALSE(LoadResString(n).isEmpty()) << n;
}

/*
 * Tests printing receivables reports through ReportJob and checks the laid-out document. The
 * fixture gives Acme an address and a contact. It adds invoices whose balances fall into different
 * aging buckets as of 2025-06-30, plus a credit invoice, a paid invoice and a sales item. print()
 * fills a Choice, prepares the job from it and lays out the document on that date. column()
 * collects every text printed for one field or formula, so whole columns, including group and
 * grand sums, are compared at once.
 */
#include "platform/RecordSource.h"
#include "receivables/CustomerAging.h"
#include "receivables/ReceivablesBook.h"
#include "receivables/ReceivablesReports.h"
#include "startup/Globals.h"

using namespace ReceivablesReports;

namespace {

// Acme owes 101 (300.00, current) and 102 (200.00 of 250.00, 31 days) and holds the credit
// invoice 103 (-40.00); Bethel owes 201 (80.00, 121 days) and has paid 203.
class ReceivablesPrintTest : public ReceivablesBook {
protected:
    void SetUp() override
    {
        ReceivablesBook::SetUp();
        run(others(),
            "UPDATE [Customers] SET [Address1] = '1 Main St', [Contact] = 'Ann Lee' WHERE [ID] = 1");
        addInvoice(1, 101, "2025-05-31", "300");
        addInvoice(1, 102, "2025-05-30", "250", "200");
        addInvoice(1, 103, "2025-03-31", "-40");
        addInvoice(2, 201, "2025-03-01", "80");
        // A balance of 0 makes 203 paid, so the aging and receivables lists leave it out.
        addInvoice(2, 203, "2025-01-01", "90", "0");
        addSalesItem("Hymnal", "12.50", "each", "4200");
    }

    // The customer is optional, and a name is set only when one is given; a failing prepare
    // returns its error before any layout is attempted.
    Result<ReportDocument> print(Report report, std::optional<qint32> customer = {}, int labelIndex = 0)
    {
        Choice c;
        c.report = report;
        c.customerId = customer;
        c.customerName = customer ? QStringLiteral("Acme Church Supply") : QString();
        c.labelIndex = labelIndex;
        c.organisation = {"Parish", "1 Church Rd", "Springfield", "IL", "62701"};
        c.reportsFolder = path("Reports");
        c.othersDbPath = OthersDbPath();
        c.agingDate = QDate(2025, 6, 30);
        if (auto prepared = prepare(job, c, others()); !prepared)
            return prepared.error();
        return job.prepare(QDate(2025, 6, 30));
    }

    ReportJob job;
};

} // namespace

// Printing refills the work table itself: a row left in it from before is not printed.
TEST_F(ReceivablesPrintTest, AgingListSumsEachBucket)
{
    // This stale row in the work table is absent from the expected column, so printing must empty
    // Aging before refilling it.
    run(others(), "INSERT INTO [Aging] ([Number], [Name], [Current]) VALUES ('999', 'Someone', 1000000)");
    auto doc = print(AgingList);
    ASSERT_TRUE(doc.ok()) << doc.error().message().toStdString();
    // 103, a credit, and 203, which is paid, are absent: only positive balances reach the work
    // table.
    EXPECT_EQ(column(doc.value(), "{Aging.Number}"), (QStringList{"101", "102", "201"}));
    // Per customer, then for all: Current 300.00, 30 Days 200.00, 90 Days 80.00.
    EXPECT_EQ(column(doc.value(), "sum {Aging.Current}"), (QStringList{"300.00", "0.00", "300.00"}));
    EXPECT_EQ(column(doc.value(), "sum {Aging.90 Days}"), (QStringList{"0.00", "80.00", "80.00"}));
}

// Invoice numbers are held as text in the work table; a customer's invoices still follow their
// numbers on screen and on paper (57 before 101 before 120).
TEST_F(ReceivablesPrintTest, AgingListOrdersACustomersInvoicesByNumber)
{
    // Taken as text, "120" sorts before "57", so these two numbers show whether Acme's invoices
    // are ordered numerically.
    addInvoice(1, 120, "2025-06-01", "10");
    addInvoice(1, 57, "2025-06-02", "20");
    auto doc = print(AgingList);
    ASSERT_TRUE(doc.ok()) << doc.error().message().toStdString();
    EXPECT_EQ(column(doc.value(), "{Aging.Number}"), (QStringList{"57", "101", "102", "120", "201"}));

    // The on-screen grid reads CustomerAging::list through RecordSource and must show the same
    // order as the printed report.
    RecordSource grid(others().connectionName());
    auto shownList = CustomerAging::list(others(), QDate(2025, 6, 30));
    ASSERT_TRUE(shownList.ok());
    grid.setQuery(shownList.value());
    ASSERT_TRUE(grid.refresh().ok());
    QStringList shown;
    for (int r = 0; r < grid.rowCount(); ++r)
        shown << grid.value(r, "Number").toString();
    EXPECT_EQ(shown, (QStringList{"57", "101", "102", "120", "201"}));
}

TEST_F(ReceivablesPrintTest, StatementListsOpenInvoicesAndTheirTotal)
{
    auto doc = print(Statement, 1);
    ASSERT_TRUE(doc.ok()) << doc.error().message().toStdString();
    // The credit invoice 103 is left out, and @iTotal is 300 + 200 = 500.00, the sum of the two
    // rows printed.
    EXPECT_EQ(column(doc.value(), "{Invoice.Invoice Number}"), (QStringList{"102", "101"}));
    EXPECT_EQ(column(doc.value(), "@iTotal"), QStringList{"500.00"});
    EXPECT_EQ(column(doc.value(), "{Customers.Address1}"), QStringList{"1 Main St"});
}

TEST_F(ReceivablesPrintTest, EveryOtherReportPrintsItsRows)
{
    const struct {
        Report report;
        int label;
        QString source;
        QStringList texts;
    } cases[] = {
        {CustomerActivities, 0, "{Invoice.Invoice Number}", {"103", "102", "101"}},
        {CustomersList, 0, "{Customers.Company Name}", {"Acme Church Supply", "Bethel Hall"}},
        {CustomersLabels, 1, "{Customers.Company Name}", {"Acme Church Supply", "Bethel Hall"}},
        {MailingLabels, 2, "@Contact", {"Ann Lee"}},
        // Open invoices only: the credit invoice and the paid one are left out.
        {ReceivablesList, 0, "{ReceivableList.Invoice Number}", {"101", "102", "201"}},
        {SalesItemsList, 0, "{Sales Items.Description}", {"Default Item", "Hymnal"}},
    };
    // Each report is printed for customer 1 with its label index. Customer Activities therefore
    // shows Acme's three invoices, credit included, but not Bethel's.
    for (const auto& c : cases) {
        SCOPED_TRACE(reportFile(c.report, c.label).toStdString());
        auto doc = print(c.report, 1, c.label);
        ASSERT_TRUE(doc.ok()) << doc.error().message().toStdString();
        EXPECT_EQ(column(doc.value(), c.source), c.texts);
    }
    // Every mailing-label index from 0 to 3 must also print without a chosen customer.
    for (int label = 0; label < 4; ++label)
        EXPECT_TRUE(print(MailingLabels, {}, label).ok()) << label;
    EXPECT_TRUE(print(CustomersLabels, {}, 0).ok());
}

/*
 * Prints an invoice through InvoicePrint::prepare into a ReportJob and checks the columns of the
 * report it lays out. The fixture reserves an invoice for Bethel Hall and writes two priced lines
 * and one text line. The first test prints the invoice from screen values, then saves it, clears a
 * stored tax and prints a copy read back from the saved row. The second test checks that copies of
 * numbers with no invoice are refused.
 */
#include "receivables/InvoicePrint.h"
#include "receivables/InvoiceLines.h"
#include "receivables/InvoiceNumbers.h"
#include "receivables/InvoiceSaving.h"
#include "receivables/ReceivablesBook.h"
#include "startup/Globals.h"

namespace {

class InvoicePrintTest : public ReceivablesBook {
protected:
    void SetUp() override
    {
        ReceivablesBook::SetUp();
        invoice = InvoiceNumbers::reserve(others(), generalPath(), 2).value();
        const InvoiceLines::Input lines[] = {{"Hymnal", "2.5", "each", "0.21", "4100"},
                                             {"Delivered Tuesday", "", "", "", "4100"},
                                             {"Hall rental", "1", "day", "100", "4200"}};
        // The line number moves on only after a priced line, so Hymnal is written with 1 and both
        // the text line and Hall rental with 2.
        qint32 next = 1;
        for (const auto& l : lines) {
            auto written = InvoiceLines::write(others(), invoice, l, next);
            ASSERT_TRUE(written.ok());
            if (written->priced())
                ++next;
        }
    }

    // Prints with one fixed letterhead and the given preprinted flag, laying the report out for
    // June 30, 2025.
    Result<ReportDocument> print(const InvoicePrint::Invoice& inv, bool preprinted = false)
    {
        InvoicePrint::Letterhead head{
            "St. Mark's Parish", "1 Church Road", "Springfield", "IL", "62701", "555-0100", false};
        ReportJob job;
        InvoicePrint::prepare(job, inv, head, preprinted, path("Reports"), OthersDbPath());
        return job.prepare(QDate(2025, 6, 30));
    }

    qint32 invoice = 0;
};

} // namespace

// The invoice on the screen and its saved copy print the same lines, taxes and total.
TEST_F(InvoicePrintTest, TheInvoiceAndItsCopyPrintTheirLinesTaxesAndTotal)
{
    InvoicePrint::Invoice screen;
    screen.number = invoice;
    screen.customerName = "Bethel Hall";
    screen.shipToName = "Bethel Hall";
    screen.date = QDate(2025, 3, 15);
    screen.localTax = *Currency::parse("5.03");
    screen.federalTax = *Currency::parse("10.03");
    screen.total = *Currency::parse("115.59");
    auto doc = print(screen);
    ASSERT_TRUE(doc.ok()) << doc.error().message().toStdString();
    EXPECT_EQ(column(doc.value(), "{Lines.Description}"),
              QStringList({"Hymnal", "Delivered Tuesday", "Hall rental"}));
    // The text line prints no total, so only the two priced lines appear in this column.
    EXPECT_EQ(column(doc.value(), "{Lines.Total}"), QStringList({"0.53", "100.00"}));
    EXPECT_EQ(column(doc.value(), "@LocalTaxAmt"), QStringList({"5.03"}));
    EXPECT_EQ(column(doc.value(), "@InvTotal"), QStringList({"115.59"}));
    EXPECT_EQ(column(doc.value(), "@LocalTax"), QStringList({"State Tax"}));
    EXPECT_EQ(column(doc.value(), "@Name"), QStringList({"St. Mark's Parish"}));

    SalesInvoice::Request r;
    r.othersDb = others();
    r.generalPath = generalPath();
    r.invoiceNumber = invoice;
    r.customerId = 2;
    r.customerName = "Bethel Hall";
    r.shipToName = "Bethel Hall";
    r.date = "2025-03-15";
    r.localRate = "5";
    r.federalRate = "9.975";
    ASSERT_TRUE(SalesInvoice::save(r).ok());
    // An older row without its tax amounts: they come from its subtotal and rates.
    run(others(), "UPDATE [Invoice] SET [Local Tax Amount] = NULL");

    // The number is given with spaces around it, and the copy still finds the invoice.
    auto copy = InvoicePrint::copy(others(), " " + QString::number(invoice) + " ");
    ASSERT_TRUE(copy.ok()) << copy.error().message().toStdString();
    auto copied = print(copy.value(), true);
    ASSERT_TRUE(copied.ok()) << copied.error().message().toStdString();
    EXPECT_EQ(column(copied.value(), "{Lines.Total}"), QStringList({"0.53", "100.00"}));
    EXPECT_EQ(column(copied.value(), "@LocalTaxAmt"), QStringList({"5.03"}));
    EXPECT_EQ(column(copied.value(), "@FedTaxAmt"), QStringList({"10.03"}));
    EXPECT_EQ(column(copied.value(), "@InvTotal"), QStringList({"115.59"}));
    EXPECT_EQ(column(copied.value(), "@ShName"), QStringList({"Bethel Hall"}));
    // This copy is printed with preprinted set, and the letterhead name then prints nothing.
    EXPECT_TRUE(column(copied.value(), "@Name").isEmpty());
}

TEST_F(InvoicePrintTest, ACopyOfAnInvoiceThatDoesNotExistIsRefused)
{
    // The number 57 has no invoice, while 1.5 and x are not whole numbers. Each is refused with a
    // message that quotes the text as given.
    for (const QString number : {"57", "1.5", "x"}) {
        auto copy = InvoicePrint::copy(others(), number);
        ASSERT_FALSE(copy.ok());
        EXPECT_EQ(copy.error().message(), "Invoice Number " + number + " does not exist.");
    }
}

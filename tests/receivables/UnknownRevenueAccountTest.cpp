#include "receivables/InvoiceLines.h"
#include "receivables/InvoiceNumbers.h"
#include "receivables/InvoiceSaving.h"
#include "receivables/ReceivablesBook.h"

// A sales item whose revenue account left the chart (a bulk edit set it to 9999): its invoice is
// refused with the account named, and neither the journal nor the invoice's row takes anything.
TEST_F(ReceivablesBook, InvoiceOfAnItemOnAnAccountTheChartLacksIsRefused)
{
    auto number = InvoiceNumbers::reserve(others(), generalPath(), 2);
    ASSERT_TRUE(number.ok());
    auto written = InvoiceLines::write(others(), number.value(), {"Hall rental", "1", "", "300", "9999"},
                                       InvoiceLines::nextLineNumber(others(), number.value()).value());
    ASSERT_TRUE(written.ok()) << written.error().message().toStdString();
    const QStringList invoiceBefore = rows(others(), "SELECT [Amount], [Balance] FROM [Invoice]");

    SalesInvoice::Request request;
    request.othersDb = others();
    request.generalPath = generalPath();
    request.invoiceNumber = number.value();
    request.customerId = 2;
    request.customerName = "Bethel Hall";
    request.date = "2025-03-15";
    request.localRate = "0";
    request.federalRate = "0";
    auto saved = SalesInvoice::save(request);

    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error().message(),
              "Account 9999 is not a postable account of the chart of accounts. Nothing was posted.");
    EXPECT_EQ(count(general(), "Journal"), 0);
    EXPECT_EQ(rows(others(), "SELECT [Amount], [Balance] FROM [Invoice]"), invoiceBefore);
    EXPECT_EQ(count(others(), "Invoice Details"), 1);
}

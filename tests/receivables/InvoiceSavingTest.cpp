/*
 * Tests the saving of a sales invoice through SalesInvoice::save. SetUp reserves an invoice
 * number, line() keys lines against it, and request() fills a Request for that invoice. After a
 * save, the tests read the Journal and Invoice tables back as pipe-joined rows. A save that
 * succeeds posts one entry dated and described from the request: the receivable gets the total,
 * each line goes to its own account on the side its sign gives, and the local and federal taxes go
 * to 2310 and 2320. A save that is refused must leave the journal empty, the invoice row as it was
 * and the System comments null.
 */
#include <functional>

#include "receivables/InvoiceLines.h"
#include "receivables/InvoiceNumbers.h"
#include "receivables/InvoiceSaving.h"
#include "receivables/ReceivablesBook.h"

class SalesInvoiceBook : public ReceivablesBook {
protected:
    void SetUp() override
    {
        ReceivablesBook::SetUp();
        // A failed reservation stops the test before its body runs, since every helper below
        // writes against `invoice`.
        auto number = InvoiceNumbers::reserve(others(), generalPath(), 2);
        ASSERT_TRUE(number.ok());
        invoice = number.value();
    }

    void line(const QString& description, const QString& quantity, const QString& price,
              const QString& account = "4100")
    {
        auto written = InvoiceLines::write(others(), invoice, {description, quantity, "", price, account},
                                           InvoiceLines::nextLineNumber(others(), invoice).value());
        ASSERT_TRUE(written.ok()) << written.error().message().toStdString();
    }

    // Rates stay text so a case can pass a malformed one such as "8/". With the defaults of 8 and
    // 7, a 100.00 subtotal gives taxes of 8.00 and 7.00.
    SalesInvoice::Request request(const QString& localRate = "8", const QString& federalRate = "7") const
    {
        SalesInvoice::Request r;
        r.othersDb = others();
        r.generalPath = generalPath();
        r.invoiceNumber = invoice;
        r.customerId = 1;
        r.customerName = "Acme Church Supply";
        r.shipToName = "Acme Church Supply";
        r.shipToAddress[0] = "1 Main Street";
        r.date = "2025-03-15";
        r.purchaseOrder = "PO-7";
        r.terms = "Net 30";
        r.localRate = localRate;
        r.federalRate = federalRate;
        r.comments = "Thank you";
        return r;
    }

    QStringList journal() const
    {
        return rows(
            general(),
            "SELECT [Entry Number], [Account Number], [Debit], [Credit], [Transaction Date], [Description], "
            "[Module], [Check Number] FROM [Journal] ORDER BY rowid",
            {"Debit", "Credit"});
    }
    // The listed columns are the ones the expected rows show with two decimals, such as "100.00".
    QStringList invoiceRow() const
    {
        return rows(
            others(),
            "SELECT [Customer ID], [Date], [SubTotal], [Local Tax Amount], [Federal Tax Amount], [Amount], "
            "[Balance], [Local Tax], [Federal Tax], [Comments] FROM [Invoice]",
            {"SubTotal", "Local Tax Amount", "Federal Tax Amount", "Amount", "Balance"});
    }

    // Zero until SetUp stores the reserved number.
    qint32 invoice = 0;
};

// One line of 100.00 at 8 % and 7 %, after entry 41: entry 42 of four lines, the invoice open
// for its whole amount with its taxes stored.
TEST_F(SalesInvoiceBook, PostsOneBalancedEntryAndCompletesTheInvoiceRow)
{
    // After these steps the journal holds only entry 41, two lines of 5.00. The save is expected
    // to number its own entry 42, and the later count of 6 is these 2 rows plus its 4.
    postEntry("2025-01-10", "1200", "4100", "10");
    run(general(), "UPDATE [Journal] SET [Entry Number] = 41");
    run(general(), "DELETE FROM [Journal]");
    addJournalLine({41, "2025-01-10", "4200", "5", "null"});
    addJournalLine({41, "2025-01-10", "1200", "null", "5"});
    line("Hymnals", "4", "25");

    auto saved = SalesInvoice::save(request());
    ASSERT_TRUE(saved.ok()) << saved.error().message().toStdString();
    EXPECT_EQ(saved->entryNumber, 42);
    // The line gives 4 × 25 = 100.00, and 100.00 + 8.00 + 7.00 = 115.00.
    EXPECT_EQ(saved->total.formatPlain(), "115.00");
    EXPECT_EQ(rows(general(),
                   "SELECT [Account Number], [Debit], [Credit], [Transaction Date], [Description], [Module], "
                   "[Check Number] FROM [Journal] WHERE [Entry Number] = 42 ORDER BY rowid",
                   {"Debit", "Credit"}),
              QStringList({"1200|115.00|null|2025-03-15|Acme Church Supply|R|null",
                           "4100|null|100.00|2025-03-15|Acme Church Supply|R|null",
                           "2310|null|8.00|2025-03-15|Acme Church Supply|R|null",
                           "2320|null|7.00|2025-03-15|Acme Church Supply|R|null"}));
    // Amount and Balance are both 115.00 because the invoice opens owing its whole amount. The
    // rates are stored as the text given.
    EXPECT_EQ(invoiceRow(), QStringList({"1|2025-03-15|100.00|8.00|7.00|115.00|115.00|8|7|Thank you"}));
    EXPECT_EQ(rows(general(), "SELECT [Comments] FROM [System]"), QStringList({"Thank you"}));

    // Saved once, never again.
    auto again = SalesInvoice::save(request());
    // The refusal adds no rows, which the count of 6 below confirms.
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(count(general(), "Journal"), 6);
}

// Amounts in cents, negative lines on the other side, text lines without a journal line: every
// entry balances.
TEST_F(SalesInvoiceBook, EntriesBalanceForEveryKindOfLine)
{
    // 2.5 × 0.21 = 0.525, which is posted as 0.53 to 4100.
    line("Hymnals", "2.5", "0.21");
    // With no quantity and no price, this line posts no journal row.
    line("Delivered Tuesday", "", "");
    // A negative quantity makes this line a debit of 50.00 to its own account, 4200.
    line("Returned hymnals", "-2", "25", "4200");
    // A priced line of zero still posts a row, a credit of 0.00.
    line("Free sample", "1", "0");
    auto saved = SalesInvoice::save(request("5", "9.975"));
    ASSERT_TRUE(saved.ok()) << saved.error().message().toStdString();
    // Subtotal 0.53 - 50.00 + 0 = -49.47; local 5 % -2.47; federal 9.975 % -4.93; total -56.87.
    EXPECT_EQ(rows(general(), "SELECT [Account Number], [Debit], [Credit] FROM [Journal] ORDER BY rowid",
                   {"Debit", "Credit"}),
              QStringList({"1200|null|56.87", "4100|null|0.53", "4200|50.00|null", "4100|null|0.00",
                           "2310|2.47|null", "2320|4.93|null"}));
    // Nulls count as 0 here. Debits are 50.00 + 2.47 + 4.93 = 57.40, and credits are 56.87 + 0.53
    // + 0.00 = 57.40.
    EXPECT_EQ(rows(general(), "SELECT sum(coalesce([Debit], 0)) = sum(coalesce([Credit], 0)) FROM [Journal]"),
              QStringList({"1"}));
}

TEST_F(SalesInvoiceBook, NoTaxLinesWithoutRates)
{
    line("Hymnals", "1", "40");
    // An empty local rate and a federal rate of "0" both give no tax row. The row below stores the
    // empty local rate as null and the federal rate as 0.
    ASSERT_TRUE(SalesInvoice::save(request("", "0")).ok());
    EXPECT_EQ(rows(general(), "SELECT [Account Number] FROM [Journal] ORDER BY rowid"),
              QStringList({"1200", "4100"}));
    EXPECT_EQ(invoiceRow(), QStringList({"1|2025-03-15|40.00|0.00|0.00|40.00|40.00|null|0|Thank you"}));
}

// Every refusal writes nothing: no journal line, the invoice as New left it, no default comments.
TEST_F(SalesInvoiceBook, RefusalsLeaveTheInvoiceBeingEntered)
{
    // Each case changes either the request or the book before the save. Its message only has to be
    // contained in the error text, not equal it.
    const struct {
        const char* name;
        std::function<void(SalesInvoice::Request&)> arrange;
        const char* message;
    } cases[] = {
        {"no date", [](SalesInvoice::Request& r) { r.date = ""; }, "Enter a valid date."},
        {"bad date", [](SalesInvoice::Request& r) { r.date = "31/31/2003"; }, "Enter a valid date."},
        {"bad rate", [](SalesInvoice::Request& r) { r.localRate = "8/"; }, "Enter a currency value."},
        {"no receivable", [this](SalesInvoice::Request&) { setLedgerSetting("Receivable", QVariant()); },
         "The Receivable Integration Account is not set."},
        {"local tax without account",
         [this](SalesInvoice::Request&) { setLedgerSetting("Local Account", ""); },
         "The local tax account is not set. Nothing was saved."},
        {"federal tax without account",
         [this](SalesInvoice::Request&) { setLedgerSetting("Federal Account", QVariant()); },
         "The federal tax account is not set. Nothing was saved."},
        {"line without account", [this](SalesInvoice::Request&) { line("Typed freely", "1", "5", ""); },
         "Priced line 2 of the invoice has no revenue account. Nothing was saved."},
        {"no line", [this](SalesInvoice::Request&) { run(others(), "DELETE FROM [Invoice Details]"); },
         "The invoice has no line. Key at least one line before saving."},
        {"failure while saving",
         [this](SalesInvoice::Request&) {
             // The trigger aborts the first update of the Invoice row during the save. The checks
             // below then require the journal to hold no lines afterwards.
             run(others(), "CREATE TRIGGER [Fail] BEFORE UPDATE ON [Invoice] BEGIN SELECT RAISE(ABORT, "
                           "'disk I/O error'); END");
         },
         "disk I/O error"},
    };
    // One priced line keeps the invoice valid, so only the case's own change can cause the
    // refusal.
    line("Hymnals", "4", "25");
    // Every case must leave the invoice row exactly as this snapshot shows it.
    const QStringList before = invoiceRow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SalesInvoice::Request r = request();
        c.arrange(r);
        auto saved = SalesInvoice::save(r);
        ASSERT_FALSE(saved.ok());
        EXPECT_TRUE(saved.error().message().contains(c.message)) << saved.error().message().toStdString();
        EXPECT_EQ(count(general(), "Journal"), 0);
        EXPECT_EQ(invoiceRow(), before);
        EXPECT_EQ(rows(general(), "SELECT [Comments] FROM [System]"), QStringList({"null"}));
        // Put the book back for the next case.
        setLedgerSetting("Receivable", "1200");
        setLedgerSetting("Local Account", "2310");
        setLedgerSetting("Federal Account", "2320");
        // This removes the line that has no account, which the "line without account" case added.
        run(others(), "DELETE FROM [Invoice Details] WHERE [Revenue Account] = ''");
        // The "no line" case deleted every line, so one is keyed again.
        if (count(others(), "Invoice Details") == 0)
            line("Hymnals", "4", "25");
        // IF EXISTS is needed because only the last case creates the trigger.
        run(others(), "DROP TRIGGER IF EXISTS [Fail]");
    }
}

TEST_F(SalesInvoiceBook, NoCustomerAndReadOnlyUserSaveNothing)
{
    line("Hymnals", "4", "25");
    SalesInvoice::Request r = request();
    // A customer ID of 0 must fail with the error that isNoCustomer recognises.
    r.customerId = 0;
    auto none = SalesInvoice::save(r);
    ASSERT_FALSE(none.ok());
    EXPECT_TRUE(SalesInvoice::isNoCustomer(none.error()));
    UserPermission = 1;
    EXPECT_EQ(SalesInvoice::save(request()).error().kind, ErrorKind::ReadOnly);
    EXPECT_EQ(count(general(), "Journal"), 0);
}

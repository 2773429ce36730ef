/*
 * Tests posting a customer's receipt against the receivables. Receipts::post takes a request
 * naming a customer, the invoices as listed with the balances shown then, an amount, a date and
 * the customer's check number. It either writes a receivable-and-bank pair of journal lines for
 * each invoice it pays and updates those invoices, or refuses and leaves both databases as they
 * were. The fixture adds a bank account, a second cost centre and four invoices to the receivables
 * book. Its helpers turn the Journal and Invoice tables into pipe-joined rows so whole tables can
 * be compared. Further tests cover the lists that feed a second receipt and the amount-box
 * arithmetic.
 */
#include <functional>

#include "receivables/Receipts.h"
#include "receivables/ReceivablesBook.h"
#include "resources/StringTable.h"

// Customer 1 owes invoices 101 (300.00), 102 (250.00) and 103 (100.00); customer 2 owes 201
// (80.00). The bank account is 1010.
class ReceiptBook : public ReceivablesBook {
protected:
    void SetUp() override
    {
        // The base SetUp must run first: it opens the system and both connections that the
        // settings and invoices below are written into.
        ReceivablesBook::SetUp();
        addAccounts({"1010|Bank|L|A"});
        addCostCenterWithChart("2", "Youth");
        // The bank setting names 1010, the account that takes the debit side of every receipt pair
        // in the expected journals; the ledger's check number of 500 is later checked to stay
        // unchanged.
        setLedgerSetting("Bank", "1010");
        setLedgerSetting("Check Number", "500");
        addInvoice(1, 101, "2025-01-05", "300");
        // The fifth argument is the balance and the sixth the cost centre: 102's journal lines
        // carry cost centre 2, while the others carry a blank one.
        addInvoice(1, 102, "2025-01-06", "250", "250", "2");
        addInvoice(1, 103, "2025-01-07", "100");
        addInvoice(2, 201, "2025-01-08", "80");
    }

    // Every test starts from this customer 1 request dated 2025-02-01 with check 7781 and then
    // changes single fields; the amount stays text, so parse failures surface through post itself.
    Receipts::Request request(const QString& amount, const QVector<Receipts::ListedInvoice>& invoices) const
    {
        Receipts::Request r;
        r.othersDb = others();
        r.generalPath = generalPath();
        r.customerId = 1;
        r.invoices = invoices;
        r.amountText = amount;
        r.dateText = "2025-02-01";
        r.checkNumber = "7781";
        return r;
    }

    // The parsed balance is dereferenced unchecked, so only valid amounts may be passed here.
    static Receipts::ListedInvoice listed(qint32 number, const QString& balance)
    {
        return {number, *Currency::parse(balance)};
    }

    QStringList journal() const
    {
        // The third argument names the money columns, which come back as two-decimal text; empty
        // cells come back as "null".
        return rows(general(),
                    "SELECT [Entry Number], [Account Number], [Debit], [Credit], [Description], [Module], "
                    "[Check Number], [Costcenter], [Transaction Date] FROM [Journal] ORDER BY rowid",
                    {"Debit", "Credit"});
    }
    QStringList invoices() const
    {
        return rows(others(),
                    "SELECT [Invoice Number], [Balance], [Check Number], [Date Paid] FROM [Invoice] "
                    "ORDER BY [Invoice Number]",
                    {"Balance"});
    }
};

// 500.00 on 300, 250 and 100: the first paid, the second in part, the third not reached.
TEST_F(ReceiptBook, PaysInListOrderAndLeavesUnreachedInvoicesAlone)
{
    // Worked through in list order: 300 clears 101 and leaves 200, which takes 102 from 250 to 50,
    // and nothing is left for 103.
    auto posted =
        Receipts::post(request("500", {listed(101, "300"), listed(102, "250"), listed(103, "100")}));
    ASSERT_TRUE(posted.ok()) << posted.error().message().toStdString();
    // This is the first posting into an empty journal, so it gets entry number 1; the second test
    // below expects 2 after one earlier receipt.
    EXPECT_EQ(posted->entryNumber, 1);
    // Each paid invoice gives a credit to the receivable 1200 and then an equal debit to the bank,
    // both in entry 1, with the customer's name as the description and module R.
    EXPECT_EQ(journal(), (QStringList{
                             "1|1200|null|300.00|Acme Church Supply|R|null| |2025-02-01",
                             "1|1010|300.00|null|Acme Church Supply|R|null| |2025-02-01",
                             "1|1200|null|200.00|Acme Church Supply|R|null|2|2025-02-01",
                             "1|1010|200.00|null|Acme Church Supply|R|null|2|2025-02-01",
                         }));
    // Both paid invoices take the check number and the paid date, including 102, which is paid
    // only in part; 103 and the other customer's 201 keep null in both fields.
    EXPECT_EQ(invoices(), (QStringList{"101|0.00|7781|2025-02-01", "102|50.00|7781|2025-02-01",
                                       "103|100.00|null|null", "201|80.00|null|null"}));
    // The check is the customer's: the ledger's next check number stays.
    EXPECT_EQ(rows(general(), "SELECT [Check Number] FROM [System]"), QStringList{"500"});
}

// A credit invoice is closed first wherever it is listed; the amount then goes to the others in
// list order.
TEST_F(ReceiptBook, SettlesCreditInvoicesFirstWhereverListed)
{
    addInvoice(1, 104, "2025-01-09", "-50");
    // The credit's 50 is added to the amount. For example, in "credit last, partial" 200 + 50 =
    // 250 goes to 101, leaving 50.00 and nothing for 103, so there are four lines: the credit's
    // pair and 101's pair.
    const struct {
        const char* name;
        QVector<Receipts::ListedInvoice> list;
        const char* amount;
        QStringList balances; // 101, 102, 103, 104
        int lines;
    } cases[] = {
        {"credit first, exact",
         {listed(104, "-50"), listed(101, "300")},
         "250",
         {"0.00", "250.00", "100.00", "0.00"},
         4},
        {"credit in the middle, exact",
         {listed(101, "300"), listed(104, "-50"), listed(103, "100")},
         "350",
         {"0.00", "250.00", "0.00", "0.00"},
         6},
        {"credit last, exact",
         {listed(103, "100"), listed(101, "300"), listed(104, "-50")},
         "350",
         {"0.00", "250.00", "0.00", "0.00"},
         6},
        {"credit last, partial",
         {listed(101, "300"), listed(103, "100"), listed(104, "-50")},
         "200",
         {"50.00", "250.00", "100.00", "0.00"},
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty journal and full balances, so no case sees another case's
        // postings.
        run(general(), "DELETE FROM [Journal]");
        run(others(), "UPDATE [Invoice] SET [Balance] = [Amount], [Check Number] = NULL, [Date Paid] = NULL");
        auto posted = Receipts::post(request(c.amount, c.list));
        ASSERT_TRUE(posted.ok()) << posted.error().message().toStdString();
        EXPECT_EQ(rows(others(),
                       "SELECT [Balance] FROM [Invoice] WHERE [Customer ID] = 1 ORDER BY [Invoice Number]",
                       {"Balance"}),
                  c.balances);
        EXPECT_EQ(count(general(), "Journal"), c.lines);
        // The query yields 1 only when the debit and credit totals match, so each posting must
        // balance on its own.
        EXPECT_EQ(rows(general(), "SELECT sum([Debit]) = sum([Credit]) FROM [Journal]"), QStringList{"1"});
    }
    // The credit invoice's pair: the receivable debited and the bank credited with its size.
    EXPECT_EQ(rows(general(),
                   "SELECT [Account Number], [Debit], [Credit] FROM [Journal] WHERE [Debit] = 500000 OR "
                   "[Credit] = 500000 ORDER BY rowid",
                   {"Debit", "Credit"}),
              (QStringList{"1200|50.00|null", "1010|null|50.00"}));
}

TEST_F(ReceiptBook, RefusesAndWritesNothing)
{
    // The too-large message puts the listed total, 300 + 250 + 100 = 650.00, and the refused
    // 650.01 around two table strings.
    const QString tooLarge = LoadResString(590) + "650.00\n" + LoadResString(591) + "650.01.";
    // Each case changes one thing in an otherwise valid request for 650, an amount that would
    // clear all three listed invoices exactly.
    const struct {
        const char* name;
        std::function<void(Receipts::Request&)> change;
        QString message;
    } cases[] = {
        {"zero", [](Receipts::Request& r) { r.amountText = "0"; }, LoadResString(386)},
        {"negative", [](Receipts::Request& r) { r.amountText = "-10"; }, LoadResString(385)},
        {"not a number", [](Receipts::Request& r) { r.amountText = "ten"; }, LoadResString(482)},
        {"empty amount", [](Receipts::Request& r) { r.amountText = ""; }, LoadResString(482)},
        {"too large", [](Receipts::Request& r) { r.amountText = "650.01"; }, tooLarge},
        {"nothing listed", [](Receipts::Request& r) { r.invoices.clear(); }, LoadResString(589)},
        {"no customer", [](Receipts::Request& r) { r.customerId = 0; }, Receipts::noCustomerText()},
        {"not a date", [](Receipts::Request& r) { r.dateText = "2025-02-31"; }, LoadResString(387)},
        {"missing invoice", [](Receipts::Request& r) { r.invoices[1].number = 999; },
         "Invoice 999 is no longer in the books. Nothing was posted."},
        {"balance changed since listed",
         [this](Receipts::Request&) {
             // This change alters the database, not the request: 102's stored balance becomes
             // 2490000, reported as 249.00, and so no longer matches the 250 it was listed with.
             run(others(), "UPDATE [Invoice] SET [Balance] = 2490000 WHERE [Invoice Number] = 102");
         },
         "Invoice 102 was changed by another copy: its balance is now 249.00. Nothing was posted."},
        {"another customer's invoice", [](Receipts::Request& r) { r.customerId = 2; },
         "Invoice 101 is no longer in the books. Nothing was posted."},
        {"injected failure",
         [this](Receipts::Request&) {
             // The trigger fails only the update of 103, one of the three invoices. The checks
             // after the post then require that no journal line and no invoice change remain from
             // the other two.
             run(others(), "CREATE TRIGGER [Fail] BEFORE UPDATE ON [Invoice] WHEN NEW.[Invoice Number] = 103 "
                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
         },
         "disk full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = request("650", {listed(101, "300"), listed(102, "250"), listed(103, "100")});
        c.change(r);
        // The snapshot is taken after the case's own change, so a database edit such as 102's
        // 249.00 counts as the state that must survive.
        const QStringList before = invoices();
        auto posted = Receipts::post(r);
        ASSERT_FALSE(posted.ok());
        EXPECT_TRUE(posted.error().message().contains(c.message)) << posted.error().message().toStdString();
        EXPECT_EQ(count(general(), "Journal"), 0);
        EXPECT_EQ(invoices(), before);
        // Dropping the trigger and restoring balances keeps one case's setup from breaking the
        // next.
        run(others(), "DROP TRIGGER IF EXISTS [Fail]");
        run(others(), "UPDATE [Invoice] SET [Balance] = [Amount]");
    }
    // An eleven-digit check number is refused on its own; only the failure and the empty journal
    // are checked, not the message.
    auto longCheck = request("100", {listed(103, "100")});
    longCheck.checkNumber = "12345678901";
    EXPECT_FALSE(Receipts::post(longCheck).ok());
    EXPECT_EQ(count(general(), "Journal"), 0);
}

TEST_F(ReceiptBook, ReadOnlyUserPostsNothing)
{
    // Permission 1 makes the user read-only, as this test expects; the fixture's TearDown sets it
    // back to 0 for the other tests.
    UserPermission = 1;
    EXPECT_FALSE(Receipts::post(request("100", {listed(103, "100")})).ok());
    EXPECT_EQ(count(general(), "Journal"), 0);
    EXPECT_EQ(rows(others(), "SELECT [Balance] FROM [Invoice] WHERE [Invoice Number] = 103", {"Balance"}),
              QStringList{"100.00"});
}

// A second receipt for the same customer is described by the customer's name as well, and a
// partly paid invoice is listed again with its new balance.
TEST_F(ReceiptBook, SecondReceiptKeepsTheCustomersNameAndTheNewBalance)
{
    // The first receipt takes 101 from 300 to 200.
    ASSERT_TRUE(Receipts::post(request("100", {listed(101, "300")})).ok());
    auto open = Receipts::openInvoices(others(), 1);
    ASSERT_TRUE(open.ok());
    // 101 is still open with 200.00 in its last cell, the balance, beside 102 and 103, so customer
    // 1 has three open invoices.
    ASSERT_EQ(open->size(), 3);
    EXPECT_EQ(open->at(0).cells().last(), "200.00");
    // The second receipt lists 101 at its new balance of 200; a stale 300 would be refused as
    // changed by another copy.
    auto second = Receipts::post(request("200", {listed(101, "200")}));
    ASSERT_TRUE(second.ok()) << second.error().message().toStdString();
    EXPECT_EQ(second->entryNumber, 2);
    EXPECT_EQ(rows(general(), "SELECT DISTINCT [Description] FROM [Journal]"),
              QStringList{"Acme Church Supply"});
    // Both customers still owe something, and Acme comes first in the list.
    auto customers = Receipts::customersWithOpenInvoices(others());
    ASSERT_TRUE(customers.ok());
    ASSERT_EQ(customers->size(), 2);
    EXPECT_EQ(customers->at(0).name, "Acme Church Supply");
}

// The helpers work on the box's text. Adding formats with thousands separators, and taking from an
// empty box leaves it empty. Taking more than the box holds goes negative (1,000.00 − 1,250.00 =
// −250.00), and text that is not a number fails.
TEST(ReceiptAmountBox, FollowsTheMovedBalances)
{
    const Currency c1250 = *Currency::parse("1250");
    EXPECT_EQ(Receipts::addToAmount("", c1250).value(), "1,250.00");
    EXPECT_EQ(Receipts::addToAmount("1,250.00", *Currency::parse("-50")).value(), "1,200.00");
    EXPECT_EQ(Receipts::takeFromAmount("", c1250).value(), "");
    EXPECT_EQ(Receipts::takeFromAmount("1,000.00", c1250).value(), "-250.00");
    EXPECT_FALSE(Receipts::addToAmount("ten", c1250).ok());
    EXPECT_FALSE(Receipts::takeFromAmount("ten", c1250).ok());
}

/*
 * Tests how a check is spread over a vendor's listed invoices and how a payment is posted.
 * settle() works on balances alone. post() marks the invoices paid in the Payables table of the
 * others database, writes journal lines in the general database and advances the next check
 * number. The fixture makes one vendor with A 100.00, B 50.00 and a credit note C of -30.00, and
 * request() builds a Request for that vendor dated 4/1/2025 with check 1001. The refusal tests
 * then check that nothing is left posted.
 */
#include "PayablesBook.h"

#include "payables/PayablesMessages.h"

#include "payables/PaymentPosting.h"
#include "platform/WriteAccess.h"
#include "startup/DataFileCheck.h"
#include "startup/Globals.h"

#include <QDir>

using namespace PaymentPosting;

namespace {

// Amounts are in cents, so money(10000) is 100.00.
Currency money(qint64 cents)
{
    return Currency::fromCents(cents);
}

} // namespace

// A 100, B 50, C -30, D 70 settled in list order against a check: credit notes widen what is
// available, invoices are paid in full while it lasts, the next in part, later ones get 0.
TEST(PaymentSettlement, FollowsTheListOrder)
{
    struct Case {
        QVector<qint64> balances;
        qint64 check;
        QVector<qint64> applied;
        QVector<qint64> left;
    };
    // The first case shows that a credit note widens what is available wherever it stands: with
    // check 100.00, A takes 100.00, and C's 30.00 lets B take 30.00, leaving B at 20.00. The
    // fourth case has no credit, so B gets only the 20.00 left after A, and C gets 0.
    const Case cases[] = {
        {{10000, 5000, -3000}, 10000, {10000, 3000, -3000}, {0, 2000, 0}},
        {{-3000, 10000, 5000}, 10000, {-3000, 10000, 3000}, {0, 0, 2000}},
        {{10000, 5000, -3000}, 12000, {10000, 5000, -3000}, {0, 0, 0}},
        {{10000, 5000, 7000}, 12000, {10000, 2000, 0}, {0, 3000, 7000}},
        {{10000}, 4000, {4000}, {6000}},
    };
    for (const Case& c : cases) {
        QVector<Currency> balances;
        for (qint64 b : c.balances)
            balances << money(b);
        const QVector<Settlement> result = settle(money(c.check), balances);
        ASSERT_EQ(result.size(), c.balances.size());
        Currency bank;
        for (int i = 0; i < result.size(); ++i) {
            EXPECT_EQ(result[i].applied, money(c.applied[i])) << "check " << c.check << " row " << i;
            EXPECT_EQ(result[i].newBalance, money(c.left[i])) << "check " << c.check << " row " << i;
            bank += result[i].applied;
        }
        // In every case the applied amounts, credits included, add up to the check exactly.
        EXPECT_EQ(bank, money(c.check));
    }
}

class PaymentPostingTest : public PayablesBook {
protected:
    void SetUp() override
    {
        PayablesBook::SetUp();
        // The two cost centers give A and B their own cost center in the journal. C is added
        // without one and posts with a blank cost center.
        addCostCenterWithChart("001", "Youth");
        addCostCenterWithChart("002", "Building");
        addVendor(7, "Acme Supply");
        a = addPayable(7, "A-1", 10000, "2025-03-01", "001");
        b = addPayable(7, "B-2", 5000, "2025-03-02", "002");
        c = addPayable(7, "C-3", -3000);
    }

    // Every field but the amount and the invoices is fixed, so each test varies only what it sets
    // afterwards.
    Request request(const QString& amount, QVector<ListedInvoice> invoices) const
    {
        Request r;
        r.othersDb = others();
        r.generalDbPath = GeneralDbPath();
        r.vendorId = 7;
        r.invoices = std::move(invoices);
        r.checkAmountText = amount;
        r.paymentDateText = "4/1/2025";
        r.checkNumber = "1001";
        r.payableAccount = "2000";
        r.bankAccount = "1010";
        return r;
    }
    QVector<ListedInvoice> abc() const
    {
        return {{a, "A-1", money(10000)}, {b, "B-2", money(5000)}, {c, "C-3", money(-3000)}};
    }

    // Payables row ids, filled by SetUp and used to build the listed invoices.
    qint64 a = 0, b = 0, c = 0;
};

TEST_F(PaymentPostingTest, PostsTwoBalancedLinesPerInvoiceUnderOneEntry)
{
    // 100.00 over A, B, C is the first case of the settlement table: A and C end at 0, B at 20.00.
    auto posted = post(request("100.00", abc()));
    ASSERT_TRUE(posted.ok()) << posted.error().message().toStdString();

    // Stored balances are a hundred times their cent value, so dividing by 100 reads them in
    // cents.
    EXPECT_EQ(rows(others(),
                   "SELECT [Invoice Number], [Balance] / 100, [Check Number], [Date Paid] FROM [Payables] "
                   "ORDER BY rowid"),
              (QStringList{"A-1|0|1001|2025-04-01", "B-2|2000|1001|2025-04-01", "C-3|0|1001|2025-04-01"}));
    // Each invoice gives one pair of lines under entry 1: a debit to payable account 2000 and a
    // credit to bank account 1010. Only the bank line carries the check number. The credit note's
    // pair carries negative amounts.
    EXPECT_EQ(
        rows(general(), "SELECT [Entry Number], [Account Number], [Debit] / 100, [Credit] / 100, "
                        "[Check Number], [Costcenter], [Module], [Description], [Transaction Date] "
                        "FROM [Journal] ORDER BY rowid"),
        (QStringList{
            "1|2000|10000|||001|P|Acme Supply|2025-04-01", "1|1010||10000|1001|001|P|Acme Supply|2025-04-01",
            "1|2000|3000|||002|P|Acme Supply|2025-04-01", "1|1010||3000|1001|002|P|Acme Supply|2025-04-01",
            "1|2000|-3000||| |P|Acme Supply|2025-04-01", "1|1010||-3000|1001| |P|Acme Supply|2025-04-01"}));
    // Debits and credits of the whole journal balance, negative lines included.
    EXPECT_EQ(rows(general(), "SELECT sum([Debit]) = sum([Credit]) FROM [Journal]"), QStringList{"1"});
    EXPECT_EQ(nextCheckNumber(), "1002");
}

TEST_F(PaymentPostingTest, RefusesWithTheMessageAndWritesNothing)
{
    // Thirteen listings, one past the twelve-invoice limit; repeating the same row is enough to
    // trip it.
    QVector<ListedInvoice> thirteen;
    for (int i = 0; i < 13; ++i)
        thirteen << ListedInvoice{a, "A-1", money(10000)};
    struct Case {
        QString amount;
        QVector<ListedInvoice> invoices;
        int number;
        QString text;
    };
    // Each case pairs the amount and the invoices with the expected message number and text. The
    // 469 case sets 200 against the listed total of 100 + 50 - 30 = 120.00.
    const Case cases[] = {
        {"10", {}, 467, "There is no invoice to pay."},
        {"10", thirteen, 468, "Tolvane can pay only up to 12 invoices at a time."},
        {"abc", abc(), 482, "Enter a currency value."},
        {"-5", abc(), 385, "You can not use a negative value."},
        {"0", abc(), 386, "Enter a value greater than 0."},
        {"200", abc(), 469, "The total invoice amount of 120.00\nis less than the check amount of 200."},
        // Added unchecked, the two would wrap to a negative total.
        {"10",
         {{a, "A-1", Currency::fromUnits(900'000'000'000'000)},
          {b, "B-2", Currency::fromUnits(900'000'000'000'000)}},
         0,
         tooLargeText()},
    };
    for (const Case& k : cases) {
        auto posted = post(request(k.amount, k.invoices));
        ASSERT_FALSE(posted.ok()) << k.amount.toStdString();
        EXPECT_EQ(posted.error().number.value, k.number);
        EXPECT_EQ(posted.error().text, k.text);
    }
    // Checked after all the cases: no refusal wrote a journal line or used up the check number.
    EXPECT_EQ(count(general(), "Journal"), 0);
    EXPECT_EQ(nextCheckNumber(), "1001");
}

TEST_F(PaymentPostingTest, TwelveInvoicesArePaidByOneCheck)
{
    QVector<ListedInvoice> twelve;
    // Each is a new 10.00 invoice, so a check of 120 pays all twelve exactly.
    for (int i = 0; i < 12; ++i) {
        const QString number = QString("N-%1").arg(i);
        twelve << ListedInvoice{addPayable(7, number, 1000), number, money(1000)};
    }
    auto posted = post(request("120", twelve));
    ASSERT_TRUE(posted.ok()) << posted.error().message().toStdString();
    // Two journal lines per invoice gives 24.
    EXPECT_EQ(count(general(), "Journal"), 24);
    EXPECT_EQ(
        rows(others(), "SELECT count(*) FROM [Payables] WHERE [Invoice Number] LIKE 'N-%' AND [Balance] = 0"),
        QStringList{"12"});
}

// An invoice whose balance changed after it was listed stops the whole payment.
TEST_F(PaymentPostingTest, AnInvoiceChangedElsewhereStopsThePayment)
{
    // B's stored balance becomes 40.00 while it is still listed at 50.00.
    run(others(), "UPDATE [Payables] SET [Balance] = 400000 WHERE rowid = ?", {b});
    auto posted = post(request("100", abc()));
    ASSERT_FALSE(posted.ok());
    EXPECT_EQ(posted.error().text,
              "Invoice B-2 was changed by another copy: its balance is now 40.00. Nothing was posted.");
    EXPECT_EQ(count(general(), "Journal"), 0);
    // A comes before B in the list, yet it keeps its balance and has no check number, so no part
    // of the payment remains.
    EXPECT_EQ(rows(others(),
                   "SELECT [Balance] / 100, [Check Number] FROM [Payables] WHERE [Invoice Number] = 'A-1'"),
              QStringList{"10000|"});
    EXPECT_EQ(nextCheckNumber(), "1001");
}

TEST_F(PaymentPostingTest, AFailingWriteLeavesNoTrace)
{
    // The trigger makes any update of the System table in the general database fail. The test
    // shows that neither database keeps what post() wrote.
    run(general(),
        "CREATE TRIGGER [refuse] BEFORE UPDATE ON [System] BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    auto posted = post(request("100", abc()));
    ASSERT_FALSE(posted.ok());
    EXPECT_EQ(count(general(), "Journal"), 0);
    EXPECT_EQ(rows(others(), "SELECT count(*) FROM [Payables] WHERE [Check Number] IS NOT NULL"),
              QStringList{"0"});
}

TEST_F(PaymentPostingTest, AReadOnlyUserPostsNothing)
{
    // Permission 1 is the level that isReadOnly() reports for the refusal.
    UserPermission = 1;
    auto posted = post(request("100", abc()));
    ASSERT_FALSE(posted.ok());
    EXPECT_TRUE(isReadOnly(posted.error()));
    EXPECT_EQ(count(general(), "Journal"), 0);
}

TEST_F(PaymentPostingTest, TheNextCheckNumberFollowsTheCheckUsed)
{
    // Leading zeros are dropped, "00125" giving 126. An empty or non-numeric check number leaves 1
    // as the next number.
    const std::pair<QString, QString> cases[] = {{"1001", "1002"}, {"00125", "126"}, {"", "1"}, {"A12", "1"}};
    for (const auto& [used, next] : cases) {
        // Resetting before each case makes every expected value independent of the case before it.
        setNextCheckNumber("1");
        // Each case needs its own unpaid invoice, since earlier ones are already paid.
        const qint64 row = addPayable(7, "X-" + used, 1000);
        Request r = request("10", {{row, "X-" + used, money(1000)}});
        r.checkNumber = used;
        auto posted = post(r);
        ASSERT_TRUE(posted.ok()) << posted.error().message().toStdString();
        EXPECT_EQ(nextCheckNumber(), next) << used.toStdString();
    }
}

// Others.mdb, where the invoices are paid, or Accsys.mdb, found damaged at start: the payment is
// refused with the damaged file named, as a damaged General.mdb refuses it.
TEST_F(PaymentPostingTest, ADamagedBookFileRefusesThePayment)
{
    // A data file can be repaired as well; the system database is not one the repair offers.
    const QList<std::pair<QString, QString>> files{
        {OthersDbPath(), " Restore it from a backup, or repair it with Repair Database in the File menu."},
        {SystemDbPath(), " Restore it from a backup."}};
    for (const auto& [file, remedy] : files) {
        DataFileCheck::markDamaged(file);
        auto posted = post(request("100.00", abc()));
        // The mark is cleared before the assertions, so a failure does not carry it into the next
        // file or the final post.
        DataFileCheck::clear();
        ASSERT_FALSE(posted.ok()) << file.toStdString();
        EXPECT_EQ(posted.error().message(), "The file '" + QDir::toNativeSeparators(file)
                                                + "' is damaged and is not changed." + remedy);
    }
    EXPECT_EQ(count(general(), "Journal"), 0);
    EXPECT_EQ(rows(others(), "SELECT count(*) FROM [Payables] WHERE [Check Number] IS NOT NULL"),
              QStringList{"0"});
    // With the marks cleared, the same payment now goes through, so the refusals came from the
    // damage marks alone.
    EXPECT_TRUE(post(request("100.00", abc())).ok());
}

// A General.mdb that lost its Journal table refuses the payment in the system's words, naming the
// file and the table, and pays nothing.
TEST_F(PaymentPostingTest, ABookWithoutItsJournalIsNamedAndNothingIsPaid)
{
    // Renaming keeps the rows but leaves the file without a table named Journal.
    run(general(), "ALTER TABLE [Journal] RENAME TO [Journal kept]");
    auto posted = post(request("100.00", abc()));
    ASSERT_FALSE(posted.ok());
    EXPECT_EQ(posted.error().message(), "The file '" + QDir::toNativeSeparators(GeneralDbPath())
                                            + "' has no table Journal: it is damaged or is another kind of "
                                              "file. Restore it from a backup.");
    EXPECT_EQ(rows(others(), "SELECT count(*) FROM [Payables] WHERE [Check Number] IS NOT NULL"),
              QStringList{"0"});
    // The check number is not used up by the refused payment.
    EXPECT_EQ(nextCheckNumber(), "1001");
}

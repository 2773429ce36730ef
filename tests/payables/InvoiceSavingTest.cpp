/*
 * Tests the path a bill takes from entry to the books. `InvoiceBatch` stages each charge in the
 * system database's Scratchpad, keeping a counter row per cost center. `checkCharge` keeps each
 * charge within what remains of the invoice. `InvoiceSaving::save` then writes Payables rows and
 * Journal lines, empties the Scratchpad and, when paid now, moves the next check number on. The
 * fixture starts a batch for vendor 3 with two cost centers. `request()` builds the save request
 * for INV-77, which each test adjusts. Later tests cover refusals, failures partway through and a
 * read-only user.
 */
#include "PayablesBook.h"

#include "payables/PayablesMessages.h"

#include "payables/InvoiceSaving.h"
#include "platform/Database.h"
#include "platform/WriteAccess.h"
#include "startup/Globals.h"

namespace {

Currency money(qint64 cents)
{
    // The tests speak in cents, so 6000 here is 60.00.
    return Currency::fromCents(cents);
}

// Shows the staged rows in insertion order. The stored values are a hundred times the cents, hence
// the /100.
const QString ScratchpadRows = "SELECT [Account Number], [Debit] / 100, [Credit] / 100, [Costcenter], "
                               "[Module] FROM [Scratchpad] ORDER BY rowid";

} // namespace

class InvoiceTest : public PayablesBook {
protected:
    void SetUp() override
    {
        PayablesBook::SetUp();
        addCostCenterWithChart("001", "Youth");
        addCostCenterWithChart("002", "Building");
        addVendor(3, "Acme Supply");
        // Staging and saving both rely on a started batch. A failure here stops the test before it
        // begins.
        ASSERT_TRUE(batch.start(system(), general()).ok());
    }

    void stage(const QString& account, qint64 cents, const QString& center = QString())
    {
        auto staged = batch.stageCharge(system(), general(), charge(account, cents, center));
        ASSERT_TRUE(staged.ok()) << staged.error().message().toStdString();
    }

    InvoiceSaving::Request request(bool payNow = false, const QString& check = {}) const
    {
        InvoiceSaving::Request r;
        r.othersDb = others();
        r.paths = {GeneralDbPath(), SystemDbPath()};
        // The request points at the fixture's batch, so the staged lines it saves are the ones
        // `stage` added.
        r.batch = &batch;
        r.vendorId = 3;
        r.invoiceNumber = "INV-77";
        r.invoiceDate = QDate(2025, 3, 10);
        r.postingDate = QDate(2025, 3, 15);
        r.payNow = payNow;
        r.checkNumber = check;
        return r;
    }

    // The batch shared by `stage`, `request` and the tests. Tests restart it with `start` when
    // they need an empty Scratchpad.
    InvoiceBatch batch;
};

TEST_F(InvoiceTest, StagesACounterRowPerCostCenterBeforeItsCharges)
{
    stage("5100", 6000, "001");
    stage("5200", 3000, "002");
    stage("5100", 1000, "002");
    // Each cost center's 2000 counter row comes before that center's first charge. Center 002's
    // counter row sums both of its charges: 3000 + 1000 = 4000.
    EXPECT_EQ(rows(system(), ScratchpadRows),
              (QStringList{"2000|0|6000|001|P", "5100|6000||001|P", "2000|0|4000|002|P", "5200|3000||002|P",
                           "5100|1000||002|P"}));
    // 10000 staged against a 10000 invoice leaves an empty Currency.
    EXPECT_EQ(batch.remaining(money(10000)), Currency());
}

TEST_F(InvoiceTest, ACreditNoteHasItsCounterRowOnTheDebitSide)
{
    stage("5100", -3000);
    stage("5200", -2000);
    // For a credit note the counter row is a debit of 3000 + 2000 = 5000, and the charges move to
    // the credit side.
    EXPECT_EQ(rows(system(), ScratchpadRows),
              (QStringList{"2000|5000|0||P", "5100||3000||P", "5200||2000||P"}));
}

// A changed invoice amount is distributed from what remains of it.
TEST_F(InvoiceTest, AChangedAmountKeepsWhatIsAlreadyCharged)
{
    stage("5100", 6000);
    // 12000 less the 6000 already staged leaves 6000 to distribute.
    EXPECT_EQ(batch.remaining(money(12000)), money(6000));
}

TEST_F(InvoiceTest, AChargeStaysWithinWhatRemains)
{
    struct Case {
        qint64 remaining;
        qint64 amount;
        int number; // 0: accepted
        QString text;
    };
    // A charge may not pass what remains, and it is refused when its sign is opposite to that
    // remainder. Error 480 means "less" and 481 means "greater". The text shows the remainder
    // without trailing zeros, for example 1250 cents as 12.5. With nothing remaining, only 0 is
    // accepted.
    const Case cases[] = {
        {4000, 4000, 0, {}},
        {4000, 4500, 481, "You can not enter an amount greater than 40"},
        {4000, -500, 480, "You can not enter an amount less than 40"},
        {-2000, -2500, 480, "You can not enter an amount less than -20"},
        {-2000, 500, 481, "You can not enter an amount greater than -20"},
        {1250, 1300, 481, "You can not enter an amount greater than 12.5"},
        {0, 100, 481, "You can not enter an amount greater than 0"},
        {0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        auto checked = InvoiceBatch::checkCharge(money(c.amount), money(c.remaining));
        EXPECT_EQ(checked.ok(), c.number == 0) << c.remaining << " " << c.amount;
        if (!checked) {
            EXPECT_EQ(checked.error().number.value, c.number);
            EXPECT_EQ(checked.error().text, c.text);
        }
    }
}

// A charge, and the net a center's counter row holds, stay within the journal's limit for a line.
TEST_F(InvoiceTest, AChargePastTheJournalLimitIsNotStaged)
{
    stage("5100", 60'000'000'000'000);
    // The limit 999,999,999,999.99 is 99,999,999,999,999 cents. 100,000,000,000,000 is over it by
    // itself. 40,000,000,000,000 is within it alone, but it would bring the counter row's net to
    // 100,000,000,000,000.
    for (const qint64 cents : {qint64(100'000'000'000'000), qint64(40'000'000'000'000)}) {
        auto staged = batch.stageCharge(system(), general(), charge("5200", cents));
        ASSERT_FALSE(staged.ok()) << cents;
        EXPECT_EQ(staged.error().text, "Maximum amount you can enter is 999,999,999,999.99");
    }
    // Neither refused charge left a row behind.
    EXPECT_EQ(rows(system(), ScratchpadRows),
              (QStringList{"2000|0|60000000000000||P", "5100|60000000000000|||P"}));
}

TEST_F(InvoiceTest, PayLaterSavesAPayableRowPerCostCenterAndFourJournalLines)
{
    stage("5100", 6000, "001");
    stage("5200", 4000, "002");
    auto saved = InvoiceSaving::save(request());
    ASSERT_TRUE(saved.ok()) << saved.error().message().toStdString();

    // One payable per cost center. Each is unpaid, with Balance equal to Amount, and dated with
    // the invoice date 2025-03-10.
    EXPECT_EQ(rows(others(), "SELECT [Vendor ID], [Invoice Number], [Date], [Amount] / 100, [Check Number], "
                             "[Date Paid], [Balance] / 100, [Costcenter] FROM [Payables] ORDER BY rowid"),
              (QStringList{"3|INV-77|2025-03-10|6000|||6000|001", "3|INV-77|2025-03-10|4000|||4000|002"}));
    // One entry pairs each center's 2000 credit with its charge. The lines carry the posting date
    // and the vendor's name.
    EXPECT_EQ(
        rows(general(), "SELECT [Entry Number], [Account Number], [Debit] / 100, [Credit] / 100, [Module], "
                        "[Description], [Transaction Date] FROM [Journal] ORDER BY rowid"),
        (QStringList{"1|2000|0|6000|P|Acme Supply|2025-03-15", "1|5100|6000||P|Acme Supply|2025-03-15",
                     "1|2000|0|4000|P|Acme Supply|2025-03-15", "1|5200|4000||P|Acme Supply|2025-03-15"}));
    EXPECT_EQ(count(system(), "Scratchpad"), 0);
    // Paying later does not use a check number.
    EXPECT_EQ(nextCheckNumber(), "1001");
}

TEST_F(InvoiceTest, PayNowStoresTheCheckAndAdvancesTheNextNumber)
{
    stage("5100", 6000, "001");
    stage("5200", 4000, "002");
    // When paid now, the counter rows move to bank account 1010 and take the check number, date
    // and remarks before saving.
    ASSERT_TRUE(batch.moveCounterRows(system(), "1010", "1010 Bank").ok());
    ASSERT_TRUE(batch.setCheckNumber(system(), "1010", "2001").ok());
    ASSERT_TRUE(batch.setDateAndDescription(system(), QDate(2025, 3, 15), "Roof repairs").ok());
    InvoiceSaving::Request payNow = request(true, "2001");
    payNow.payee = "Acme Supply";
    auto saved = InvoiceSaving::save(payNow);
    ASSERT_TRUE(saved.ok()) << saved.error().message().toStdString();

    // Paid in full: Balance is 0 and Date Paid is the posting date.
    EXPECT_EQ(rows(others(), "SELECT [Amount] / 100, [Check Number], [Date Paid], [Balance] FROM [Payables]"),
              (QStringList{"6000|2001|2025-03-15|0", "4000|2001|2025-03-15|0"}));
    // The check's lines name the payee, as the checks issued show them; the charges keep the
    // invoice's remarks.
    EXPECT_EQ(rows(general(), "SELECT [Account Number], [Debit] / 100, [Credit] / 100, [Check Number], "
                              "[Description] FROM [Journal] ORDER BY rowid"),
              (QStringList{"1010|0|6000|2001|Acme Supply", "5100|6000|||Roof repairs",
                           "1010|0|4000|2001|Acme Supply", "5200|4000|||Roof repairs"}));
    // 2001 + 1.
    EXPECT_EQ(nextCheckNumber(), "2002");
}

TEST_F(InvoiceTest, ACreditNoteIsStoredNegative)
{
    stage("5100", -5000);
    auto saved = InvoiceSaving::save(request());
    ASSERT_TRUE(saved.ok()) << saved.error().message().toStdString();
    EXPECT_EQ(rows(others(), "SELECT [Amount] / 100, [Balance] / 100 FROM [Payables]"),
              QStringList{"-5000|-5000"});
    EXPECT_EQ(rows(general(), "SELECT sum([Debit]) = sum([Credit]), count(*) FROM [Journal]"),
              QStringList{"1|2"});
}

TEST_F(InvoiceTest, TheNextCheckNumberFollowsTheCheckUsed)
{
    // The next number is the used number plus one, with leading zeros dropped, so "00125" gives
    // "126". An empty number gives "1".
    const std::pair<QString, QString> cases[] = {{"1001", "1002"}, {"00125", "126"}, {"", "1"}};
    for (const auto& [used, next] : cases) {
        // Each bill a first of its number.
        run(others(), "DELETE FROM [Payables]");
        // Reset before each case, so the result depends only on the check used.
        setNextCheckNumber("1");
        ASSERT_TRUE(batch.start(system(), general()).ok());
        stage("5100", 1000);
        ASSERT_TRUE(batch.moveCounterRows(system(), "1010", "1010 Bank").ok());
        auto saved = InvoiceSaving::save(request(true, used));
        ASSERT_TRUE(saved.ok()) << saved.error().message().toStdString();
        EXPECT_EQ(nextCheckNumber(), next) << used.toStdString();
    }
}

// An undated invoice would drop out of every aging bucket and total: it is not saved, and its lines
// stay staged.
TEST_F(InvoiceTest, AnInvoiceWithoutADateIsNotSaved)
{
    stage("5100", 6000);
    auto r = request();
    // A null date.
    r.invoiceDate = QDate();
    auto saved = InvoiceSaving::save(r);
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error().message(), "Enter a valid date.");
    EXPECT_EQ(count(others(), "Payables"), 0);
    EXPECT_EQ(count(general(), "Journal"), 0);
    // The two staged rows (counter and charge) remain, so the user can correct the date and save
    // again.
    EXPECT_EQ(count(system(), "Scratchpad"), 2);
}

// Saving and paying at once is one transaction: a failure at its last step leaves nothing.
TEST_F(InvoiceTest, AFailureBetweenSaveAndPaymentLeavesNothing)
{
    stage("5100", 6000);
    // The trigger refuses every update of System, which the save reaches only after writing the
    // bill and its journal lines.
    run(general(),
        "CREATE TRIGGER [refuse] BEFORE UPDATE ON [System] BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    auto saved = InvoiceSaving::save(request(true, "2001"));
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(count(others(), "Payables"), 0);
    EXPECT_EQ(count(general(), "Journal"), 0);
    EXPECT_EQ(count(system(), "Scratchpad"), 2);
    // The whole transaction rolled back, down to the check counter.
    EXPECT_EQ(nextCheckNumber(), "1001");
}

TEST_F(InvoiceTest, LinesChangedByAnotherWindowAreNotSaved)
{
    stage("5100", 6000);
    // The Scratchpad is emptied, replaced by another module's rows with the same 60.00 totals, or
    // has its debit altered. Each of these must be caught.
    const std::function<void()> changes[] = {
        [&] { run(system(), "DELETE FROM [Scratchpad]"); },
        [&] {
            run(system(), "DELETE FROM [Scratchpad]");
            run(system(), "INSERT INTO [Scratchpad] ([Entry Number], [Account Number], [Debit], [Module]) "
                          "VALUES (1, '5100', 600000, 'G')");
            run(system(), "INSERT INTO [Scratchpad] ([Entry Number], [Account Number], [Credit], [Module]) "
                          "VALUES (1, '1010', 600000, 'G')");
        },
        [&] { run(system(), "UPDATE [Scratchpad] SET [Debit] = 1 WHERE [Debit] IS NOT NULL"); },
    };
    for (const auto& change : changes) {
        ASSERT_TRUE(batch.start(system(), general()).ok());
        stage("5100", 6000);
        change();
        auto saved = InvoiceSaving::save(request(true, "2001"));
        ASSERT_FALSE(saved.ok());
        EXPECT_EQ(saved.error().text, InvoiceBatch::changedElsewhere().text);
        EXPECT_EQ(count(others(), "Payables"), 0);
        EXPECT_EQ(count(general(), "Journal"), 0);
        EXPECT_EQ(nextCheckNumber(), "1001");
    }
}

// What the saving refuses of the bill itself, and a number the vendor has: nothing is written and
// the lines stay staged; the number is recorded once the user agreed to it.
TEST_F(InvoiceTest, RefusesABillWithoutVendorOrAmountAndAsksAboutANumberRecorded)
{
    // Vendor 3 already has INV-77.
    addPayable(3, "INV-77", 500);
    stage("5100", 6000);
    auto saved = InvoiceSaving::save(request());
    ASSERT_TRUE(saved.ok()) << saved.error().message().toStdString();
    // Without confirmation the save succeeds but only reports the recorded number. It writes
    // nothing, and Payables still holds just the earlier row.
    EXPECT_TRUE(saved->numberRecorded);
    EXPECT_FALSE(saved->written());
    EXPECT_EQ(count(others(), "Payables"), 1);
    EXPECT_EQ(count(general(), "Journal"), 0);

    const struct {
        const char* name;
        std::function<void(InvoiceSaving::Request&)> change;
        QString message;
    } refusals[] = {
        {"no vendor", [](InvoiceSaving::Request& r) { r.vendorId = 0; }, "Vendor's name is missing."},
        {"vendor deleted",
         [this](InvoiceSaving::Request& r) {
             // The deletion stays in effect for the next case. The amount refusal still wins
             // there, so the amount is checked before the vendor's record.
             run(others(), "DELETE FROM [Vendors]"), r.payee = "Acme Supply";
         },
         "The vendor Acme Supply is no longer on record: another copy of the program deleted it. Choose a "
         "vendor from the list. Nothing was posted."},
        {"nothing charged",
         [this](InvoiceSaving::Request&) { ASSERT_TRUE(batch.start(system(), general()).ok()); },
         "Enter a value greater than 0."},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.name);
        auto r = request();
        // With the number confirmed, only the refusal under test can stop the save.
        r.numberConfirmed = true;
        c.change(r);
        auto refused = InvoiceSaving::save(r);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error().message(), c.message);
        EXPECT_EQ(count(general(), "Journal"), 0);
    }

    // With the vendor back and the lines staged again, the confirmed number is written.
    addVendor(3, "Acme Supply");
    ASSERT_TRUE(batch.start(system(), general()).ok());
    stage("5100", 6000);
    auto r = request();
    r.numberConfirmed = true;
    saved = InvoiceSaving::save(r);
    ASSERT_TRUE(saved.ok() && saved->written());
    EXPECT_EQ(rows(others(), "SELECT [Invoice Number], [Amount] / 100 FROM [Payables]"),
              QStringList{"INV-77|6000"});
}

TEST_F(InvoiceTest, AReadOnlyUserStagesAndSavesNothing)
{
    stage("5100", 6000);
    // Permission 1 makes the user read-only for the calls below.
    UserPermission = 1;
    EXPECT_TRUE(isReadOnly(batch.stageCharge(system(), general(), charge("5100", 10)).error()));
    EXPECT_TRUE(isReadOnly(batch.start(system(), general()).error()));
    auto saved = InvoiceSaving::save(request());
    ASSERT_FALSE(saved.ok());
    EXPECT_TRUE(isReadOnly(saved.error()));
    // The two rows staged before the change remain untouched, and nothing reaches the journal.
    EXPECT_EQ(count(system(), "Scratchpad"), 2);
    EXPECT_EQ(count(general(), "Journal"), 0);
}

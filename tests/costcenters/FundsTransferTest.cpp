/*
 * Tests posting and proposing cost-center fund transfers against the general database of the
 * CenterBookTest fixture. FundsTransfer::post is expected to write four journal lines in module
 * 'C' under one entry number, with each center's pair netted against 3100. Every refused or failed
 * post must leave no 'C' lines at all. FundsTransfer::propose is expected to offer the next entry
 * number and a date held inside the fiscal year. The fixture's transfer() builds inputs as typed
 * text, and lines() reads back what was posted.
 */
#include "CenterBook.h"

#include "costcenters/FundsTransfer.h"
#include "platform/Database.h"
#include "platform/WriteAccess.h"
#include "startup/Globals.h"

using FundsTransfer::Transfer;

namespace {

class FundsTransferTest : public CenterBookTest {
protected:
    // ReadOnlyUserPostsNothing sets UserPermission to 1, so it goes back to 0 before the base
    // teardown and the next test does not start read-only.
    void TearDown() override
    {
        UserPermission = 0;
        CenterBookTest::TearDown();
    }

    // Fields in order are number 99, month/day/year date, remark, amount, from center, from
    // account, to center and to account; the amount is text so tests can pass "1,212.345" or
    // "abc".
    static Transfer transfer(const QString& from, const QString& to, const QString& amount = "250",
                             const QString& fromCenter = "001", const QString& toCenter = "002")
    {
        return Transfer{99, "06/15/2003", "Transfer funds", amount, fromCenter, from, toCenter, to};
    }
    // Ordering by rowid compares lines in the order post inserted them; the expected strings show
    // Debit and Credit as two-decimal text or null.
    QStringList lines() const
    {
        return rows(
            generalDb(),
            "SELECT [Entry Number], [Account Number], [Transaction Date], [Description], [Debit], [Credit], "
            "[Check Number], [Costcenter], [Module] FROM [Journal] WHERE [Module] = 'C' ORDER BY rowid",
            {"Debit", "Credit"});
    }
};

} // namespace

// The transfer takes the journal's next number, whatever number the tab showed (99).
TEST_F(FundsTransferTest, FourLinesBalanceEachSideOnRetainedEarnings)
{
    // In the first case 1010 is credited 250 and 3100 debited in 001, then 5100 debited and 3100
    // credited in 002, so each center nets to zero; the second case flips every side and uses a
    // blank center " ", which is stored as is.
    const struct {
        QString from, to, fromCenter, toCenter;
        QStringList expected; // each line after its entry number
    } cases[] = {
        {"1010",
         "5100",
         "001",
         "002",
         {"1010|2003-06-15|Transfer funds|null|250.00|null|001|C",
          "3100|2003-06-15|Transfer funds|250.00|null|null|001|C",
          "5100|2003-06-15|Transfer funds|250.00|null|null|002|C",
          "3100|2003-06-15|Transfer funds|null|250.00|null|002|C"}},
        {"4100",
         "2100",
         "001",
         " ",
         {"4100|2003-06-15|Transfer funds|250.00|null|null|001|C",
          "3100|2003-06-15|Transfer funds|null|250.00|null|001|C",
          "2100|2003-06-15|Transfer funds|null|250.00|null| |C",
          "3100|2003-06-15|Transfer funds|250.00|null|null| |C"}},
    };
    for (const auto& c : cases) {
        // Clearing the previous case's lines keeps lines() to this post alone.
        run(generalDb(), "DELETE FROM [Journal] WHERE [Module] = 'C'");
        // The first row of max + 1 is the number post must return, shown as text for the
        // comparisons below.
        const QString next = rows(generalDb(), "SELECT max([Entry Number]) + 1 FROM [Journal]").value(0);
        auto posted =
            FundsTransfer::post(generalDb(), transfer(c.from, c.to, "250", c.fromCenter, c.toCenter));
        ASSERT_TRUE(posted.ok()) << posted.error().message().toStdString();
        EXPECT_EQ(QString::number(posted.value()), next);
        QStringList expected;
        // Each expected line is completed with the entry number read above.
        for (const QString& line : c.expected)
            expected << next + "|" + line;
        EXPECT_EQ(lines(), expected) << c.from.toStdString() << " " << c.to.toStdString();
    }
}

TEST_F(FundsTransferTest, AmountIsRoundedToTheCent)
{
    // "1,212.345" is read past its thousands separator and rounded half up to 1212.35, which lands
    // on the from account's credit.
    ASSERT_TRUE(FundsTransfer::post(generalDb(), transfer("1010", "5100", "1,212.345")).ok());
    EXPECT_EQ(rows(generalDb(),
                   "SELECT [Credit] FROM [Journal] WHERE [Module] = 'C' AND [Account Number] = '1010'",
                   {"Credit"}),
              QStringList{"1212.35"});
}

TEST_F(FundsTransferTest, RefusalsPostNothing)
{
    // "0.004" rounds to 0.00 and so counts as not positive, "31/31/2003" has no month 31, and 009
    // is not a center of the book.
    const struct {
        Transfer transfer;
        QString message;
    } cases[] = {
        {transfer("1010", "5100", "0"), "Enter a positive amount."},
        {transfer("1010", "5100", "-5"), "Enter a positive amount."},
        {transfer("1010", "5100", "abc"), "Enter a currency value."},
        {transfer("1010", "5100", "0.004"), "Enter a positive amount."},
        {Transfer{99, "31/31/2003", "Transfer funds", "5", "001", "1010", "002", "5100"},
         "Enter a valid date."},
        {transfer("1010", "5100", "5", "009"),
         "Cost center 009 is no longer on record: another window or copy of the program deleted it. Nothing "
         "was posted."},
        {transfer("1010", "1090", "5"), "There is no account selected."},
        {transfer("1010", "9999", "5"), "There is no account selected."},
        {Transfer{99, "06/15/2003", QString(61, 'x'), "5", "001", "1010", "002", "5100"},
         "Description holds at most 60 characters; \"" + QString(61, 'x')
             + "\" is longer. Nothing was written."},
        {Transfer{99, "06/15/1899", "Transfer funds", "5", "001", "1010", "002", "5100"},
         "Enter a valid date."},
        {transfer("1010", "5100", "1,000,000,000,000"), "Maximum amount you can enter is 999,999,999,999.99"},
        {transfer("1010", "1010", "5", "001", "001"), FundsTransfer::sameSidesText()},
    };
    for (const auto& c : cases) {
        const auto posted = FundsTransfer::post(generalDb(), c.transfer);
        ASSERT_FALSE(posted.ok()) << c.message.toStdString();
        EXPECT_EQ(posted.error().message(), c.message);
    }
    // Clearing the retained earnings account must refuse even a transfer that is valid otherwise.
    setEarningsAccounts("3200", QVariant());
    const auto noEarnings = FundsTransfer::post(generalDb(), transfer("1010", "5100"));
    ASSERT_FALSE(noEarnings.ok());
    EXPECT_EQ(noEarnings.error().message(),
              "Retained Earnings Account is not set\nin the General Integration Accounts");
    // Lines are never cleared in this test, so one check covers every refusal above.
    EXPECT_TRUE(lines().isEmpty());
}

TEST_F(FundsTransferTest, FailureOnTheThirdLineLeavesNoLine)
{
    // The trigger aborts only the 5100 line, the third of four; the 1010 and 3100 lines written
    // before it must be gone too, so the post is all or nothing.
    run(generalDb(), "CREATE TRIGGER [refuse] BEFORE INSERT ON [Journal] WHEN NEW.[Account Number] = '5100' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const auto posted = FundsTransfer::post(generalDb(), transfer("1010", "5100"));
    ASSERT_FALSE(posted.ok());
    // The message joins the generic database text to the trigger's RAISE text.
    EXPECT_EQ(posted.error().message(), "The database could not do what was asked.\nrefused");
    EXPECT_TRUE(lines().isEmpty());
}

TEST_F(FundsTransferTest, NumberTakenMeanwhileGivesTheNextFreeOne)
{
    // The general ledger posted entry 99 after the tab showed it.
    run(generalDb(),
        "INSERT INTO [Journal] ([Entry Number], [Account Number], [Transaction Date]) VALUES (99, '1010', "
        "'2003-06-15')");
    const auto posted = FundsTransfer::post(generalDb(), transfer("1010", "5100"));
    ASSERT_TRUE(posted.ok());
    // Entry 99 is taken, so the post moves to 100, and all four lines share that number.
    EXPECT_EQ(posted.value(), 100);
    EXPECT_EQ(rows(generalDb(), "SELECT DISTINCT [Entry Number] FROM [Journal] WHERE [Module] = 'C'"),
              QStringList{"100"});
}

TEST_F(FundsTransferTest, ReadOnlyUserPostsNothing)
{
    UserPermission = 1;
    const auto posted = FundsTransfer::post(generalDb(), transfer("1010", "5100"));
    ASSERT_FALSE(posted.ok());
    // The refusal is told apart by its kind, not its message.
    EXPECT_EQ(posted.error().kind, ErrorKind::ReadOnly);
    EXPECT_TRUE(lines().isEmpty());
}

TEST_F(FundsTransferTest, ProposalTakesTheNextNumberAndKeepsTheDateInTheYear)
{
    const QDate start(2003, 1, 1), end(2003, 12, 31);
    auto p = FundsTransfer::propose(generalDb(), QDate(2003, 5, 1), start, end);
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.value().number,
              int(rows(generalDb(), "SELECT max([Entry Number]) FROM [Journal]").value(0).toInt() + 1));
    EXPECT_EQ(p.value().date, QDate(2003, 5, 1));
    EXPECT_EQ(p.value().remark, "Transfer funds");
    // A date before the fiscal start snaps to the start, and one after the end snaps to the end.
    EXPECT_EQ(FundsTransfer::propose(generalDb(), QDate(2002, 5, 1), start, end).value().date, start);
    EXPECT_EQ(FundsTransfer::propose(generalDb(), QDate(2004, 5, 1), start, end).value().date, end);

    run(generalDb(), "DELETE FROM [Journal]");
    // With an empty journal the proposal starts numbering at 1.
    EXPECT_EQ(FundsTransfer::propose(generalDb(), QDate(2003, 5, 1), start, end).value().number, 1);
    run(generalDb(),
        "INSERT INTO [Journal] ([Entry Number], [Account Number], [Transaction Date]) VALUES (40000, "
        "'1010', '2003-06-15')");
    // The only row holds 40000, so the next number is 40001.
    EXPECT_EQ(FundsTransfer::propose(generalDb(), QDate(2003, 5, 1), start, end).value().number, 40001);
}

TEST(FundsTransferText, ConfirmationNamesBothSides)
{
    // Arguments are amount, from center, from account, to center and to account; the amount gets a
    // "$" and the two sides are split by a line break.
    EXPECT_EQ(FundsTransfer::confirmation("1,500.00", "Youth", "10100 - Cash", "Building", "51000 - Repairs"),
              "$1,500.00 transferred from Youth account 10100 - Cash\nToBuilding account 51000 - Repairs");
}

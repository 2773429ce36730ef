/*
 * Checks the reconciliation lists of account 1010: moving items between outstanding and cleared
 * for a statement month, the counts and totals of each list, the refusals when an item was moved
 * or removed meanwhile, and the figures of the reconciliation statement. Each test starts from the
 * TwoBanksBook data already imported into BankEntries. item() finds an entry's rowid by an SQL
 * condition, and list() reads a list through the same query the grid runs, so the tests see the
 * rows in the window's order.
 */
#include "TwoBanksBook.h"

#include "banks/BankImport.h"
#include "banks/BankReports.h"
#include "banks/Statement.h"
#include "platform/Database.h"

using namespace Statement;

class StatementTest : public TwoBanksBook {
protected:
    void SetUp() override
    {
        TwoBanksBook::SetUp();
        // fillTwoBanks needs the book the base SetUp made, and it ends by importing 1010 and 1020,
        // which is what puts the rows into BankEntries.
        fillTwoBanks();
    }
    qint64 item(const QString& where) const
    {
        // The condition is pasted into the SQL as it stands and must match a row; the first row's
        // rowid is returned.
        return Db::scalar(generalDb(), "SELECT rowid FROM BankEntries WHERE " + where).value().toLongLong();
    }
    // A list as its grid shows it: amount and check number or date.
    QStringList list(List which, int month) const
    {
        const ListQuery q = listQuery(which, "1010", month);
        // Only the first sort key of the query is applied, which is enough to fix the order the
        // expectations list.
        auto query = Db::read(generalDb(),
                              "SELECT " + q.columns + " FROM " + q.from + " WHERE " + q.where + " ORDER BY "
                                  + q.order[0].expr + (q.order[0].descending ? " DESC" : ""),
                              q.values);
        QStringList shown;
        while (query.value().next())
            shown << Currency::fromVariant(query.value().value(1)).formatPlain() + "|"
                         + query.value().value(2).toString();
        return shown;
    }
};

TEST_F(StatementTest, MovesClearItemsForTheChosenMonthAndBack)
{
    EXPECT_EQ(list(OutstandingChecks, 11),
              (QStringList{"984.50|100", "250.00|99"})); // check numbers sort as text
    ASSERT_TRUE(move(generalDb(), OutstandingChecks, item("[Check Number] = '99'"), 11).ok());
    // Amounts are stored in ten-thousandths: Debit = 2000000 is the 200.00 deposit.
    ASSERT_TRUE(move(generalDb(), OutstandingDeposits, item("Debit = 2000000"), 11).ok());
    EXPECT_EQ(list(ClearedChecks, 11), QStringList{"250.00|99"});
    // Clearing is tied to month 11, so the cleared list of month 12 stays empty.
    EXPECT_EQ(list(ClearedChecks, 12), QStringList{});
    EXPECT_EQ(list(ClearedDeposits, 11), QStringList{"200.00|2026-11-05"});

    auto t = totals(generalDb(), "1010", 11);
    ASSERT_TRUE(t.ok());
    // After the two moves each list holds one item: check 100 and the 40 deposit are outstanding,
    // check 99 and the 200 deposit cleared.
    EXPECT_EQ(t->count, (std::array<int, 4>{1, 1, 1, 1}));
    EXPECT_EQ(t->total[OutstandingChecks], Currency::fromCents(98450));
    EXPECT_EQ(t->total[ClearedChecks], Currency::fromUnits(250));
    EXPECT_EQ(t->total[OutstandingDeposits], Currency::fromUnits(40));

    // Back to outstanding. Moving an item that is no longer where the list showed it (another copy
    // of the program moved it, or a year-end removed it) says what became of it.
    const qint64 deposit = item("Debit = 2000000");
    ASSERT_TRUE(move(generalDb(), ClearedDeposits, deposit, 11).ok());
    const QString shown = " The lists show the items as the books hold them now.";
    // The first move out of ClearedDeposits put the deposit back to outstanding, so repeating it
    // no longer finds the item in that list and fails as a Conflict.
    auto again = move(generalDb(), ClearedDeposits, deposit, 11);
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error().kind, ErrorKind::Conflict);
    EXPECT_EQ(again.error().text,
              "The deposit of 200.00 of 11/5/2026 is outstanding already: another copy of "
              "the program has moved it back meanwhile."
                  + shown);
    // With the row deleted, the move finds no item at all and gives the second wording.
    run(generalDb(), "DELETE FROM BankEntries WHERE rowid = ?", {deposit});
    auto removed = move(generalDb(), OutstandingDeposits, deposit, 11);
    ASSERT_FALSE(removed.ok());
    EXPECT_EQ(removed.error().text, "This item is no longer among the reconciliation items: another copy of "
                                    "the program has removed it meanwhile."
                                        + shown);
    // Only the 40 deposit is left outstanding once the 200 row is gone.
    EXPECT_EQ(list(OutstandingDeposits, 11).size(), 1);
    EXPECT_EQ(heading(3), "March Bank Statement");
    EXPECT_EQ(heading(0), " Bank Statement");
}

TEST_F(StatementTest, AMoveWithoutAStatementMonthIsRefused)
{
    const qint64 check = item("[Check Number] = '99'");
    auto refused = move(generalDb(), OutstandingChecks, check, 0);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().text, NoMonthText);
    // The refused move writes nothing: Month keeps its two-space value.
    EXPECT_EQ(rows(generalDb(), "SELECT Month FROM BankEntries WHERE [Check Number] = '99'"),
              QStringList{"  "});
    EXPECT_TRUE(list(ClearedChecks, 0).isEmpty());
}

// Record balance 5000 - 250 - 984.50 + 200 + 40 = 4005.50; check 99 and deposit 200 cleared in
// November: uncashed 984.50, uncredited 40; the bank shows 4005.50 + 984.50 - 40 = 4950.00.
TEST_F(StatementTest, TheReconciliationStatementTiesTheRecordToTheBank)
{
    ASSERT_TRUE(move(generalDb(), OutstandingChecks, item("[Check Number] = '99'"), 11).ok());
    ASSERT_TRUE(move(generalDb(), OutstandingDeposits, item("Debit = 2000000"), 11).ok());
    auto sums = BankReports::outstandingSums(generalDb(), "1010");
    ASSERT_TRUE(sums.ok());
    // Worked: 4005.50 plus 984.50 uncashed gives 4990.00, and less 40.00 uncredited gives 4950.00;
    // only the first and last lines carry the dollar sign.
    const auto figures = BankReports::statementFigures(Currency::fromCents(400550), sums.value());
    EXPECT_EQ(figures.lines,
              (std::array<QString, 5>{"$4,005.50", "984.50", "4,990.00", "-40.00", "$4,950.00"}));
    // The plain string drops trailing zeros, so 984.50 reads 984.5.
    EXPECT_EQ(figures.uncashed.toPlainString(), "984.5");
    EXPECT_EQ(BankReports::outstandingTexts(sums.value()),
              (std::array<QString, 4>{"Checks: 1", "$984.50", "Deposits: 1", "$40.00"}));

    // An account with nothing outstanding reaches the statement with zeros.
    auto none = BankReports::outstandingSums(generalDb(), "1030");
    // Account 1030 has no entries in this book; with a zero record balance the first two lines
    // stay blank.
    const auto empty = BankReports::statementFigures(Currency(), none.value());
    EXPECT_EQ(empty.lines, (std::array<QString, 5>{"", "", "0.00", "0", "$0.00"}));
    EXPECT_TRUE(empty.uncashed.isZero() && empty.uncredited.isZero());
    EXPECT_EQ(BankReports::outstandingTexts(none.value()),
              (std::array<QString, 4>{"Checks: 0", "Amount: 0.00", "Deposits: 0", "Amount: 0"}));
}

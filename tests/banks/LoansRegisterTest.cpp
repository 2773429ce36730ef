/*
 * Checks the loan and investment registers through their own functions, with no window open. save
 * checks a Record and writes it into the Loans or Investments table, compute works out each row's
 * figures from the ledger, and store writes those figures back. SetUp gives accounts 2100 and 1100
 * an opening of 1000 and mirrored postings of 500 and 200, so the same figures come out under each
 * register's sign rule. Each test reads the tables back with rows and count to see what was
 * written and what was not.
 */
#include "support/TestBook.h"

#include "banks/BankAccounts.h"
#include "banks/LoansRegister.h"
#include "platform/UserRights.h"

using namespace LoansRegister;

class LoansRegisterTest : public TestBook {
protected:
    void SetUp() override
    {
        TestBook::SetUp();
        addAccount("2100", "R", {}, "1000");
        addAccount("1100", "R", {}, "1000");
        // Account 2100 takes its 500 as a credit and 1100 takes it as a debit, so each register's
        // additions come to 500, and the 200 going the other way is a payment or a withdrawal.
        credit("2026-10-05", "2100", "500");
        debit("2026-10-06", "2100", "200");
        debit("2026-10-05", "1100", "500");
        credit("2026-10-06", "1100", "200");
    }
};

TEST_F(LoansRegisterTest, FiguresFollowEachRegistersSignRule)
{
    Record loan;
    loan.account = "2100";
    loan.name = "Lender";
    loan.rate = "5.25";
    loan.principal = "1,000";
    // No key is passed, so a new row is added; to overwrite a saved row, the key returned in a
    // save's result is passed instead.
    auto saved = save(generalDb(), Register::Loans, std::nullopt, loan);
    ASSERT_TRUE(saved.ok()) << saved.error().message().toStdString();
    Record investment = loan;
    investment.account = "1100";
    investment.name = "Broker";
    investment.rate = "4%";
    ASSERT_TRUE(save(generalDb(), Register::Investments, std::nullopt, investment).ok());
    // The rate 5.25 is stored as 5.25% while 4% keeps its single sign, and the balance is 1000 +
    // 500 - 200 = 1300 in both registers. The columns named in the list come back as amounts with
    // two places.
    EXPECT_EQ(rows(generalDb(), "SELECT Rate, Opening, Additions, Payments, Balance FROM Loans",
                   {"Opening", "Additions", "Payments", "Balance"}),
              QStringList{"5.25%|1000.00|500.00|200.00|1300.00"});
    EXPECT_EQ(rows(generalDb(), "SELECT Rate, Opening, Additions, Withdrawals, Balance FROM Investments",
                   {"Opening", "Additions", "Withdrawals", "Balance"}),
              QStringList{"4%|1000.00|500.00|200.00|1300.00"});

    // A payment posted later shows at the next opening; a row without its account keeps its figures.
    debit("2026-11-01", "2100", "100");
    // Account 2999 is not in the chart, so compute finds no ledger lines for this row; its Balance
    // of 70000 reads back as 7.00 because the stored integer is in ten-thousandths, and store
    // leaves it so.
    run(generalDb(), "INSERT INTO Loans ([Account Number], Balance) VALUES ('2999', 70000)");
    // compute only returns the figures, and nothing is written until store is given them, which is
    // why both calls are needed.
    auto computed = compute(generalDb(), Register::Loans);
    ASSERT_TRUE(computed.ok());
    ASSERT_TRUE(store(generalDb(), Register::Loans, computed.value()).ok());
    // The loan on 2100 falls to 1300 - 100 = 1200 after the November payment.
    EXPECT_EQ(rows(generalDb(), "SELECT Balance FROM Loans ORDER BY rowid", {"Balance"}),
              (QStringList{"1200.00", "7.00"}));
    EXPECT_EQ(missingAccountText(Register::Loans, "2999"),
              "General Ledger Account 2999\nAdd the account or delete the loan record.");
}

TEST_F(LoansRegisterTest, SavingIsRefusedWithoutAccountNameOrRights)
{
    Record record;
    // The empty Record lacks both an account and a name, and the refusal names the account.
    auto noAccount = save(generalDb(), Register::Loans, std::nullopt, record);
    ASSERT_FALSE(noAccount.ok());
    EXPECT_EQ(noAccount.error().text, "You must specify a GL Account.");

    record.account = "1100";
    record.name = "Broker";
    record.rate = "1234567"; // too long even without its "%"
    EXPECT_FALSE(save(generalDb(), Register::Investments, std::nullopt, record).ok());
    record.rate = "3";
    // A UserPermission of 1 makes save refuse an otherwise valid record; it is set back to 0 so
    // the rest of the test runs with full rights.
    UserPermission = 1;
    EXPECT_FALSE(save(generalDb(), Register::Investments, std::nullopt, record).ok());
    UserPermission = 0;
    // None of the refused saves wrote a row.
    EXPECT_EQ(count(generalDb(), "Investments"), 0);
    EXPECT_EQ(withPercent("5.25"), "5.25%");
    EXPECT_EQ(withPercent("5%"), "5%");
}

// Neither register takes a record without a name (a row is known by it): the refusal is told in
// the words of an empty field, carries message 148, and writes nothing, for a new record and for
// a saved one emptied; a name of blanks is no name.
TEST_F(LoansRegisterTest, ARecordWithoutANameIsRefusedInEitherRegister)
{
    for (const Register reg : {Register::Loans, Register::Investments}) {
        SCOPED_TRACE(table(reg).toStdString());
        Record record;
        record.account = reg == Register::Loans ? "2100" : "1100";
        for (const QString& name : {QString(), QString("   ")}) {
            record.name = name;
            auto refused = save(generalDb(), reg, std::nullopt, record);
            ASSERT_FALSE(refused.ok());
            EXPECT_EQ(refused.error().kind, ErrorKind::InvalidInput);
            EXPECT_EQ(refused.error().number.value, 148);
            EXPECT_EQ(refused.error().message(), "Name is empty.");
        }
        // Neither the empty name nor the all-blank name left a row behind.
        EXPECT_EQ(count(generalDb(), table(reg)), 0);

        record.name = "First Bank";
        auto saved = save(generalDb(), reg, std::nullopt, record);
        ASSERT_TRUE(saved.ok()) << saved.error().message().toStdString();
        record.name.clear();
        // saved.value() is the new row's key, so this save would overwrite that row; its refusal
        // leaves the stored name as it was.
        EXPECT_EQ(save(generalDb(), reg, saved.value(), record).error().message(), "Name is empty.");
        EXPECT_EQ(rows(generalDb(), "SELECT Name FROM " + table(reg)), QStringList{"First Bank"});
    }
}

// A money box holds no more than the journal's largest line, whichever register it is in.
TEST_F(LoansRegisterTest, PrincipalsAndBudgetsAboveTheJournalsLargestLineAreRefused)
{
    const QString refusal = "Maximum amount you can enter is 999,999,999,999.99";
    // The bound is 999,999,999,999.99. One cent more is refused, its negative is refused too, and
    // so is a larger whole number written without cents.
    for (const auto& [text, fits] : {std::pair{"999,999,999,999.99", true}, {"1,000,000,000,000.00", false},
                                     {"-1,000,000,000,000.00", false}, {"5,000,000,000,000", false}}) {
        for (const Register reg : {Register::Loans, Register::Investments}) {
            // Both registers are emptied on each pass, so every save starts from empty tables.
            run(generalDb(), "DELETE FROM [Loans]");
            run(generalDb(), "DELETE FROM [Investments]");
            Record record;
            record.account = reg == Register::Loans ? "2100" : "1100";
            record.name = "Lender";
            record.principal = text;
            auto saved = save(generalDb(), reg, std::nullopt, record);
            EXPECT_EQ(saved.ok(), fits) << text;
            if (!fits) {
                EXPECT_EQ(saved.error().message(), refusal) << text;
            }
        }
        // BankAccounts::budgetAmount reads a budget text under the same bound and gives the same
        // message.
        auto budget = BankAccounts::budgetAmount(text);
        EXPECT_EQ(budget.ok(), fits) << text;
        if (!fits) {
            EXPECT_EQ(budget.error().message(), refusal) << text;
        }
    }
}

// A bank, loan or investment saved by its own window is tied only to an account the statements
// show: a heading or an account the chart lacks is refused and nothing is written, however the
// number reached the box.
TEST_F(LoansRegisterTest, BanksLoansAndInvestmentsTakeOnlyAPostableAccount)
{
    // Type H makes 1900 a heading: it is in the chart but is not postable.
    addAccount("1900", "H", {}, "0");
    const QString heading = "Account 1900 is not a postable account of the chart of accounts.";
    for (const Register reg : {Register::Loans, Register::Investments}) {
        Record record;
        record.account = "1900";
        record.name = "Lender";
        auto saved = save(generalDb(), reg, std::nullopt, record);
        ASSERT_FALSE(saved.ok());
        EXPECT_EQ(saved.error().message(), heading);
    }
    BankAccounts::Record bank;
    for (const auto& [account, refusal] :
         {std::pair{QString("1900"), heading},
          {QString("9999"), QString("Account 9999 is not in the chart of accounts.")}}) {
        bank.account = account;
        // The bank record carries nothing but its account, so its refusal can only come from the
        // account check.
        auto saved = BankAccounts::save(generalDb(), std::nullopt, bank);
        ASSERT_FALSE(saved.ok()) << account.toStdString();
        EXPECT_EQ(saved.error().message(), refusal);
    }
    // No refusal wrote a row in any of the three tables.
    EXPECT_EQ(count(generalDb(), "Loans") + count(generalDb(), "Investments") + count(generalDb(), "Bank"),
              0);
    // The same bare record with the postable account 1100 is taken.
    bank.account = "1100";
    EXPECT_TRUE(BankAccounts::save(generalDb(), std::nullopt, bank).ok());
}

/*
 * Tests CashFlow, which fills TempChart with statement rows for a period: here March 2003, in a
 * fiscal year starting 1 January. The CashFlowTest fixture runs a report and reads TempChart back
 * in Entries order. ChanceryTest adds banks, loans and investments for the chancery report's
 * groups of three rows. Each expected row joins Entries, Legend, Type, Code, Account Number,
 * Account Name, Number/Name and Balance with bars.
 */
#include "support/TestBook.h"

#include "ledger/CashFlowStatement.h"
#include "platform/Database.h"

namespace {

const QDate FiscalStart(2003, 1, 1);
// Every test reports over this period, so entries dated before 1 March count only toward starting
// balances.
const StatementPeriod March = CurrentStatementPeriod(QDate(2003, 3, 1), QDate(2003, 3, 31), FiscalStart);

const QString RowsSql = "SELECT [Entries], [Legend], [Type], [Code], [Account Number], [Account Name], "
                        "[Number/Name], [Balance] FROM [TempChart] ORDER BY [Entries]";

} // namespace

class CashFlowTest : public TestBook {
protected:
    void cashFlow(int report)
    {
        // A failure stops the test and prints the message CashFlow returned.
        auto r = CashFlow(generalDb(), report, March);
        ASSERT_TRUE(r) << r.error().message().toStdString();
    }
    // Entries and Balance come back with two decimals, as the expected rows show, and a Balance
    // with no value reads null.
    QStringList written() const { return rows(generalDb(), RowsSql, {"Entries", "Balance"}); }
    // The sum of `Balance` of the rows of one `Type`.
    QString total(const QString& type) const
    {
        // Only single letters are passed in, and they are pasted into the SQL as they stand.
        return rows(generalDb(), "SELECT sum([Balance]) AS [Balance] FROM [TempChart] WHERE [Type] = '" + type + "'",
                    {"Balance"})
            .value(0);
    }
};

TEST_F(CashFlowTest, WorkedExampleSortsEveryMovementIntoOneSection)
{
    // Each entry below debits its first account and credits its second. The bank takes 1000 + 200
    // + 30 and gives 700 + 20 + 15, an increase of 495.
    addAccount("10100", "L", "A", "500", "Bank");
    addAccount("20100", "L", "L", "0", "Loan");
    addAccount("30100", "L", "O", "0", "Fund Balance");
    addAccount("40100", "L", "R", "0", "Offerings");
    addAccount("40200", "L", "R", "0", "Rentals");
    addAccount("50100", "L", "E", "0", "Salaries");
    addAccount("50200", "L", "E", "0", "Supplies");
    postEntry("2003-03-02", "10100", "40100", "1000");
    postEntry("2003-03-03", "50100", "10100", "700");
    postEntry("2003-03-04", "10100", "20100", "200");
    postEntry("2003-03-05", "40200", "10100", "20");
    postEntry("2003-03-06", "10100", "50200", "30");
    postEntry("2003-03-07", "30100", "10100", "15");
    postEntry("2003-02-07", "10100", "40100", "99"); // before the period
    cashFlow(ReceiptsExpendituresReport);
    // Type A gathers the offerings received, the loan taken and the supplies credited. Type B
    // gathers the salaries paid, the bank's increase and the rentals debited.
    EXPECT_EQ(written(), (QStringList{
                             "1.00|A|A|L|40100|Offerings|Revenues|1000.00",
                             "2.00|C|A|L|20100|Loan|Increase in Liabilities|200.00",
                             "3.00|D|A|L|50200|Supplies|Expense Accounts Credited|30.00",
                             "4.00|E|B|L|50100|Salaries|Expenses|700.00",
                             "5.00|F|B|L|10100|Bank|Increase in Assets|495.00",
                             "6.00|H|B|L|40200|Rentals|Revenue Accounts Debited|20.00",
                         }));
    // 1000 + 200 + 30 = 1230 comes in, and 700 + 495 + 20 = 1215 goes out, 15 short of A.
    EXPECT_EQ(total("A"), "1230.00");
    EXPECT_EQ(total("B"), "1215.00"); // the bank's 15 went to owners' equity, which has no row
    // The asset and liability accounts got their balances before the period.
    EXPECT_EQ(chartAmount("10100", "Starting"), "599.00");
}

TEST_F(CashFlowTest, NegativeMovementsGoToTheirOwnSections)
{
    // Each movement runs against its account's usual direction and lands under a legend of its
    // own: an asset credited under B, a liability debited under G and receipts debited under H.
    addAccount("1000", "R", "A", "0");
    addAccount("2000", "L", "L", "0");
    addAccount("3000", "L", "R", "0"); // numbered from "3" but not owners' equity
    addAccount("3100", "L", "R", "0");
    addAccount("4000", "L", "R", "0");
    addAccount("4100", "L", "R", "0"); // no movement: no row
    credit("2003-03-10", "1000", "11");
    debit("2003-03-10", "2000", "22");
    debit("2003-03-10", "3000", "33");
    credit("2003-03-10", "3100", "44"); // a receipt numbered from "3": no section takes it
    debit("2003-03-10", "4000", "55");
    // The credit and debit of 5 net to zero, which counts as no movement.
    credit("2003-03-11", "4100", "5");
    debit("2003-03-12", "4100", "5");
    cashFlow(ReceiptsExpendituresReport);
    EXPECT_EQ(
        rows(generalDb(), "SELECT [Legend], [Account Number], [Balance] FROM [TempChart] ORDER BY [Entries]", {"Balance"}),
        (QStringList{"B|1000|11.00", "G|2000|22.00", "H|3000|33.00", "H|4000|55.00"}));
}

TEST_F(CashFlowTest, NoStatementAccountsWritesNothing)
{
    // Neither account makes a row: 1000 is marked H with no opening figure, and 3000 is owners'
    // equity, whose movement the statement leaves out.
    addAccount("1000", "H", "A", "null");
    addAccount("3000", "L", "O", "0");
    debit("2003-03-10", "3000", "5");
    cashFlow(ChanceryReport);
    EXPECT_TRUE(written().isEmpty());
}

TEST_F(CashFlowTest, RowsLeftFromAnEarlierCallMakeTheCallFailWhole)
{
    addAccount("1000", "L", "A", "0");
    addAccount("4000", "L", "R", "0");
    postEntry("2003-03-10", "1000", "4000", "8");
    // With a row already in TempChart, CashFlow fails, writes none of its own rows and leaves this
    // row as it was.
    run(generalDb(), "INSERT INTO [TempChart] ([Account Number]) VALUES ('1000')");
    auto r = CashFlow(generalDb(), ReceiptsExpendituresReport, March);
    ASSERT_FALSE(r);
    EXPECT_EQ(rows(generalDb(), "SELECT [Account Number] FROM [TempChart]"), QStringList{"1000"});
}

class ChanceryTest : public CashFlowTest {
protected:
    void SetUp() override
    {
        CashFlowTest::SetUp();
        // 1010 opens at 5000 and takes 100 in February, so it starts March at 5100. In March it
        // takes 1230 and 1000 and gives 720 and 600.
        addAccount("1010", "L", "A", "5000", "First Bank");
        addAccount("1020", "L", "A", "300", "Savings");
        addAccount("1500", "L", "A", "2000", "Bonds");
        addAccount("2100", "L", "L", "8000", "Roof Loan");
        addAccount("4000", "L", "R", "0", "Offerings");
        addAccount("5000", "L", "E", "0", "Repairs");
        postEntry("2003-02-01", "1010", "4000", "100");
        postEntry("2003-03-01", "1010", "4000", "1230");
        postEntry("2003-03-31", "5000", "1010", "720");
        postEntry("2003-03-15", "2100", "1010", "600");
        postEntry("2003-03-16", "1010", "2100", "1000");
        run(generalDb(), "INSERT INTO [Bank] ([Account Number], [Bank]) VALUES ('1010', 'First Bank')");
        // A bank row with no name gives a caption of a single blank.
        run(generalDb(), "INSERT INTO [Bank] ([Account Number], [Bank]) VALUES ('1020', NULL)");
        run(generalDb(), "INSERT INTO [Loans] ([Account Number], [Name]) VALUES ('2100', 'Diocese')");
        // A loan on an account missing from the chart makes no group.
        run(generalDb(), "INSERT INTO [Loans] ([Account Number], [Name]) VALUES ('2999', 'Not in the chart')");
        // A 40-character name is shown whole in the caption, followed by a blank.
        run(generalDb(), "INSERT INTO [Investments] ([Account Number], [Name]) VALUES ('1500', ?)", {QString(40, 'N')});
    }
};

TEST_F(ChanceryTest, EachBankLoanAndInvestmentGetsAGroupOfThreeRows)
{
    cashFlow(ChanceryReport);
    const QStringList all = written();
    // Four rows come before the groups, then three rows each for the two banks, the loan and the
    // investment.
    ASSERT_EQ(all.size(), 4 + 12);
    // Each key is the account number behind A, B and C, for opening, in and out. The out row is
    // negative, and an account with no movement shows null for both in and out.
    EXPECT_EQ(all.mid(4), (QStringList{
                              "5.00|I|C|B|A1010|Opening Balance|First Bank |5100.00",
                              "6.00|I|C|B|B1010|Plus Deposits|First Bank |2230.00",
                              "7.00|I|C|B|C1010|Less Withdrawals|First Bank |-1320.00",
                              "8.00|J|C|B|A1020|Opening Balance| |300.00",
                              "9.00|J|C|B|B1020|Plus Deposits| |null",
                              "10.00|J|C|B|C1020|Less Withdrawals| |null",
                              "11.00|K|D|B|A2100|Opening Balance|Diocese |8000.00",
                              "12.00|K|D|B|B2100|Plus Additional Loan|Diocese |1000.00",
                              "13.00|K|D|B|C2100|Less Loan Payment|Diocese |-600.00",
                              "14.00|L|E|B|A1500|Opening Balance|" + QString(40, 'N') + " |2000.00",
                              "15.00|L|E|B|B1500|Plus Additional Investment|" + QString(40, 'N') + " |null",
                              "16.00|L|E|B|C1500|Less Withdrawals|" + QString(40, 'N') + " |null",
                          }));
    // The three rows of a group add up to the account's balance at the end of the period:
    // 5000 opening, 100 in February, 2230 in and 1320 out in March.
    EXPECT_EQ(rows(generalDb(), "SELECT sum([Balance]) AS [Balance] FROM [TempChart] WHERE [Legend] = 'I'", {"Balance"}),
              QStringList{"6010.00"});
}

TEST_F(ChanceryTest, ReceiptsAndExpendituresHaveNoGroups)
{
    cashFlow(ReceiptsExpendituresReport);
    // Code B marks the group rows, and the receipts and expenditures report writes none of them.
    EXPECT_EQ(rows(generalDb(), "SELECT count(*) FROM [TempChart] WHERE [Code] = 'B'"), QStringList{"0"});
}

// Rows on one account: two loans on 2100 and a second bank row on 1010 are one group each,
// naming both rows, with the account's figures once; 1010 held as an investment as well has a
// group among the investments too, under keys of its own. Worked from the fixture: 1010 opens
// March at 5100.00 (5000 and February's 100), takes 1230 + 1000 and gives 720 + 600.
TEST_F(ChanceryTest, RowsOnOneAccountMakeOneGroupPerSourceNamingThemAll)
{
    // Adds a second bank row and a second loan row on accounts already listed, and holds 1010 as
    // an investment too.
    run(generalDb(), "INSERT INTO [Bank] ([Account Number], [Bank]) VALUES ('1010', 'Parish Office')");
    run(generalDb(), "INSERT INTO [Loans] ([Account Number], [Name]) VALUES ('2100', 'Roof Fund')");
    run(generalDb(), "INSERT INTO [Investments] ([Account Number], [Name]) VALUES ('1010', 'Sweep Account')");
    cashFlow(ChanceryReport);
    const QStringList all = written();
    // Fifteen group rows: one group each for 1010 as a bank, 1020, 2100, 1010 as an investment and
    // 1500.
    ASSERT_EQ(all.size(), 4 + 15);
    EXPECT_EQ(all.mid(4), (QStringList{
                              "5.00|I|C|B|A1010|Opening Balance|First Bank, Parish Office |5100.00",
                              "6.00|I|C|B|B1010|Plus Deposits|First Bank, Parish Office |2230.00",
                              "7.00|I|C|B|C1010|Less Withdrawals|First Bank, Parish Office |-1320.00",
                              "8.00|J|C|B|A1020|Opening Balance| |300.00",
                              "9.00|J|C|B|B1020|Plus Deposits| |null",
                              "10.00|J|C|B|C1020|Less Withdrawals| |null",
                              "11.00|K|D|B|A2100|Opening Balance|Diocese, Roof Fund |8000.00",
                              "12.00|K|D|B|B2100|Plus Additional Loan|Diocese, Roof Fund |1000.00",
                              "13.00|K|D|B|C2100|Less Loan Payment|Diocese, Roof Fund |-600.00",
                              "14.00|L|E|B|A1010E|Opening Balance|Sweep Account |5100.00",
                              "15.00|L|E|B|B1010E|Plus Additional Investment|Sweep Account |2230.00",
                              "16.00|L|E|B|C1010E|Less Withdrawals|Sweep Account |-1320.00",
                              "17.00|M|E|B|A1500|Opening Balance|" + QString(40, 'N') + " |2000.00",
                              "18.00|M|E|B|B1500|Plus Additional Investment|" + QString(40, 'N') + " |null",
                              "19.00|M|E|B|C1500|Less Withdrawals|" + QString(40, 'N') + " |null",
                          }));
    // Each part counts an account once: banks 6010 + 300, the loan 8000 + 1000 - 600.
    EXPECT_EQ(total("C"), "6310.00");
    EXPECT_EQ(total("D"), "8400.00");
    // The investments count 1010 in their own part: 6010 for the sweep account plus 2000 for the
    // bonds.
    EXPECT_EQ(total("E"), "8010.00");
}

// Six loans of 40 characters on one account: their names joined pass 255 characters, and the
// caption is cut to the column's width, its blank kept.
TEST_F(ChanceryTest, ACaptionOfManyRowsIsCutToTheColumn)
{
    // Six names of 40 letters, P to U, on the loan account already named Diocese.
    for (char letter : {'P', 'Q', 'R', 'S', 'T', 'U'})
        run(generalDb(), "INSERT INTO [Loans] ([Account Number], [Name]) VALUES ('2100', ?)",
            {QString(40, letter)});
    cashFlow(ChanceryReport);
    const QString caption =
        rows(generalDb(), "SELECT [Number/Name] FROM [TempChart] WHERE [Account Number] = 'A2100'").value(0);
    // "Diocese" and six names of 40, each after ", ": 7 + 6 × 42 = 259 characters.
    EXPECT_EQ(caption.size(), 255);
    // Of the 255 characters, "Diocese, " is 9 and five whole names with their separators are 5 ×
    // 42 = 210. Then come 35 of the U's and the kept blank: 9 + 210 + 35 + 1 = 255.
    EXPECT_TRUE(caption.startsWith("Diocese, " + QString(40, 'P') + ", ")) << caption.toStdString();
    EXPECT_TRUE(caption.endsWith(QString(35, 'U') + " ")) << caption.toStdString();
}

#pragma once

#include "banks/BankBalances.h"
#include "ledger/ReportSelection.h"
#include "platform/Currency.h"
#include "platform/ReportJob.h"
#include "platform/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <array>
#include <optional>

// The figures of the bank reports and what printing hands to the report job. No widget here.
namespace BankReports {

enum Option {
    Balances = 0,       // "Bank Transactions and Balances"
    Outstanding = 1,    // "Outstanding Checks and Deposits"
    Reconciliation = 2, // "Bank Reconciliation Statement"
    Monthly = 3,        // "Monthly Bank Transactions"
    PastYear = 4,       // "Past Year vs. Current Year"
    BudgetYear = 5,     // "Budget vs. Current Year"
    StatementPrint = 6  // the statement of the Reconciliation tab
};

// ---- Options 0 to 2 ----

// Option 0: "$##,###,##0.00" opening, deposits, withdrawals negated, "$" balance; a figure
// without a value shows no text.
std::array<QString, 4> balanceTexts(std::optional<Currency> opening, std::optional<Currency> debit,
                                    std::optional<Currency> credit, std::optional<Currency> balance);

// Option 1: the outstanding items of an account (every item whose month, trimmed, is empty or
// none), counted and summed.
struct OutstandingSums {
    int depositCount = 0;
    int checkCount = 0;
    std::optional<Currency> deposits;
    std::optional<Currency> checks;
};
Result<OutstandingSums> outstandingSums(const QSqlDatabase& generalDb, const QString& account);
// "Checks: n", its amount ("Amount: 0.00" for none), "Deposits: n", its amount ("Amount: 0").
std::array<QString, 4> outstandingTexts(const OutstandingSums& sums);

// Option 2: the statement that ties the record balance R to the bank's: R + uncashed checks U
// - uncredited deposits D.
struct StatementFigures {
    std::array<QString, 5> lines; // record, uncashed, subtotal, uncredited, bank balance
    Currency uncashed;            // 0 when there are none
    Currency uncredited;          // the negated deposits; 0 when there are none
};
StatementFigures statementFigures(Currency recordBalance, const OutstandingSums& sums);

// ---- Options 3 to 5: the rows of `BankMonthly` ----

// The sums of an account's journal lines in each fiscal month of the year starting on
// `fiscalStart`: only lines dated inside that fiscal year count. No value on a side that has
// no amount in the month.
struct MonthSums {
    std::optional<Currency> debit;
    std::optional<Currency> credit;
};
using YearSums = std::array<MonthSums, 12>;
Result<YearSums> yearSums(const QSqlDatabase& generalDb, const QString& account, QDate fiscalStart);

struct MonthlyRow {
    QString month;
    std::optional<int> code;
    std::optional<Currency> debit;
    std::optional<Currency> credit;
    std::optional<Currency> balance;
    QString type;
};
using MonthlyRows = QVector<MonthlyRow>;

// Option 3: the opening row, then one row per fiscal month with its running balance (0 for a
// month without lines, whose balance label stays empty).
MonthlyRows monthlyRows(Currency opening, const YearSums& sums, int startMonth);
// Option 4: receipts "A", expenditures "B" and running balances "C" of this and last year.
MonthlyRows pastYearRows(Currency opening, const YearSums& sums, Currency pastOpening,
                         const YearSums& pastSums, int startMonth);
// Option 5: receipts "D" and expenditures "E" beside the budgets of the fiscal months.
MonthlyRows budgetRows(const YearSums& sums, const std::array<std::optional<Currency>, 12>& receiptBudgets,
                       const std::array<std::optional<Currency>, 12>& expenseBudgets, int startMonth);

// Empties `BankMonthly` and writes the rows, in one transaction.
Result<void> writeMonthly(const QSqlDatabase& db, const MonthlyRows& rows);

// The cells of one comparison row: comparison B, current C, B - C and the percentage of
// (B - C) over B for receipts or over C for expenditures ("###.0"); empty where a figure is
// missing or 0.
std::array<QString, 4> comparisonCells(const std::optional<Currency>& comparison,
                                       const std::optional<Currency>& current, bool receipts);

// ---- Printing ----

struct PrintChoice {
    Option report = Balances;
    bool letterhead = false;
    bool printDate = false;
    Organisation organisation;
    QString account;     // the bank row's ledger account
    QString bankName;    // `Bank`
    QString bankAccount; // `Account`
    Currency uncashed;   // of the last statement preview
    Currency uncredited;
    QString pastYear;       // as typed in the past-year dialog
    int statementMonth = 0; // 0: none chosen
    QString reportsFolder;
    QString generalDbPath;
    QString monthlyDbPath; // the file holding the `BankMonthly` rows of reports 3 to 5
};

// The report file of a choice: Bank0.rpt to Bank4.rpt, Bank4.rpt for the budget, Bank5.rpt for
// the statement.
QString reportFile(Option report);
// Sets the formulas, the selection, the report file and data file 0 of `job`. Names and titles
// go in as typed values; the statement lists only the current account's items of its month.
Result<void> prepare(ReportJob& job, const PrintChoice& choice);

} // namespace BankReports

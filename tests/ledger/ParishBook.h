#pragma once

#include "Book.h"

#include "ledger/ReportPreparation.h"

// A small parish book of 2003 (fiscal year January to December) with a chart of headings,
// accounts, subtotals, totals and computed lines, and a few months of entries. As of
// 30 June 2003, worked by hand:
//
//   1010 Checking        5000 + 1200 + 1300 + 250 + 1100 - 900 - 150.50 - 400 - 900 = 6499.50
//   1020 Petty Cash      0               1090 Total Cash (S)         6499.50
//   1100 Investments     2000 (its line of 2002 does not count)   1900 Total Assets (T) 8499.50
//   2100 Roof Loan       8000 - 400 = 7600                  2900 (T) 7600
//   3100 Retained        -1000 (its opening)                3200 Current Earnings 1899.50
//   3800 Total Funds (T) -1000 + 1899.50 = 899.50
//   3900 Total Liabilities and Funds (X) 7600 - 1000 + 1899.50 = 8499.50
//   4100 Offerings 3600, 4200 Hall Rentals 250              4900 (T) 3850
//   5100 Salaries 1800, 5200 Utilities 150.50               5900 (T) 1950.50
//   5990 Excess of Revenues over Expenses (X)               3850 - 1950.50 = 1899.50
class ParishBookTest : public BookTest {
protected:
    void SetUp() override;

    ReportContext context() const;
    // A request for `report` with the tab's state at opening and the given dates.
    static ReportRequest request(int report, const QString& from, const QString& to = {});
    // Prepares the report; the message, when there is one, is returned and nothing is printed.
    std::optional<ReportMessage> prepare(const ReportRequest& request);

    // The past year 2002 in the folder "past": a smaller chart of the same accounts.
    QString makePastYear();

    QStringList tempChartAccounts(const QSqlDatabase& db) const;

    ReportJob job;
};

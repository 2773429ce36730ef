#pragma once

#include "ledger/ParishReports.h"

// The parish book of the report tests (its lines carry the main ledger's " ") with two cost centers made by
// the Records tab's Accept: 001 "Youth Group" and 002 "Building", both created on 2003-01-01 with every chart
// row and no figures. Youth Group starts with 300.00 in Checking (1010) and in Retained Earnings (3100).
// Lines of 2003, by center:
//
//   001  Feb 1   1010 Dr 200.00 / 4100 Cr 200.00     Mar 10  5200 Dr 50.00 / 1010 Cr 50.00
//        Jul 2   1010 Dr 7.00 / 4100 Cr 7.00 (after 30 June)
//   002  Feb 5   1010 Dr 1000.00 / 4200 Cr 1000.00
//
// Youth Group as of 30 June 2003, worked by hand:
//   1010 Checking 300 + 200 - 50 = 450      1090 Total Cash (S) 450     1900 Total Assets (T) 450
//   3100 Retained 300 (its opening)         3200 Current Earnings 150
//   3800 Total Fund Balances (T) 300 + 150 = 450    3900 (X) 300 + 150 = 450
//   4100 Offerings 200, 4900 (T) 200; 5200 Utilities 50, 5900 (T) 50; 5990 (X) 200 - 50 = 150
// Building: 1010 1000, 4200 1000. Checking over every line: 6499.50 + 150 + 1000 = 7649.50.
class CenterBookTest : public ParishReportsTest {
protected:
    void SetUp() override;

    // A journal line of a center; `amount` positive for a debit, negative for a credit.
    void centerLine(const QString& date, const QString& account, const QString& amount,
                    const QString& center);
    // The figure in `column` of the account's row in a center's table (or any table).
    QString figure(const QString& table, const QString& number, const QString& column) const;
};

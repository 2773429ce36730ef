#pragma once

#include "platform/Currency.h"
#include "platform/EditedRow.h"
#include "platform/Result.h"

#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// The Budget and Configure tabs of the general-ledger window: budget figures of the chart and
// the integration settings row (`System` of General.mdb). A read-only user changes neither
// (WriteAccess). Errors show their text, OK, no title.
namespace Budgets {

// The pages of the budget grids.
enum class Page { Yearly = 0, Quarterly = 1, JanuaryToApril = 2, MayToAugust = 3, SeptemberToDecember = 4 };

// The budget columns of `Chart`: "Budget", "1st Qtr" to "4th Qtr", "January" to "December".
const QStringList& columns();

// What Done on the Budget tab makes the yearly budgets of: the yearly figures as they stand, or
// each account's quarters, or its months.
enum class YearlySource { AsTheyStand, Quarters, Months };

// The figures typed since Edit: the accounts whose yearly figure was typed, and whether any
// quarter or any month was typed (a figure emptied counts as typed).
struct TypedBudgets {
    QSet<QString> yearly;
    bool quarters = false;
    bool months = false;
    // A figure typed into `column` (one of columns()) of the account `account`.
    void note(const QString& account, const QString& column);
};

// Done takes what was typed on any page, whichever page is shown: the quarters, or the months,
// typed since Edit. When neither was typed, the page shown decides (the yearly page: the yearly
// figures as they stand). None when both quarters and months were typed: the window asks which.
std::optional<YearlySource> yearlySource(Page shown, const TypedBudgets& typed);

// Done: every account whose four quarters (or twelve months) add up to other than 0 gets that
// sum as its yearly `Budget`; empty figures count as nothing. An account whose sum is 0 keeps its
// `Budget`, and so does each account of `keep` (those whose yearly figure was typed). AsTheyStand
// computes nothing. One statement: all rows or none. Returns how many accounts got a new yearly
// figure.
Result<int> recomputeYearly(const QSqlDatabase& generalDb, YearlySource source,
                            const QSet<QString>& keep = {});

// A figure typed into a budget grid: `column` is one of columns(); an empty text stores no value;
// other text must be a currency value (237 "Enter a currency value."). `table` is the quoted
// table that keeps the budgets: `Chart`, or a cost center's ledger table.
Result<void> storeFigure(const QSqlDatabase& generalDb, const QString& accountNumber, const QString& column,
                         const QString& text, const QString& table = QStringLiteral("[Chart]"));

} // namespace Budgets

// The fourteen settings the Configure tab shows and stores (`Print Letterhead` and `Comments`
// are not on the tab and are left as they are).
struct IntegrationSettings {
    QString bank;
    QString payable;
    QString receivable;
    QString retainedEarnings;
    QString currentEarnings;
    QString localAccount;
    QString federalAccount;
    bool printChecks = false;
    bool printCheckNumber = false;
    QString checkNumber; // the next check number
    std::optional<double> localTax;
    std::optional<double> federalTax;
    std::optional<int> invoiceNumber;
    bool preprintedInvoice = false;
};

namespace IntegrationSettingsRow {

// The settings as stored now; empty texts and No for a row that holds no value.
Result<IntegrationSettings> read(const QSqlDatabase& generalDb);

// The settings as the row's columns hold them.
EditedRow::Fields fields(const IntegrationSettings& settings);

// OK on the Configure tab: writes, in one statement, the settings that `edited` changed from
// `shown`, the settings as the tab's controls showed them, read as `held`; the others stay as
// stored now, a check or invoice number another window or copy moved on included. A setting the
// user changed that was changed meanwhile refuses the save, and nothing is written (EditedRow).
Result<void> save(const QSqlDatabase& generalDb, const IntegrationSettings& held,
                  const IntegrationSettings& shown, const IntegrationSettings& edited);

} // namespace IntegrationSettingsRow

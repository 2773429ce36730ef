#pragma once

#include "ledger/AccountFigures.h"
#include "platform/Currency.h"
#include "platform/EditedRow.h"
#include "platform/Prompt.h"
#include "platform/Result.h"

#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The Budget and Configure tabs of the general-ledger window: budget figures of the chart (the
// cost-center window's Budget tab keeps a center's figures by the same rules) and the
// integration settings row (`System` of General.mdb). A read-only user changes neither
// (WriteAccess). Errors show their text, OK, no title.
namespace Budgets {

// The budget columns of `Chart`: "Budget", "1st Qtr" to "4th Qtr", "January" to "December".
const QStringList& columns();

// What Done on a Budget tab makes an account's yearly budget of: the yearly figure as it stands,
// or the sum of the account's quarters, or of its months.
enum class YearlySource { AsItStands, Quarters, Months };

// The figures typed since Edit, account by account: whether its yearly figure, a quarter or a
// month was typed (a figure emptied counts as typed).
class TypedBudgets {
public:
    // A figure typed into `column` (one of columns()) of the account `account`.
    void note(const QString& account, const QString& column);
    bool isEmpty() const { return m_accounts.isEmpty(); }
    // The accounts typed into, in account order.
    QStringList accounts() const { return m_accounts.keys(); }
    // What Done makes of the yearly budget of an account typed into: a yearly figure typed stays
    // as it stands; the quarters typed make it, or the months typed. None when both its quarters
    // and its months were typed: the user says which.
    std::optional<YearlySource> sourceOf(const QString& account) const;

private:
    struct Kinds {
        bool yearly = false;
        bool quarters = false;
        bool months = false;
    };
    QMap<QString, Kinds> m_accounts;
};

// The chart, where the general ledger's budgets are kept.
AccountFigures::TableOf chartTable();

// Puts a question to the user with Yes, No and Cancel, and gives back the answer.
using Ask = std::function<Answer(const QString& question)>;

// Done on a Budget tab, for the budgets of `table` (the quoted `Chart`, or a cost center's ledger
// table): each account typed into since Edit gets its yearly `Budget` from what was typed for it
// (TypedBudgets::sourceOf); an account nothing was typed for is not written. Where both quarters
// and months of an account were typed, `ask` is asked, in account order and by the account's
// name: "Budgets of 5100 - Rent were typed both by quarter and by month.", a line feed, "Shall its
// yearly budget be the sum of its quarters?"; No asks "Shall the yearly budget of 5100 - Rent be
// the sum of its months?", a line feed, "No keeps its yearly budget as it stands.".
//
// A sum of quarters or months is stored when it is not 0 (a negative one too); empty figures
// count as nothing, and an account whose figures add up to 0 keeps its `Budget`. All accounts in
// one transaction. Gives back false when a question was cancelled: nothing is written and the
// editing goes on.
Result<bool> makeYearly(const QSqlDatabase& generalDb, const TypedBudgets& typed, const Ask& ask,
                        const QString& table = QStringLiteral("[Chart]"));

// The heading of a budget column in the grids: "Yearly" (269) for `Budget`, the column's own name
// for the others.
QString columnLabel(const QString& column);

// A figure typed into a budget grid: `column` is one of columns(); an empty text stores no value;
// other text must be a currency value (237 "Enter a currency value."). `shown` is the figure as the
// grid read it: the figure is stored by the edited-row rule of AccountFigures (typed as shown, it
// keeps what the books hold now; typed over a figure another window or copy changed since, it is
// refused in words). `table` gives the quoted table that keeps the budgets, `Chart` or a cost
// center's ledger table, inside the transaction. Gives back the figure the books hold afterwards.
Result<QVariant> storeFigure(const QSqlDatabase& generalDb, const QString& accountNumber,
                             const QString& column, const QString& text, const QVariant& shown,
                             const AccountFigures::TableOf& table = chartTable());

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
// user changed that was changed meanwhile refuses the save, naming it by `labels`, and nothing is
// written (EditedRow).
Result<void> save(const QSqlDatabase& generalDb, const IntegrationSettings& held,
                  const IntegrationSettings& shown, const IntegrationSettings& edited,
                  const EditedRow::Labels& labels = {});

} // namespace IntegrationSettingsRow

#pragma once

#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

// Where the books name an account of the chart (General.mdb `Chart`), and the rules that keep
// those names true whatever writes the rows: the ledger's own Ledger tab, the bulk delete, edit
// and append and the table browser all ask here before they write.
//
//  1. A column that names an account takes only an account of the chart: else "Account 9999 is
//     not in the chart of accounts."; the lines (Journal, Monthly, BankEntries), the banks,
//     loans and investments, the sales items and invoice lines, the employees' wage and other
//     accounts and the settings take only a postable one (R or L): else "Account 1000 is not a
//     postable account of the chart of accounts." No value, or a blank text where a setting is
//     left unset, passes (checkValues).
//  2. An account stays as it is (it is not deleted, not renumbered, and keeps a code that carries
//     figures, R or L) while it has an opening balance or a balance ("Account 3100 has an opening
//     balance: it cannot be deleted.") or while any of these columns names it ("Account 3100 is
//     still used in System: it cannot be deleted."): the first such account in number order is
//     named (checkAccountsStay). The Balance a statement stores on a heading, subtotal, total,
//     grand total or computed row is the statement's computation, no figure of the row's own: only
//     the balance of an R or L row holds it (here, in a center's ledger and by rule 6).
//  3. Every cost center's ledger table is a chart too (ChartTable), under the same rules: its row
//     of an account stays while it has an opening or a balance of the center, while lines of the
//     center (Journal, Monthly) name it, or while a column that names a center's rows as well
//     (AccountColumn::namesCenterRows) names it: a bank, a loan or an investment does not hold
//     the center's row, since only the main chart's account is theirs. An account of
//     `Chart` stays while a center's row of it has an opening or a balance ("Account 1010 has an
//     opening balance in Cost01: it cannot be deleted."), since the center's statements show it.
//  4. The `Account Number` of a center's ledger table names an account of the chart (rule 1).
//  5. `Type` of a chart takes only the types the statements know, A, L, O, R or E, in either case:
//     "Type Z is not an account type: it can only be A, L, O, R or E." (checkTypes).
//  6. A cost center stays (its row is not deleted, its ID not changed) while its ledger table
//     holds figures of its own: an opening balance, a balance, a yearly budget, or a quarterly or
//     monthly budget other than the chart's (a new center starts with copies of those), or while
//     lines of the center (Journal, Monthly) carry its ID: "Cost center 001 has an opening
//     balance in Cost001: it cannot be deleted.", "Cost center 001 is still used in Journal: its
//     ID cannot be changed." The main-ledger row (an ID of blanks) holds nothing (checkCenterStays).
namespace AccountUse {

enum class DataFile { General, Others };

struct AccountColumn {
    DataFile file;
    const char* table;
    const char* column;
    bool postable; // takes only a postable account
    // The account it names is a center's row as well: lines of the center (Journal, Monthly),
    // and the settings and records by which a center's lines are posted (System, the payroll
    // settings and wage accounts, the sales items and invoice lines). The banks, the
    // reconciliation items, the loans and the investments name the main chart's account only.
    bool namesCenterRows;
};

// Every column that names an account, General.mdb's first.
const std::vector<AccountColumn>& columns();

// The column `column` of `table` of `file` when it names an account (letters in any case).
std::optional<AccountColumn> accountColumn(DataFile file, const QString& table, const QString& column);

// The data file a connection's main file is, by its name; none for another file.
std::optional<DataFile> dataFileOf(const QSqlDatabase& db);

// A chart of General.mdb: `Chart`, or the ledger table of a cost center.
struct ChartTable {
    QString table;                 // as the file spells it
    std::optional<QString> center; // the center's ID without its blanks; none for `Chart`
};

// `table` of the General.mdb `generalDb` when it is a chart (letters in any case); none for any
// other table, and for a ledger table that no row of `Cost Center` names.
std::optional<ChartTable> chartTable(const QSqlDatabase& generalDb, const QString& table);

// The column `column` of `table` of the connection's main file `db` when it names an account:
// the columns above, and `Account Number` of a center's ledger table, which takes any account of
// the chart (rule 4).
std::optional<AccountColumn> accountColumn(const QSqlDatabase& db, const QString& table,
                                           const QString& column);

// Rule 5 for the values given to `Type` of a chart; no value passes (the column refuses it).
bool isTypeColumn(const QString& column);
Result<void> checkTypes(const QVariantList& values);

// The refusals' endings.
QString cannotBeDeleted();    // "it cannot be deleted."
QString numberCannotChange(); // "its number cannot be changed."
QString codeStaysRorL();      // "its code can only be R or L."
QString idCannotChange();     // "its ID cannot be changed."

// Whether `code` carries figures: R or L, in either case.
bool carriesFigures(const QString& code);

// Rule 1 for the values `values` given to `column`, against the chart of General.mdb held in the
// schema `schema` of `generalDb`.
Result<void> checkValues(const QSqlDatabase& generalDb, const QString& schema, const AccountColumn& column,
                         const QVariantList& values);

// Rule 1 for the one account `account` given to `column` of `table` of the General.mdb
// `generalDb` (a column of columns()), as a record window saves it.
Result<void> checkAccount(const QSqlDatabase& generalDb, const QString& table, const QString& column,
                          const QString& account);

// Why an account must stay: its opening, its balance, or the table that names it.
struct Hold {
    enum class Reason { Opening, Balance, NamedIn } reason = Reason::Opening;
    QString account;
    QString accountName;
    QString table;  // for NamedIn: the table, "System of Others.mdb" for the payroll settings
    QString ledger; // for Opening and Balance: the center's table that holds the figure, when
                    // it is not the chart asked about
    // "Account 3100 has an opening balance: " followed by `refusal`.
    QString text(const QString& refusal) const;
};

// Rules 2 and 3 for `accounts` of the chart `chart` of `generalDb` (its main schema), with the
// Others.mdb at `othersPath` when that file exists: the hold of the first account in number order
// that must stay, none when all may go. Reads only.
Result<std::optional<Hold>> firstHold(const QSqlDatabase& generalDb, const QString& othersPath,
                                      const ChartTable& chart, const QStringList& accounts);
// The same for `Chart`.
Result<std::optional<Hold>> firstHold(const QSqlDatabase& generalDb, const QString& othersPath,
                                      const QStringList& accounts);

// Rules 2 and 3 as a refusal: the first hold's text with `refusal`, kind Conflict.
Result<void> checkAccountsStay(const QSqlDatabase& generalDb, const QString& othersPath,
                               const ChartTable& chart, const QStringList& accounts, const QString& refusal);
Result<void> checkAccountsStay(const QSqlDatabase& generalDb, const QString& othersPath,
                               const QStringList& accounts, const QString& refusal);

// Rule 6 for the center `id` of the General.mdb `generalDb`, as a refusal with `refusal`, kind
// Conflict. Reads only.
Result<void> checkCenterStays(const QSqlDatabase& generalDb, const QString& id, const QString& refusal);

} // namespace AccountUse

/*
 * Decides whether accounts or a cost center may go or change, and checks the values written into
 * columns that name accounts. A fixed list records every column of the general and Others files
 * that holds account numbers. checkValues looks each value up in the chart and may insist on an R
 * or L code. firstHold reads the requested rows of a chart table and returns the first account
 * that holds something: a figure of its own, a figure in a center's ledger table (for `Chart`
 * only), or a use in any listed column of either file. checkCenterStays looks for a center's own
 * figures and for its lines. Refusals are ErrorKind::Conflict errors whose text names the account
 * or center and ends with the caller's refusal.
 */
#include "ledger/AccountUse.h"

#include "journal/CenterLedgerTables.h"
#include "journal/EntryNumbers.h"
#include "platform/Currency.h"
#include "platform/Database.h"
#include "startup/Globals.h"
#include "startup/OthersSchema.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace AccountUse {

namespace {

using enum DataFile;

// gather reads these entries in list order and firstHold takes the first match, so when an account
// is used in several places the refusal names the earliest one, with general-file columns ahead of
// Others.
const std::vector<AccountColumn> Columns = {
    {General, "Journal", "Account Number", true, true},
    {General, "Monthly", "Account Number", true, true},
    {General, "BankEntries", "Account Number", true, false},
    {General, "Bank", "Account Number", true, false},
    {General, "Loans", "Account Number", true, false},
    {General, "Investments", "Account Number", true, false},
    {General, "System", "Bank", true, true},
    {General, "System", "Payable", true, true},
    {General, "System", "Receivable", true, true},
    {General, "System", "Retained Earnings", true, true},
    {General, "System", "Current Earnings", true, true},
    {General, "System", "Federal Account", true, true},
    {General, "System", "Local Account", true, true},
    {Others, "Invoice Details", "Revenue Account", true, true},
    {Others, "Sales Items", "Revenue Account", true, true},
    {Others, "Payroll", "Wage Type", true, true},
    {Others, "Payroll", "Other GL", true, true},
    {Others, "System", "Payroll Bank", true, true},
    {Others, "System", "Employer Premium", true, true},
    {Others, "System", "Tax Payable", true, true},
    {Others, "System", "Deduction A", true, true},
    {Others, "System", "Deduction B", true, true},
    {Others, "System", "Deduction C", true, true},
    {Others, "System", "Deduction D", true, true},
    {Others, "System", "Deduction E", true, true},
    {Others, "System", "Deduction F", true, true},
    {Others, "System", "Deduction G", true, true},
    {Others, "System", "Deduction H", true, true},
};

// Table and column names are matched regardless of case, and the second name is read as Latin-1.
bool same(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

bool isSettings(const AccountColumn& column)
{
    return same(QString::fromLatin1(column.table), "System");
}

// The place a refusal names: the table, and for the payroll settings their file too.
QString placeOf(const AccountColumn& column)
{
    // Both files have a `System` table, so the payroll settings are named together with their file
    // to tell them apart.
    if (column.file == Others && isSettings(column))
        return QStringLiteral("System of Others.mdb");
    return QString::fromLatin1(column.table);
}

Error notInChart(const QString& account)
{
    return Error::invalid(QString("Account %1 is not in the chart of accounts.").arg(account));
}

Error notPostable(const QString& account)
{
    return Error::invalid(
        QString("Account %1 is not a postable account of the chart of accounts.").arg(account));
}

// The lines that belong to one center: for a center's ledger table only its own lines count.
bool heldByCentersLines(const AccountColumn& column)
{
    // Only Journal and Monthly of the general file are narrowed to one center's lines through
    // their `Costcenter` column.
    return column.file == General
           && (same(QString::fromLatin1(column.table), "Journal")
               || same(QString::fromLatin1(column.table), "Monthly"));
}

// The values of `column` in the file `db`, upper-cased for comparison; of the lines of `center`
// only, when the column holds lines of centers.
Result<QSet<QString>> namedIn(const QSqlDatabase& db, const AccountColumn& column,
                              const std::optional<QString>& center)
{
    QSet<QString> named;
    // A file that lacks the table or the column names no accounts and does not fail.
    if (!Db::hasTable(db, column.table)
        || !Db::columns(db, column.table).contains(column.column, Qt::CaseInsensitive))
        return named;
    QString sql = "SELECT DISTINCT " + Db::bracket(column.column) + " FROM " + Db::bracket(column.table)
                  + " WHERE " + Db::bracket(column.column) + " IS NOT NULL";
    QVariantList values;
    if (center && heldByCentersLines(column)) {
        sql += " AND [Costcenter] = ?";
        values << *center;
    }
    auto read = Db::read(db, sql, values);
    if (!read)
        return read.error();
    // Trimmed and upper-cased so that firstHold's key matches, for example, " 1010 " against
    // "1010".
    while (read.value().next())
        named << read.value().value(0).toString().trimmed().toUpper();
    read.value().finish();
    return named;
}

struct ChartRow {
    QString account;
    QString name;
    Currency opening;
    Currency balance;
};

// The rows of the chart table `quoted` of `accounts`, in number order.
Result<QList<ChartRow>> chartRows(const QSqlDatabase& generalDb, const QString& quoted,
                                  const QStringList& accounts)
{
    // Accounts are matched without regard to case; the whole table is read in number order and
    // filtered here.
    QSet<QString> wanted;
    for (const QString& account : accounts)
        wanted << account.toUpper();
    // The Balance a statement stores on a heading, total or computed row is the statement's
    // computation, no figure of the row's own.
    auto rows = Db::read(generalDb, "SELECT [Account Number], [Account Name], [Opening], CASE WHEN "
                                    "upper(trim([Code])) IN ('R', 'L') THEN [Balance] END FROM "
                                        + quoted + " ORDER BY [Account Number]");
    if (!rows)
        return rows.error();
    QList<ChartRow> chosen;
    while (rows.value().next()) {
        const QString account = rows.value().value(0).toString();
        if (wanted.contains(account.toUpper()))
            chosen << ChartRow{account, rows.value().value(1).toString(),
                               Currency::fromVariant(rows.value().value(2)),
                               Currency::fromVariant(rows.value().value(3))};
    }
    rows.value().finish();
    return chosen;
}

// The figure a row holds, as the reason it stays; none for a row without one.
std::optional<Hold::Reason> figureOf(const ChartRow& row)
{
    // Opening is tested before Balance, so an account with both is reported by its opening
    // balance.
    if (!row.opening.isZero())
        return Hold::Reason::Opening;
    if (!row.balance.isZero())
        return Hold::Reason::Balance;
    return std::nullopt;
}

// Rule 3 for `Chart`: the first figure each of `accounts` has in a center's ledger table, by
// account (upper-cased), the centers taken in their order. A center whose table is missing has
// no figures.
Result<QHash<QString, Hold>> centersFigures(const QSqlDatabase& generalDb, const QStringList& accounts)
{
    QHash<QString, Hold> figures;
    auto centers = CenterLedgerTables::centers(generalDb);
    if (!centers)
        return centers.error();
    for (const CenterLedgerTables::CenterLedger& center : centers.value()) {
        if (!Db::hasTable(generalDb, center.table))
            continue;
        auto rows = chartRows(generalDb, Db::bracket(center.table), accounts);
        if (!rows)
            return rows.error();
        for (const ChartRow& row : rows.value()) {
            const auto reason = figureOf(row);
            // Once an account has been recorded, later centers are skipped, so the first center in
            // CenterLedgerTables' order is the one named.
            if (!reason || figures.contains(row.account.toUpper()))
                continue;
            Hold hold;
            hold.reason = *reason;
            hold.ledger = center.table;
            figures.insert(row.account.toUpper(), hold);
        }
    }
    return figures;
}

// The columns of `file` and what they name.
struct Named {
    AccountColumn column;
    QSet<QString> accounts;
};

Result<void> gather(const QSqlDatabase& db, DataFile file, const std::optional<QString>& center,
                    QList<Named>& named)
{
    for (const AccountColumn& column : Columns) {
        // For a center's table, only columns that hold center rows are read, and namedIn then
        // keeps just that center's lines.
        if (column.file != file || (center && !column.namesCenterRows))
            continue;
        auto in = namedIn(db, column, center);
        if (!in)
            return in.error();
        named << Named{column, in.value()};
    }
    return {};
}

// `Account Number` of a center's ledger table (rule 4): any account of the chart.
const AccountColumn CenterLedgerAccount{General, "Cost", "Account Number", false, false};

// checkTypes accepts a single character from this set in either case: "e" passes, while "AL" fails
// because of its length.
const QString AccountTypes = QStringLiteral("ALORE");

// Rule 6: the first figure of its own the center's ledger table `quoted` holds, as the start of
// the refusal ("has an opening balance on account 1010"); empty when it holds none.
Result<QString> centersOwnFigure(const QSqlDatabase& generalDb, const QString& quoted)
{
    // The period budgets count as the center's own only where they differ from the same column of
    // `Chart`; the LEFT JOIN compares an account missing from `Chart` against 0. A nonzero
    // `Budget` always counts.
    static const char* const PeriodBudgets[] = {
        "1st Qtr", "2nd Qtr", "3rd Qtr", "4th Qtr", "January",   "February", "March",    "April",
        "May",     "June",    "July",    "August",  "September", "October",  "November", "December"};
    // A balance of a row that carries figures: a statement's total on another row is no figure.
    const QString balance =
        QStringLiteral("(ifnull(c.[Balance], 0) <> 0 AND upper(trim(c.[Code])) IN ('R', 'L'))");
    QStringList budgets{"ifnull(c.[Budget], 0) <> 0"};
    for (const char* column : PeriodBudgets) {
        const QString mine = "ifnull(c." + Db::bracket(column) + ", 0)";
        budgets << "(" + mine + " <> 0 AND " + mine + " <> ifnull(h." + Db::bracket(column) + ", 0))";
    }
    // `held` ranks opening as 1, balance as 2 and budget as 3, so a table with a budget on 1010
    // and an opening on 2000 reports "has an opening balance on account 2000".
    auto found =
        Db::read(generalDb, "SELECT c.[Account Number], CASE WHEN ifnull(c.[Opening], 0) <> 0 THEN 1 "
                            "WHEN "
                                + balance + " THEN 2 ELSE 3 END AS held FROM " + quoted
                                + " c LEFT JOIN [Chart] h ON h.[Account Number] = c.[Account Number] "
                                  "WHERE ifnull(c.[Opening], 0) <> 0 OR "
                                + balance + " OR " + budgets.join(" OR ")
                                + " ORDER BY held, c.[Account Number] LIMIT 1");
    if (!found)
        return found.error();
    QString figure;
    if (found.value().next()) {
        // Indexed by `held` - 1, following the ranking of the query.
        static const char* const Held[] = {"has an opening balance", "has a balance", "has a budget"};
        figure = QString("%1 on account %2")
                     .arg(QLatin1String(Held[found.value().value(1).toInt() - 1]),
                          found.value().value(0).toString());
    }
    found.value().finish();
    return figure;
}

// Rule 6: the first of the lines' tables that holds a line of the center `id`; empty for none.
Result<QString> centersLines(const QSqlDatabase& generalDb, const QString& id)
{
    // Journal is searched before Monthly, and a missing table is skipped. The id is trimmed, as
    // are the stored `Costcenter` values.
    for (const char* table : {"Journal", "Monthly"}) {
        if (!Db::hasTable(generalDb, table))
            continue;
        auto line = Db::scalar(
            generalDb, "SELECT 1 FROM " + Db::bracket(table) + " WHERE trim([Costcenter]) = ? LIMIT 1",
            {id.trimmed()});
        if (!line)
            return line.error();
        if (!line->isNull())
            return QString::fromLatin1(table);
    }
    return QString();
}

} // namespace

const std::vector<AccountColumn>& columns()
{
    return Columns;
}

std::optional<AccountColumn> accountColumn(DataFile file, const QString& table, const QString& column)
{
    for (const AccountColumn& c : Columns) {
        if (c.file == file && same(table, c.table) && same(column, c.column))
            return c;
    }
    return std::nullopt;
}

std::optional<DataFile> dataFileOf(const QSqlDatabase& db)
{
    // Only the file name is compared, without case and without its folder, so a file under any
    // other name is neither of the two.
    const QString name = QFileInfo(db.databaseName()).fileName();
    if (name.compare(GeneralDbName, Qt::CaseInsensitive) == 0)
        return General;
    if (name.compare(OthersDbName, Qt::CaseInsensitive) == 0)
        return Others;
    return std::nullopt;
}

std::optional<ChartTable> chartTable(const QSqlDatabase& generalDb, const QString& table)
{
    // Any table that is neither `Chart` nor a center's ledger table gives no value, and so does a
    // failure to read the centers.
    if (same(table, "Chart"))
        return ChartTable{table, std::nullopt};
    auto centers = CenterLedgerTables::centers(generalDb);
    if (!centers)
        return std::nullopt;
    for (const CenterLedgerTables::CenterLedger& center : centers.value()) {
        if (table.compare(center.table, Qt::CaseInsensitive) == 0)
            return ChartTable{table, center.id.trimmed()};
    }
    return std::nullopt;
}

std::optional<AccountColumn> accountColumn(const QSqlDatabase& db, const QString& table,
                                           const QString& column)
{
    const auto file = dataFileOf(db);
    if (!file)
        return std::nullopt;
    // `Account Number` of a center's ledger table is not in the list, so it maps to
    // CenterLedgerAccount; the table's other columns are looked up in the list.
    if (*file == General && same(column, "Account Number")) {
        const auto chart = chartTable(db, table);
        if (chart && chart->center)
            return CenterLedgerAccount;
    }
    return accountColumn(*file, table, column);
}

bool isTypeColumn(const QString& column)
{
    return same(column, "Type");
}

Result<void> checkTypes(const QVariantList& values)
{
    for (const QVariant& value : values) {
        if (value.isNull())
            continue;
        const QString type = value.toString();
        if (type.size() != 1 || !AccountTypes.contains(type.toUpper()))
            return Error::invalid(
                QString("Type %1 is not an account type: it can only be A, L, O, R or E.").arg(type));
    }
    return {};
}

QString cannotBeDeleted()
{
    return QStringLiteral("it cannot be deleted.");
}

QString numberCannotChange()
{
    return QStringLiteral("its number cannot be changed.");
}

QString codeStaysRorL()
{
    return QStringLiteral("its code can only be R or L.");
}

QString idCannotChange()
{
    return QStringLiteral("its ID cannot be changed.");
}

bool carriesFigures(const QString& code)
{
    const QString c = code.trimmed().toUpper();
    return c == "R" || c == "L";
}

Result<void> checkValues(const QSqlDatabase& generalDb, const QString& schema, const AccountColumn& column,
                         const QVariantList& values)
{
    // Each distinct account is looked up only once, compared without case. Nulls are skipped, and
    // blank text is skipped only in settings columns, where it sets no account.
    QStringList looked;
    for (const QVariant& value : values) {
        if (value.isNull())
            continue;
        const QString account = value.toString();
        if (account.trimmed().isEmpty() && isSettings(column))
            continue;
        if (looked.contains(account, Qt::CaseInsensitive))
            continue;
        looked << account;
        // The chart looked in is `Chart` of `schema`; checkAccount passes "main".
        auto code = Db::scalar(generalDb,
                               "SELECT [Code] FROM " + EntryNumbers::qualified(schema, "Chart")
                                   + " WHERE [Account Number] = ? LIMIT 1",
                               {account});
        if (!code)
            return code.error();
        if (code->isNull())
            return notInChart(account);
        // A postable column takes only accounts whose code is R or L; any other code, headings
        // included, is refused.
        if (column.postable && !carriesFigures(code->toString()))
            return notPostable(account);
    }
    return {};
}

Result<void> checkAccount(const QSqlDatabase& generalDb, const QString& table, const QString& column,
                          const QString& account)
{
    // Only general-file columns are known here, and a table and column pair missing from the list
    // is refused outright.
    const auto named = accountColumn(General, table, column);
    if (!named)
        return Error::invalid(QString("%1 of %2 names no account.").arg(column, table));
    return checkValues(generalDb, QStringLiteral("main"), *named, {account});
}

QString Hold::text(const QString& refusal) const
{
    // `ledger` is empty for the row's own figures and holds a center's table for a center's
    // figure, giving, for example, "Account 1010 has a balance in X: it cannot be deleted."
    const QString in = ledger.isEmpty() ? QString() : " in " + ledger;
    switch (reason) {
    case Reason::Opening:
        return QString("Account %1 has an opening balance%2: %3").arg(account, in, refusal);
    case Reason::Balance:
        return QString("Account %1 has a balance%2: %3").arg(account, in, refusal);
    case Reason::NamedIn:
        break;
    }
    // NamedIn uses the place that placeOf gave.
    return QString("Account %1 is still used in %2: %3").arg(account, table, refusal);
}

Result<std::optional<Hold>> firstHold(const QSqlDatabase& generalDb, const QString& othersPath,
                                      const ChartTable& chart, const QStringList& accounts)
{
    // A table that cannot be quoted, for example one that is missing, is returned as an error.
    auto quoted = Db::quoteTable(generalDb, chart.table);
    if (!quoted)
        return quoted.error();
    auto rows = chartRows(generalDb, quoted.value(), accounts);
    if (!rows)
        return rows.error();
    // Accounts that are not in the table are never held.
    if (rows.value().isEmpty())
        return std::optional<Hold>{};

    QHash<QString, Hold> centers;
    // Center figures are looked up only for `Chart`; a center's own ledger table has no centers
    // beneath it.
    if (!chart.center) {
        auto figures = centersFigures(generalDb, accounts);
        if (!figures)
            return figures.error();
        centers = figures.value();
    }
    QList<Named> named;
    if (auto read = gather(generalDb, General, chart.center, named); !read)
        return read.error();
    // The Others file is read only when the path names an existing file, and it is opened
    // read-only.
    if (!othersPath.isEmpty() && QFileInfo(othersPath).isFile()) {
        const QString connection = QStringLiteral("AccountUseOthers");
        Result<void> read;
        {
            auto others = Db::open(othersPath, connection, Db::Access::ReadOnly);
            read =
                others ? gather(others.value(), Others, chart.center, named) : Result<void>(others.error());
        }
        Db::close(connection);
        if (!read)
            return read.error();
    }

    // Rows come in number order, and for each row the checks run as own figure, center figure,
    // then use in a column. The first row that meets any of them is the hold returned.
    for (const ChartRow& row : rows.value()) {
        Hold hold;
        const QString key = row.account.trimmed().toUpper();
        if (const auto reason = figureOf(row))
            hold.reason = *reason;
        else if (centers.contains(row.account.toUpper()))
            hold = centers.value(row.account.toUpper());
        else if (const auto in = std::find_if(named.cbegin(), named.cend(),
                                              [&](const Named& n) { return n.accounts.contains(key); });
                 in != named.cend()) {
            hold.reason = Hold::Reason::NamedIn;
            hold.table = placeOf(in->column);
        } else
            continue;
        hold.account = row.account;
        hold.accountName = row.name;
        return std::optional<Hold>{hold};
    }
    return std::optional<Hold>{};
}

Result<std::optional<Hold>> firstHold(const QSqlDatabase& generalDb, const QString& othersPath,
                                      const QStringList& accounts)
{
    return firstHold(generalDb, othersPath, ChartTable{QStringLiteral("Chart"), std::nullopt}, accounts);
}

Result<void> checkAccountsStay(const QSqlDatabase& generalDb, const QString& othersPath,
                               const ChartTable& chart, const QStringList& accounts, const QString& refusal)
{
    auto hold = firstHold(generalDb, othersPath, chart, accounts);
    if (!hold)
        return hold.error();
    if (hold.value())
        return Error{ErrorKind::Conflict, {}, hold.value()->text(refusal), {}};
    return {};
}

Result<void> checkAccountsStay(const QSqlDatabase& generalDb, const QString& othersPath,
                               const QStringList& accounts, const QString& refusal)
{
    return checkAccountsStay(generalDb, othersPath, ChartTable{QStringLiteral("Chart"), std::nullopt},
                             accounts, refusal);
}

Result<void> checkCenterStays(const QSqlDatabase& generalDb, const QString& id, const QString& refusal)
{
    // A blank id names no center, so there is nothing to check.
    if (id.trimmed().isEmpty())
        return {};
    const QString center = "Cost center " + id.trimmed() + " ";
    const QString table = CenterLedgerTables::tableName(id);
    // A center without a ledger table, or whose table is missing, goes straight to the check of
    // its lines.
    if (!table.isEmpty() && Db::hasTable(generalDb, table)) {
        auto quoted = Db::quoteTable(generalDb, table);
        if (!quoted)
            return quoted.error();
        auto figure = centersOwnFigure(generalDb, quoted.value());
        if (!figure)
            return figure.error();
        if (!figure.value().isEmpty())
            return Error{ErrorKind::Conflict, {}, center + figure.value() + ": " + refusal, {}};
    }
    // The lines are checked only after the table's figures, so a figure is the refusal reported
    // first.
    auto lines = centersLines(generalDb, id);
    if (!lines)
        return lines.error();
    if (!lines.value().isEmpty())
        return Error{
            ErrorKind::Conflict, {}, center + "is still used in " + lines.value() + ": " + refusal, {}};
    return {};
}

} // namespace AccountUse

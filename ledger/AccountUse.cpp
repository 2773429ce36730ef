#include "ledger/AccountUse.h"

#include "journal/EntryNumbers.h"
#include "platform/Currency.h"
#include "platform/Database.h"
#include "startup/Globals.h"
#include "startup/OthersSchema.h"

#include <QFileInfo>
#include <QSet>

namespace AccountUse {

namespace {

using enum DataFile;

const std::vector<AccountColumn> Columns = {
    {General, "Journal", "Account Number", true},
    {General, "Monthly", "Account Number", true},
    {General, "BankEntries", "Account Number", true},
    {General, "Bank", "Account Number", false},
    {General, "Loans", "Account Number", false},
    {General, "Investments", "Account Number", false},
    {General, "System", "Bank", true},
    {General, "System", "Payable", true},
    {General, "System", "Receivable", true},
    {General, "System", "Retained Earnings", true},
    {General, "System", "Current Earnings", true},
    {General, "System", "Federal Account", true},
    {General, "System", "Local Account", true},
    {Others, "Invoice Details", "Revenue Account", true},
    {Others, "Sales Items", "Revenue Account", true},
    {Others, "Payroll", "Other GL", true},
    {Others, "System", "Payroll Bank", true},
    {Others, "System", "Employer Premium", true},
    {Others, "System", "Tax Payable", true},
    {Others, "System", "Deduction A", true},
    {Others, "System", "Deduction B", true},
    {Others, "System", "Deduction C", true},
    {Others, "System", "Deduction D", true},
    {Others, "System", "Deduction E", true},
    {Others, "System", "Deduction F", true},
    {Others, "System", "Deduction G", true},
    {Others, "System", "Deduction H", true},
};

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

// The values of `column` in the file `db`, upper-cased for comparison.
Result<QSet<QString>> namedIn(const QSqlDatabase& db, const AccountColumn& column)
{
    QSet<QString> named;
    if (!Db::hasTable(db, column.table)
        || !Db::columns(db, column.table).contains(column.column, Qt::CaseInsensitive))
        return named;
    auto values =
        Db::read(db, "SELECT DISTINCT " + Db::bracket(column.column) + " FROM " + Db::bracket(column.table)
                         + " WHERE " + Db::bracket(column.column) + " IS NOT NULL");
    if (!values)
        return values.error();
    while (values.value().next())
        named << values.value().value(0).toString().trimmed().toUpper();
    values.value().finish();
    return named;
}

struct ChartRow {
    QString account;
    QString name;
    Currency opening;
    Currency balance;
};

Result<QList<ChartRow>> chartRows(const QSqlDatabase& generalDb, const QStringList& accounts)
{
    QSet<QString> wanted;
    for (const QString& account : accounts)
        wanted << account.toUpper();
    auto rows =
        Db::read(generalDb, "SELECT [Account Number], [Account Name], [Opening], [Balance] FROM [Chart] "
                            "ORDER BY [Account Number]");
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

// The columns of `file` and what they name.
struct Named {
    AccountColumn column;
    QSet<QString> accounts;
};

Result<void> gather(const QSqlDatabase& db, DataFile file, QList<Named>& named)
{
    for (const AccountColumn& column : Columns) {
        if (column.file != file)
            continue;
        auto in = namedIn(db, column);
        if (!in)
            return in.error();
        named << Named{column, in.value()};
    }
    return {};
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
    const QString name = QFileInfo(db.databaseName()).fileName();
    if (name.compare(GeneralDbName, Qt::CaseInsensitive) == 0)
        return General;
    if (name.compare(OthersDbName, Qt::CaseInsensitive) == 0)
        return Others;
    return std::nullopt;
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

bool carriesFigures(const QString& code)
{
    const QString c = code.trimmed().toUpper();
    return c == "R" || c == "L";
}

Result<void> checkValues(const QSqlDatabase& generalDb, const QString& schema, const AccountColumn& column,
                         const QVariantList& values)
{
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
        auto code = Db::scalar(generalDb,
                               "SELECT [Code] FROM " + EntryNumbers::qualified(schema, "Chart")
                                   + " WHERE [Account Number] = ? LIMIT 1",
                               {account});
        if (!code)
            return code.error();
        if (code->isNull())
            return notInChart(account);
        if (column.postable && !carriesFigures(code->toString()))
            return notPostable(account);
    }
    return {};
}

QString Hold::text(const QString& refusal) const
{
    switch (reason) {
    case Reason::Opening:
        return QString("Account %1 has an opening balance: %2").arg(account, refusal);
    case Reason::Balance:
        return QString("Account %1 has a balance: %2").arg(account, refusal);
    case Reason::NamedIn:
        break;
    }
    return QString("Account %1 is still used in %2: %3").arg(account, table, refusal);
}

Result<std::optional<Hold>> firstHold(const QSqlDatabase& generalDb, const QString& othersPath,
                                      const QStringList& accounts)
{
    auto rows = chartRows(generalDb, accounts);
    if (!rows)
        return rows.error();
    if (rows.value().isEmpty())
        return std::optional<Hold>{};

    QList<Named> named;
    if (auto read = gather(generalDb, General, named); !read)
        return read.error();
    if (!othersPath.isEmpty() && QFileInfo(othersPath).isFile()) {
        const QString connection = QStringLiteral("AccountUseOthers");
        Result<void> read;
        {
            auto others = Db::open(othersPath, connection, Db::Access::ReadOnly);
            read = others ? gather(others.value(), Others, named) : Result<void>(others.error());
        }
        Db::close(connection);
        if (!read)
            return read.error();
    }

    for (const ChartRow& row : rows.value()) {
        Hold hold;
        hold.account = row.account;
        hold.accountName = row.name;
        if (!row.opening.isZero()) {
            hold.reason = Hold::Reason::Opening;
            return std::optional<Hold>{hold};
        }
        if (!row.balance.isZero()) {
            hold.reason = Hold::Reason::Balance;
            return std::optional<Hold>{hold};
        }
        for (const Named& n : named) {
            if (n.accounts.contains(row.account.trimmed().toUpper())) {
                hold.reason = Hold::Reason::NamedIn;
                hold.table = placeOf(n.column);
                return std::optional<Hold>{hold};
            }
        }
    }
    return std::optional<Hold>{};
}

Result<void> checkAccountsStay(const QSqlDatabase& generalDb, const QString& othersPath,
                               const QStringList& accounts, const QString& refusal)
{
    auto hold = firstHold(generalDb, othersPath, accounts);
    if (!hold)
        return hold.error();
    if (hold.value())
        return Error{ErrorKind::Conflict, {}, hold.value()->text(refusal), {}};
    return {};
}

} // namespace AccountUse

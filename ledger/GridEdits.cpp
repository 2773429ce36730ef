#include "ledger/GridEdits.h"

#include "platform/Database.h"

#include <QStringList>

namespace
{

const QStringList BudgetFields = {"Budget",   "1st Qtr",   "2nd Qtr", "3rd Qtr",  "4th Qtr", "January",
                                  "February", "March",     "April",   "May",      "June",    "July",
                                  "August",   "September", "October", "November", "December"};

QString knownField(const QString& field, const QStringList& known)
{
    for (const QString& f : known) {
        if (f.compare(field, Qt::CaseInsensitive) == 0)
            return f;
    }
    return QString();
}

Result<QVariant> writeAmount(const QSqlDatabase& db, const QString& table, const QString& field,
                             const QVariant& rowid, const QVariant& typed)
{
    auto value = amountCellValue(typed.toString());
    if (!value)
        return value.error();
    auto updated =
        Db::exec(db, "UPDATE " + Db::bracket(table) + " SET " + Db::bracket(field) + " = ? WHERE rowid = ?",
                 {value.value(), rowid});
    if (!updated)
        return updated.error();
    return value.value();
}

} // namespace

bool lineAmountAccepts(QChar c)
{
    const ushort u = c.unicode();
    return u == 8 || (u >= 46 && u <= 57);
}

bool budgetAmountAccepts(QChar c)
{
    const ushort u = c.unicode();
    return u == 8 || (u >= 45 && u <= 57);
}

Result<QVariant> amountCellValue(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QVariant();
    auto amount = Currency::parse(text);
    if (!amount)
        return Error::fromText("Data type conversion error.");
    return amount->roundedToCents().toVariant();
}

Result<QVariant> setStagedAmount(const QSqlDatabase& systemDb, const QVariant& rowid, const QString& field,
                                 const QVariant& typed)
{
    const QString f = knownField(field, {"Debit", "Credit"});
    if (f.isEmpty())
        return Error::fromText(QString("The field '%1' can not be changed here.").arg(field));
    return writeAmount(systemDb, "Scratchpad", f, rowid, typed);
}

Result<void> deleteStagedLine(const QSqlDatabase& systemDb, const QVariant& rowid)
{
    auto deleted = Db::exec(systemDb, "DELETE FROM [Scratchpad] WHERE rowid = ?", {rowid});
    if (!deleted)
        return deleted.error();
    return {};
}

Result<QVariant> setBudgetAmount(const QSqlDatabase& db, const QVariant& rowid, const QString& field,
                                 const QVariant& typed)
{
    const QString f = knownField(field, BudgetFields);
    if (f.isEmpty())
        return Error::fromText(QString("The field '%1' can not be changed here.").arg(field));
    return writeAmount(db, "Chart", f, rowid, typed);
}

Result<MonthlyTotals> monthlyTotals(const QSqlDatabase& db)
{
    auto q = Db::exec(db, "SELECT Sum([Credit]) AS Cred, Sum([Debit]) AS Deb FROM [Monthly]");
    if (!q)
        return q.error();
    MonthlyTotals t;
    if (q.value().next()) {
        t.credits = Currency::fromVariant(q.value().value(0));
        t.debits = Currency::fromVariant(q.value().value(1));
    }
    return t;
}

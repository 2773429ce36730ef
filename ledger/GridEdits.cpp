/*
 * Handles the grids' own edits. It supplies key filters for amount cells and reads a typed debit
 * or credit into a side and an optional amount. That amount is written to a staged line only after
 * the write-access check. It also sums the recurring entries.
 */
#include "ledger/GridEdits.h"

#include "journal/StagedLines.h"
#include "platform/Database.h"
#include "platform/WriteAccess.h"

#include <QStringList>

namespace {

// Matches case-insensitively and returns the list's own spelling, so "debit" becomes "Debit"; an
// unknown field gives an empty string.
QString knownField(const QString& field, const QStringList& known)
{
    for (const QString& f : known) {
        if (f.compare(field, Qt::CaseInsensitive) == 0)
            return f;
    }
    return QString();
}

} // namespace

bool lineAmountAccepts(QChar c)
{
    const ushort u = c.unicode();
    // Code 8 is Backspace; 46 to 57 covers '.', '/' and the digits.
    return u == 8 || (u >= 46 && u <= 57);
}

bool budgetAmountAccepts(QChar c)
{
    const ushort u = c.unicode();
    // Starting at 45 adds the minus sign.
    return u == 8 || (u >= 45 && u <= 57);
}

Result<StagedAmount> readStagedAmount(const QString& field, const QString& typed)
{
    const QString f = knownField(field, {"Debit", "Credit"});
    if (f.isEmpty())
        return Error::fromText(QString("The field '%1' can not be changed here.").arg(field));
    StagedAmount staged{f == "Debit" ? StagedLines::Side::Debit : StagedLines::Side::Credit, std::nullopt};
    // Blank or whitespace-only text leaves the amount empty rather than failing.
    if (!typed.trimmed().isEmpty()) {
        auto read = StagedLines::readAmount(typed);
        if (!read)
            return read.error();
        staged.amount = read.value();
    }
    return staged;
}

Result<QVariant> setStagedAmount(const QSqlDatabase& systemDb, QChar module, const QVariant& rowid,
                                 const QString& field, const QString& typed)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    auto staged = readStagedAmount(field, typed);
    if (!staged)
        return staged.error();
    // The rowid is read as a 64-bit integer for the staged-line lookup.
    return StagedLines::setAmount(systemDb, module, rowid.toLongLong(), staged->side, staged->amount);
}

Result<MonthlyTotals> monthlyTotals(const QSqlDatabase& db)
{
    auto q = Db::exec(db, "SELECT Sum([Credit]) AS Cred, Sum([Debit]) AS Deb FROM [Monthly]");
    if (!q)
        return q.error();
    MonthlyTotals t;
    // The guard leaves both totals at their defaults if the query returns no row.
    if (q.value().next()) {
        t.credits = Currency::fromVariant(q.value().value(0));
        t.debits = Currency::fromVariant(q.value().value(1));
    }
    return t;
}

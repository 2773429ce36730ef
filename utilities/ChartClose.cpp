/*
 * Closes a fiscal year on one chart table. It reads the chart's rows, checks that the earnings
 * accounts named in the System table are rows of it that carry figures, sums the year's journal
 * debits and credits per account (only one cost center's lines when a center is given), and writes
 * new Opening, Entries and Balance values back. ProcessData walks the rows in account-number
 * order, so heading and total rows (S, T, G, X) take the running sums of the figure rows above
 * them. It then moves the year's earnings into Retained Earnings, clears Current Earnings, and
 * adds the earnings to the balance sheet's closing totals. checkEarnings runs the same reading and
 * checks without writing.
 */
#include "utilities/ChartClose.h"

#include "journal/LedgerSql.h"
#include "platform/Currency.h"
#include "platform/Database.h"

#include <QHash>
#include <QSqlQuery>
#include <QVector>
#include <algorithm>

namespace ChartClose {
namespace {

// Why a write of the close failed: a file that cannot be written is named with the reason, as
// every other write tells it; an unexpected failure names the table, the engine's text below it.
Error closeFailure(const QSqlDatabase& db, const QSqlQuery& q, const QString& table)
{
    Error error = Db::queryError(q, db);
    if (error.unexpected)
        error.text = QString("Could not close %1.").arg(table);
    return error;
}

// One chart row as read. The Currency fields are the working figures the close rewrites. The Set
// flags tell which of them replace the stored value at write time, and a row whose changed flag
// stays false is not written at all.
struct Row {
    qint64 rowid = 0;
    QString number;
    QString code;
    QString type;
    Currency opening;
    Currency entries;
    Currency balance;
    // As stored, for the rows whose opening or entries the close leaves alone.
    QVariant storedOpening;
    QVariant storedEntries;
    QVariant storedBalance;
    bool openingSet = false;
    bool balanceSet = false;
    bool changed = false;
};

// The year's summed Debit and Credit of one account, keyed by LedgerSql::accountKey of its number.
struct Movement {
    Currency debit;
    Currency credit;
};

Error tooLarge(const QString& table)
{
    return Error::fromText(QString("The amounts of %1 are too large to close.").arg(table));
}

// The earnings accounts of General.mdb's settings; blank counts as unset.
Result<std::pair<QString, QString>> earningsAccounts(const QSqlDatabase& db)
{
    // Only the first System row by rowid is read. With no row both accounts stay empty, so the
    // "not set" refusal follows.
    auto q =
        Db::read(db, "SELECT [Current Earnings], [Retained Earnings] FROM [System] ORDER BY rowid LIMIT 1");
    if (!q)
        return q.error();
    QString current;
    QString retained;
    if (q.value().next()) {
        current = q.value().value(0).toString().trimmed();
        retained = q.value().value(1).toString().trimmed();
    }
    if (current.isEmpty())
        return Error{ErrorKind::Conflict, {}, currentEarningsNotSet(), {}};
    if (retained.isEmpty())
        return Error{ErrorKind::Conflict, {}, retainedEarningsNotSet(), {}};
    return std::pair{current, retained};
}

// The year's debits and credits of every account, of the center's lines only for a center.
Result<QHash<QString, Movement>> movements(const QSqlDatabase& db, const std::optional<QString>& center,
                                           const FiscalYear& year)
{
    // Lines are taken from the start of year.start up to, but not including, the day after
    // year.end, so lines dated on the last day of the year count.
    QString sql = "SELECT [Account Number], SUM([Debit]), SUM([Credit]) FROM "
                  + LedgerSql::journalFrom(center) + " WHERE " + LedgerSql::datesWithin(center);
    QVariantList values{LedgerSql::dayStart(year.start), LedgerSql::dayAfter(year.end)};
    if (center) {
        sql += " AND [Costcenter] = ?";
        values << *center;
    }
    auto q = Db::read(db, sql + " GROUP BY [Account Number]", values);
    if (!q)
        return q.error();
    QHash<QString, Movement> sums;
    while (q.value().next()) {
        // Rows whose numbers give the same accountKey add into one Movement, because operator[]
        // creates the entry once and += accumulates into it.
        Movement& m = sums[LedgerSql::accountKey(q.value().value(0).toString())];
        m.debit += Currency::fromVariant(q.value().value(1));
        m.credit += Currency::fromVariant(q.value().value(2));
    }
    return sums;
}

Result<QVector<Row>> readRows(const QSqlDatabase& db, const QString& quoted)
{
    // The order by account number matters: ProcessData's running totals expect the figure rows to
    // come before the S, T, G or X rows that summarize them.
    auto q =
        Db::read(db, "SELECT rowid, [Account Number], [Code], [Type], [Opening], [Balance], [Entries] FROM "
                         + quoted + " ORDER BY [Account Number]");
    if (!q)
        return q.error();
    QVector<Row> rows;
    while (q.value().next()) {
        Row r;
        r.rowid = q.value().value(0).toLongLong();
        r.number = q.value().value(1).toString();
        // Code and Type are upper-cased so the comparisons with "R", "A" and the other codes
        // ignore letter case. Entries is kept only as stored, because the close recomputes it for
        // figure rows.
        r.code = q.value().value(2).toString().toUpper();
        r.type = q.value().value(3).toString().toUpper();
        r.opening = Currency::fromVariant(q.value().value(4));
        r.balance = Currency::fromVariant(q.value().value(5));
        r.storedOpening = q.value().value(4);
        r.storedEntries = q.value().value(6);
        r.storedBalance = q.value().value(5);
        rows << r;
    }
    return rows;
}

bool isPostable(const Row& r)
{
    return r.code == "R" || r.code == "L";
}

// The earnings accounts must be rows of the table closed that carry figures (R or L): else the
// year's earnings would go nowhere, or into an opening no statement shows, and the next year's
// openings would not balance.
Result<void> checkEarningsIn(const QVector<Row>& rows, const QString& table, const QString& current,
                             const QString& retained)
{
    // Retained is checked before Current, so when both are absent the Retained Earnings refusal is
    // the one reported. Rows are matched by compareAccountNumbers, not by plain text equality.
    for (const auto& [account, label] :
         {std::pair{retained, "Retained Earnings"}, {current, "Current Earnings"}}) {
        const auto found = std::find_if(rows.cbegin(), rows.cend(), [&](const Row& r) {
            return LedgerSql::compareAccountNumbers(r.number, account) == 0;
        });
        if (found == rows.cend())
            return Error{ErrorKind::Conflict, {}, earningsAccountMissing(label, account, table), {}};
        if (!isPostable(*found))
            return Error{ErrorKind::Conflict,
                         {},
                         earningsAccountCarriesNoFigures(label, account, table, found->code),
                         {}};
    }
    return {};
}

bool sameAccount(const QString& a, const QString& b)
{
    return LedgerSql::compareAccountNumbers(a, b) == 0;
}

} // namespace

QString currentEarningsNotSet()
{
    return QStringLiteral("Current Earnings Account is not set\n in the General Integration Accounts");
}

QString retainedEarningsNotSet()
{
    return QStringLiteral("Retained Earnings Account is not set\nin the General Integration Accounts");
}

QString earningsAccountMissing(const QString& label, const QString& account, const QString& table)
{
    return QString("The %1 Account %2 is not in %3: the year cannot be closed.").arg(label, account, table);
}

QString earningsAccountCarriesNoFigures(const QString& label, const QString& account, const QString& table,
                                        const QString& code)
{
    return QString("The %1 Account %2 of %3 cannot carry figures (code %4): the year cannot be closed.")
        .arg(label, account, table, code);
}

namespace {

// A chart table about to be closed: its rows, and the earnings accounts it closes into, each of
// them present in it. None when the table holds no account.
struct ChartToClose {
    QString quoted;
    QVector<Row> rows;
    std::pair<QString, QString> earnings; // current, retained
};

Result<std::optional<ChartToClose>> readChartToClose(const QSqlDatabase& db, const QString& table)
{
    auto quoted = Db::quoteTable(db, table);
    if (!quoted)
        return quoted.error();
    auto rows = readRows(db, quoted.value());
    if (!rows)
        return rows.error();
    // A table with no rows gives an empty result with no error, before the settings are read.
    // ProcessData then writes nothing.
    if (rows.value().isEmpty())
        return std::optional<ChartToClose>();
    auto earningsAt = earningsAccounts(db);
    if (!earningsAt)
        return earningsAt.error();
    if (auto present =
            checkEarningsIn(rows.value(), table, earningsAt.value().first, earningsAt.value().second);
        !present)
        return present.error();
    return std::optional<ChartToClose>(ChartToClose{quoted.value(), rows.value(), earningsAt.value()});
}

} // namespace

// Performs the reading and earnings checks of a close without writing, so a close that would be
// refused can be refused beforehand.
Result<void> checkEarnings(const QSqlDatabase& db, const QString& table)
{
    auto chart = readChartToClose(db, table);
    if (!chart)
        return chart.error();
    return {};
}

Result<void> ProcessData(const QSqlDatabase& db, const QString& table, const std::optional<QString>& center,
                         const FiscalYear& year)
{
    auto chart = readChartToClose(db, table);
    if (!chart)
        return chart.error();
    if (!chart.value())
        return {};
    auto sums = movements(db, center, year);
    if (!sums)
        return sums.error();

    // Every running sum is checked: a total past what Currency holds stops the close.
    CurrencySum subtotal, total, grandTotal, liabilitiesAndEquity, earnings;
    QVector<Row>& all = chart.value()->rows;
    for (Row& r : all) {
        if (isPostable(r)) {
            const Movement m = sums.value().value(LedgerSql::accountKey(r.number));
            CurrencySum entries;
            // Entries are signed by the account's normal side: A and E rows count debit minus
            // credit, the others credit minus debit. For example, debits of 500 and credits of 200
            // give an asset 300 and a revenue row -300.
            if (r.type == "A" || r.type == "E")
                (entries += m.debit) -= m.credit;
            else
                (entries += m.credit) -= m.debit;
            auto e = entries.value();
            if (!e)
                return tooLarge(table);
            r.entries = *e;
            // A, L and O rows carry forward: opening plus entries becomes both the balance and the
            // next year's opening, so an opening of 1000 with entries of 300 gives 1300. Other
            // types restart at an opening of zero.
            if (r.type == "A" || r.type == "L" || r.type == "O") {
                auto b = r.opening.plus(r.entries);
                if (!b)
                    return tooLarge(table);
                r.balance = *b;
                r.opening = *b;
                r.balanceSet = true;
            } else {
                r.opening = Currency();
            }
            r.changed = true;
            r.openingSet = true;
            // Only L-coded rows feed the subtotal. For an R or E row, the balance added to the
            // sums is the one read from the table, because it is not recomputed here.
            if (r.code == "L")
                subtotal += r.balance;
            total += r.balance;
            grandTotal += r.balance;
            if (r.type == "L" || r.type == "O")
                liabilitiesAndEquity += r.balance;
            if (r.type == "R")
                earnings += r.entries;
            else if (r.type == "E")
                earnings -= r.entries;
            continue;
        }
        // S, T and G rows take their running sum and reset it, so the next block starts from zero.
        // An X row reads earnings when its number compares after "4" and liabilitiesAndEquity
        // otherwise, and never resets the sum. Any other code is skipped and left unwritten.
        CurrencySum* running = nullptr;
        if (r.code == "S")
            running = &subtotal;
        else if (r.code == "T")
            running = &total;
        else if (r.code == "G")
            running = &grandTotal;
        else if (r.code == "X")
            running = LedgerSql::compareAccountNumbers(r.number, "4") > 0 ? &earnings : &liabilitiesAndEquity;
        else
            continue;
        auto value = running->value();
        if (!value)
            return tooLarge(table);
        r.balance = *value;
        r.changed = true;
        if (r.code != "X")
            *running = CurrencySum();
    }

    // The year's earnings are revenue entries minus expense entries. For example, revenue of 8000
    // and expenses of 5000 give 3000, which is added to the opening of Retained Earnings below.
    auto yearsEarnings = earnings.value();
    if (!yearsEarnings)
        return tooLarge(table);
    const auto& [current, retained] = chart.value()->earnings;
    for (Row& r : all) {
        // Only the first matching row is changed; checkEarningsIn has already made sure one
        // exists. When Retained Earnings is an L or O row, its opening was already set to the
        // carried-forward balance above, so the earnings go on top of that.
        if (sameAccount(r.number, retained)) {
            auto o = r.opening.plus(*yearsEarnings);
            if (!o)
                return tooLarge(table);
            r.opening = *o;
            r.openingSet = true;
            r.changed = true;
            break;
        }
    }
    for (Row& r : all) {
        // Current Earnings starts the new year at zero in both balance and opening, since its
        // year's amount has moved into Retained Earnings.
        if (sameAccount(r.number, current)) {
            r.balance = Currency();
            r.opening = Currency();
            r.balanceSet = true;
            r.openingSet = true;
            r.changed = true;
            break;
        }
    }
    // The closing totals of the balance sheet: from the last T or X row below "4" upwards, as
    // long as the rows are T or X.
    int last = -1;
    // The search runs over all rows and keeps the last T or X row numbered before "4". When no
    // such row exists, last stays -1 and the next loop does nothing.
    for (int i = 0; i < all.size(); ++i)
        if (LedgerSql::compareAccountNumbers(all[i].number, "4") < 0
            && (all[i].code == "T" || all[i].code == "X"))
            last = i;
    // The walk moves upwards and stops at the first row that is neither T nor X. Each total gets
    // the year's earnings added to both balance and opening: a total of 50000 with earnings of
    // 3000 becomes 53000.
    for (int i = last; i >= 0 && (all[i].code == "T" || all[i].code == "X"); --i) {
        auto b = all[i].balance.plus(*yearsEarnings);
        if (!b)
            return tooLarge(table);
        all[i].balance = *b;
        all[i].opening = *b;
        all[i].balanceSet = true;
        all[i].openingSet = true;
        all[i].changed = true;
    }

    // One prepared statement is reused for every changed row. A row whose update fails stops the
    // loop, and closeFailure is returned.
    QSqlQuery q(db);
    if (!q.prepare("UPDATE " + chart.value()->quoted
                   + " SET [Opening] = ?, [Entries] = ?, [Balance] = ? WHERE rowid = ?"))
        return closeFailure(db, q, table);
    for (const Row& r : all) {
        if (!r.changed)
            continue;
        // When a flag is unset, the value is written back exactly as read, NULL included. For
        // example, a T heading keeps its stored opening and entries, and only its balance is
        // replaced.
        q.bindValue(0, r.openingSet ? r.opening.toVariant() : r.storedOpening);
        q.bindValue(1, isPostable(r) ? r.entries.toVariant() : r.storedEntries);
        // An income row keeps its balance as stored; the close changes it nowhere else.
        const bool balanceKept = isPostable(r) && (r.type == "R" || r.type == "E") && !r.balanceSet;
        q.bindValue(2, balanceKept ? r.storedBalance : r.balance.toVariant());
        q.bindValue(3, r.rowid);
        if (!q.exec())
            return closeFailure(db, q, table);
    }
    return {};
}

} // namespace ChartClose

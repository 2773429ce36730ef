#include "journal/JournalSums.h"

#include "journal/LedgerSql.h"
#include "platform/Database.h"

#include <QAtomicInteger>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>
#include <QVector>
#include <algorithm>
#include <thread>
#include <vector>

namespace {

// Lines per part below which a second connection costs more than it saves.
constexpr qint64 LinesPerPart = 100000;
// The pages a part's connection keeps. A part reads its range of the index once, so a few pages
// (the index's upper levels) serve it; the engine's default cache of 2 MB would be taken afresh
// from each new thread's memory, which made the first statement of a process several times slower
// than the next ones.
constexpr int PartCachePages = 64;
constexpr int MaxParts = 4;

std::optional<Currency> optionalAmount(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    return Currency::fromVariant(v);
}

// A range of account numbers: from `low` (none: from the first) up to, not including, `high`
// (none: to the last).
struct AccountRange {
    QString low;
    QString high;
};

// The lines' sums of one account, added up here in sums that cannot wrap around.
struct CheckedSums {
    CurrencySum periodDebit, periodCredit, yearDebit, yearCredit;
    bool anyPeriodDebit = false, anyPeriodCredit = false, anyYearDebit = false, anyYearCredit = false;
};

Result<std::optional<Currency>> checkedAmount(const CurrencySum& sum, bool any)
{
    if (!any)
        return std::optional<Currency>();
    if (const auto value = sum.value())
        return std::optional<Currency>(*value);
    return Error::fromText(
        QStringLiteral("The journal lines of an account add up to more than a report can show."));
}

// The sums of sumRange added up line by line: the way through a book whose sums the database
// refuses (it raises "integer overflow" as soon as a sum leaves 64 bits, even when the total
// comes back within them). A total too large for a currency value is refused.
// Narrows a journal query to the accounts of `range`, its bounds bound as values.
void appendRange(const AccountRange& range, QString& sql, QVariantList& values)
{
    if (!range.low.isNull()) {
        sql += " AND [Account Number] >= ?";
        values << range.low;
    }
    if (!range.high.isNull()) {
        sql += " AND [Account Number] < ?";
        values << range.high;
    }
}

Result<QHash<QString, AccountSums>> sumRangeChecked(const QSqlDatabase& db, const StatementPeriod& period,
                                                    const AccountRange& range,
                                                    const std::optional<QString>& center)
{
    QString sql =
        "SELECT [Account Number], [Transaction Date] >= ?, [Transaction Date] >= ?, [Debit], [Credit] "
        "FROM "
        + LedgerSql::journalFrom(center) + " WHERE " + LedgerSql::datesWithin(center);
    QVariantList values = {LedgerSql::dayStart(period.start), LedgerSql::dayStart(period.fiscalStart),
                           LedgerSql::dayStart(std::min(period.start, period.fiscalStart)),
                           LedgerSql::dayAfter(period.end)};
    if (center) {
        sql += " AND [Costcenter] = ?";
        values << *center;
    }
    appendRange(range, sql, values);
    auto q = Db::read(db, sql, values);
    if (!q)
        return q.error();
    QHash<QString, CheckedSums> lines;
    while (q.value().next()) {
        CheckedSums& s = lines[LedgerSql::accountKey(q.value().value(0).toString())];
        const QVariant debit = q.value().value(3);
        const QVariant credit = q.value().value(4);
        if (q.value().value(1).toBool()) {
            s.periodDebit += Currency::fromVariant(debit);
            s.periodCredit += Currency::fromVariant(credit);
            s.anyPeriodDebit |= !debit.isNull();
            s.anyPeriodCredit |= !credit.isNull();
        }
        if (q.value().value(2).toBool()) {
            s.yearDebit += Currency::fromVariant(debit);
            s.yearCredit += Currency::fromVariant(credit);
            s.anyYearDebit |= !debit.isNull();
            s.anyYearCredit |= !credit.isNull();
        }
    }
    QHash<QString, AccountSums> sums;
    for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
        const CheckedSums& c = it.value();
        auto pd = checkedAmount(c.periodDebit, c.anyPeriodDebit);
        auto pc = checkedAmount(c.periodCredit, c.anyPeriodCredit);
        auto yd = checkedAmount(c.yearDebit, c.anyYearDebit);
        auto yc = checkedAmount(c.yearCredit, c.anyYearCredit);
        for (const auto* r : {&pd, &pc, &yd, &yc}) {
            if (!*r)
                return r->error();
        }
        sums.insert(it.key(), AccountSums{pd.value(), pc.value(), yd.value(), yc.value()});
    }
    return sums;
}

Result<QHash<QString, AccountSums>> sumRange(const QSqlDatabase& db, const StatementPeriod& period,
                                             const AccountRange& range, const std::optional<QString>& center)
{
    // When the period begins with the year, its sums are the year's: two sums a line, not four.
    const bool samePeriod = period.start == period.fiscalStart;
    QString sql;
    QVariantList values;
    if (samePeriod) {
        sql = "SELECT [Account Number], SUM([Debit]), SUM([Credit]) FROM " + LedgerSql::journalFrom(center)
              + " WHERE " + LedgerSql::datesWithin(center);
        values = {LedgerSql::dayStart(period.start), LedgerSql::dayAfter(period.end)};
    } else {
        // The lines of both ranges, which end on the same day; each pair of sums takes its own.
        sql = "SELECT [Account Number],"
              " SUM(CASE WHEN [Transaction Date] >= ? THEN [Debit] END),"
              " SUM(CASE WHEN [Transaction Date] >= ? THEN [Credit] END),"
              " SUM(CASE WHEN [Transaction Date] >= ? THEN [Debit] END),"
              " SUM(CASE WHEN [Transaction Date] >= ? THEN [Credit] END) "
              "FROM "
              + LedgerSql::journalFrom(center) + " WHERE " + LedgerSql::datesWithin(center);
        values = {LedgerSql::dayStart(period.start),
                  LedgerSql::dayStart(period.start),
                  LedgerSql::dayStart(period.fiscalStart),
                  LedgerSql::dayStart(period.fiscalStart),
                  LedgerSql::dayStart(std::min(period.start, period.fiscalStart)),
                  LedgerSql::dayAfter(period.end)};
    }
    if (center) {
        sql += " AND [Costcenter] = ?";
        values << *center;
    }
    appendRange(range, sql, values);
    sql += " GROUP BY [Account Number]";
    auto q = Db::read(db, sql, values);
    if (!q)
        return sumRangeChecked(db, period, range, center);
    QHash<QString, AccountSums> sums;
    while (q.value().next()) {
        AccountSums s;
        s.periodDebit = optionalAmount(q.value().value(1));
        s.periodCredit = optionalAmount(q.value().value(2));
        if (samePeriod) {
            s.yearDebit = s.periodDebit;
            s.yearCredit = s.periodCredit;
        } else {
            s.yearDebit = optionalAmount(q.value().value(3));
            s.yearCredit = optionalAmount(q.value().value(4));
        }
        sums.insert(LedgerSql::accountKey(q.value().value(0).toString()), s);
    }
    // A sum the database refused part way through ends the rows early.
    if (q.value().lastError().isValid())
        return sumRangeChecked(db, period, range, center);
    return sums;
}

Result<void> keepFewPages(const QSqlDatabase& part)
{
    auto set = Db::exec(part, QString("PRAGMA cache_size = %1").arg(PartCachePages));
    if (!set)
        return set.error();
    set.value().finish();
    return {};
}

int automaticParts(const QSqlDatabase& db)
{
    // The highest row number is a cheap estimate of the journal's size.
    auto lines = Db::scalar(db, "SELECT max(rowid) FROM [Journal]");
    if (!lines || lines.value().isNull())
        return 1;
    const qint64 wanted = lines.value().toLongLong() / LinesPerPart;
    return int(std::clamp<qint64>(wanted, 1, std::min(QThread::idealThreadCount(), MaxParts)));
}

// Splits the chart's accounts into `parts` ranges of about as many accounts each.
Result<QVector<AccountRange>> splitAccounts(const QSqlDatabase& db, int parts)
{
    auto q = Db::read(db, "SELECT [Account Number] FROM [Chart] WHERE [Code] = 'R' OR [Code] = 'L' "
                          "ORDER BY [Account Number]");
    if (!q)
        return q.error();
    QStringList numbers;
    while (q.value().next())
        numbers << q.value().value(0).toString();
    QVector<AccountRange> ranges;
    QString low;
    for (int i = 1; i < parts; ++i) {
        const qsizetype at = numbers.size() * i / parts;
        if (at <= 0 || at >= numbers.size())
            continue;
        const QString high = numbers[at];
        if (!low.isNull() && LedgerSql::compareAccountNumbers(high, low) <= 0)
            continue;
        ranges.push_back({low, high});
        low = high;
    }
    ranges.push_back({low, QString()});
    return ranges;
}

} // namespace

Result<QHash<QString, AccountSums>> SumJournal(const QSqlDatabase& db, const StatementPeriod& period,
                                               int parts, const std::optional<QString>& center)
{
    // One center's lines are a small share of the journal, read in one pass.
    if (center)
        return sumRange(db, period, {}, center);
    if (parts <= 0)
        parts = automaticParts(db);
    if (parts == 1)
        return sumRange(db, period, {}, center);
    auto ranges = splitAccounts(db, parts);
    if (!ranges)
        return ranges.error();

    const QString path = db.databaseName();
    static QAtomicInteger<quint64> calls;
    const quint64 call = ++calls;
    std::vector<std::optional<Result<QHash<QString, AccountSums>>>> results(ranges.value().size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < results.size(); ++i) {
        threads.emplace_back([&, i] {
            const QString connection = QString("JournalSums-%1-%2").arg(call).arg(i);
            {
                auto part = Db::open(path, connection, Db::Access::ReadOnly);
                if (!part) {
                    results[i] = part.error();
                } else if (auto cached = keepFewPages(part.value()); !cached) {
                    results[i] = cached.error();
                } else {
                    results[i] = sumRange(part.value(), period, ranges.value()[int(i)], center);
                }
            }
            Db::close(connection);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    QHash<QString, AccountSums> sums;
    for (auto& result : results) {
        if (!result->ok())
            return result->error();
        sums.insert(result->value());
    }
    return sums;
}

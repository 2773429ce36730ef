/*
 * Compares, checks and writes back a row opened in a record form. `same` compares values loosely,
 * `changes` picks what the user altered, and `toWrite` checks those changes against a fresh read
 * of the row; `update` then writes them. `read` and `update` share `where`, which builds the key
 * condition and appends the key's value after any values already bound, so the placeholders and
 * values stay in the same order. The first `store` builds the column list and a reader over
 * `read`, then the second runs the read, check, write and commit, in that order.
 */
#include "platform/EditedRow.h"

#include "platform/Database.h"

#include <QMetaType>
#include <QSqlQuery>

namespace EditedRow {

namespace {

// Prefix of both refusal texts. `isChangedMeanwhile` recognises a refusal by it, so both messages
// must keep starting with it.
const QString ChangedBy = QStringLiteral("Another window or copy of the program ");

bool blank(const QVariant& v)
{
    // A text of only spaces counts as no value, so a null column and a box left blank compare as
    // the same.
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

bool integral(const QVariant& v)
{
    // Bool counts as an integer, so true and 1 compare equal through toLongLong.
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool numeric(const QVariant& v)
{
    return integral(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

// A number held as a number, or as a text that reads as one ("1001" of a text column).
std::optional<double> number(const QVariant& v)
{
    if (numeric(v))
        return v.toDouble();
    // Text that does not parse as a whole number gives none: "1001" gives 1001, and "12a" gives
    // none.
    bool ok = false;
    const double n = v.toString().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(n) : std::nullopt;
}

// "WHERE …" of a key, its value appended to `bound`.
Result<QString> where(const QSqlDatabase& db, const QString& table, const QString& quotedTable,
                      const Key& key, QVariantList& bound)
{
    // An empty key column addresses the row with the lowest rowid, and nothing is bound.
    if (key.column.isEmpty())
        return " WHERE rowid = (SELECT rowid FROM " + quotedTable + " ORDER BY rowid LIMIT 1)";
    // Appended after any values already in `bound`. In `update` this puts it after the SET values,
    // which is the order of the placeholders in the statement.
    bound << key.value;
    // Matched without regard to case and used unquoted, without a check through quoteColumn.
    if (key.column.compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0)
        return QStringLiteral(" WHERE rowid = ?");
    auto column = Db::quoteColumn(db, table, key.column);
    if (!column)
        return column.error();
    return " WHERE " + column.value() + " = ?";
}

} // namespace

bool same(const QVariant& a, const QVariant& b)
{
    // Blank is tested first, so null and "" are the same, but null and 0 are not.
    if (blank(a) || blank(b))
        return blank(a) && blank(b);
    if (numeric(a) || numeric(b)) {
        // Two integers compare exactly as 64-bit values. Otherwise both sides are read as numbers,
        // so 12 (int) and "12.0" (text) are the same.
        if (integral(a) && integral(b))
            return a.toLongLong() == b.toLongLong();
        const auto x = number(a);
        const auto y = number(b);
        if (x && y)
            return *x == *y;
    }
    // Reached when a number meets a text that does not parse as one, so 5 and "5 kg" differ as
    // texts.
    return a.toString().trimmed() == b.toString().trimmed();
}

Fields changes(const Fields& shown, const Fields& edited)
{
    Fields changed;
    for (auto it = edited.cbegin(); it != edited.cend(); ++it) {
        const auto before = shown.constFind(it.key());
        // A key absent from `shown` is written whatever its value.
        if (before == shown.cend() || !same(before.value(), it.value()))
            changed.insert(it.key(), it.value());
    }
    return changed;
}

Result<Fields> toWrite(const Opened& opened, const Fields& edited, const std::optional<Fields>& now,
                       const QString& record)
{
    // No fresh row means the row was deleted, and this is refused before any field is looked at.
    if (!now)
        return deletedMeanwhile(record);
    const Fields changed = changes(opened.shown, edited);
    QStringList moved;
    for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
        const QVariant stored = now->value(it.key());
        // Refused only when the stored value moved away from `held` and also differs from what was
        // typed. With held 10 and typed 12: now 12 is accepted, but now 11 is refused.
        if (!same(stored, opened.held.value(it.key())) && !same(stored, it.value()))
            moved << opened.labels.value(it.key(), it.key());
    }
    // Several columns may share one label, and each label is named once.
    moved.removeDuplicates();
    if (!moved.isEmpty())
        return changedMeanwhile(record, moved);
    return changed;
}

Fields merged(Fields now, const Fields& changes)
{
    // insert replaces the value under an existing key, so the changes win over `now`.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        now.insert(it.key(), it.value());
    return now;
}

Result<std::optional<Fields>> read(const QSqlDatabase& db, const QString& table, const Key& key,
                                   const QStringList& columns)
{
    // Every name is checked through Db before any SQL is built, and the first failing name's error
    // is returned.
    auto name = Db::quoteTable(db, table);
    if (!name)
        return name.error();
    QStringList quoted;
    for (const QString& column : columns) {
        auto q = Db::quoteColumn(db, table, column);
        if (!q)
            return q.error();
        quoted << q.value();
    }
    QVariantList bound;
    auto condition = where(db, table, name.value(), key, bound);
    if (!condition)
        return condition.error();
    // Columns are selected in the order of `columns`, so q.value(i) maps back by index.
    auto r = Db::exec(db, "SELECT " + quoted.join(", ") + " FROM " + name.value() + condition.value(), bound);
    if (!r)
        return r.error();
    QSqlQuery& q = r.value();
    // A key that matches no row gives an empty optional rather than an error. Only the first row
    // is taken.
    if (!q.next())
        return std::optional<Fields>();
    Fields row;
    for (int i = 0; i < columns.size(); ++i)
        row.insert(columns[i], q.value(i));
    return std::optional<Fields>(row);
}

Result<void> update(const QSqlDatabase& db, const QString& table, const Key& key, const Fields& fields)
{
    // With no fields, no statement runs and no name is checked.
    if (fields.isEmpty())
        return {};
    auto name = Db::quoteTable(db, table);
    if (!name)
        return name.error();
    QStringList assignments;
    QVariantList bound;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        auto quoted = Db::quoteColumn(db, table, it.key());
        if (!quoted)
            return quoted.error();
        assignments << quoted.value() + " = ?";
        bound << it.value();
    }
    // Runs after the SET loop, so the key's value lands last in `bound`.
    auto condition = where(db, table, name.value(), key, bound);
    if (!condition)
        return condition.error();
    auto r =
        Db::exec(db, "UPDATE " + name.value() + " SET " + assignments.join(", ") + condition.value(), bound);
    if (!r)
        return r.error();
    return {};
}

Result<Fields> store(const QSqlDatabase& db, const QString& table, const Key& key, const Opened& opened,
                     const Fields& edited, const QString& record)
{
    // The fresh read covers every held column plus each edited one that is not held, so `toWrite`
    // finds a value in `now` for every change.
    QStringList columns = opened.held.keys();
    for (const QString& column : edited.keys()) {
        if (!columns.contains(column))
            columns << column;
    }
    return store(db, table, key, opened, edited, record, [&] { return read(db, table, key, columns); });
}

Result<Fields> store(const QSqlDatabase& db, const QString& table, const Key& key, const Opened& opened,
                     const Fields& edited, const QString& record, const Reader& readNow)
{
    // The read, check and write run inside this transaction. Every early return below leaves
    // before commit.
    Db::Transaction transaction(db);
    if (!transaction.started())
        return transaction.startError();
    auto now = readNow();
    if (!now)
        return now.error();
    auto changed = toWrite(opened, edited, now.value(), record);
    if (!changed)
        return changed.error();
    if (auto written = update(db, table, key, changed.value()); !written)
        return written.error();
    if (auto committed = transaction.commit(); !committed)
        return committed.error();
    // The fields written may be empty when nothing changed. `update` then runs nothing, but the
    // transaction still commits.
    return changed.value();
}

namespace {

QString named(const QString& record)
{
    // A blank record name becomes "the record" in the messages.
    return record.trimmed().isEmpty() ? QStringLiteral("the record") : record;
}

} // namespace

Error changedMeanwhile(const QString& record, const QStringList& fields)
{
    return Error{ErrorKind::Conflict,
                 {},
                 ChangedBy + "changed " + named(record) + " during your edit (" + fields.join(", ")
                     + "). Nothing was saved; the record is shown again as the books hold it now.",
                 {}};
}

Error deletedMeanwhile(const QString& record)
{
    return Error{ErrorKind::Conflict,
                 {},
                 ChangedBy + "deleted " + named(record) + " during your edit. Nothing was saved.",
                 {}};
}

bool isChangedMeanwhile(const Error& error)
{
    // True for both refusals built above, since each has Conflict and the prefix. False for any
    // Conflict whose text lacks the prefix.
    return error.kind == ErrorKind::Conflict && error.text.startsWith(ChangedBy);
}

} // namespace EditedRow

/*
 * Reads, checks and writes one kind of party table, with `Kind` supplying the table name, the
 * column list and the credit column. `find` turns a stored row into one text per column,
 * formatting the credit column as currency. `fields` turns those texts back into stored values.
 * `save` checks write access, then the name, then the credit text, before adding a numbered row or
 * storing only the changed columns through `EditedRow`. Table and column names are wrapped with
 * `Db::bracket`, and every value is bound as a query parameter.
 */
#include "openitems/Parties.h"

#include "openitems/OpenItemsMessages.h"
#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/RecordTable.h"
#include "platform/WriteAccess.h"

#include <QSqlQuery>

namespace Parties {

namespace {

// "[A], [B], …" of the kind's columns.
QString columnList(const Kind& kind)
{
    QStringList quoted;
    // The order of `kind.columns` is the order of the SELECT in `find`, so text i of a `Row`
    // always belongs to column i.
    for (const QString& column : kind.columns)
        quoted << Db::bracket(column);
    return quoted.join(", ");
}

// The credit box's text as the column stores it: null for an empty box.
Result<QVariant> creditValue(const Kind& kind, const QString& text)
{
    // A blank credit box passes as null; `fields` also stores it as no value.
    if (text.trimmed().isEmpty())
        return QVariant();
    const auto amount = Currency::parse(text);
    if (!amount) {
        // A `creditRefusal` of 0 means the kind has no text of its own, so the refusal uses the
        // database's own wording.
        if (kind.creditRefusal)
            return stringError(ErrorKind::InvalidInput, kind.creditRefusal);
        return Error::fromText(QStringLiteral("Data type conversion error."));
    }
    return amount->toVariant();
}

// The refusal of an empty name, in the words of the name box's label.
Error nameMissing(const Kind& kind)
{
    // With a label, the error keeps the CompanyNameMissing number, but its text is the label
    // followed by the MustHaveValue text.
    if (!kind.nameLabel)
        return stringError(ErrorKind::InvalidInput, OpenItemsText::CompanyNameMissing);
    return stringError(ErrorKind::InvalidInput, OpenItemsText::CompanyNameMissing,
                       LoadResString(kind.nameLabel) + LoadResString(OpenItemsText::MustHaveValue));
}

} // namespace

Result<qint32> nextId(const QSqlDatabase& othersDb, const Kind& kind)
{
    return RecordTable::nextId(othersDb, kind.maxIdSql);
}

Result<qint64> count(const QSqlDatabase& othersDb, const Kind& kind)
{
    return RecordTable::count(othersDb, kind.table);
}

Result<std::optional<QString>> existingName(const QSqlDatabase& othersDb, const Kind& kind,
                                            const QString& name, qint32 exceptId)
{
    // Blanks typed before or after a name make no other party of it.
    QString sql = "SELECT [Company Name] FROM " + Db::bracket(kind.table)
                  + " WHERE trim([Company Name]) = trim(?) COLLATE NOCASE";
    QVariantList values = {name};
    // When editing, the party's own row is excluded, so keeping its name unchanged is not taken
    // for a duplicate.
    if (exceptId != 0) {
        sql += " AND [ID] <> ?";
        values << exceptId;
    }
    // One match is enough; the stored spelling is given back so the caller can name the party that
    // already exists.
    return RecordTable::text(othersDb, sql + " LIMIT 1", values);
}

Result<std::optional<Row>> find(const QSqlDatabase& othersDb, const Kind& kind, qint32 id)
{
    auto r = Db::exec(
        othersDb, "SELECT [ID], " + columnList(kind) + " FROM " + Db::bracket(kind.table) + " WHERE [ID] = ?",
        {id});
    if (!r)
        return r.error();
    QSqlQuery& q = r.value();
    if (!q.next())
        return std::optional<Row>();
    // Column 0 is [ID], so the kind's columns start at query column 1.
    Row row{q.value(0).toInt(), {}};
    for (int i = 0; i < kind.columns.size(); ++i) {
        const QVariant value = q.value(i + 1);
        // A null credit reads as an empty text rather than a formatted zero, so an empty box
        // reopens empty.
        if (kind.columns[i] == kind.creditColumn)
            row.texts << (value.isNull() ? QString() : Currency::fromVariant(value).format());
        else
            row.texts << value.toString();
    }
    return std::optional<Row>(row);
}

EditedRow::Fields fields(const Kind& kind, const Row& row)
{
    EditedRow::Fields stored;
    for (int i = 0; i < kind.columns.size(); ++i) {
        const QString& text = row.texts.value(i);
        // The name is kept as it is compared (existingName): without blanks at either end, so
        // that no two names that look the same stand apart in the lists.
        QVariant value = i == 0 ? QVariant(text.trimmed()) : RecordTable::textOrNull(text);
        if (kind.columns[i] == kind.creditColumn && !text.trimmed().isEmpty()) {
            // A text that does not parse keeps the value `textOrNull` gave it; `save` has already
            // refused such a text through `creditValue`.
            if (const auto amount = Currency::parse(text))
                value = amount->toVariant();
        }
        stored.insert(kind.columns[i], value);
    }
    return stored;
}

Result<qint32> save(const QSqlDatabase& othersDb, const Kind& kind, const Row& row, bool isNew,
                    const EditedRow::Opened& opened)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    if (row.texts.value(0).trimmed().isEmpty())
        return nameMissing(kind);
    // `indexOf` gives -1 when the kind has no credit column among its columns, and the credit
    // check is then skipped.
    const int credit = int(kind.columns.indexOf(kind.creditColumn));
    if (credit >= 0) {
        // Only whether the text converts matters here; `fields` parses it again for the stored
        // value.
        if (auto amount = creditValue(kind, row.texts.value(credit)); !amount)
            return amount.error();
    }
    if (isNew)
        return RecordTable::addNumbered(othersDb, kind.table, row.id, fields(kind, row));
    // The name the party had when Edit opened it is passed to `EditedRow::store`; when `opened`
    // holds none, the typed name is used.
    const QString record = opened.held.value(kind.columns.value(0), row.texts.value(0)).toString();
    auto stored = EditedRow::store(
        othersDb, kind.table, {QStringLiteral("ID"), row.id}, opened, fields(kind, row), record, [&] {
            return EditedRow::found(find(othersDb, kind, row.id),
                                    [&](const Row& now) { return fields(kind, now); });
        });
    if (!stored)
        return stored.error();
    // An edit never changes the ID, so the ID it was given is returned.
    return row.id;
}

Result<void> remove(const QSqlDatabase& othersDb, const Kind& kind, qint32 id)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    // Write access is checked before anything is deleted.
    return RecordTable::removeById(othersDb, kind.table, id);
}

} // namespace Parties

/*
 * Reads and writes the rows of the Sales Items table, which are known by their rowid. first runs a
 * query and reads at most one row through read. find, forLine and defaultItemHasAccount build on
 * first, and the default item is the row with the lowest rowid. save and remove check write access
 * before touching the table. save inserts a new item with every box, or hands an edited item to
 * EditedRow::store with the columns from fields. descriptions reuses listed's order, so the
 * invoice's item list follows the Items tab.
 */
#include "receivables/SalesItems.h"

#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/WriteAccess.h"
#include "receivables/ReceivablesMessages.h"
#include "resources/StringTable.h"

#include <QSqlQuery>

namespace SalesItems {

namespace {

// read takes the values by position, so this column order must stay in step with indexes 0 to 4
// there.
const QString Columns = QStringLiteral("rowid, [Description], [Unit], [Price], [Revenue Account]");

Item read(const QSqlQuery& q)
{
    Item item;
    item.rowId = q.value(0).toLongLong();
    item.description = q.value(1).toString();
    item.unit = q.value(2).toString();
    // A null price stays empty text; any other value is formatted as the plain number the price
    // box holds.
    item.price = q.value(3).isNull() ? QString() : Currency::fromVariant(q.value(3)).formatGeneral();
    item.revenueAccount = q.value(4).toString();
    return item;
}

Result<std::optional<Item>> first(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    auto r = Db::exec(db, sql, values);
    if (!r)
        return r.error();
    // No matching row is an empty optional, not an error.
    if (!r.value().next())
        return std::optional<Item>();
    return std::optional<Item>(read(r.value()));
}

QVariant textOrNull(const QString& text)
{
    // An empty box is stored as NULL rather than as empty text.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

Result<std::optional<Item>> find(const QSqlDatabase& othersDb, qint64 rowId)
{
    return first(othersDb, "SELECT " + Columns + " FROM [Sales Items] WHERE rowid = ?", {rowId});
}

Result<std::optional<Item>> forLine(const QSqlDatabase& othersDb, const QString& description)
{
    // When several items share the description, the one with the lowest rowid wins.
    auto named = first(
        othersDb, "SELECT " + Columns + " FROM [Sales Items] WHERE [Description] = ? ORDER BY rowid LIMIT 1",
        {description});
    // An error or a found item is returned as it is; only a miss falls back to the default item.
    if (!named || named.value())
        return named;
    return first(othersDb, "SELECT " + Columns + " FROM [Sales Items] ORDER BY rowid LIMIT 1", {});
}

Result<bool> defaultItemHasAccount(const QSqlDatabase& othersDb)
{
    auto item = first(othersDb, "SELECT " + Columns + " FROM [Sales Items] ORDER BY rowid LIMIT 1", {});
    if (!item)
        return item.error();
    // An account of only spaces counts as none.
    return item.value() && !item.value()->revenueAccount.trimmed().isEmpty();
}

EditedRow::Fields fields(const Item& item)
{
    EditedRow::Fields stored{{QStringLiteral("Description"), textOrNull(item.description)},
                             {QStringLiteral("Unit"), textOrNull(item.unit)},
                             {QStringLiteral("Revenue Account"), textOrNull(item.revenueAccount)}};
    // An empty price leaves out the Price column entirely, so an edited item keeps its stored
    // price. A text that does not parse stays as typed, so save can refuse it.
    if (!item.price.trimmed().isEmpty()) {
        const auto price = Currency::parse(item.price);
        stored.insert(QStringLiteral("Price"), price ? price->toVariant() : QVariant(item.price));
    }
    return stored;
}

Result<qint64> save(const QSqlDatabase& othersDb, const Item& item, bool isNew,
                    const EditedRow::Opened& opened)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    std::optional<Currency> price;
    if (!item.price.trimmed().isEmpty()) {
        price = Currency::parse(item.price);
        // The refusal comes before any write.
        if (!price)
            return stringError(ErrorKind::InvalidInput, ReceivablesText::EnterCurrencyValue);
    }
    if (isNew) {
        auto r = Db::exec(othersDb,
                          "INSERT INTO [Sales Items] ([Description], [Price], [Unit], [Revenue Account]) "
                          "VALUES (?, ?, ?, ?)",
                          {textOrNull(item.description), price ? price->toVariant() : QVariant(),
                           textOrNull(item.unit), textOrNull(item.revenueAccount)});
        if (!r)
            return r.error();
        return r.value().lastInsertId().toLongLong();
    }
    // The record names the item in EditedRow's messages: its description as held when Edit
    // started, else the current box.
    const QString record = opened.held.value(QStringLiteral("Description"), item.description).toString();
    auto stored = EditedRow::store(othersDb, QStringLiteral("Sales Items"),
                                   {QStringLiteral("rowid"), item.rowId}, opened, fields(item), record,
                                   [&] { return EditedRow::found(find(othersDb, item.rowId), fields); });
    if (!stored)
        return stored.error();
    return item.rowId;
}

Result<void> remove(const QSqlDatabase& othersDb, qint64 rowId)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    auto r = Db::exec(othersDb, "DELETE FROM [Sales Items] WHERE rowid = ?", {rowId});
    if (!r)
        return r.error();
    // When no row was deleted, for example because another copy had already removed it, the call
    // is refused.
    if (r.value().numRowsAffected() == 0)
        return Error::fromText(QStringLiteral("No current record."));
    return {};
}

Result<QStringList> revenueAccounts(const QSqlDatabase& generalDb)
{
    auto r = Db::exec(generalDb, "SELECT [Account Number] FROM [Chart] WHERE [Account Number] LIKE '4%' "
                                 "AND [Code] IN ('R', 'L') ORDER BY [Account Number]");
    if (!r)
        return r.error();
    QStringList accounts;
    while (r.value().next())
        accounts << r.value().value(0).toString();
    return accounts;
}

Result<ListQuery> listed(const QSqlDatabase& othersDb, const QString& field)
{
    ListQuery q;
    q.from = "[Sales Items]";
    q.columns = "rowid AS [Row], *";
    q.rowKey = "[Sales Items].rowid";
    q.order = {SortKey{"[Sales Items].rowid", false, true}};
    if (!field.isEmpty()) {
        auto column = Db::quoteColumn(othersDb, QStringLiteral("Sales Items"), field);
        if (!column)
            return stringError(ErrorKind::InvalidInput, ReceivablesText::CannotSortOnField,
                               LoadResString(ReceivablesText::CannotSortOnField) + field);
        // The chosen column is put first, and rowid stays as the tie-break among equal values.
        q.order.prepend(SortKey{"[Sales Items]." + column.value(), false, false});
    }
    return q;
}

Result<QStringList> descriptions(const QSqlDatabase& othersDb, const QString& field)
{
    auto q = listed(othersDb, field);
    if (!q)
        return q.error();
    QStringList keys;
    for (const SortKey& key : q->order)
        keys << key.expr + (key.descending ? " DESC" : " ASC");
    auto r = Db::exec(othersDb, "SELECT [Description] FROM [Sales Items] ORDER BY " + keys.join(", "));
    if (!r)
        return r.error();
    QStringList texts;
    while (r.value().next())
        texts << r.value().value(0).toString();
    return texts;
}

} // namespace SalesItems

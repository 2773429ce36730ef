/*
 * Reads which parties have open items, and which items a party has, from the tables an ItemTables
 * names. It also works out the payment's amount box as an invoice moves to or from the list to
 * pay. The same query gives both the paged party list and the whole list. boxAmount is the one
 * place that reads the box's text, so both amount functions treat empty and unreadable text alike.
 */
#include "openitems/OpenItemsSelection.h"

#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/StringError.h"

#include <QSqlQuery>

namespace OpenItems {

namespace {

// Used only when the rule is Refused.
constexpr MessageNumber EnterCurrencyValue{482};

// The box's amount: an empty box holds none, and a text that is no currency value holds none
// or is refused, as `rule` says.
Result<Currency> boxAmount(const QString& amountText, UnreadableAmount rule)
{
    // A box holding only spaces counts as empty.
    if (amountText.trimmed().isEmpty())
        return Currency();
    const auto amount = Currency::parse(amountText);
    if (amount)
        return *amount;
    if (rule == UnreadableAmount::Refused)
        return stringError(ErrorKind::InvalidInput, EnterCurrencyValue);
    return Currency();
}

} // namespace

ListQuery partiesWithOpenItemsList(const ItemTables& tables)
{
    ListQuery q;
    q.columns = "p.[Company Name] AS [Company Name], p.[ID] AS [ID]";
    q.from = QString("[%1] p").arg(tables.parties);
    // EXISTS lists a party once, however many open items it has.
    q.where = QString("EXISTS (SELECT 1 FROM [%1] i WHERE i.[%2] = p.[ID] AND i.[Balance] <> 0)")
                  .arg(tables.items, tables.partyColumn);
    // [ID] is never Null and keeps equal names in a fixed order.
    q.order = {SortKey{"p.[Company Name]", false, true}, SortKey{"p.[ID]", false, true}};
    q.rowKey = "p.rowid";
    q.paged = true;
    return q;
}

Result<QVector<Party>> partiesWithOpenItems(const QSqlDatabase& othersDb, const ItemTables& tables)
{
    ListQuery q = partiesWithOpenItemsList(tables);
    // The same query with paging turned off, so one refresh reads every row on the caller's
    // connection.
    q.paged = false;
    RecordSource source(othersDb.connectionName());
    source.setQuery(q);
    if (auto read = source.refresh(); !read)
        return read.error();
    QVector<Party> list;
    for (int row = 0; row < source.rowCount(); ++row)
        list.append({source.value(row, "ID").toInt(), source.value(row, "Company Name").toString()});
    return list;
}

QStringList OpenItem::cells() const
{
    return {number, date.isValid() ? DateText::formatShort(date) : QString(), balance.format()};
}

Result<QVector<OpenItem>> openItems(const QSqlDatabase& othersDb, const ItemTables& tables, qint32 partyId)
{
    // Ordering by rowid gives the items in the order they were written, and keeps the several rows
    // of one invoice number together in that order.
    auto r =
        Db::read(othersDb,
                 QString("SELECT rowid, [Invoice Number], [Date], [Balance] FROM [%1] WHERE [%2] = ? AND "
                         "[Balance] <> 0 ORDER BY rowid")
                     .arg(tables.items, tables.partyColumn),
                 {partyId});
    if (!r)
        return r.error();
    QVector<OpenItem> list;
    QSqlQuery& q = r.value();
    while (q.next())
        list.append({q.value(0).toLongLong(), q.value(1).toString(), DateText::fromStored(q.value(2)),
                     Currency::fromVariant(q.value(3))});
    return list;
}

Result<QString> addToAmount(const QString& amountText, Currency balance, UnreadableAmount rule)
{
    // An empty box reads as zero, so it takes the balance: "" plus 25.50 gives 25.50. A box
    // holding 100.00 gives 125.50.
    const auto amount = boxAmount(amountText, rule);
    if (!amount)
        return amount.error();
    return (amount.value() + balance).format();
}

Result<QString> takeFromAmount(const QString& amountText, Currency balance, UnreadableAmount rule)
{
    // An empty box is returned before any parsing, so the rule never applies to it. A box holding
    // 125.50, less 25.50, gives 100.00. Unreadable text under CountsAsZero gives the negative
    // balance.
    if (amountText.trimmed().isEmpty())
        return QString();
    const auto amount = boxAmount(amountText, rule);
    if (!amount)
        return amount.error();
    return (amount.value() - balance).format();
}

} // namespace OpenItems

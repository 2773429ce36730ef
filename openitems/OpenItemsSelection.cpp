#include "openitems/OpenItemsSelection.h"

#include "platform/Database.h"
#include "platform/StringError.h"

#include <QSqlQuery>

namespace OpenItems {

namespace {

constexpr MessageNumber EnterCurrencyValue{482};

// The box's amount: an empty box holds none, and a text that is no currency value holds none
// or is refused, as `rule` says.
Result<Currency> boxAmount(const QString& amountText, UnreadableAmount rule)
{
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

Result<QVector<Party>> parties(const QSqlDatabase& othersDb, const QString& query)
{
    auto r = Db::read(othersDb, query);
    if (!r)
        return r.error();
    QVector<Party> list;
    while (r.value().next())
        list.append({r.value().value(0).toInt(), r.value().value(1).toString()});
    return list;
}

Result<QString> addToAmount(const QString& amountText, Currency balance, UnreadableAmount rule)
{
    const auto amount = boxAmount(amountText, rule);
    if (!amount)
        return amount.error();
    return (amount.value() + balance).format();
}

Result<QString> takeFromAmount(const QString& amountText, Currency balance, UnreadableAmount rule)
{
    if (amountText.trimmed().isEmpty())
        return QString();
    const auto amount = boxAmount(amountText, rule);
    if (!amount)
        return amount.error();
    return (amount.value() - balance).format();
}

} // namespace OpenItems

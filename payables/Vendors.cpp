#include "payables/Vendors.h"

#include "payables/PayablesMessages.h"
#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/WriteAccess.h"

#include <QSqlQuery>

namespace Vendors {

namespace {

const QString CompanyName = QStringLiteral("Company Name");

QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// How Find writes a field's value by the column's declared type.
enum class Kind { Text, Money, Date, Number };

Kind kindOf(const QSqlDatabase& db, const QString& column)
{
    auto r =
        Db::exec(db, "SELECT type FROM pragma_table_info('Vendors') WHERE name = ? COLLATE NOCASE", {column});
    if (!r || !r.value().next())
        return Kind::Text;
    const QString type = r.value().value(0).toString().toUpper();
    if (type.contains("CURRENCY"))
        return Kind::Money;
    if (type.contains("DATE"))
        return Kind::Date;
    if (type.contains("INT") || type.contains("FLOAT") || type.contains("DOUBLE"))
        return Kind::Number;
    return Kind::Text;
}

QString valueText(Kind kind, const QVariant& value)
{
    switch (kind) {
    case Kind::Money:
        return Currency::fromVariant(value).formatGeneral();
    case Kind::Date:
        return DateText::formatShort(DateText::fromStored(value));
    case Kind::Number:
    case Kind::Text:
        break;
    }
    return value.toString();
}

} // namespace

Result<qint32> nextId(const QSqlDatabase& othersDb)
{
    auto top = Db::scalar(othersDb, "SELECT VNum FROM [MaxVNumber]");
    if (!top)
        return top.error();
    if (top.value().isNull())
        return 1;
    const qint64 next = top.value().toLongLong() + 1;
    if (next > 32767)
        return Error::fromText(QStringLiteral("Overflow"));
    return qint32(next);
}

Result<qint64> count(const QSqlDatabase& othersDb)
{
    auto n = Db::scalar(othersDb, "SELECT count(*) FROM [Vendors]");
    if (!n)
        return n.error();
    return n.value().toLongLong();
}

Result<std::optional<QString>> existingName(const QSqlDatabase& othersDb, const QString& name)
{
    auto found =
        Db::scalar(othersDb, "SELECT [Company Name] FROM [Vendors] WHERE [Company Name] = ? LIMIT 1", {name});
    if (!found)
        return found.error();
    if (found.value().isNull())
        return std::optional<QString>();
    return std::optional<QString>(found.value().toString());
}

Result<std::optional<Vendor>> find(const QSqlDatabase& othersDb, qint32 id)
{
    auto r = Db::exec(
        othersDb,
        "SELECT [ID], [Company Name], [Address1], [Address2], [Address3], [AreaCode], [Phone], [Fax], "
        "[E-Mail], [Contact], [Products], [Credit Line], [Terms], [Remarks] FROM [Vendors] WHERE [ID] = ?",
        {id});
    if (!r)
        return r.error();
    QSqlQuery& q = r.value();
    if (!q.next())
        return std::optional<Vendor>();
    Vendor v;
    v.id = q.value(0).toInt();
    QString* texts[] = {&v.companyName, &v.address1, &v.address2, &v.address3, &v.areaCode,
                        &v.phone,       &v.fax,      &v.email,    &v.contact,  &v.products};
    for (int i = 0; i < 10; ++i)
        *texts[i] = q.value(i + 1).toString();
    v.creditLine = q.value(11).isNull() ? QString() : Currency::fromVariant(q.value(11)).format();
    v.terms = q.value(12).toString();
    v.remarks = q.value(13).toString();
    return std::optional<Vendor>(v);
}

Result<void> save(const QSqlDatabase& othersDb, const Vendor& vendor, bool isNew)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    if (vendor.companyName.trimmed().isEmpty())
        return stringError(ErrorKind::InvalidInput, PayablesText::CompanyNameMissing);
    QVariant credit;
    if (!vendor.creditLine.trimmed().isEmpty()) {
        const auto amount = Currency::parse(vendor.creditLine);
        if (!amount)
            return Error::fromText(QStringLiteral("Data type conversion error."));
        credit = amount->toVariant();
    }
    const QVariantList values = {vendor.companyName,
                                 textOrNull(vendor.address1),
                                 textOrNull(vendor.address2),
                                 textOrNull(vendor.address3),
                                 textOrNull(vendor.areaCode),
                                 textOrNull(vendor.phone),
                                 textOrNull(vendor.fax),
                                 textOrNull(vendor.email),
                                 textOrNull(vendor.contact),
                                 textOrNull(vendor.products),
                                 credit,
                                 textOrNull(vendor.terms),
                                 textOrNull(vendor.remarks),
                                 vendor.id};
    const QString sql =
        isNew ? QStringLiteral(
            "INSERT INTO [Vendors] ([Company Name], [Address1], [Address2], [Address3], [AreaCode], "
            "[Phone], [Fax], [E-Mail], [Contact], [Products], [Credit Line], [Terms], [Remarks], "
            "[ID]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
              : QStringLiteral(
                  "UPDATE [Vendors] SET [Company Name] = ?, [Address1] = ?, [Address2] = ?, "
                  "[Address3] = ?, [AreaCode] = ?, [Phone] = ?, [Fax] = ?, [E-Mail] = ?, [Contact] = ?, "
                  "[Products] = ?, [Credit Line] = ?, [Terms] = ?, [Remarks] = ? WHERE [ID] = ?");
    auto r = Db::exec(othersDb, sql, values);
    if (!r)
        return r.error();
    return {};
}

Result<void> remove(const QSqlDatabase& othersDb, qint32 id)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    auto r = Db::exec(othersDb, "DELETE FROM [Vendors] WHERE [ID] = ?", {id});
    if (!r)
        return r.error();
    if (r.value().numRowsAffected() == 0)
        return Error::fromText(QStringLiteral("No current record."));
    return {};
}

QString orderWord(SortOrder order)
{
    return order == SortOrder::Descending ? QStringLiteral("DESC") : QStringLiteral("ASC");
}

Result<QString> findOrder(const QSqlDatabase& othersDb, const QString& field, SortOrder order)
{
    auto column = Db::quoteColumn(othersDb, "Vendors", field);
    if (!column)
        return stringError(ErrorKind::InvalidInput, PayablesText::CannotSortOnField,
                           LoadResString(PayablesText::CannotSortOnField) + field);
    if (field.compare(CompanyName, Qt::CaseInsensitive) == 0)
        return column.value() + " " + orderWord(order);
    return column.value() + " " + orderWord(order) + ", [Company Name] ASC";
}

Result<QVector<LookupEntry>> lookup(const QSqlDatabase& othersDb, const QString& field, SortOrder order)
{
    auto orderBy = findOrder(othersDb, field, order);
    if (!orderBy)
        return orderBy.error();
    const bool byName = field.compare(CompanyName, Qt::CaseInsensitive) == 0;
    const QString column = Db::quoteColumn(othersDb, "Vendors", field).value();
    const Kind kind = byName ? Kind::Text : kindOf(othersDb, field);
    auto r = Db::exec(othersDb, "SELECT " + column + ", [Company Name], [ID] FROM [Vendors] WHERE " + column
                                    + " IS NOT NULL ORDER BY " + orderBy.value());
    if (!r)
        return r.error();
    QVector<LookupEntry> entries;
    QSqlQuery& q = r.value();
    while (q.next()) {
        const QString name =
            byName ? q.value(1).toString() : valueText(kind, q.value(0)) + " - " + q.value(1).toString();
        entries.append({name, q.value(2).toInt()});
    }
    return entries;
}

} // namespace Vendors

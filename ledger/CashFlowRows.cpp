#include "ledger/CashFlowRows.h"

#include "platform/Database.h"

#include <QSqlError>
#include <limits>

namespace {

std::optional<Currency> optionalAmount(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    return Currency::fromVariant(v);
}

QVariant textOrNull(const QString& text)
{
    return text.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

} // namespace

Result<QVector<StatementAccount>> ReadStatementAccounts(const QSqlDatabase& generalDb)
{
    auto q = Db::exec(generalDb, "SELECT [Account Number], [Account Name], [Code], [Entries], [Starting], "
                                 "[Debit], [Credit] FROM [Chart] "
                                 "WHERE [Type] <> 'O' AND ([Code] = 'R' OR [Code] = 'L') "
                                 "ORDER BY [Account Number]");
    if (!q)
        return q.error();
    QVector<StatementAccount> accounts;
    while (q.value().next()) {
        StatementAccount a;
        a.number = q.value().value(0).toString();
        a.name = q.value().value(1).toString();
        a.code = q.value().value(2).toString();
        a.entries = Currency::fromVariant(q.value().value(3));
        a.starting = optionalAmount(q.value().value(4));
        a.debit = optionalAmount(q.value().value(5));
        a.credit = optionalAmount(q.value().value(6));
        accounts.push_back(a);
    }
    return accounts;
}

CashFlowRows::CashFlowRows(const QSqlDatabase& generalDb) : m_insert(generalDb)
{
    m_prepared =
        m_insert.prepare("INSERT INTO [TempChart] ([Entries], [Legend], [Number/Name], [Type], [Code], "
                         "[Account Number], [Account Name], [Balance]) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
}

Result<void> CashFlowRows::add(const CashFlowRow& row)
{
    if (!m_prepared)
        return Error::fromText(m_insert.lastError().databaseText(), m_insert.lastQuery());
    if (m_rowNumber >= std::numeric_limits<qint16>::max())
        return Error::fromText("Overflow: the report has more than 32767 rows.");
    const int number = m_rowNumber + 1;
    const QVariantList values = {Currency::fromUnits(number).toVariant(),
                                 textOrNull(row.legend),
                                 textOrNull(row.numberName),
                                 textOrNull(row.type),
                                 textOrNull(row.code),
                                 textOrNull(row.accountNumber),
                                 textOrNull(row.accountName),
                                 row.balance ? row.balance->toVariant()
                                             : QVariant(QMetaType(QMetaType::LongLong))};
    for (int i = 0; i < values.size(); ++i)
        m_insert.bindValue(i, values[i]);
    if (!m_insert.exec())
        return Error::fromText(m_insert.lastError().databaseText(), m_insert.lastQuery());
    m_rowNumber = number;
    return {};
}

/*
 * StatementAccounts picks out the postable, non-O rows of the computed chart figures and reshapes
 * them for the receipts and expenditures report. CashFlowRows prepares one INSERT into `TempChart`
 * when it is built, and each add binds a row and stamps it with the next number in `Entries`. A
 * failed prepare is reported again on every add.
 */
#include "ledger/CashFlowRows.h"

#include "platform/Database.h"

#include <QSqlError>
#include <limits>

namespace {

QVariant textOrNull(const QString& text)
{
    // A null QString becomes a null of string type, so the column stays null; an empty but
    // non-null text is stored as empty text.
    return text.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

} // namespace

QVector<StatementAccount> StatementAccounts(const ChartFigures& figures)
{
    QVector<StatementAccount> accounts;
    for (const ChartFigure& row : figures) {
        // The same test as the statement's start search: type O rows, and codes other than R and
        // L, are skipped.
        if (row.type == 'O' || (row.code != 'R' && row.code != 'L'))
            continue;
        StatementAccount a;
        a.number = row.number;
        a.name = row.name;
        a.code = QString(row.code);
        // An account with no computed entries counts as a zero movement.
        a.entries = row.entries.value_or(Currency());
        a.starting = row.starting;
        a.debit = row.debit;
        a.credit = row.credit;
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
        return Db::queryError(m_insert);
    // m_rowNumber counts inserts that succeeded, so once 32767 rows are in, the next add is
    // refused before any binding.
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
        return Db::queryError(m_insert);
    // The number only advances after a successful insert, so a failed add leaves the count
    // unchanged and the next row reuses that number.
    m_rowNumber = number;
    return {};
}

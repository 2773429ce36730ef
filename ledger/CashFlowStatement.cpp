#include "ledger/CashFlowStatement.h"

#include "ledger/ChanceryReport.h"
#include "ledger/StartingBalances.h"
#include "platform/Database.h"
#include "resources/StringTable.h"

#include <QSqlError>
#include <limits>

namespace {

// The eight sections: which accounts (numbers from `from`, below `below`, as text; an empty
// bound is open) with which movement. A section of sign +1 takes the accounts whose `Entries`
// is above 0 and shows it; one of sign -1 those below 0 and shows minus `Entries`.
struct Section {
    const char* legend;
    const char* type;
    int title;
    const char* from;
    const char* below;
    int sign;
};

const Section Sections[] = {
    {"A", "A", 394, "4", "5", +1}, // revenues
    {"B", "A", 395, "", "2", -1},  // decrease in assets
    {"C", "A", 396, "2", "3", +1}, // increase in liabilities
    {"D", "A", 397, "5", "", -1},  // expense accounts credited
    {"E", "B", 398, "5", "", +1},  // expenses
    {"F", "B", 399, "", "2", +1},  // increase in assets
    {"G", "B", 400, "2", "3", -1}, // decrease in liabilities
    {"H", "B", 401, "3", "5", -1}, // revenue accounts debited
};

bool inSection(const Section& section, const QString& number)
{
    const QString from = section.from, below = section.below;
    return (from.isEmpty() || CompareAccountNumbers(number, from) >= 0)
           && (below.isEmpty() || CompareAccountNumbers(number, below) < 0);
}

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

Result<void> writeSections(const QVector<StatementAccount>& accounts, CashFlowRows& rows)
{
    for (const Section& section : Sections) {
        const QString title = LoadResString(section.title);
        for (const StatementAccount& account : accounts) {
            if (!inSection(section, account.number))
                continue;
            const Currency amount = section.sign > 0 ? account.entries : -account.entries;
            if (amount <= Currency())
                continue;
            CashFlowRow row;
            row.legend = section.legend;
            row.numberName = title;
            row.type = section.type;
            row.code = account.code;
            row.accountNumber = account.number;
            row.accountName = account.name;
            row.balance = amount;
            if (auto added = rows.add(row); !added)
                return added;
        }
    }
    return {};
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

Result<void> CashFlow(const QSqlDatabase& generalDb, int nIndex, const StatementPeriod& period)
{
    if (auto computed = ComputeStatementBalances(generalDb, nIndex, period); !computed)
        return computed;
    auto first = Db::scalar(generalDb, "SELECT min([Account Number]) FROM [Chart] "
                                       "WHERE [Type] <> 'O' AND ([Code] = 'R' OR [Code] = 'L')");
    if (!first)
        return first.error();
    if (first.value().isNull())
        return {};
    // The asset and liability accounts: from the first statement account up to "29999". When
    // the first one lies above, no account has a starting balance to compute.
    const QString start = first.value().toString();
    if (CompareAccountNumbers(start, "29999") <= 0) {
        if (auto started = StartBalance(generalDb, start, "29999", period.start, period.fiscalStart);
            !started)
            return started;
    }
    auto accounts = ReadStatementAccounts(generalDb);
    if (!accounts)
        return accounts.error();

    Db::Transaction transaction(generalDb);
    if (!transaction.started())
        return transaction.startError();
    CashFlowRows rows(generalDb);
    if (auto written = writeSections(accounts.value(), rows); !written)
        return written;
    if (nIndex == ChanceryReport) {
        if (auto added = AddChanceryRows(generalDb, accounts.value(), rows); !added)
            return added;
    }
    return transaction.commit();
}

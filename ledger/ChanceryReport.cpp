#include "ledger/ChanceryReport.h"

#include "journal/LedgerSql.h"
#include "ledger/LedgerMessages.h"
#include "platform/Database.h"
#include "resources/StringTable.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace {

// A source of groups: its table, the column of the name, the group type and the captions.
// `plusIsDebit`: the additions are the period's debits (a bank or an investment, asset
// accounts) or its credits (a loan, a liability).
struct Source {
    const char* table;
    const char* nameColumn;
    const char* type;
    MessageNumber plusCaption;
    MessageNumber lessCaption;
    bool plusIsDebit;
};

const Source Sources[] = {
    {"Bank", "Bank", "C", LedgerText::PlusDeposits, LedgerText::LessWithdrawals, true},
    {"Loans", "Name", "D", LedgerText::PlusAdditionalLoan, LedgerText::LessLoanPayment, false},
    {"Investments", "Name", "E", LedgerText::PlusAdditionalInvestment, LedgerText::LessWithdrawals, true},
};

constexpr int FirstLegendCode = 72;
constexpr int LastLegendCode = 255;
// The width of `TempChart`'s `Number/Name`.
constexpr int NumberNameWidth = 255;

std::optional<Currency> negated(const std::optional<Currency>& amount)
{
    if (!amount)
        return std::nullopt;
    return -*amount;
}

// The rows of one source on one statement account: the account and the rows' names, in the
// source's order.
struct SourceGroup {
    const StatementAccount* account = nullptr;
    QStringList names;
};

// The groups of a source, in account-number order: one per statement account, whatever the
// number of the source's rows on it. Rows of other accounts are left out.
Result<QVector<SourceGroup>> sourceGroups(const QSqlDatabase& generalDb, const Source& source,
                                          const QHash<QString, const StatementAccount*>& byNumber)
{
    auto q =
        Db::exec(generalDb, QString("SELECT [Account Number], %1 FROM %2 ORDER BY [Account Number], rowid")
                                .arg(Db::bracket(source.nameColumn), Db::bracket(source.table)));
    if (!q)
        return q.error();
    QVector<SourceGroup> groups;
    QHash<QString, qsizetype> groupOf;
    while (q.value().next()) {
        const QString key = LedgerSql::accountKey(q.value().value(0).toString());
        const StatementAccount* account = byNumber.value(key);
        if (!account)
            continue;
        if (!groupOf.contains(key)) {
            groupOf.insert(key, groups.size());
            groups.push_back(SourceGroup{account, {}});
        }
        groups[groupOf.value(key)].names << q.value().value(1).toString();
    }
    return groups;
}

// `Number/Name` of a group: the names of its rows joined, empty names left out, and a blank;
// cut to the column's width, the blank kept.
QString caption(const QStringList& names)
{
    QStringList named;
    for (const QString& name : names)
        if (!name.isEmpty())
            named << name;
    return named.join(", ").left(NumberNameWidth - 1) + " ";
}

} // namespace

Result<void> AddChanceryRows(const QSqlDatabase& generalDb, const QVector<StatementAccount>& accounts,
                             CashFlowRows& rows)
{
    QHash<QString, const StatementAccount*> byNumber;
    for (const StatementAccount& account : accounts)
        byNumber.insert(LedgerSql::accountKey(account.number), &account);

    QSet<QString> grouped; // the accounts an earlier source has a group of
    int group = 0;
    for (const Source& source : Sources) {
        auto groups = sourceGroups(generalDb, source, byNumber);
        if (!groups)
            return groups.error();
        for (const SourceGroup& g : groups.value()) {
            ++group;
            if (FirstLegendCode + group > LastLegendCode)
                return Error::fromText(
                    QString("The chancery report holds at most %1 banks, loans and investments.")
                        .arg(LastLegendCode - FirstLegendCode));
            const StatementAccount& account = *g.account;
            const QString key = LedgerSql::accountKey(account.number);
            const QString keySuffix = grouped.contains(key) ? QString(source.type) : QString();
            grouped.insert(key);
            const std::optional<Currency> plus = source.plusIsDebit ? account.debit : account.credit;
            const std::optional<Currency> less = source.plusIsDebit ? account.credit : account.debit;

            CashFlowRow row;
            row.legend = QString(QChar(FirstLegendCode + group));
            row.numberName = caption(g.names);
            row.type = source.type;
            row.code = "B";
            const struct {
                const char* key;
                QString caption;
                std::optional<Currency> balance;
            } lines[] = {
                {"A", LoadResString(LedgerText::OpeningBalance), account.starting},
                {"B", LoadResString(source.plusCaption), plus},
                {"C", LoadResString(source.lessCaption), negated(less)},
            };
            for (const auto& line : lines) {
                row.accountNumber = line.key + account.number + keySuffix;
                row.accountName = line.caption;
                row.balance = line.balance;
                if (auto added = rows.add(row); !added)
                    return added;
            }
        }
    }
    return {};
}

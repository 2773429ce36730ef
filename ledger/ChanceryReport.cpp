#include "ledger/ChanceryReport.h"

#include "journal/LedgerSql.h"
#include "ledger/LedgerMessages.h"
#include "platform/Database.h"
#include "resources/StringTable.h"

#include <QHash>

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

std::optional<Currency> negated(const std::optional<Currency>& amount)
{
    if (!amount)
        return std::nullopt;
    return -*amount;
}

} // namespace

Result<void> AddChanceryRows(const QSqlDatabase& generalDb, const QVector<StatementAccount>& accounts,
                             CashFlowRows& rows)
{
    QHash<QString, const StatementAccount*> byNumber;
    for (const StatementAccount& account : accounts)
        byNumber.insert(LedgerSql::accountKey(account.number), &account);

    int group = 0;
    for (const Source& source : Sources) {
        auto q = Db::exec(generalDb, QString("SELECT [Account Number], %1 FROM %2 ORDER BY [Account Number]")
                                         .arg(Db::bracket(source.nameColumn), Db::bracket(source.table)));
        if (!q)
            return q.error();
        while (q.value().next()) {
            const StatementAccount* account =
                byNumber.value(LedgerSql::accountKey(q.value().value(0).toString()));
            if (!account)
                continue;
            ++group;
            if (FirstLegendCode + group > LastLegendCode)
                return Error::fromText(
                    QString("The chancery report holds at most %1 banks, loans and investments.")
                        .arg(LastLegendCode - FirstLegendCode));
            const std::optional<Currency> plus = source.plusIsDebit ? account->debit : account->credit;
            const std::optional<Currency> less = source.plusIsDebit ? account->credit : account->debit;

            CashFlowRow row;
            row.legend = QString(QChar(FirstLegendCode + group));
            row.numberName = q.value().value(1).toString() + " ";
            row.type = source.type;
            row.code = "B";
            const struct {
                const char* key;
                QString caption;
                std::optional<Currency> balance;
            } lines[] = {
                {"A", LoadResString(LedgerText::OpeningBalance), account->starting},
                {"B", LoadResString(source.plusCaption), plus},
                {"C", LoadResString(source.lessCaption), negated(less)},
            };
            for (const auto& line : lines) {
                row.accountNumber = line.key + account->number;
                row.accountName = line.caption;
                row.balance = line.balance;
                if (auto added = rows.add(row); !added)
                    return added;
            }
        }
    }
    return {};
}

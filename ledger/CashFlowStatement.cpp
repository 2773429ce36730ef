#include "ledger/CashFlowStatement.h"

#include "journal/LedgerSql.h"
#include "journal/StatementBalances.h"
#include "ledger/ChanceryReport.h"
#include "ledger/LedgerMessages.h"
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
    MessageNumber title;
    const char* from;
    const char* below;
    int sign;
};

const Section Sections[] = {
    {"A", "A", LedgerText::Revenues, "4", "5", +1},
    {"B", "A", LedgerText::DecreaseInAssets, "", "2", -1},
    {"C", "A", LedgerText::IncreaseInLiabilities, "2", "3", +1},
    {"D", "A", LedgerText::ExpenseAccountsCredited, "5", "", -1},
    {"E", "B", LedgerText::Expenses, "5", "", +1},
    {"F", "B", LedgerText::IncreaseInAssets, "", "2", +1},
    {"G", "B", LedgerText::DecreaseInLiabilities, "2", "3", -1},
    {"H", "B", LedgerText::RevenueAccountsDebited, "3", "5", -1},
};

bool inSection(const Section& section, const QString& number)
{
    const QString from = section.from, below = section.below;
    return (from.isEmpty() || LedgerSql::compareAccountNumbers(number, from) >= 0)
           && (below.isEmpty() || LedgerSql::compareAccountNumbers(number, below) < 0);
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

// The computed figures stay in `Chart` too, unless the user may only read the books.
Result<void> keepFigures(const QSqlDatabase& generalDb, const ChartFigures& figures)
{
    if (!KeepsReportFigures())
        return {};
    Db::Transaction transaction(generalDb);
    if (!transaction.started())
        return transaction.startError();
    if (auto stored = StoreChartFigures(generalDb, figures); !stored)
        return stored;
    return transaction.commit();
}

} // namespace

Result<void> CashFlow(const QSqlDatabase& generalDb, int nIndex, const StatementPeriod& period)
{
    auto figures = ComputeChartFigures(generalDb, nIndex, period);
    if (!figures)
        return figures.error();
    QString start;
    for (const ChartFigure& row : figures.value()) {
        if (row.type != 'O' && (row.code == 'R' || row.code == 'L')) {
            start = row.number;
            break;
        }
    }
    if (start.isNull())
        return keepFigures(generalDb, figures.value());
    // The asset and liability accounts: from the first statement account up to "29999". When
    // the first one lies above, no account has a starting balance to compute.
    if (LedgerSql::compareAccountNumbers(start, "29999") <= 0) {
        if (auto started = ComputeStartBalances(generalDb, figures.value(), start, "29999", period.start,
                                                period.fiscalStart);
            !started)
            return started;
    }
    if (auto kept = keepFigures(generalDb, figures.value()); !kept)
        return kept;
    const QVector<StatementAccount> accounts = StatementAccounts(figures.value());

    Db::Transaction transaction(generalDb);
    if (!transaction.started())
        return transaction.startError();
    CashFlowRows rows(generalDb);
    if (auto written = writeSections(accounts, rows); !written)
        return written;
    if (nIndex == ChanceryReport) {
        if (auto added = AddChanceryRows(generalDb, accounts, rows); !added)
            return added;
    }
    return transaction.commit();
}

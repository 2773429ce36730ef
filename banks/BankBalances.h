#pragma once

#include "journal/AccountTotals.h"
#include "platform/Currency.h"
#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>

// The balances of the bank accounts, computed from the journal. They are computed for every
// user each time the bank window opens; only a user who may write stores them in `Bank`.
namespace BankBalances {

// The sums of `Debit` and `Credit` over every journal line of one account (the journal's own).
using AccountTotals::JournalTotals;
using AccountTotals::journalTotals;

struct Figures {
    Currency opening;
    Currency debit;
    Currency credit;
    Currency balance; // opening + debit - credit: the asset rule
};

// One bank row and its figures; none when its account is not in the chart (its stored
// figures then stay as they are).
struct Row {
    qint64 rowId = 0;
    QString account;
    std::optional<Figures> figures;
};

// A row of a register tied to the chart (`Bank`, `Loans`, `Investments`) with its account's
// `Opening`; none when the chart lacks the account.
struct ChartRow {
    qint64 rowId = 0;
    QString account;
    std::optional<Currency> opening;
};
// Every row of `table` in the table's order, without reading the journal.
Result<QVector<ChartRow>> chartRows(const QSqlDatabase& generalDb, const QString& table);

// The figures of a bank row whose account is in the chart: its opening and the sums of its
// account's journal lines. Reads only.
Result<Figures> figuresOf(const QSqlDatabase& generalDb, const QString& account, Currency opening);
// The same from the chart's `Opening` as it stands now; none when the chart lacks the account.
Result<std::optional<Figures>> figuresOf(const QSqlDatabase& generalDb, const QString& account);

// Every bank row in the table's order with its figures from the chart's `Opening` and the
// journal. Reads only.
Result<QVector<Row>> compute(const QSqlDatabase& generalDb);
// Writes `Opening`, `Debit`, `Credit` and `Balance` of the rows that have figures, in one
// transaction. Refused for a read-only user (WriteAccess).
Result<void> store(const QSqlDatabase& generalDb, const QVector<Row>& rows);

// "General Ledger Account <account> does not exist!", a line feed, "Add the account or delete
// the bank record."; shown with the critical icon and the title "Missing Account".
QString missingAccountText(const QString& account);
inline const QString MissingAccountTitle = QStringLiteral("Missing Account");

} // namespace BankBalances

#pragma once

#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The accounts a line of the journal (or of a recurring entry) may name: the postable accounts
// of the chart of General.mdb, those coded R or L. No statement shows any other, so a line on
// one would put figures where no report finds them.
namespace PostableAccounts {

// The first of `accounts` (in their order) that is not a postable account of the chart in the
// schema `schema` of `db`; an empty text when all are. Accounts compare without regard to case.
Result<QString> firstNotPostable(const QSqlDatabase& db, const QString& schema, const QStringList& accounts);

// "Account 9999 is not a postable account of the chart of accounts."
QString notPostableText(const QString& account);

// A line of a cost center (its `Costcenter` an ID, not blanks) is shown by the center's
// statements only when the center's ledger table (CenterLedgerTables) holds its account as a
// postable row (R or L). The refusal of the first of `lines` (center and account) that is not,
// in the schema `schema` of `db`; empty when all may stand, as does every line of the main
// ledger. "Account 4100 is not in the ledger of cost center 01.", "Account 4000 is not a
// postable account of the ledger of cost center 01.", "Cost center 07 has no ledger table."
struct CenterLine {
    QString center;
    QString account;
};
struct CenterRefusal {
    QString text; // empty: every line may stand
    // The center has no ledger table (deleted since the lines were keyed): they must go to
    // another center.
    bool noLedgerTable = false;
};
Result<CenterRefusal> firstCenterRefusal(const QSqlDatabase& db, const QString& schema,
                                         const QList<CenterLine>& lines);

} // namespace PostableAccounts

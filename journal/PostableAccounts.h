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

} // namespace PostableAccounts

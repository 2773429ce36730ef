#pragma once

#include "journal/StatementPeriod.h"
#include "platform/Currency.h"
#include "platform/Result.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The journal's debits and credits of one account over the report period and over the year to
// date; no value where the account has no line in the range.
struct AccountSums {
    std::optional<Currency> periodDebit;
    std::optional<Currency> periodCredit;
    std::optional<Currency> yearDebit;
    std::optional<Currency> yearCredit;
};

// The sums of every account that has lines in the period or the year to date, keyed by
// LedgerSql::accountKey. One pass over the covering index `AccountDate`; the memory held is one
// entry per account, whatever the number of lines. A large journal is split into `parts`
// ranges of account numbers summed at once, each on a read-only connection of its own to the
// same file (0: as many as the journal's size and the processors call for). Inside a
// transaction of `db` that has written nothing yet, the parts read what `db` reads.
//
// With `center`, only the lines whose `Costcenter` is that ID count, in one pass over the
// index that leads with `Costcenter`; without it, the lines of every center and of none.
Result<QHash<QString, AccountSums>> SumJournal(const QSqlDatabase& db, const StatementPeriod& period,
                                               int parts = 0, const std::optional<QString>& center = {});

#pragma once

#include "platform/Currency.h"
#include "platform/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QVector>
#include <optional>

// An entry of the journal whose debits and credits differ: its number, the date of its first
// line and the debits less the credits (positive: the debits exceed the credits; no value when
// the difference is too large for a currency value).
struct UnbalancedEntry {
    qint64 number = 0;
    QDate date;
    std::optional<Currency> difference;
};

// The entries of `Journal` that are not in balance, in entry-number order. The writer never
// leaves one; a journal salvaged from a damaged file can hold part of an entry. The sums are
// exact whatever the amounts (an empty amount counts 0).
Result<QVector<UnbalancedEntry>> UnbalancedEntries(const QSqlDatabase& db);

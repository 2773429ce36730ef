#pragma once

#include <QString>

// How the journal list is ordered after the journal sort dialog: by transaction date when
// "Transaction Date" was set, otherwise by entry number (also after Cancel or with nothing
// chosen); ascending when "Ascending" was set, otherwise descending.
struct JournalSortChoice {
    bool byDate = false;
    QString direction = QStringLiteral("DESC"); // "ASC" or "DESC"
};

JournalSortChoice readJournalSortChoice(bool transactionDateSet, bool ascendingSet);

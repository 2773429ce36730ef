/*
 * Turns the sort dialog's two flags into a date flag and an ASC or DESC direction.
 */
#include "ledger/JournalSortChoice.h"

JournalSortChoice readJournalSortChoice(bool transactionDateSet, bool ascendingSet)
{
    return JournalSortChoice{transactionDateSet,
                             ascendingSet ? QStringLiteral("ASC") : QStringLiteral("DESC")};
}

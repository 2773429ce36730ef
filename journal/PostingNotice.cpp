/*
 * Hands out the program's one notifier and turns its two announce calls into the matching signals.
 */
#include "journal/PostingNotice.h"

PostingNotice& PostingNotice::instance()
{
    static PostingNotice notice;
    return notice;
}

void PostingNotice::announce(qint32 entryNumber, const QString& module)
{
    emit posted(entryNumber, module);
}

void PostingNotice::announceCheck()
{
    emit checkUsed();
}

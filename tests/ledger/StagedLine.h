#pragma once

#include "journal/StagedLines.h"

#include <QDate>

// A line as the Journal tab stages it: an offering of 15 March 2025 on `account`.
inline StagedLines::Line stagedLine(qint32 entryNumber, const QString& account,
                                    const QString& checkNumber = {})
{
    StagedLines::Line l;
    l.entryNumber = entryNumber;
    l.accountNumber = account;
    l.accountName = account + " - Account";
    l.date = QDate(2025, 3, 15);
    l.description = "Offering";
    l.checkNumber = checkNumber;
    return l;
}

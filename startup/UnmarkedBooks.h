#pragma once

#include "platform/Result.h"
#include "startup/FiscalYear.h"

#include <QString>

// Books that carry no fiscal year of their own: files of an older program, or restored from
// backups made before the books were marked. What year they are of is never guessed silently: the
// bookkeeper is asked, or told, before any year is written into them.
//
// Their journal tells what to offer, and the question says how many lines fall where. A year-end
// deletes the closed year's lines, so the books hold the lines of their own year and those keyed
// ahead into the next; a stray line back-dated into a closed year says little. So the year offered
// is the one that holds the most lines (the earlier of two that hold as many); when that is the
// program's own year, the year before it, when it holds lines: a first year begun in October,
// whose January to March were keyed before its close in April, holds more lines of the next year
// than of its own.
namespace UnmarkedBooks {

// What the bookkeeper is asked or told about the unmarked books at `general`, in a program set to
// `program`. `named` names the books in the texts ("The restored books").
struct Settling {
    // Another year to offer: the question says which year the lines point to, what Yes changes
    // (the program and the books take `offered`) and what No keeps (the program's year, which the
    // books then take). Empty when there is none.
    QString question;
    FiscalYear offered;
    // No other year to offer (most lines in the program's year and none in the year before, or no
    // line at all): what the bookkeeper is told once the books take the program's year.
    QString told;
};
Result<Settling> settle(const QString& general, const FiscalYear& program, const QString& named);

} // namespace UnmarkedBooks

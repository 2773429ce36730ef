#pragma once

#include "platform/Result.h"
#include "utilities/ChartClose.h"

#include <QString>
#include <optional>

// The fiscal year of restored books. A year-end deletes the closed year's journal lines and moves
// the settings on a year, so books restored from before a year-end are of a year the settings
// have left. Books carry their year (FiscalYears), and the program takes it; only older books,
// which carry none, have it guessed from their journal, and the user decides.
namespace BooksYear {

using ChartClose::FiscalYear;

// The fiscal year of `program`'s start and end moved by whole years that holds the most lines of
// the journal of `general` (the earlier one of two that hold as many): a stray line back-dated into
// a closed year, or lines keyed ahead into the next year, do not tell the books' year. None when
// the journal holds no line.
Result<std::optional<FiscalYear>> of(const QString& general, const FiscalYear& program);

// What follows the restore of the General.mdb at `general`.
struct AfterRestore {
    // Books that carry their year and the program was set to another: the program now is set to
    // theirs, and `told` says so.
    QString told;
    // Books that carry no year and whose journal lies mostly in another year than the program's:
    // `question` offers `guessed`, and says what Yes changes; No is its default.
    QString question;
    FiscalYear guessed;
};
Result<AfterRestore> afterRestore(const QString& general);

// Yes to the question: the program and the books at `general` take the year offered.
Result<void> takeYear(const QString& general, const FiscalYear& year);

} // namespace BooksYear

#pragma once

#include "platform/Result.h"
#include "utilities/ChartClose.h"

#include <QString>
#include <optional>

// The fiscal year a General.mdb is of, told by its journal, against the fiscal year the system
// settings hold. A year-end deletes the closed year's journal lines and moves the settings on a
// year, so books restored from before a year-end hold the lines of a year the settings have left.
namespace BooksYear {

using ChartClose::FiscalYear;

// The fiscal year of `program`'s start and end moved by whole years that holds the most lines of
// the journal of `general` (the earlier one of two that hold as many): a stray line back-dated into
// a closed year, or lines keyed ahead into the next year, do not tell the books' year. None when
// the journal holds no line.
Result<std::optional<FiscalYear>> of(const QString& general, const FiscalYear& program);

// The question after a restore whose books are of another year than the settings: it names both
// years and offers the books' year.
QString differsQuestion(const FiscalYear& books, const FiscalYear& program);

// Sets the system settings' fiscal year.
Result<void> setProgramYear(const FiscalYear& year);

} // namespace BooksYear

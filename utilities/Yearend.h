#pragma once

#include "platform/Result.h"
#include "utilities/ChartClose.h"

#include <QString>
#include <QStringList>
#include <functional>

// The year's close, after the dialog's questions. It takes the write lock on the books, makes and
// checks the past-year copies under it, and then, in one transaction over General.mdb with
// Others.mdb and Accsys.mdb attached:
//
//  0. refuses books of another fiscal year than `year` (FiscalYears: a copy of the program whose
//     settings stayed behind another copy's close);
//  1. erases settled payables and customer invoices dated before the cut-off (Fiscal Start less
//     one year), the invoices' detail lines with them;
//  2. closes `Chart` and every cost center's ledger table (ChartClose);
//  3. deletes the fiscal year's journal lines, the reconciled bank items, and the open bank items
//     whose journal lines survive (so that the import, which starts again from number 0, brings
//     each back once), and sets every bank's import watermark to 0;
//  4. renumbers the journal's entries from 1 (JournalMaintenance);
//  5. advances the fiscal year by one year when asked (29 February gives 28 February), and writes
//     the year the books are then in on their own settings row, so that every copy of the program
//     and every later backup knows it (FiscalYears).
//
// Any failure, a chart close refused for an unset earnings account included, rolls all of it back:
// the three files stay as they were, and the copies and folders the close made go again. The
// copies are made under work names and take their names only after the commit (YearendCopies),
// so older copies of those names stay until then.
namespace Yearend {

using ChartClose::FiscalYear;

// The fiscal year of the system settings, read once; a date that is missing or invalid stops
// the close with a message naming it.
Result<FiscalYear> fiscalYear();

// The past-year folder proposed: the data folder's subfolder named by the year of Fiscal Start.
QString defaultFolder(const QString& dataFolder, const FiscalYear& year);

// The steps whose done marks the dialog shows, in their order.
enum class Step {
    CopyGeneral,
    CopyOthers,
    TransferFiles,
    EraseRecords,
    TransferEarnings,
    SetToZero,
    AdvanceYear
};

struct Options {
    bool transferFiles = true;
    bool copyGeneral = true;
    bool copyOthers = true;
    QString folder; // the past-year folder
    bool eraseRecords = true;
    bool advanceYear = true;
};

// The data folder itself cannot take the copies (they would replace the books): refused.
Result<void> checkFolder(const QString& folder, const QString& dataFolder);
// The copies that the close would replace in `options.folder`, by file name.
QStringList existingCopies(const Options& options);

// The close of the data folder's books. `done` is told each step as it ends (the copies at once,
// the others after the commit).
Result<void> close(const Options& options, const FiscalYear& year, const QString& dataFolder,
                   const std::function<void(Step)>& done = {});

} // namespace Yearend

#pragma once

#include "platform/Result.h"

#include <QString>

// A running copy of the program follows the books before it shows, prints or posts a figure.
// Other copies on the same data folder go on meanwhile: one may close the year (the books then
// carry the next one, their closed lines gone to the past-year folder) or put another file in a
// book's place. What this copy shows from then on must be read from the books as they are, in
// the year they are in; a copy that stays in one window would otherwise print a year that is no
// longer in the books, with every line 0.00, and no word.
//
// The check reads the books' year (one row of General.mdb) and asks whether a file one of this
// copy's connections has open was replaced; the journal writer makes the same check inside its
// transaction (JournalWriter rule 4).
namespace BooksFollow {

// Follows the books: the connections of replaced files are opened again on the files in place
// (Db::reopenReplaced), and the program takes the books' year (FiscalYears::follow). What was
// found is said in the words the start uses; empty when the copy was following already. Books
// without a year are settled at start and after a restore, and left as they are here.
Result<QString> check();

// The report gate (ReportGate): nothing is laid out while a file of the books is known to be
// damaged (DataFileCheck::booksFoundSound, in the words the check told it in); and a report is
// laid out only while the copy follows the books. When
// it did not, the copy follows and the report is refused as a conflict, saying so ("... Nothing was
// printed."), so that the window can show the dates of the books' year before it prints. Runs on
// the thread that owns the program's settings.
Result<void> beforeReport();
void installReportGate();

} // namespace BooksFollow

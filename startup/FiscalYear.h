#pragma once

#include "platform/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// A fiscal year: its first and its last day.
struct FiscalYear {
    QDate start;
    QDate end;
    // Both are dates and the end does not lie before the start.
    bool isValid() const { return start.isValid() && end.isValid() && start <= end; }
    bool operator==(const FiscalYear& other) const = default;
};

// The fiscal year the books are in. General.mdb carries it in its settings row (`Fiscal Start`
// and `Fiscal End` of its `System`), so that every copy of the program on the data folder, and
// every backup of the file, knows it; the year-end writes it on the new books in its transaction.
// The program folder's settings (`System` of Accsys.mdb) hold the year the windows read, and
// follow the books:
//
//  1. A program whose year differs from the books' is set to the books' year, with a message
//     naming both (at start, and when the system information changes the data folder). Books
//     that carry no year yet take the program's, without a word (settleWithBooks).
//  2. The fiscal year typed into the system information is written on the books as well, so the
//     next start does not take it back (markBooksFile).
//  3. The journal writer refuses a line dated before the start of the books' year; of the
//     program's year on books that carry none.
namespace FiscalYears {

// "1/1/2026 - 12/31/2026".
QString shown(const FiscalYear& year);

// The program's year, from the system settings; none when a date is missing or not valid.
std::optional<FiscalYear> program();
Result<void> setProgram(const FiscalYear& year);

// The year of the General.mdb that is schema `schema` of `db`; none when it carries none (an older
// file, whose settings row lacks the columns or holds no valid year).
Result<std::optional<FiscalYear>> ofBooks(const QSqlDatabase& db, const QString& schema = QStringLiteral("main"));
// Writes the year on that file's settings row; runs inside the caller's transaction, if any.
Result<void> markBooks(const QSqlDatabase& db, const QString& schema, const FiscalYear& year);

// The same on the file `general`, opened for the call: read as it is, without an upgrade, since
// a file just restored is read before anything opens it; written through the upgrade path.
Result<std::optional<FiscalYear>> ofBooksFile(const QString& general);
Result<void> markBooksFile(const QString& general, const FiscalYear& year);

// What rule 1 does with books that carry no year.
enum class Unmarked { TakeProgramYear, Leave };
// Rule 1 for the books at `general`: the message to show, empty when nothing was said. A missing
// file has no year to follow.
Result<QString> settleWithBooks(const QString& general, Unmarked unmarked = Unmarked::TakeProgramYear);

} // namespace FiscalYears

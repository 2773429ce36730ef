#pragma once

#include "platform/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

class QObject;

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
//     naming both: at start, when the system information changes the data folder, after a
//     restore, and in a running copy before it shows, prints or posts a figure (BooksFollow,
//     the journal writer), since another copy may have closed the year or restored the books
//     meanwhile (follow).
//  2. Books that carry no year are never given one silently: the bookkeeper is asked which year
//     they are of, or told which year they now carry (settleWithBooks, UnmarkedBooks).
//  3. The fiscal year typed into the system information is written on the books as well, so the
//     next start does not take it back (markBooksFile).
//  4. The journal writer refuses a line dated before the start of the books' year; of the
//     program's year on books that carry none.
//  5. A fiscal year lasts at most 18 months, so that a transition year fits and a mistyped end
//     (6/30/2100 for 6/30/2027) does not make every date one of the year (tooLong). Books with no
//     year, or with a longer one, take no posting: the bookkeeper sets the year in the system
//     information first (noYearText, tooLongText).
namespace FiscalYears {

inline constexpr int LongestMonths = 18;
// The last day a fiscal year starting on `start` may end on: 7/1/2026 gives 12/31/2027.
QDate latestEnd(const QDate& start);
bool tooLong(const FiscalYear& year);
// "The books have no fiscal year: enter its Fiscal Year Start and Fiscal Year End in the Main
// System Information."
QString noYearText();
// "The fiscal year 7/1/2026 - 6/30/2100 is longer than 18 months: correct its Fiscal Year End in
// the Main System Information."
QString tooLongText(const FiscalYear& year);

// "1/1/2026 - 12/31/2026".
QString shown(const FiscalYear& year);

// Whether the code runs without the program's settings: the system database is not open (a tool
// on the books alone, or a worker thread), so there is no program year and none to set.
bool withoutSettings();
// The program's year, from the system settings; none when a date is missing or not valid, or the
// code runs without the settings.
std::optional<FiscalYear> program();
// Sets the program's year; every listener (onProgramYearSet) is told once the command that set
// it has ended.
Result<void> setProgram(const FiscalYear& year);
// `listener` runs after each change of the program's year, until `context` is destroyed: a
// window shows again what it took from the year (the report dates proposed).
void onProgramYearSet(QObject* context, std::function<void()> listener);

// The year of the General.mdb that is schema `schema` of `db`; none when it carries none (an older
// file, whose settings row lacks the columns or holds no valid year).
Result<std::optional<FiscalYear>> ofBooks(const QSqlDatabase& db, const QString& schema = QStringLiteral("main"));
// Writes the year on that file's settings row; runs inside the caller's transaction, if any.
Result<void> markBooks(const QSqlDatabase& db, const QString& schema, const FiscalYear& year);

// The same on the file `general`, opened for the call: read as it is, without an upgrade, since
// a file just restored is read before anything opens it; written through the upgrade path.
Result<std::optional<FiscalYear>> ofBooksFile(const QString& general);
Result<void> markBooksFile(const QString& general, const FiscalYear& year);

// How the texts name the books: "The books in /data" (the folder of `general`), or the restored
// ones.
QString booksIn(const QString& general);
inline const QString RestoredBooks = QStringLiteral("The restored books");

// Whether the program is in the year `books`, or knows no year of its own because the system
// database is not open (a tool on the books alone), so has none to follow.
bool programFollows(const FiscalYear& books);

// Rule 1 for books, `named` so, that carry `books`: the program is set to their year, and the text
// says so, as the start says it ("The books in /data are of the fiscal year 1/1/2026 - 12/31/2026,
// but this program was set to the fiscal year 1/1/2025 - 12/31/2025. It is now set to the books'
// year."). Empty, and nothing set, when the program is in that year already or the system
// database is not open.
Result<QString> follow(const FiscalYear& books, const QString& named);

// What settling the program with the books at `general` comes to (rules 1 and 2).
struct Settled {
    // Said once done: the program followed the books' year, or unmarked books took the
    // program's.
    QString told;
    // Asked about unmarked books, Yes and No, No the default: nothing is written until the answer
    // (answer).
    QString question;
    FiscalYear offered; // Yes: the program and the books take it
    FiscalYear kept;    // No: the books take it, the program keeps it
};
// What rule 2 does with unmarked books: settle them, or leave them as they are (a year-end, whose
// refusal must write nothing, marks the books it closes itself).
enum class Unmarked { Settle, Leave };
// A missing file has no year to follow; a program without a year leaves unmarked books as they
// are.
Result<Settled> settleWithBooks(const QString& general, const QString& named,
                                Unmarked unmarked = Unmarked::Settle);
// The bookkeeper's answer to `settled.question`.
Result<void> answer(const QString& general, const Settled& settled, bool yes);

} // namespace FiscalYears

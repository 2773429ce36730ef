/*
 * Finds and settles the fiscal year of restored books. afterRestore first asks FiscalYears for a
 * year the books carry; when that year differs from the program's, it sets the program to that
 * year and fills `told`. Only when the books carry none and the program has a year does it call
 * of, which counts journal lines per fiscal year shifted by whole years from the program's, and
 * offers the busiest year in `question`. takeYear applies a Yes to that question.
 */
#include "utilities/BooksYear.h"

#include "platform/Database.h"
#include "platform/DateText.h"
#include "startup/FiscalYear.h"
#include "startup/Globals.h"

#include <QMap>

namespace BooksYear {
namespace {

const QString Connection = QStringLiteral("BooksYear");

// The number of whole years from `program` to the fiscal year that holds `date`.
int yearsFrom(const FiscalYear& program, const QDate& date)
{
    // Starts from the difference in calendar years and corrects it: with a program year of 1 Apr
    // 2023 to 31 Mar 2024, the date 15 Feb 2023 gives 0, lies before 1 Apr 2023 and becomes -1.
    int years = date.year() - program.start.year();
    while (date < program.start.addYears(years))
        --years;
    while (date > program.end.addYears(years))
        ++years;
    return years;
}

} // namespace

Result<std::optional<FiscalYear>> of(const QString& general, const FiscalYear& program)
{
    // Journal line counts keyed by year offset; QMap keeps its keys in ascending order, which the
    // tie rule below relies on.
    QMap<int, qint64> lines;
    Result<void> read;
    {
        auto db = Db::open(general, Connection, Db::Access::ReadOnly);
        if (!db) {
            read = db.error();
        } else {
            auto dates =
                Db::read(db.value(), "SELECT [Transaction Date], count(*) FROM [Journal] GROUP BY 1");
            if (!dates)
                read = dates.error();
            else
                while (dates.value().next()) {
                    const QDate date = DateText::fromStored(dates.value().value(0));
                    // Dates that cannot be read are left out of the count and do not stop the
                    // guess.
                    if (date.isValid())
                        lines[yearsFrom(program, date)] += dates.value().value(1).toLongLong();
                }
        }
    }
    Db::close(Connection);
    if (!read)
        return read.error();
    if (lines.isEmpty())
        return std::optional<FiscalYear>();
    // Only a strictly larger count replaces `most`, and keys run in ascending order, so a tie
    // keeps the earlier year: counts {-1: 5, 0: 5} give -1.
    int most = lines.firstKey();
    for (auto it = lines.cbegin(); it != lines.cend(); ++it)
        if (it.value() > lines.value(most))
            most = it.key();
    return std::optional<FiscalYear>(FiscalYear{program.start.addYears(most), program.end.addYears(most)});
}

Result<AfterRestore> afterRestore(const QString& general)
{
    AfterRestore after;
    const std::optional<FiscalYear> program = FiscalYears::program();
    auto marked = FiscalYears::ofBooksFile(general);
    if (!marked)
        return marked.error();
    if (const std::optional<FiscalYear>& books = marked.value()) {
        // The books' year is already the program's, so there is nothing to tell.
        if (program == books)
            return after;
        if (auto set = FiscalYears::setProgram(*books); !set)
            return set.error();
        after.told = program ? QString("The restored books are of the fiscal year %1. The program was set to "
                                       "the fiscal year %2; it is now set to the books' year.")
                                   .arg(FiscalYears::shown(*books), FiscalYears::shown(*program))
                             : QString("The restored books are of the fiscal year %1. The program is now set "
                                       "to the books' year.")
                                   .arg(FiscalYears::shown(*books));
        return after;
    }
    // Without a program year there is no year to shift from, so nothing is guessed.
    if (!program)
        return after;
    auto guessed = of(general, *program);
    if (!guessed)
        return guessed.error();
    // An empty journal, or one whose busiest year is the program's own, asks no question.
    if (!guessed.value() || *guessed.value() == *program)
        return after;
    after.guessed = *guessed.value();
    after.question =
        QString("The restored books do not say which fiscal year they are of. Most of their journal lines "
                "fall in the fiscal year %1; the program is set to the fiscal year %2.")
            .arg(FiscalYears::shown(after.guessed), FiscalYears::shown(*program))
        + CrChar
        + QString("Yes sets the program and the books to the fiscal year %1; No keeps the fiscal year %2.")
              .arg(FiscalYears::shown(after.guessed), FiscalYears::shown(*program));
    return after;
}

Result<void> takeYear(const QString& general, const FiscalYear& year)
{
    // The program's year is set first, and the books are marked only when that succeeds.
    if (auto set = FiscalYears::setProgram(year); !set)
        return set;
    return FiscalYears::markBooksFile(general, year);
}

} // namespace BooksYear

/*
 * Decides which fiscal year a set of unmarked books belongs to, counted in whole years from the
 * program's fiscal year. linesByYear opens the general file read-only on its own connection,
 * groups the journal by date and counts lines per year offset. settle either tells the user the
 * books now carry the program's year, or offers another year with a yes-or-no question.
 */
#include "startup/UnmarkedBooks.h"

#include "platform/Database.h"
#include "platform/DateText.h"
#include "startup/Globals.h"

#include <QMap>

namespace UnmarkedBooks {
namespace {

const QString Connection = QStringLiteral("UnmarkedBooks");

// The number of whole years from `program` to the fiscal year that holds `date`.
int yearsFrom(const FiscalYear& program, const QDate& date)
{
    // Starts from the difference in calendar years and then corrects it. For a program year of 1
    // Apr 2020 to 31 Mar 2021 and the date 15 Feb 2022, years starts at 2. The start plus 2 years
    // is later than the date, so years becomes 1, and the end plus 1 year is not earlier than the
    // date, so the result is 1.
    int years = date.year() - program.start.year();
    while (date < program.start.addYears(years))
        --years;
    while (date > program.end.addYears(years))
        ++years;
    return years;
}

// The journal's lines of `general` by the fiscal year they fall in, counted in whole years from
// `program`.
Result<QMap<int, qint64>> linesByYear(const QString& general, const FiscalYear& program)
{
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
                    if (date.isValid())
                        lines[yearsFrom(program, date)] += dates.value().value(1).toLongLong();
                }
        }
    }
    // The connection is closed whether or not reading succeeded.
    Db::close(Connection);
    if (!read)
        return read.error();
    return lines;
}

FiscalYear movedBy(const FiscalYear& year, int years)
{
    return {year.start.addYears(years), year.end.addYears(years)};
}

QString yesAndNo(const FiscalYear& offered, const FiscalYear& program)
{
    return QString("Yes sets the program and the books to the fiscal year %1; No keeps the fiscal year %2 "
                   "and sets the books to it.")
        .arg(FiscalYears::shown(offered), FiscalYears::shown(program));
}

} // namespace

Result<Settling> settle(const QString& general, const FiscalYear& program, const QString& named)
{
    auto counted = linesByYear(general, program);
    if (!counted)
        return counted.error();
    const QMap<int, qint64>& lines = counted.value();
    Settling settling;
    const QString unsaid = named + " do not say which fiscal year they are of. ";
    // An empty journal means no question is asked; only the told text is set.
    if (lines.isEmpty()) {
        settling.told = unsaid
                        + QString("They hold no journal line: they now carry the program's fiscal "
                                  "year %1.")
                              .arg(FiscalYears::shown(program));
        return settling;
    }
    qint64 all = 0;
    // Keys are visited in increasing order and only a strictly larger count wins, so a tie goes to
    // the earliest year. With {-1: 40, 0: 40}, most stays -1.
    int most = lines.firstKey();
    for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
        all += it.value();
        if (it.value() > lines.value(most))
            most = it.key();
    }
    const QString of = QString::number(all);
    if (most != 0) {
        settling.offered = movedBy(program, most);
        settling.question =
            unsaid
            + QString("Most of their journal lines, %1 of %2, fall in the fiscal year %3; the "
                      "program is set to the fiscal year %4.")
                  .arg(QString::number(lines.value(most)), of, FiscalYears::shown(settling.offered),
                       FiscalYears::shown(program))
            + CrChar + yesAndNo(settling.offered, program);
        return settling;
    }
    // Most lines fall in the program's own year, but some fall in the year before. For example,
    // with {-1: 10, 0: 50} the user is offered the year before.
    if (lines.contains(-1)) {
        settling.offered = movedBy(program, -1);
        settling.question = unsaid
                            + QString("%1 of their %2 journal lines fall in the fiscal year %3, which the "
                                      "program is set to, and %4 in the fiscal year %5 before it.")
                                  .arg(QString::number(lines.value(0)), of, FiscalYears::shown(program),
                                       QString::number(lines.value(-1)), FiscalYears::shown(settling.offered))
                            + CrChar + yesAndNo(settling.offered, program);
        return settling;
    }
    // Reached only when most lines fall in the program's year and none fall in the year before, so
    // nothing is asked.
    settling.told = unsaid
                    + QString("Most of their journal lines fall in the program's fiscal year %1, and none in "
                              "the year before: they now carry the fiscal year %1.")
                          .arg(FiscalYears::shown(program));
    return settling;
}

} // namespace UnmarkedBooks

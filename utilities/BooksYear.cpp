#include "utilities/BooksYear.h"

#include "platform/Database.h"
#include "platform/DateText.h"
#include "startup/Globals.h"

#include <QMap>

namespace BooksYear {
namespace {

const QString Connection = QStringLiteral("BooksYear");

// The number of whole years from `program` to the fiscal year that holds `date`.
int yearsFrom(const FiscalYear& program, const QDate& date)
{
    int years = date.year() - program.start.year();
    while (date < program.start.addYears(years))
        --years;
    while (date > program.end.addYears(years))
        ++years;
    return years;
}

QString shown(const FiscalYear& year)
{
    return DateText::formatShort(year.start) + " - " + DateText::formatShort(year.end);
}

} // namespace

Result<std::optional<FiscalYear>> of(const QString& general, const FiscalYear& program)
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
    Db::close(Connection);
    if (!read)
        return read.error();
    if (lines.isEmpty())
        return std::optional<FiscalYear>();
    int most = lines.firstKey();
    for (auto it = lines.cbegin(); it != lines.cend(); ++it)
        if (it.value() > lines.value(most))
            most = it.key();
    return std::optional<FiscalYear>(FiscalYear{program.start.addYears(most), program.end.addYears(most)});
}

QString differsQuestion(const FiscalYear& books, const FiscalYear& program)
{
    return QString("The restored books are of the fiscal year %1, but the program is set to the fiscal "
                   "year %2.")
               .arg(shown(books), shown(program))
           + CrChar + QString("Set the program to the fiscal year %1?").arg(shown(books));
}

Result<void> setProgramYear(const FiscalYear& year)
{
    return SystemRs().update(
        {{"Fiscal Start", DateText::toStored(year.start)}, {"Fiscal End", DateText::toStored(year.end)}});
}

} // namespace BooksYear

#include "startup/FiscalYear.h"

#include "platform/Database.h"
#include "platform/DateText.h"
#include "startup/GeneralSchema.h"
#include "startup/Globals.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlRecord>

namespace FiscalYears {
namespace {

const QString ReadConnection = QStringLiteral("BooksYearRead");
const QString WriteConnection = QStringLiteral("BooksYearWrite");

std::optional<FiscalYear> yearOf(const QVariant& start, const QVariant& end)
{
    const FiscalYear year{DateText::fromStored(start), DateText::fromStored(end)};
    if (!year.isValid())
        return std::nullopt;
    return year;
}

QString settingsRow(const QString& schema)
{
    return Db::bracket(schema) + ".[System]";
}

} // namespace

QString shown(const FiscalYear& year)
{
    return DateText::formatShort(year.start) + " - " + DateText::formatShort(year.end);
}

std::optional<FiscalYear> program()
{
    // Code run without the program's settings (a tool on the books alone) knows no program year.
    if (!SystemDb().isOpen())
        return std::nullopt;
    return yearOf(SystemRs().value("Fiscal Start"), SystemRs().value("Fiscal End"));
}

Result<void> setProgram(const FiscalYear& year)
{
    return SystemRs().update(
        {{"Fiscal Start", DateText::toStored(year.start)}, {"Fiscal End", DateText::toStored(year.end)}});
}

Result<std::optional<FiscalYear>> ofBooks(const QSqlDatabase& db, const QString& schema)
{
    auto row = Db::read(db, "SELECT * FROM " + settingsRow(schema) + " ORDER BY rowid LIMIT 1");
    if (!row)
        return row.error();
    // A file the upgrade has not reached yet lacks the columns.
    const QSqlRecord columns = row.value().record();
    if (!row.value().next() || columns.indexOf("Fiscal Start") < 0 || columns.indexOf("Fiscal End") < 0)
        return std::optional<FiscalYear>();
    return yearOf(row.value().value("Fiscal Start"), row.value().value("Fiscal End"));
}

Result<void> markBooks(const QSqlDatabase& db, const QString& schema, const FiscalYear& year)
{
    const QString table = settingsRow(schema);
    auto r = Db::exec(db,
                      "UPDATE " + table + " SET [Fiscal Start] = ?, [Fiscal End] = ? "
                                          "WHERE rowid = (SELECT min(rowid) FROM " + table + ")",
                      {DateText::toStored(year.start), DateText::toStored(year.end)});
    if (!r)
        return r.error();
    return {};
}

Result<std::optional<FiscalYear>> ofBooksFile(const QString& general)
{
    Result<std::optional<FiscalYear>> year = std::optional<FiscalYear>();
    {
        auto db = Db::open(general, ReadConnection, Db::Access::ReadOnly);
        year = db ? ofBooks(db.value()) : Result<std::optional<FiscalYear>>(db.error());
    }
    Db::close(ReadConnection);
    return year;
}

Result<void> markBooksFile(const QString& general, const FiscalYear& year)
{
    Result<void> marked;
    {
        auto db = OpenGeneralDb(general, WriteConnection);
        marked = db ? markBooks(db.value(), QStringLiteral("main"), year) : Result<void>(db.error());
    }
    Db::close(WriteConnection);
    return marked;
}

Result<QString> settleWithBooks(const QString& general, Unmarked unmarked)
{
    if (!QFileInfo::exists(general))
        return QString();
    auto books = ofBooksFile(general);
    if (!books)
        return books.error();
    const std::optional<FiscalYear> set = program();
    if (!books.value()) {
        if (set && unmarked == Unmarked::TakeProgramYear)
            if (auto marked = markBooksFile(general, *set); !marked)
                return marked.error();
        return QString();
    }
    const FiscalYear& year = *books.value();
    if (set == year)
        return QString();
    if (auto r = setProgram(year); !r)
        return r.error();
    const QString folder = QDir::toNativeSeparators(QFileInfo(general).absolutePath());
    if (!set)
        return QString("The books in %1 are of the fiscal year %2. This program had no fiscal year: it is "
                       "now set to the books' year.")
            .arg(folder, shown(year));
    return QString("The books in %1 are of the fiscal year %2, but this program was set to the fiscal "
                   "year %3. It is now set to the books' year.")
        .arg(folder, shown(year), shown(*set));
}

} // namespace FiscalYears

#include "utilities/Yearend.h"

#include "journal/CenterLedgerTables.h"
#include "journal/JournalMaintenance.h"
#include "journal/LedgerSql.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"
#include "startup/FiscalYear.h"
#include "startup/Globals.h"
#include "startup/OthersSchema.h"
#include "utilities/DataFiles.h"
#include "utilities/FilePaths.h"
#include "utilities/YearendCopies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace Yearend {
namespace {

const QString Connection = QStringLiteral("Yearend");

QString samePath(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath()).toLower();
}

Result<void> run(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    auto r = Db::exec(db, sql, values);
    if (!r)
        return r.error();
    return {};
}

Result<void> eraseOldRecords(const QSqlDatabase& db, const FiscalYear& year)
{
    const QVariant cutOff = LedgerSql::dayStart(year.start.addYears(-1));
    for (const char* table : {"[others].[Payables]", "[others].[Invoice]"})
        if (auto r =
                run(db, QString("DELETE FROM %1 WHERE [Date] < ? AND [Balance] = 0").arg(table), {cutOff});
            !r)
            return r;
    return {};
}

// A chart the close goes through: the main ledger's, or a cost center's ledger table.
struct ChartTable {
    QString table;
    std::optional<QString> center;
};

// Chart, then the ledger table of each center that names one, in the centers' order; a center
// whose table is gone is refused.
Result<QVector<ChartTable>> chartTables(const QSqlDatabase& db)
{
    auto centers = CenterLedgerTables::centers(db);
    if (!centers)
        return centers.error();
    QVector<ChartTable> tables{{QStringLiteral("Chart"), std::nullopt}};
    for (const CenterLedgerTables::CenterLedger& center : centers.value()) {
        if (!Db::hasTable(db, center.table))
            return Error::fromText(QString("The ledger table %1 of cost center %2 is missing.")
                                       .arg(center.table, center.id.trimmed()));
        tables.append({center.table, center.id});
    }
    return tables;
}

// Every chart the close will close is there and has its earnings accounts, asked before anything
// is copied or written.
Result<void> checkCharts(const QSqlDatabase& db)
{
    auto tables = chartTables(db);
    if (!tables)
        return tables.error();
    for (const ChartTable& chart : tables.value())
        if (auto r = ChartClose::checkEarnings(db, chart.table); !r)
            return r;
    return {};
}

Result<void> closeCharts(const QSqlDatabase& db, const FiscalYear& year)
{
    auto tables = chartTables(db);
    if (!tables)
        return tables.error();
    for (const ChartTable& chart : tables.value())
        if (auto r = ChartClose::ProcessData(db, chart.table, chart.center, year); !r)
            return r;
    return {};
}

Result<void> clearYear(const QSqlDatabase& db, const FiscalYear& year)
{
    if (auto deleted = JournalMaintenance::deleteBetween(db, year.start, year.end); !deleted)
        return deleted.error();
    if (auto r = run(db, "DELETE FROM [BankEntries] WHERE trim([Month]) <> ''"); !r)
        return r;
    // Open items outside the closed year stand for journal lines that stay; the import, which
    // reads every remaining line again, brings each back.
    if (auto r =
            run(db, "DELETE FROM [BankEntries] WHERE ([Transaction Date] < ? OR [Transaction Date] >= ?)",
                {LedgerSql::dayStart(year.start), LedgerSql::dayAfter(year.end)});
        !r)
        return r;
    return run(db, "UPDATE [Bank] SET [Entry Number] = 0");
}

Result<void> advanceYear(const QSqlDatabase& db, const FiscalYear& year)
{
    return run(db, "UPDATE [accsys].[System] SET [Fiscal Start] = ?, [Fiscal End] = ?",
               {DateText::toStored(year.start.addYears(1)), DateText::toStored(year.end.addYears(1))});
}

// The books close the year they are in: a copy of the program whose settings stayed behind
// another copy's close would close that year again.
Result<void> checkBooksYear(const QSqlDatabase& db, const FiscalYear& year)
{
    auto books = FiscalYears::ofBooks(db);
    if (!books)
        return books.error();
    if (books.value() && *books.value() != year)
        return Error::invalid(QString("The books are of the fiscal year %1, but the program is set to the "
                                      "fiscal year %2. Nothing was closed.")
                                  .arg(FiscalYears::shown(*books.value()), FiscalYears::shown(year)));
    return {};
}

} // namespace

Result<FiscalYear> fiscalYear()
{
    FiscalYear year;
    for (auto [column, date] : {std::pair{"Fiscal Start", &year.start}, std::pair{"Fiscal End", &year.end}}) {
        *date = DateText::fromStored(SystemRs().value(column));
        if (!date->isValid())
            return Error::invalid(
                QString("The %1 of the system's defaults is not a valid date.").arg(column));
    }
    if (year.end < year.start)
        return Error::invalid("The Fiscal End of the system's defaults lies before its Fiscal Start.");
    return year;
}

QString defaultFolder(const QString& dataFolder, const FiscalYear& year)
{
    return FilePaths::inFolder(dataFolder, QString::number(year.start.year()));
}

Result<void> checkFolder(const QString& folder, const QString& dataFolder)
{
    if (samePath(folder) == samePath(dataFolder))
        return Error::invalid("The past year files cannot go into the data folder itself.");
    return {};
}

QStringList existingCopies(const Options& options)
{
    QStringList found;
    if (!options.transferFiles)
        return found;
    if (options.copyGeneral && Files::existsNoCase(options.folder, GeneralDbName))
        found << GeneralDbName;
    if (options.copyOthers && Files::existsNoCase(options.folder, OthersDbName))
        found << OthersDbName;
    return found;
}

Result<void> close(const Options& options, const FiscalYear& year, const QString& dataFolder,
                   const std::function<void(Step)>& done)
{
    // The close is an administrator's, whoever calls it.
    if (auto allowed = WriteAccess::requireAdministrator(LoadResString(644)); !allowed)
        return allowed;
    auto tell = [&](Step step) {
        if (done)
            done(step);
    };
    const QString general = Files::findNoCase(dataFolder, GeneralDbName);
    const QString others = Files::findNoCase(dataFolder, OthersDbName);
    // A book whose subledgers were never opened has no Others.mdb yet: it is made here, so the
    // close attaches, copies and erases in a file of the current schema.
    if (auto r = PrepareOthersDb(others); !r)
        return r;
    // What a close killed part-way left is settled first.
    YearendCopies::settle(dataFolder);
    YearendCopies::Run copies(dataFolder, {general, others, SystemDbPath()});
    if (options.transferFiles) {
        if (auto r = checkFolder(options.folder, dataFolder); !r)
            return r;
        if (auto r = copies.makeFolder(options.folder); !r)
            return r;
    }

    Result<void> result;
    QList<Step> steps;
    {
        auto opened = Db::open(general, Connection);
        if (!opened)
            return opened.error();
        QSqlDatabase db = opened.value();
        result = Db::withAttached(
            db, {{others, "others"}, {SystemDbPath(), "accsys"}},
            [&](const QSqlDatabase& books) -> Result<void> {
                // The close rewrites most of the journal: pages stay in memory until the commit
                // instead of spilling into the file half-way.
                for (const char* schema : {"main", "others"})
                    if (auto r = run(books, QString("PRAGMA %1.cache_size = -262144").arg(schema)); !r)
                        return r;
                Db::Transaction transaction(books);
                if (!transaction.started())
                    return transaction.startError();
                if (auto r = checkBooksYear(books, year); !r)
                    return r;
                if (auto r = checkCharts(books); !r)
                    return r;
                // Nobody writes the books from here on: the copies are the files before
                // the close.
                if (options.transferFiles) {
                    if (options.copyGeneral) {
                        if (auto r = copies.copy(general, options.folder); !r)
                            return r;
                        tell(Step::CopyGeneral);
                    }
                    if (options.copyOthers) {
                        if (auto r = copies.copy(others, options.folder); !r)
                            return r;
                        tell(Step::CopyOthers);
                    }
                    tell(Step::TransferFiles);
                }
                if (options.eraseRecords) {
                    if (auto r = eraseOldRecords(books, year); !r)
                        return r;
                    steps << Step::EraseRecords;
                }
                if (auto r = closeCharts(books, year); !r)
                    return r;
                steps << Step::TransferEarnings;
                if (auto r = clearYear(books, year); !r)
                    return r;
                if (auto r = JournalMaintenance::renumber(books); !r)
                    return r;
                steps << Step::SetToZero;
                if (options.advanceYear) {
                    if (auto r = advanceYear(books, year); !r)
                        return r;
                    steps << Step::AdvanceYear;
                }
                const FiscalYear next =
                    options.advanceYear ? FiscalYear{year.start.addYears(1), year.end.addYears(1)} : year;
                if (auto r = FiscalYears::markBooks(books, QStringLiteral("main"), next); !r)
                    return r;
                return transaction.commit();
            });
    }
    Db::close(Connection);
    if (!result)
        return result;
    if (auto r = copies.finish(); !r)
        return r;
    for (Step step : steps)
        tell(step);
    return {};
}

} // namespace Yearend

/*
 * Finds, checks and sums the past year's copy of the general books. proposedYear and
 * proposedFolder give the year and folder first offered, and checkYear checks the year typed. read
 * then opens the copy's General.mdb read-only under one fixed connection name. It refuses books
 * that are this year's or carry another year, and otherwise returns the account's opening and its
 * monthly sums for the past fiscal year. The two text builders make the refusal messages that read
 * returns.
 */
#include "banks/PastYearFiles.h"

#include "banks/BanksMessages.h"
#include "platform/Database.h"
#include "startup/FiscalYear.h"

#include <QDir>
#include <QFileInfo>

namespace PastYearFiles {

int proposedYear(QDate fiscalStart)
{
    // Only the year moves: a fiscal year starting 7/1/2026 proposes 2025.
    return fiscalStart.year() - 1;
}

QString proposedFolder(const QString& dataFolder, const QString& yearText)
{
    return QDir(dataFolder).filePath(yearText);
}

Result<int> checkYear(const QString& text)
{
    bool ok = false;
    // toShort fails on text beyond the short range, so "99999" is refused by `ok`. "999" parses
    // and is refused by the range check. Surrounding blanks are dropped first, so " 2025 " gives
    // 2025.
    const int year = text.trimmed().toShort(&ok);
    if (!ok || year < 1000 || year > 3000)
        return stringError(ErrorKind::InvalidInput, BanksText::InvalidYear);
    return year;
}

QString thisYearsBooksText(const QString& general, const QString& pastYear)
{
    return FiscalYears::booksIn(general) + " are this year's books, not those of " + pastYear
           + ". Name the folder of the past year's files.";
}

QString otherYearsBooksText(const QString& general, const FiscalYear& carried, const QString& pastYear)
{
    return FiscalYears::booksIn(general) + " are of the fiscal year " + FiscalYears::shown(carried)
           + ", not of " + pastYear + ". Name the folder of the past year's files.";
}

Result<Figures> read(const QString& folder, const QString& account, QDate fiscalStart, int pastYear,
                     const QString& books)
{
    const QString path = Files::findNoCase(folder, "General.mdb");
    if (folder.trimmed().isEmpty())
        return Error::fromText(QString("Could not find file '%1'.").arg(QDir::toNativeSeparators(path)));
    if (const QString missing = Db::notAFileText(path); !missing.isEmpty())
        return Error::fromText(missing);
    // Built once here because two checks use it: the file-path check below, and the year the copy
    // carries inside figuresOf.
    const QString thisYear = thisYearsBooksText(path, QString::number(pastYear));
    // Canonical paths compare the files themselves, so the books in use are caught even when they
    // are reached through another spelling of the same folder.
    if (QFileInfo(path).canonicalFilePath() == QFileInfo(books).canonicalFilePath())
        return Error::invalid(thisYear);
    static const QString connection = QStringLiteral("BanksPastYear");
    // The fiscal start keeps its month and day and takes the past year: a start of 4/1/2026 with
    // pastYear 2025 gives 4/1/2025.
    const QDate pastStart = fiscalStart.addYears(pastYear - fiscalStart.year());
    auto figuresOf = [&](const QSqlDatabase& db) -> Result<Figures> {
        // Books that carry their year are read only as the year they carry: a copy taken during
        // this year carries this year, the copy of another past year that one. Books that carry no
        // year are read as the past year they were named as.
        const auto year = FiscalYears::ofBooks(db);
        // A failure to read the carried year counts as no year, so such a copy is read as the year
        // named.
        const std::optional<FiscalYear> carried = year ? year.value() : std::nullopt;
        if (carried && carried->start == fiscalStart)
            return Error::invalid(thisYear);
        if (carried && carried->start != pastStart)
            return Error::invalid(otherYearsBooksText(path, *carried, QString::number(pastYear)));
        auto opening =
            Db::scalar(db, "SELECT Opening FROM Bank WHERE [Account Number] = ? ORDER BY rowid", {account});
        if (!opening)
            return opening.error();
        auto sums = BankReports::yearSums(db, account, pastStart);
        if (!sums)
            return sums.error();
        return Figures{Currency::fromVariant(opening.value()), sums.value()};
    };
    // A placeholder only: every path that reaches the return below has assigned figuresOf's
    // result.
    Result<Figures> result = Error::fromText("");
    {
        auto db = Db::open(path, connection, Db::Access::ReadOnly);
        if (!db)
            return db.error();
        result = figuresOf(db.value());
    }
    // Runs whether figuresOf succeeded or failed, so the fixed connection name is free for the
    // next read.
    Db::close(connection);
    return result;
}

} // namespace PastYearFiles

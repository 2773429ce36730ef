#pragma once

#include "banks/BankReports.h"
#include "platform/Result.h"
#include "startup/FiscalYear.h"

#include <QDate>
#include <QString>

// The past-year copy of General.mdb that year-end leaves in a folder named after the closed
// year. It is opened read-only and summed by statements: nothing is ever written to it.
namespace PastYearFiles {

// The year proposed: the year before the fiscal year that starts on `fiscalStart`.
int proposedYear(QDate fiscalStart);
// The folder proposed for a year: the data folder and the year's text.
QString proposedFolder(const QString& dataFolder, const QString& yearText);

// The year typed: a number from 1000 to 3000; otherwise 749 "Invalid Year.".
Result<int> checkYear(const QString& text);

// Last year's figures of one account: the opening of its `Bank` row (0 when the copy has none)
// and its monthly sums over last year's fiscal year (the year starting on `fiscalStart` moved
// to `pastYear`). A folder without the file, or a copy that cannot be read, gives the engine's
// error. This year's books are no past year: the file `books` in use, or a copy that carries the
// fiscal year starting on `fiscalStart`, is refused (thisYearsBooksText); so is a copy that
// carries another year than the one named (otherYearsBooksText). A copy that carries no year is
// read as the year named.
struct Figures {
    Currency opening;
    BankReports::YearSums sums;
};
Result<Figures> read(const QString& folder, const QString& account, QDate fiscalStart, int pastYear,
                     const QString& books);

// "The books in /data are this year's books, not those of 2025. Name the folder of the past
// year's files." for the file `general` and the year typed.
QString thisYearsBooksText(const QString& general, const QString& pastYear);
// "The books in /data/2025 are of the fiscal year 1/1/2024 - 12/31/2024, not of 2025. Name the
// folder of the past year's files." for the file `general`, the year it carries and the year typed.
QString otherYearsBooksText(const QString& general, const FiscalYear& carried, const QString& pastYear);

} // namespace PastYearFiles

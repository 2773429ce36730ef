/*
 * Makes this running copy catch up with the books. check reopens connections of replaced files and
 * follows the books' year, returning what it found as text; beforeReport refuses a report while a
 * books file is known damaged or while check still had something to say; installReportGate
 * registers beforeReport.
 */
#include "startup/BooksFollow.h"

#include "platform/Database.h"
#include "platform/FileError.h"
#include "platform/ReportGate.h"
#include "startup/DataFileCheck.h"
#include "startup/FiscalYear.h"
#include "startup/Globals.h"

#include <QFileInfo>

namespace BooksFollow {

Result<QString> check()
{
    QStringList said;
    const Db::Reopened reopened = Db::reopenReplaced();
    if (!reopened.replaced.isEmpty())
        said << FileError::reopenedToReadText(reopened.replaced, !reopened.stuck.isEmpty());
    const QString general = GeneralDbPath();
    // The year is followed only while the system database is open and General.mdb exists;
    // otherwise only the reopening is reported.
    if (SystemDb().isOpen() && QFileInfo::exists(general)) {
        auto books = FiscalYears::ofBooksFile(general);
        if (!books)
            return books.error();
        // An empty value means books without a year, which are left as they are.
        if (books.value()) {
            auto followed = FiscalYears::follow(*books.value(), FiscalYears::booksIn(general));
            if (!followed)
                return followed.error();
            if (!followed.value().isEmpty())
                said << followed.value();
        }
    }
    // Messages are joined with CrChar; an empty string means nothing had changed.
    return said.join(CrChar);
}

Result<void> beforeReport()
{
    if (auto sound = DataFileCheck::booksFoundSound(); !sound)
        return sound.error();
    auto said = check();
    if (!said)
        return said.error();
    // Any message refuses the report, even one only about a reopened file.
    if (!said.value().isEmpty())
        return Error{ErrorKind::Conflict, {}, said.value() + QStringLiteral(" Nothing was printed."), {}};
    return {};
}

void installReportGate()
{
    ReportGate::install(beforeReport);
}

} // namespace BooksFollow

/*
 * Completes a print choice with the organisation's address from the system record, the Reports
 * folder and the data paths, then prepares and runs the report. Any failure is shown in one
 * message box after the wait cursor is restored. For read-only rows it first writes them into a
 * work file of its own and points the monthly path there instead of the general database.
 */
#include "banks/window/BankPrinting.h"

#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/ReportRender.h"
#include "startup/GeneralSchema.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

namespace BankPrinting {

namespace {

// A work file holding only `BankMonthly` with the given rows.
Result<QString> monthlyWorkFile(const BankReports::MonthlyRows& rows)
{
    // Static, so the folder and the file in it last until the program ends; each call removes the
    // previous file first and builds the table anew.
    static QTemporaryDir folder;
    if (!folder.isValid())
        return Error::fromText(QStringLiteral("Could not make a work folder."));
    const QString path = folder.filePath("BankMonthly.db");
    QFile::remove(path);
    static const QString connection = QStringLiteral("BankMonthlyWork");
    Result<void> written;
    {
        // The handle lives only in this block, so no copy of it is held when the connection is
        // closed below, also after a failed table or write.
        auto db = Db::create(path, connection);
        if (!db)
            return db.error();
        auto made = Db::exec(db.value(), QString::fromUtf8(GeneralSchema().table("BankMonthly").create));
        written = made ? BankReports::writeMonthly(db.value(), rows) : Result<void>(made.error());
    }
    Db::close(connection);
    if (!written)
        return written.error();
    return path;
}

} // namespace

void print(BankReports::PrintChoice choice, bool letterhead, bool printDate,
           const BankReports::MonthlyRows* readOnlyRows)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    choice.letterhead = letterhead;
    choice.printDate = printDate;
    SystemRecord& system = SystemRs();
    choice.organisation = {system.text("Name"), system.text("Street"), system.text("City"),
                           system.text("State"), system.text("Zipcode")};
    choice.reportsFolder = QDir(programFolder()).filePath("Reports");
    choice.generalDbPath = GeneralDbPath();
    choice.monthlyDbPath = GeneralDbPath();
    // Starts as success; a failed work file turns it into an error that skips prepare and the run.
    Result<void> done;
    if (readOnlyRows) {
        auto work = monthlyWorkFile(*readOnlyRows);
        if (work)
            choice.monthlyDbPath = work.value();
        else
            done = work.error();
    }
    ReportJob job;
    if (done)
        done = BankReports::prepare(job, choice);
    if (done)
        done = runReportScreenSized(job);
    QApplication::restoreOverrideCursor();
    if (!done)
        MsgBox(done.error().message(), vbCritical, QStringLiteral("Print"));
}

} // namespace BankPrinting

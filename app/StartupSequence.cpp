/*
 * Runs start-up in a fixed order: registrations, the program-folder lock, the splash, the system
 * database and data location, clean-up of what an interrupted run left, then the main window
 * filled from SystemRs, shown and handed to login. Errors before the window is finished go through
 * fail, which shows the message, deletes the splash and any main window, and makes Main return
 * null. A failed users-table or chart upgrade is shown but start-up goes on.
 */
#include "app/StartupSequence.h"

#include "app/CommandRegistration.h"
#include "app/ModuleRegistration.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "shell/AboutForm.h"
#include "shell/FirstRun.h"
#include "shell/MDIForm1.h"
#include "startup/BackgroundCheck.h"
#include "startup/BooksFollow.h"
#include "startup/CommonRoutines.h"
#include "startup/Globals.h"
#include "startup/MasterJournals.h"
#include "startup/OneLineText.h"
#include "startup/ProgramLock.h"
#include "startup/Startup.h"
#include "startup/UnusedJournals.h"
#include "startup/frmSplash.h"
#include "utilities/DataFiles.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

namespace {

// The splash is deleted before the message appears; deleting a null main does nothing, so callers
// that fail before the window exists pass nullptr.
MDIForm1* fail(const Error& error, frmSplash* splash, MDIForm1* main)
{
    delete splash;
    MsgBox(error.message(), vbCritical);
    delete main;
    return nullptr;
}

// Reads Church.bmp through QImageReader rather than loading a QPixmap directly, so a failure
// carries the reader's own reason and the path in native separators.
Result<QPixmap> churchPicture()
{
    const QString path = programFile("Church.bmp");
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        return Error::fromText(QString("Could not load the picture '%1': %2")
                                   .arg(QDir::toNativeSeparators(path), reader.errorString()));
    return QPixmap::fromImage(image);
}

} // namespace

MDIForm1* Main()
{
    registerModuleWindows();
    registerMenuCommands();
    installOneLineTextFilter();
    // The lock comes before the splash and any database work, so a refused lock ends start-up with
    // nothing to delete.
    if (auto locked = LockProgramFolder(); !locked) {
        MsgBox(locked.error().message(), vbExclamation);
        return nullptr;
    }
    auto* splash = new frmSplash;
    splash->show();
    // Lets the splash paint before the blocking database work below.
    QApplication::processEvents();

    InstallBookFileGate();
    BooksFollow::installReportGate();
    if (auto opened = OpenSystemDatabase(); !opened)
        return fail(opened.error(), splash, nullptr);
    // Only opening the database and settling the data location end start-up; a failed users-table
    // upgrade is shown with OK only and ignored.
    if (auto upgraded = UpgradeUsersTable(); !upgraded)
        MsgBox(upgraded.error().message(), vbOKOnly);
    if (auto settled = SettleDataLocation(); !settled)
        return fail(settled.error(), splash, nullptr);
    // What a kill part-way left behind, settled before any book opens: a transaction its unused
    // journals, a commit across the files its master journal, a restore, a repair or a year-end
    // its work files.
    UnusedJournals::remove({SystemDbPath(), GeneralDbPath(), OthersDbPath()});
    // Master journals are looked for in the system database's folder and in DataLocation, which
    // must already be settled above.
    MasterJournals::removeOrphans({QFileInfo(SystemDbPath()).absolutePath(), DataLocation});
    DataFiles::settleLeftovers(DataLocation);

    auto* main = new MDIForm1;
    main->ChurchNamePanel()->setText(SystemRs().text("Name"));
    main->VersionLabel()->setText("Ver.: " + ProgramVersion());
    auto picture = churchPicture();
    if (!picture)
        return fail(picture.error(), splash, main);
    main->ImgChurch()->setPixmap(picture.value());
    // The program's picture is the icon of its windows, the module windows' title bars included.
    QApplication::setWindowIcon(QIcon(picture.value()));
    // Buttons 1 and 6 are hidden before LayoutMainWindow runs, so the layout follows the hiding.
    if (!SystemRs().isYes("CostCenter"))
        main->MainButton(1)->hide();
    if (!SystemRs().isYes("Receivable"))
        main->MainButton(6)->hide();
    main->LayoutMainWindow();
    delete splash;

    // A damaged General.mdb is told once, as the check of the files tells it.
    if (auto upgraded = UpgradeChartTables(); !upgraded && !ReportDamagedFile(GeneralDbPath()))
        MsgBox(upgraded.error().message(), vbOKOnly);
    else if (upgraded)
        FollowBooksYear();

    // A blank or spaces-only name leads to the first-run dialog; the panel is read again
    // afterwards since the dialog may have stored a name.
    if (SystemRs().text("Name").trimmed().isEmpty()) {
        ShowFirstRunDialog(main);
        main->ChurchNamePanel()->setText(SystemRs().text("Name"));
    }

    CenterForm(main);
    main->show();
    main->PictureMain()->show();
    CheckDataFilesInBackground();

    auto users = UsersCount();
    // The splash is already gone here, so the failure deletes main directly instead of going
    // through fail.
    if (!users) {
        MsgBox(users.error().message(), vbCritical);
        delete main;
        return nullptr;
    }
    // Any user row makes the window wait for a login; with none the program opens at level 0 as
    // administrator with no login.
    if (users.value() > 0) {
        main->waitForLogin();
    } else {
        UserLevel = 0;
        main->openToAdministrator();
    }
    return main;
}

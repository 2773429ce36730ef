#include "utilities/window/CopyFile.h"

#include "platform/BoxBehaviour.h"
#include "platform/ControlBuilders.h"
#include "platform/Database.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/PickerCombo.h"
#include "platform/Twips.h"
#include "platform/UserRights.h"
#include "resources/StringTable.h"
#include "startup/BackgroundCheck.h"
#include "startup/CommonRoutines.h"
#include "startup/DataFileCheck.h"
#include "startup/Globals.h"
#include "startup/KeyPreview.h"
#include "utilities/BackupCopy.h"
#include "utilities/BackupFile.h"
#include "utilities/CheckedFile.h"
#include "utilities/DataFiles.h"
#include "utilities/FilePaths.h"
#include "utilities/UtilitiesMessages.h"
#include "utilities/window/LocateFile.h"
#include "utilities/window/UtilityRun.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace UtilitiesText;

namespace {

const QString BackupMode = QStringLiteral("Backup");
const QString RestoreMode = QStringLiteral("Restore");
// The help page of backup and restore, the locator of the restore's file included.
const int HelpContext = 1001;

QString text(MessageNumber number)
{
    return LoadResString(number);
}

QString errorTitle()
{
    return text(ErrorTitle);
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

CopyFile::CopyFile(QWidget* parent) : QDialog(parent)
{
    setObjectName("CopyFile");
    setHelpContext(this, HelpContext);
    setProperty("Tag", QString::number(CopyFileCaption.value));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    createControls();
    connectSignals();
    installKeyPreview(this, [this](QWidget* target, QKeyEvent* key) { return keyPressed(target, key); });
    LocalizeForm(this);
    BoxBehaviour::applyTo(this);
}

void CopyFile::createControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_fileLabel = ControlBuilders::label(this, "Label4", FileToSave.value);
    m_combo = new PickerCombo(this);
    m_combo->setObjectName("Combo1");
    m_combo->setEditable(true);
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    // Typing completes nothing: only a choice from the list is a selection.
    m_combo->setCompleter(nullptr);
    m_combo->setMinimumWidth(twipsToPixels(2850));
    m_text1 = ControlBuilders::box(this, "Text1");
    m_text1->hide();
    grid->addWidget(m_fileLabel, 0, 0);
    grid->addWidget(m_combo, 0, 1, 1, 2);
    grid->addWidget(m_text1, 0, 1, 1, 2);
    grid->addWidget(ControlBuilders::label(this, "Label5", Destination.value), 1, 0);
    m_target = ControlBuilders::box(this, "FileTarget");
    m_browse = new QPushButton("...", this);
    m_browse->setObjectName("BrowseButton");
    m_browse->setFocusPolicy(Qt::NoFocus);
    m_browse->setAutoDefault(false);
    grid->addWidget(m_target, 1, 1);
    grid->addWidget(m_browse, 1, 2);
    layout->addLayout(grid);

    m_progressText = new QLabel(this);
    m_progressText->setObjectName("Label1");
    m_progressText->setAlignment(Qt::AlignCenter);
    QFont bold = m_progressText->font();
    bold.setBold(true);
    m_progressText->setFont(bold);
    m_progressText->hide();
    layout->addWidget(m_progressText);
    m_copying = new QProgressBar(this);
    m_copying->setObjectName("Animation1");
    m_copying->hide();
    m_compressing = new QProgressBar(this);
    m_compressing->setObjectName("ZlibTool1");
    m_compressing->hide();
    layout->addWidget(m_copying);
    layout->addWidget(m_compressing);

    auto* buttons = new QHBoxLayout;
    auto makeButton = [this, buttons](const char* name, int tag) {
        auto* b = new QPushButton(this);
        b->setObjectName(name);
        b->setProperty("Tag", QString::number(tag));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    m_save = makeButton("SaveButton", SaveCaption.value);
    m_help = makeButton("HelpButton", 123);
    m_cancel = makeButton("CancelButton", 109);
    layout->addLayout(buttons);
}

void CopyFile::connectSignals()
{
    connect(m_save, &QPushButton::clicked, this, &CopyFile::save);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(m_help, &QPushButton::clicked, this, [] { ShowHelp(HelpContext); });
    connect(m_browse, &QPushButton::clicked, this,
            [this] { m_target->setText(native(BrowseForFolder(text(FilesLocation)))); });
    // A choice in the list goes on to Save; the combo's own activation as the focus leaves it
    // (a typed name that matches an entry) does not.
    connect(m_combo, &QComboBox::activated, this, [this] {
        if (m_arrowKey) {
            m_arrowKey = false;
            return;
        }
        if (m_combo->hasFocus() || m_combo->view()->isVisible())
            m_save->setFocus();
    });
    m_combo->installEventFilter(this);
}

QString CopyFile::defaultDestination() const
{
    return native(QDir::homePath());
}

// The file list opens when it is entered; leaving it (in backup mode) puts the default destination
// back. Tab in its open list goes on to the destination, as from every list.
bool CopyFile::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched != m_combo)
        return QDialog::eventFilter(watched, event);
    // The window opens with the focus in the list: that first entry opens it too.
    const bool firstEntry = type == QEvent::FocusIn && !m_listEntered
                            && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
    if (type == QEvent::FocusIn && (ControlBuilders::focusMoved(event) || firstEntry)) {
        m_listEntered = true;
        if (m_combo->isVisible() && !m_combo->view()->isVisible())
            m_combo->showPopup();
    } else if (type == QEvent::FocusOut && ControlBuilders::focusMoved(event) && m_mode == BackupMode) {
        m_target->setText(defaultDestination());
    }
    return QDialog::eventFilter(watched, event);
}

bool CopyFile::keyPressed(QWidget* target, QKeyEvent* key)
{
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (key->key() == Qt::Key_Escape) {
        if (!m_save->isHidden() || m_mode.isEmpty())
            close();
        return true;
    }
    const bool inCombo = target == m_combo || target == m_combo->lineEdit();
    if (inCombo && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
        m_arrowKey = true;
        return false;
    }
    if (inCombo && key->key() == Qt::Key_Tab) {
        m_target->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (enter && inCombo) {
        m_save->setFocus();
        return true;
    }
    if (enter && target == m_target) {
        m_save->setEnabled(true);
        m_save->setFocus();
        return true;
    }
    return false;
}

void CopyFile::OpenWindow(const QString& cMode)
{
    m_mode = cMode;
    setProperty("Tag", cMode);
    const bool restore = cMode == RestoreMode;
    m_browse->setVisible(!restore);
    m_combo->setVisible(!restore);
    m_text1->setVisible(restore);
    if (restore) {
        setWindowTitle(text(RestoreCaption));
        m_fileLabel->setText(text(FileToRestore));
        m_save->setText(text(RestoreButton));
        ControlBuilders::lockedBox(m_target);
        m_target->setFocusPolicy(Qt::NoFocus);
        m_target->setMinimumWidth(twipsToPixels(2850));
    } else {
        setWindowTitle(text(BackupCaption));
        m_combo->clear();
        m_combo->addItems({native(DataLocation + "/*.mdb - All Files"),
                           native(FilePaths::inFolder(DataLocation, GeneralDbName)),
                           native(FilePaths::inFolder(DataLocation, OthersDbName))});
        m_combo->setCurrentIndex(-1);
        m_combo->setEditText({});
        m_target->setText(defaultDestination());
    }
    m_save->setEnabled(true);
    adjustSize();
    CenterForm(this);
}

void CopyFile::openBackup(QWidget* parent)
{
    if (!UtilityRun::loggedIn())
        return;
    auto* window = new CopyFile(parent);
    window->OpenWindow(BackupMode);
    window->setModal(true);
    window->show();
    window->m_combo->setFocus();
}

void CopyFile::openRestore(QWidget* parent)
{
    if (!UtilityRun::administratorMay(text(RestoreCaption)))
        return;
    const QString chosen = locateFile(parent, "*.tlv", text(FileToRestore), {}, HelpContext);
    if (chosen.trimmed().isEmpty())
        return;
    auto target = DataFiles::restoreTarget(QDir::fromNativeSeparators(chosen), DataLocation);
    if (!target) {
        MsgBox(target.error().message(), vbExclamation, errorTitle());
        return;
    }
    restoreWindow(parent, chosen, target.value())->show();
}

CopyFile* CopyFile::restoreWindow(QWidget* parent, const QString& backup, const QString& target)
{
    auto* window = new CopyFile(parent);
    window->OpenWindow(RestoreMode);
    window->m_text1->setText(backup);
    window->m_target->setText(native(target));
    return window;
}

bool CopyFile::inputAccepted()
{
    if (m_combo->isVisible() && m_combo->currentText().isEmpty()) {
        MsgBox(text(NameOfFileTo) + property("Tag").toString() + text(IsEmpty) + CrChar
                   + text(TypeSourceName),
               vbInformation, errorTitle());
        m_combo->setFocus();
        return false;
    }
    if (m_target->text().trimmed().isEmpty() && property("Tag").toString() == BackupMode) {
        MsgBox(text(DestinationEmpty) + CrChar + text(TypeDestination), vbInformation, errorTitle());
        m_target->setFocus();
        return false;
    }
    return true;
}

void CopyFile::save()
{
    if (m_mode == RestoreMode ? !UtilityRun::administratorMay(text(RestoreCaption)) : !UtilityRun::loggedIn())
        return;
    if (!inputAccepted())
        return;
    if (m_mode == RestoreMode)
        runRestore();
    else
        runBackup();
}

void CopyFile::setRunning(bool running)
{
    for (QPushButton* b : {m_save, m_help, m_cancel})
        b->setVisible(!running);
    if (running)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void CopyFile::endRun()
{
    setRunning(false);
    close();
}

// A full volume is told as the room message; any other failure in its own words.
void CopyFile::showFailure(const Error& error)
{
    if (CheckedFile::isNoRoom(error))
        MsgBox(error.message(), vbOKOnly);
    else
        MsgBox(error.message(), vbCritical, errorTitle());
}

// Why the compaction before a backup failed: the damage the repair mends, or
// the failure in its own words (the file held by another program, a leftover work file).
QString CopyFile::compactionFailure(const QString& source, const Error& error)
{
    if (!DataFileCheck::quickCheck(source))
        return native(source) + text(MaybeCorrupted);
    return error.message();
}

bool CopyFile::compress(const QString& source, const QString& backup)
{
    m_progressText->setText(text(Compressing) + FilePaths::fileName(backup));
    m_progressText->show();
    m_compressing->setValue(0);
    m_compressing->show();
    auto done = BackupFile::compress(source, backup, [this](qint64 read, qint64 total) {
        m_compressing->setValue(total > 0 ? int(read * 100 / total) : 100);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    m_compressing->hide();
    if (!done) {
        showFailure(done.error());
        return false;
    }
    return true;
}

bool CopyFile::copyOut(const QString& backup, const QString& destination)
{
    for (;;) {
        m_progressText->setText(text(Copying) + FilePaths::fileName(backup) + " " + text(To) + " "
                                + native(destination));
        m_copying->setRange(0, 0);
        m_copying->show();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        auto copied = BackupCopy::copy(backup, destination);
        m_copying->hide();
        if (copied)
            return true;
        const MessageNumber number = copied.error().number;
        if (number == NotSufficientSpace) {
            MsgBox(text(NotSufficientSpace) + native(destination), vbOKOnly);
            return false;
        }
        if (number == CannotCopyOpen) {
            MsgBox(text(CannotCopyOpen) + CrChar + text(CloseItFirst), vbOKOnly + vbExclamation,
                   errorTitle());
            return false;
        }
        QString message;
        if (number == PathMissing)
            message = text(PathMissing) + CrChar + text(CheckDriveAndPath);
        else if (number == NameIllegal)
            message = text(NameIllegal) + CrChar + text(UseDifferentName);
        else if (number == DriveOpen)
            message = text(DriveOpen) + CrChar + text(CloseAndRetry);
        else {
            MsgBox(copied.error().message(), vbCritical, errorTitle());
            return false;
        }
        if (MsgBox(message, vbOKCancel + vbExclamation, errorTitle()) != vbOK)
            return false;
    }
}

void CopyFile::runBackup()
{
    const QString entry = m_combo->currentText();
    // A single file is backed up from the data folder, whether its entry was chosen from the list
    // or typed: one the folder lacks is refused before anything is closed, and no question is
    // asked whose answer could not change that.
    if (!entry.contains('*')
        && !QFileInfo(Files::findNoCase(DataLocation, FilePaths::fileName(QDir::fromNativeSeparators(entry))))
                .isFile()) {
        MsgBox(entry + text(DoesNotExist), vbInformation, errorTitle());
        m_combo->setFocus();
        return;
    }
    if (!UtilityRun::closeModuleWindows())
        return;
    setRunning(true);
    QString destination = QDir::fromNativeSeparators(m_target->text().trimmed());
    if (destination.size() > 1 && destination.endsWith('/'))
        destination.chop(1);

    QStringList sources;
    if (entry.contains('*')) {
        // The files the book has: one whose subledgers were never opened has no Others.mdb.
        sources = {GeneralDbName};
        if (Files::existsNoCase(DataLocation, OthersDbName))
            sources << OthersDbName;
    } else
        sources = {FilePaths::fileName(QDir::fromNativeSeparators(entry))};
    QStringList backups;
    for (const QString& name : sources) {
        const QString source = Files::findNoCase(DataLocation, name);
        const QString backupName = FilePaths::backupName(name);
        if (backupName.isEmpty()) {
            MsgBox(QString("%1 is no name of a database file.").arg(name), vbCritical, errorTitle());
            return endRun();
        }
        // The backup is made of a copy of the file taken at one moment, while other copies of the
        // program may go on posting; the file itself is left in place. A single file's copy is
        // compacted (a read-only user's too is as the file is).
        const bool compacted = sources.size() == 1 && UserPermission == 0;
        WaitForDataFileCheck();
        // Only a failure of the compaction itself is asked about: what keeps the compacted copy
        // from being made in the data folder keeps the plain copy from it too.
        auto copy = DataFiles::snapshot(source, compacted, {}, [&](const Error& failure) {
            setRunning(false);
            const int answer = MsgBox(compactionFailure(source, failure) + CrChar + text(ProceedWithBackup),
                                      vbYesNo + vbExclamation);
            setRunning(true);
            return answer == vbYes;
        });
        if (!copy) {
            if (!DataFiles::isDeclined(copy.error()))
                showFailure(copy.error());
            return endRun();
        }
        const QString backup = FilePaths::inFolder(DataLocation, backupName);
        if (!compress(copy.value()->path(), backup))
            return endRun();
        backups << backup;
    }
    for (const QString& backup : backups)
        if (!copyOut(backup, destination))
            return endRun();
    endRun();
}

void CopyFile::runRestore()
{
    if (MsgBox(text(ReplacedByBackup) + "\n" + text(ProceedQuestion), vbYesNo + vbQuestion + vbDefaultButton2)
        != vbYes) {
        close();
        return;
    }
    if (!UtilityRun::closeModuleWindows())
        return;
    setRunning(true);
    const QString target = QDir::fromNativeSeparators(m_target->text());
    m_progressText->setText(text(Copying) + m_text1->text() + " " + text(To) + " " + native(target));
    m_progressText->show();
    m_copying->setRange(0, 0);
    m_copying->show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The start's check of the files must not read the file while it is replaced.
    WaitForDataFileCheck();
    auto restored = DataFiles::restore(QDir::fromNativeSeparators(m_text1->text()), target);
    m_copying->hide();
    if (!restored) {
        const Error& e = restored.error();
        MsgBox(e.message(), vbCritical, errorTitle());
    } else if (FilePaths::fileName(target).compare(GeneralDbName, Qt::CaseInsensitive) == 0) {
        matchFiscalYear(target);
    }
    endRun();
}

// Restored books carry their fiscal year, which the program takes, saying so; about older books
// that carry none the program asks, naming what Yes changes, with No as the default.
void CopyFile::matchFiscalYear(const QString& general)
{
    // The run's buttons stay hidden behind the message: the restore is done.
    QApplication::restoreOverrideCursor();
    FollowBooksYear(general, FiscalYears::RestoredBooks, FiscalYears::Unmarked::Settle, errorTitle());
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

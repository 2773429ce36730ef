/*
 * Runs the file locator: the constructor builds the controls, selects the drive holding the start
 * folder and fills both lists. Two folders are kept: `m_folder`, the open one whose subfolders are
 * listed, and `m_fileFolder`, whose files are listed. Opening a folder or changing drive sets
 * both; a single click on a folder sets only the second. Clicking or moving to a file writes its
 * full path into the path box, and `done` turns that box's text into the result, hands it to the
 * return form and to any open backup window. `locateFile` wraps the whole for callers that only
 * want a path.
 */
#include "utilities/window/LocateFile.h"

#include "platform/ControlBuilders.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/PickerCombo.h"
#include "platform/Twips.h"
#include "resources/StringTable.h"
#include "startup/CommonRoutines.h"
#include "startup/Globals.h"
#include "startup/KeyPreview.h"
#include "utilities/FilePaths.h"
#include "utilities/UtilitiesMessages.h"
#include "utilities/Volumes.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyle>

namespace {

// The entry that goes up a level; it is handled with `cdUp` rather than `cd`.
const QString ParentEntry = QStringLiteral("..");

QLabel* caption(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

LocateFile::LocateFile(QWidget* parent, const QString& folder) : QDialog(parent)
{
    setObjectName("LocateFile");
    setWindowTitle("File");
    createControls();
    connectSignals();
    installKeyPreview(this, [this](QWidget* target, QKeyEvent* key) { return keyPressed(target, key); });
    LocalizeForm(this);
    resize(twipsToPixels(4665), twipsToPixels(3525));

    // An empty folder means the process's current folder; the path is made absolute and cleaned
    // before any listing.
    const QString start =
        QDir::cleanPath(QDir(folder.isEmpty() ? QDir::currentPath() : folder).absolutePath());
    // When the start folder's root is not among the mounted volumes, `findData` gives -1 and the
    // drive list shows no entry.
    m_drives->setCurrentIndex(m_drives->findData(QStorageInfo(start).rootPath()));
    m_folder = start;
    m_fileFolder = start;
    fillFolders();
    fillFiles();
}

void LocateFile::createControls()
{
    // The path box also takes a path typed in full (or a name in the folder shown), which OK
    // then chooses as it would a clicked file.
    m_path = new QLineEdit(this);
    m_path->setObjectName("Text1");

    m_files = new QListWidget(this);
    m_files->setObjectName("File1");
    // At least as wide as a file name of eight characters, a dot and three ("General.tlv"
    // whole), beside a drive list of any width.
    m_fileListFloor = m_files->fontMetrics().horizontalAdvance(QStringLiteral("XXXXXXXX.XXX"))
                      + 2 * m_files->frameWidth() + m_files->style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                      + 8;
    m_files->setMinimumWidth(m_fileListFloor);
    m_drives = new PickerCombo(this);
    m_drives->setObjectName("Drive1");
    for (const QString& root : Volumes::mounted())
        m_drives->addItem(QDir::toNativeSeparators(root), root);
    m_folders = new QListWidget(this);
    m_folders->setObjectName("Dir1");

    m_ok = new QPushButton("&OK", this);
    m_ok->setObjectName("OkayButton");
    m_ok->setAutoDefault(false);
    m_cancel = new QPushButton(" &Cancel", this);
    m_cancel->setObjectName("CancelButton");
    m_cancel->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_path, 0, 0, 1, 2);
    grid->addWidget(caption(this, "Label2", "File"), 1, 0);
    grid->addWidget(caption(this, "Label3", "Drive:"), 1, 1);
    grid->addWidget(m_files, 2, 0, 3, 1);
    grid->addWidget(m_drives, 2, 1);
    grid->addWidget(caption(this, "Label1", "Folder"), 3, 1);
    grid->addWidget(m_folders, 4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    grid->addLayout(buttons, 5, 0, 1, 2);
}

void LocateFile::connectSignals()
{
    // `activated` fires only on a user's choice, so setting the index in the constructor does not
    // change drive.
    connect(m_drives, &QComboBox::activated, this, [this] { changeDrive(); });
    connect(m_folders, &QListWidget::itemDoubleClicked, this, &LocateFile::openFolderItem);
    connect(m_folders, &QListWidget::itemClicked, this, &LocateFile::showFolderFiles);
    connect(m_files, &QListWidget::itemClicked, this, &LocateFile::fileClicked);
    // Arrow keys in the file list fill the path box as a click does; a null item, when no row is
    // current, is ignored.
    connect(m_files, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item)
            fileClicked(item);
    });
    // The click or move before the double-click has already put the file's path in the box that OK
    // reads.
    connect(m_files, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool LocateFile::keyPressed(QWidget* target, QKeyEvent* key)
{
    // Enter means something different in each control: the drive list changes drive, the folder
    // list opens the current folder, the file list or path box accepts; elsewhere the key is left
    // alone.
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (key->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (!enter)
        return false;
    if (target == m_drives) {
        changeDrive();
        return true;
    }
    if (target == m_folders) {
        openFolderItem(m_folders->currentItem());
        return true;
    }
    if (target == m_files || target == m_path) {
        accept();
        return true;
    }
    return false;
}

void LocateFile::OpenForm(QWidget* ReturnForm)
{
    m_returnForm = ReturnForm;
}

void LocateFile::setPattern(const QString& pattern)
{
    m_pattern = pattern;
    // Refilled at once so the new pattern applies to the folder already shown.
    fillFiles();
}

void LocateFile::changeDrive()
{
    // Empty when no drive entry is selected.
    const QString root = m_drives->currentData().toString();
    if (root.isEmpty())
        return;
    if (!Volumes::ready(root)) {
        // The lists keep the last good folder while the drive list shows the one that failed.
        MsgBox(m_drives->currentText() + LoadResString(UtilitiesText::DriveUnavailable) + CrChar
                   + LoadResString(UtilitiesText::CheckDrive),
               vbExclamation);
        return;
    }
    changeFolder(root);
}

void LocateFile::changeFolder(const QString& folder)
{
    // Both folders move together and the box shows the folder itself, so OK right after this gives
    // the folder's path.
    m_folder = QDir::cleanPath(folder);
    m_fileFolder = m_folder;
    m_path->setText(QDir::toNativeSeparators(m_folder));
    fillFolders();
    fillFiles();
}

void LocateFile::openFolderItem(QListWidgetItem* item)
{
    if (!item)
        return;
    QDir dir(m_folder);
    // `cd` or `cdUp` fails on a folder that cannot be entered; then nothing changes.
    if (item->text() == ParentEntry ? !dir.cdUp() : !dir.cd(item->text()))
        return;
    changeFolder(dir.absolutePath());
}

// A single click on a folder shows its files; the path box and the folder list stay as they are
// until a file is clicked or the folder is opened.
void LocateFile::showFolderFiles(QListWidgetItem* item)
{
    if (!item)
        return;
    QDir dir(m_folder);
    if (item->text() == ParentEntry ? !dir.cdUp() : !dir.cd(item->text()))
        return;
    // Only the file list follows the click; `m_folder` and the folder list stay on the open
    // folder.
    m_fileFolder = dir.absolutePath();
    fillFiles();
}

void LocateFile::fillFolders()
{
    m_folders->clear();
    QDir dir(m_folder);
    // A root has no parent entry; everywhere else ".." is the first row.
    if (!dir.isRoot())
        m_folders->addItem(ParentEntry);
    // Names sort without regard to case, and "." and ".." from the file system are left out since
    // the parent entry is added by hand.
    m_folders->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    // A current row lets Enter in the folder list open something without a click first.
    if (m_folders->count() > 0)
        m_folders->setCurrentRow(0);
}

void LocateFile::fillFiles()
{
    // Signals are blocked so that clearing and refilling do not fire `currentItemChanged` and
    // overwrite the path box.
    m_files->blockSignals(true);
    m_files->clear();
    QDir dir(m_fileFolder);
    // "*.mdb;*.tlv" gives two filters; empty parts are dropped, and an empty pattern sets no
    // filters, so every file shows.
    dir.setNameFilters(m_pattern.split(';', Qt::SkipEmptyParts));
    m_files->addItems(dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
    // As wide as the longest name it lists, within reason, so each name shows whole.
    m_files->setMinimumWidth(qMax(m_fileListFloor, ControlBuilders::widthForItems(m_files, 64)));
    // No row is current after a fill, so no file counts as chosen and the path box keeps its text.
    m_files->setCurrentRow(-1);
    m_files->blockSignals(false);
}

void LocateFile::fileClicked(QListWidgetItem* item)
{
    m_path->setText(QDir::toNativeSeparators(FilePaths::inFolder(m_fileFolder, item->text())));
}

QString LocateFile::chosenText() const
{
    const QString text = m_path->text().trimmed();
    // Empty text and absolute paths return as typed (trimmed); a relative name is joined to the
    // folder whose files are listed.
    if (text.isEmpty() || QDir::isAbsolutePath(QDir::fromNativeSeparators(text)))
        return text;
    return QDir::toNativeSeparators(FilePaths::inFolder(m_fileFolder, QDir::fromNativeSeparators(text)));
}

void LocateFile::done(int result)
{
    // Only OK gives a result; Cancel, Esc and the frame's close all end here with an empty one.
    m_result = result == QDialog::Accepted ? chosenText() : QString();
    // `m_returnForm` is a QPointer, so a return form closed meanwhile is null and skipped.
    if (m_returnForm)
        if (auto* box = m_returnForm->findChild<QLineEdit*>("Text1"))
            box->setText(m_result);
    // The path chosen is also the destination of an open backup window, whose Save it enables. A
    // restore window's target is locked and stays as it is: the path chosen here is never the
    // file a restore overwrites.
    if (result == QDialog::Accepted) {
        // Backup windows are recognised by object name and a Tag of "Backup"; a restore window's
        // Tag differs and is passed over.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != QLatin1String("CopyFile") || w->property("Tag").toString() != "Backup")
                continue;
            if (auto* target = w->findChild<QLineEdit*>("FileTarget"); target && !target->isReadOnly())
                target->setText(m_result);
            if (auto* save = w->findChild<QPushButton*>("SaveButton"))
                save->setEnabled(true);
        }
    }
    // The base class runs last, so `m_result` is set before `exec` returns to the caller.
    QDialog::done(result);
}

QString locateFile(QWidget* owner, const QString& pattern, const QString& caption, const QString& folder,
                   int helpContext)
{
    // A stack object: `exec` blocks until it closes, and its result is read before it is
    // destroyed.
    LocateFile locator(owner, folder);
    if (helpContext > 0)
        setHelpContext(&locator, helpContext);
    locator.setPattern(pattern);
    locator.setWindowTitle(caption);
    locator.exec();
    return locator.chosenPath();
}

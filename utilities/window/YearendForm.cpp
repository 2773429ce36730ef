/*
 * The year-end dialog lists the close's steps with a done mark beside each, plus a panel for
 * copying the year's files into a past-year folder. Proceed runs the checks in order:
 * administrator rights, the books' fiscal year, a year end not later than today, the user's
 * confirmation, the folder, and then closing the module windows. Only after all of these does it
 * call Yearend::close, with options read from the boxes at that moment. The close reports each
 * finished step through showDone, which shows that step's mark. A focus watch on the whole
 * application adds a trailing separator to the folder box when it loses focus, and the destructor
 * ends that watch.
 */
#include "utilities/window/YearendForm.h"

#include "platform/BoxBehaviour.h"
#include "platform/ControlBuilders.h"
#include "platform/DateText.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"
#include "startup/CUI.h"
#include "startup/CommonRoutines.h"
#include "startup/Globals.h"
#include "startup/KeyPreview.h"
#include "utilities/UtilitiesMessages.h"
#include "utilities/window/UtilityRun.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace UtilitiesText;
using Step = Yearend::Step;

namespace {

QString title()
{
    // Every message box of the dialog carries this title.
    return LoadResString(YearendProcedures);
}

QPushButton* button(QWidget* parent, const char* name, MessageNumber tag)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    // The caption's message number is stored as text in the Tag property. With autoDefault off,
    // Enter in the folder box does not press a button.
    b->setProperty("Tag", QString::number(tag.value));
    b->setAutoDefault(false);
    return b;
}

} // namespace

YearendForm::YearendForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("YearendForm");
    setHelpContext(this, 1017);
    setProperty("Tag", QString::number(YearendProcedures.value));
    // Cancel, Escape and a completed close all delete the dialog, which runs the destructor.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    createControls();
    connectSignals();
    installKeyPreview(this, [this](QWidget* target, QKeyEvent* key) { return keyPressed(target, key); });
    LocalizeForm(this);
    BoxBehaviour::applyTo(this);
    // When the fiscal year can be read, the folder box starts with that year's default folder
    // under the data location; otherwise it starts empty and folderAccepted asks for one.
    if (auto year = Yearend::fiscalYear())
        m_directory->setText(QDir::toNativeSeparators(Yearend::defaultFolder(DataLocation, year.value())));
    adjustSize();
    // Centering comes after adjustSize so it uses the final size.
    CenterForm(this);
}

YearendForm::~YearendForm()
{
    // The lambda compares with and edits m_directory, which destruction removes while focus still
    // moves, so the connection is cut first.
    disconnect(m_focusWatch);
}

void YearendForm::createControls()
{
    using ControlBuilders::checkBox;
    auto* layout = new QVBoxLayout(this);

    auto* steps = new QGroupBox(this);
    steps->setObjectName("SSFrame1");
    steps->setProperty("Tag", QString::number(YearendProcedures.value));
    auto* grid = new QGridLayout(steps);
    m_fileTransfer = checkBox(steps, "chkFileTransfer", TransferFiles.value);
    m_eraseRecords = new QCheckBox("Erase One Year Old Records in Payables and Invoice Tables", steps);
    m_eraseRecords->setObjectName("chkEraseRecords");
    auto* earnings = new QLabel("Transfer current earnings to retained earnings account", steps);
    earnings->setObjectName("Label3");
    auto* erase = new QLabel("Erase Journal entries for the past year", steps);
    erase->setObjectName("Label5");
    m_yearAdvance = new QCheckBox("Advance Fiscal Year by One Year", steps);
    m_yearAdvance->setObjectName("chkYearAdvance");
    // Each step is paired with its mark's object name in the same order as rows below, so row i
    // gets mark i and widget i. The earnings and zeroing rows are plain labels: the dialog sets no
    // option for those steps.
    const std::pair<Step, const char*> marks[] = {{Step::TransferFiles, "ImgTransferFile"},
                                                  {Step::EraseRecords, "imgEraseRecord"},
                                                  {Step::TransferEarnings, "imgTransferEarning"},
                                                  {Step::SetToZero, "imgSetToZero"},
                                                  {Step::AdvanceYear, "imgAdvanceYear"}};
    QWidget* rows[] = {m_fileTransfer, m_eraseRecords, earnings, erase, m_yearAdvance};
    // Five is the length of both marks and rows.
    for (int i = 0; i < 5; ++i) {
        m_marks[marks[i].first] = UtilityRun::doneMark(steps, marks[i].second);
        grid->addWidget(m_marks[marks[i].first], i, 0);
        grid->addWidget(rows[i], i, 1);
    }
    // All three optional steps start checked.
    for (QCheckBox* c : {m_fileTransfer, m_eraseRecords, m_yearAdvance})
        c->setChecked(true);
    layout->addWidget(steps);

    m_filePanel = new QGroupBox(this);
    m_filePanel->setObjectName("FileTransfer");
    m_filePanel->setProperty("Tag", QString::number(PastYearFiles.value));
    auto* files = new QGridLayout(m_filePanel);
    files->addWidget(ControlBuilders::label(m_filePanel, "Label1", FilesToTransfer.value), 0, 0, 1, 3);
    m_general = new QCheckBox(GeneralDbName, m_filePanel);
    m_general->setObjectName("chkGeneral");
    m_others = new QCheckBox(OthersDbName, m_filePanel);
    m_others->setObjectName("chkOthers");
    m_marks[Step::CopyGeneral] = UtilityRun::doneMark(m_filePanel, "imgGeneral");
    m_marks[Step::CopyOthers] = UtilityRun::doneMark(m_filePanel, "imgOthers");
    files->addWidget(m_marks[Step::CopyGeneral], 1, 0);
    files->addWidget(m_general, 1, 1, 1, 2);
    files->addWidget(m_marks[Step::CopyOthers], 2, 0);
    files->addWidget(m_others, 2, 1, 1, 2);
    // Both files start checked, matching the checked transfer step.
    for (QCheckBox* c : {m_general, m_others})
        c->setChecked(true);
    files->addWidget(ControlBuilders::label(m_filePanel, "Label2", PastYearFolder.value), 3, 0, 1, 3);
    m_directory = ControlBuilders::box(m_filePanel, "txtDirectory");
    m_directory->setMinimumWidth(320);
    m_browse = new QPushButton("...", m_filePanel);
    m_browse->setObjectName("BrowseButton");
    m_browse->setAutoDefault(false);
    // Because the button never takes focus, clicking it does not make the folder box lose focus,
    // so directoryLeft does not run before the browse.
    m_browse->setFocusPolicy(Qt::NoFocus);
    files->addWidget(m_directory, 4, 0, 1, 2);
    files->addWidget(m_browse, 4, 2);
    layout->addWidget(m_filePanel);

    auto* buttons = new QHBoxLayout;
    m_proceed = button(this, "ProceedButton", ProceedCaption);
    m_help = button(this, "HelpButton", MessageNumber(123));
    m_cancel = button(this, "CancelButton", MessageNumber(109));
    buttons->addWidget(m_proceed);
    buttons->addWidget(m_help);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
}

void YearendForm::connectSignals()
{
    connect(m_fileTransfer, &QCheckBox::clicked, this, &YearendForm::fileTransferClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(m_help, &QPushButton::clicked, this, [] { ShowHelp(1017); });
    connect(m_proceed, &QPushButton::clicked, this, &YearendForm::proceed);
    connect(m_browse, &QPushButton::clicked, this, [this] {
        // The chosen folder replaces the box text in native separators; the trailing separator is
        // added later, when the box loses focus.
        m_directory->setText(QDir::toNativeSeparators(BrowseForFolder(LoadResString(PastYearLocation))));
    });
    // focusChanged reports both the widget that lost focus and the one that gained it. The
    // connection is kept so the destructor can end it.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (now == m_directory)
            FocusHighlighter.onGotFocus();
        else if (old == m_directory)
            directoryLeft();
    });
}

bool YearendForm::keyPressed(QWidget*, QKeyEvent* key)
{
    // Escape is consumed and closes the dialog; every other key passes on.
    if (key->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return false;
}

void YearendForm::fileTransferClicked(bool checked)
{
    // Unchecking the transfer also unchecks both files, so the hidden panel never leaves a file
    // chosen. Checking the transfer again shows the panel but leaves both files unchecked.
    if (!checked) {
        m_general->setChecked(false);
        m_others->setChecked(false);
    }
    m_filePanel->setVisible(checked);
}

void YearendForm::directoryLeft()
{
    FocusHighlighter.onLostFocus(m_directory);
    const QString text = m_directory->text();
    // For example "D:\Past" becomes "D:\Past\" with the platform's separator; an empty box stays
    // empty, so the emptiness check below still catches it.
    if (!text.isEmpty() && !text.endsWith(QDir::separator()))
        m_directory->setText(text + QDir::separator());
}

bool YearendForm::folderAccepted()
{
    // The text is trimmed and given '/' separators, the same form proceed passes on as o.folder.
    const QString folder = QDir::fromNativeSeparators(m_directory->text().trimmed());
    if (folder.isEmpty()) {
        MsgBox(LoadResString(EnterPastYearFolder), vbExclamation, title());
    } else if (auto checked = Yearend::checkFolder(folder, DataLocation); !checked) {
        MsgBox(checked.error().message(), vbExclamation, title());
    } else {
        Yearend::Options o;
        o.folder = folder;
        o.copyGeneral = m_general->isChecked();
        o.copyOthers = m_others->isChecked();
        // The folder is accepted at once when none of the chosen files is there already; otherwise
        // the user must confirm replacing them, with No as the default.
        const QStringList existing = Yearend::existingCopies(o);
        if (existing.isEmpty())
            return true;
        // Existing file names are joined with " and ", for example "A and B".
        if (MsgBox(QString("%1 already holds %2.\nReplace them with the files of this year?")
                       .arg(QDir::toNativeSeparators(folder), existing.join(" and ")),
                   vbYesNo + vbQuestion + vbDefaultButton2, title())
            == vbYes)
            return true;
    }
    // Every refusal returns focus to the folder box with its text selected, so the user can retype
    // it.
    m_directory->setFocus();
    m_directory->selectAll();
    return false;
}

void YearendForm::proceed()
{
    // A refusal here stops the run before the books are read or anything is asked.
    if (!UtilityRun::administratorMay(LoadResString(644)))
        return;
    // Another copy of the program may have closed the year meanwhile: the books tell the year. A
    // refused close writes nothing, so books without a year are left as they are.
    FollowBooksYear(FiscalYears::Unmarked::Leave);
    // The year is read after FollowBooksYear, so it is the year the books now hold.
    auto year = Yearend::fiscalYear();
    if (!year) {
        MsgBox(year.error().message(), vbCritical, title());
        return;
    }
    // The close runs only once the year's end date is today or earlier; a later end is refused
    // with that date shown.
    if (year.value().end > QDate::currentDate()) {
        MsgBox(LoadResString(YearendBefore) + DateText::formatShort(year.value().end), vbCritical, title());
        return;
    }
    // No is the default button, so pressing Enter does not start the close.
    if (MsgBox(LoadResString(RecentBackup) + "\n" + LoadResString(ProceedWithYearend),
               vbYesNo + vbCritical + vbDefaultButton2, title())
        != vbYes)
        return;
    // The folder is checked only when files are transferred, but its text is passed in o.folder
    // either way.
    if (m_fileTransfer->isChecked() && !folderAccepted())
        return;
    // Windows are closed only after every question has been answered, so a refusal earlier leaves
    // them open. If one window stays open, nothing runs.
    if (!UtilityRun::closeModuleWindows())
        return;

    Yearend::Options o;
    o.transferFiles = m_fileTransfer->isChecked();
    o.copyGeneral = m_general->isChecked();
    o.copyOthers = m_others->isChecked();
    o.folder = QDir::fromNativeSeparators(m_directory->text().trimmed());
    o.eraseRecords = m_eraseRecords->isChecked();
    o.advanceYear = m_yearAdvance->isChecked();
    // The close runs synchronously under a wait cursor, which is restored whether it succeeds or
    // fails.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto closed = Yearend::close(o, year.value(), DataLocation, [this](Step step) { showDone(step); });
    QApplication::restoreOverrideCursor();
    if (!closed) {
        // A refused close is rolled back whole: none of its steps stands done.
        for (QLabel* mark : std::as_const(m_marks))
            mark->hide();
        const Error& e = closed.error();
        // A conflict is shown as information without the dialog's title; any other failure is
        // shown as critical.
        if (e.kind == ErrorKind::Conflict)
            MsgBox(e.message(), vbInformation);
        else
            MsgBox(e.message(), vbCritical, title());
        return;
    }
    MsgBox(LoadResString(YearendCompleted), vbInformation, title());
    // On success the dialog closes and so deletes itself.
    close();
}

void YearendForm::showDone(Step step)
{
    if (QLabel* mark = m_marks.value(step))
        mark->show();
    // Repainting here lets the mark appear during the long close, while user input is held back so
    // Proceed or Cancel cannot be pressed midway.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

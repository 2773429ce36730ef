/*
 * Edits the books' system settings in twelve text boxes, two check boxes and Accept, Help and
 * Cancel buttons. Accept checks permission, then the data folder, then the fiscal year. It saves
 * against what was loaded, then passes the new settings to the books year, the module windows and
 * the main window. A key preview moves between boxes and capitalises first letters. An event
 * filter trims a box on entry and checks the folder box when it is left. m_done and
 * m_checkingFolder stop these checks while the dialog closes or while a check is already running.
 */
#include "shell/ChurchInfoForm.h"
#include "shell/DialogControls.h"

#include "platform/BoxBehaviour.h"
#include "platform/BoxCaption.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/Twips.h"
#include "resources/StringTable.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleWindows.h"
#include "startup/CUI.h"
#include "startup/CommonRoutines.h"
#include "startup/Globals.h"
#include "startup/KeyPreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

// These are indices into m_text. The order of the boxes matches the order of the SystemInfoValues
// fields in fill and values, and of the columns in fieldLabels.
constexpr int FolderBox = 8;
constexpr int FiscalStartBox = 9;
constexpr int FiscalEndBox = 10;
constexpr int PhoneBox = 5;
constexpr int EmailBox = 7;
constexpr int EditorBox = 11;
const int Labels[12] = {126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137};
// Maximum lengths are given in box order: the folder and editor boxes take 260 characters and the
// state box takes 3.
const int MaxLengths[12] = {40, 40, 40, 3, 10, 20, 20, 60, 260, 20, 20, 260};

} // namespace

ChurchInfoForm::ChurchInfoForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("ChurchInfoForm");
    setProperty("Tag", "125");
    setHelpContext(this, 1011);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint
                   | Qt::WindowTitleHint);
    createControls();
    connectSignals();
    LocalizeForm(this);
    SetStatusText(LoadResString(125), " ");
    const SystemInfoValues current = loadSystemInfo();
    showStored(current);
    setFixedSize(twipsToPixels(6105), twipsToPixels(4890));
    CenterForm(this);
    if (current.dataLocation.trimmed().isEmpty())
        ShowHelp(1000);
}

void ChurchInfoForm::createControls()
{
    for (int i = 0; i < 12; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QString("Label(%1)").arg(i));
        label->setProperty("Tag", QString::number(Labels[i]));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Each row sits 330 twips below the last, so box 8 sits at 120 + 2640 = 2760 twips, the
        // height the browse button is placed at beside it.
        placeTwips(label, 60, 120 + 330 * i, 1860, 285);
        auto* box = new QLineEdit(this);
        box->setObjectName(QString("Text(%1)").arg(i));
        box->setMaxLength(MaxLengths[i]);
        // The folder box is 300 twips narrower, ending at 4400 and leaving room for the browse
        // button at 4415.
        placeTwips(box, 2000, 120 + 330 * i, i == FolderBox ? 2400 : 2700, 285);
        label->setBuddy(box);
        m_text << box;
    }
    for (int i : {EmailBox, FolderBox, EditorBox})
        BoxBehaviour::keepLettersAsTyped(m_text[i]);
    m_browseButton = new QPushButton(this);
    m_browseButton->setObjectName("BrowseButton");
    m_browseButton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    placeTwips(m_browseButton, 4415, 120 + 330 * FolderBox, 285, 285);

    m_chkCostCenter = new QCheckBox(this);
    m_chkCostCenter->setObjectName("chkCostCenter");
    m_chkCostCenter->setProperty("Tag", "138");
    placeTwips(m_chkCostCenter, 2000, 4110, 2400, 285);
    m_chkReceivable = new QCheckBox(this);
    m_chkReceivable->setObjectName("chkReceivable");
    m_chkReceivable->setProperty("Tag", "139");
    placeTwips(m_chkReceivable, 2000, 4440, 2400, 285);

    m_acceptButton = taggedButton(this, "AcceptButton", "108", 4860, 120, 1095, 375);
    m_helpButton = taggedButton(this, "HelpButton", "123", 4860, 600, 1095, 375);
    m_cancelButton = taggedButton(this, "CancelButton", "109", 4860, 1080, 1095, 375);
    // With no button auto-default, Enter in a box presses no button and is left to the key
    // preview.
    for (QPushButton* b : {m_acceptButton, m_helpButton, m_cancelButton, m_browseButton})
        b->setAutoDefault(false);
    // As the calendar and calculator buttons beside a box: a click opens the folder chooser for
    // the box, which keeps the focus, and Tab passes over it, so that a space typed after Tab
    // from the folder box never opens the chooser.
    m_browseButton->setFocusPolicy(Qt::NoFocus);
}

void ChurchInfoForm::connectSignals()
{
    connect(m_acceptButton, &QPushButton::clicked, this, &ChurchInfoForm::acceptChanges);
    connect(m_cancelButton, &QPushButton::clicked, this, &ChurchInfoForm::cancelChanges);
    connect(m_helpButton, &QPushButton::clicked, this, [] { ShowHelp(1011); });
    connect(m_browseButton, &QPushButton::clicked, this, &ChurchInfoForm::browse);
    installKeyPreview(this, [this](QWidget* target, QKeyEvent* key) { return handleKey(target, key); });
    for (QLineEdit* box : m_text)
        box->installEventFilter(this);
}

bool ChurchInfoForm::eventFilter(QObject* watched, QEvent* event)
{
    // indexOf gives -1 for a failed cast, so events of other watched objects pass straight
    // through.
    const int index = m_text.indexOf(qobject_cast<QLineEdit*>(watched));
    if (index >= 0 && event->type() == QEvent::FocusIn)
        boxEntered(index);
    else if (index >= 0 && event->type() == QEvent::FocusOut && !boxLeft(index))
        return true; // the box kept the keys: it is not left
    return QDialog::eventFilter(watched, event);
}

void ChurchInfoForm::fill(const SystemInfoValues& v)
{
    const QString texts[12] = {v.name, v.street, v.city,         v.state,       v.zipcode,   v.phone,
                               v.fax,  v.email,  v.dataLocation, v.fiscalStart, v.fiscalEnd, v.textEditor};
    for (int i = 0; i < 12; ++i)
        m_text[i]->setText(texts[i]);
    m_chkCostCenter->setChecked(v.costCenter);
    m_chkReceivable->setChecked(v.receivable);
}

void ChurchInfoForm::showStored(const SystemInfoValues& stored)
{
    fill(stored);
    // m_held keeps the stored values and m_shown keeps what the boxes read back from them, so a
    // later save can tell the user's edits apart from what was loaded.
    m_held = stored;
    m_shown = values();
}

SystemInfoValues ChurchInfoForm::values() const
{
    SystemInfoValues v;
    QString* fields[12] = {&v.name, &v.street, &v.city,         &v.state,       &v.zipcode,   &v.phone,
                           &v.fax,  &v.email,  &v.dataLocation, &v.fiscalStart, &v.fiscalEnd, &v.textEditor};
    for (int i = 0; i < 12; ++i)
        *fields[i] = m_text[i]->text();
    v.costCenter = m_chkCostCenter->isChecked();
    v.receivable = m_chkReceivable->isChecked();
    return v;
}

EditedRow::Labels ChurchInfoForm::fieldLabels() const
{
    const char* const columns[12] = {"Name",          "Street",       "City",       "State",
                                     "Zipcode",       "Phone",        "Fax",        "Email",
                                     "Data Location", "Fiscal Start", "Fiscal End", "Text Editor"};
    QVector<QPair<QString, const QWidget*>> boxes{{"CostCenter", m_chkCostCenter},
                                                  {"Receivable", m_chkReceivable}};
    for (int i = 0; i < 12; ++i)
        boxes.append({columns[i], m_text[i]});
    return BoxCaption::labels(boxes);
}

void ChurchInfoForm::focusFirstBox()
{
    m_text[0]->setFocus();
}

bool ChurchInfoForm::checkFolder()
{
    QLineEdit* box = m_text[FolderBox];
    // A relative path is the program folder's, and is shown so.
    const QString typed = box->text().trimmed();
    const QString path = dataFolderPath(typed);
    const QString shown = QDir::isAbsolutePath(QDir::fromNativeSeparators(typed)) ? typed : path;
    const auto refuse = [this, box](const QString& why, int icon) { return refuseIn(box, why, icon); };
    // The path's form is checked first, then whether the folder exists, and a missing folder is
    // made only after Yes. Each refusal puts the focus back in the box with its text selected.
    if (auto valid = checkDataFolderPath(path); !valid)
        return refuse(valid.error().message(), vbExclamation);
    if (!QFileInfo::exists(path)) {
        const int answer =
            MsgBox(shown + LoadResString(783) + CrChar + LoadResString(794), vbYesNo + vbInformation);
        if (answer != vbYes)
            return refuse(LoadResString(140), vbInformation);
        // QDir::mkdir makes only the last folder of the path, so a path whose parent is missing
        // fails here.
        if (!QDir().mkdir(path))
            return refuse(
                QString("The folder '%1' could not be created.").arg(QDir::toNativeSeparators(path)),
                vbCritical);
    }
    box->setText(path);
    return true;
}

bool ChurchInfoForm::refuseIn(QLineEdit* box, const QString& why, int icon, const QString& title)
{
    box->setFocus();
    MsgBox(why, icon, title);
    box->selectAll();
    return false;
}

bool ChurchInfoForm::checkFiscalYear()
{
    // fiscalYearRefusal names which of the two fiscal boxes is wrong, and the focus goes to that
    // box.
    const auto refused = fiscalYearRefusal(values());
    if (!refused)
        return true;
    return refuseIn(m_text[refused->box == FiscalBox::Start ? FiscalStartBox : FiscalEndBox], refused->text,
                    vbExclamation, LoadResString(125));
}

void ChurchInfoForm::acceptChanges()
{
    // Permission is checked before anything changes, so a refused user leaves the boxes as they
    // are.
    if (auto allowed = maySaveSystemInfo(); !allowed) {
        MsgBox(allowed.error().message(), vbExclamation, LoadResString(659));
        return;
    }
    m_statusText.restore();
    // An empty folder box takes the default folder, as it does when the box is left empty.
    if (m_text[FolderBox]->text().trimmed().isEmpty())
        m_text[FolderBox]->setText(defaultDataFolder());
    // m_checkingFolder is set around the check because its message boxes take the focus from the
    // folder box; boxLeft then skips a second, nested check.
    m_checkingFolder = true;
    const bool folderReady = checkFolder();
    m_checkingFolder = false;
    if (!folderReady || !checkFiscalYear())
        return;
    // The cost-centre setting is read before the save so that a change to it can be detected
    // afterwards.
    const bool costCenters = SystemRs().isYes("CostCenter");
    if (auto saved = saveSystemInfo(m_held, m_shown, values(), fieldLabels()); !saved) {
        // When the row was changed meanwhile, the stored values are reloaded and shown again, and
        // the dialog stays open for the user to edit once more.
        if (EditedRow::isChangedMeanwhile(saved.error())) {
            MsgBox(saved.error().message(), vbExclamation, LoadResString(125));
            showStored(loadSystemInfo());
            return;
        }
        MsgBox(saved.error().message(), vbCritical);
        return;
    }
    // Another data folder may hold books of another year.
    FollowBooksYear();
    if (SystemRs().isYes("CostCenter") != costCenters)
        ModuleWindows::costCentersChanged();
    if (auto* main = qobject_cast<MDIForm1*>(parentWidget()))
        main->applySystemOptions();
    // m_done is set before close, so closeEvent does not restore the status text a second time and
    // boxLeft checks nothing as the boxes lose the focus.
    m_done = true;
    accept();
    close();
}

void ChurchInfoForm::cancelChanges()
{
    m_statusText.restore();
    m_done = true;
    reject();
    close();
}

void ChurchInfoForm::closeEvent(QCloseEvent* event)
{
    if (!m_done)
        m_statusText.restore();
    m_done = true;
    QDialog::closeEvent(event);
}

void ChurchInfoForm::browse()
{
    // A cancelled picker keeps the folder the box holds.
    const QString folder = BrowseForFolder(LoadResString(778));
    if (!folder.isEmpty())
        m_text[FolderBox]->setText(QDir::toNativeSeparators(folder));
}

bool ChurchInfoForm::handleKey(QWidget* target, QKeyEvent* key)
{
    if (key->key() == Qt::Key_Escape) {
        cancelChanges();
        return true;
    }
    const int index = m_text.indexOf(qobject_cast<QLineEdit*>(target));
    if (index < 0)
        return false;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // PageDown accepts from any box, while Enter accepts only from the last box, the text editor.
    if (key->key() == Qt::Key_PageDown || (enter && index == EditorBox)) {
        acceptChanges();
        return true;
    }
    if (enter || key->key() == Qt::Key_Down) {
        if (index < EditorBox)
            m_text[index + 1]->setFocus();
        return true;
    }
    if (key->key() == Qt::Key_Up) {
        if (index > 0)
            m_text[index - 1]->setFocus();
        return true;
    }
    // The first character typed into an empty box is a capital, except in the telephone box and
    // where letters are kept as typed: an e-mail address, a folder, a program.
    QLineEdit* box = m_text[index];
    // Typing "a" into an empty City box inserts what typedCase gives for it and consumes the key;
    // a digit, or a key with no text, falls through to the box.
    if (box->text().isEmpty() && index != PhoneBox && !key->text().isEmpty() && key->text()[0].isLetter()) {
        box->insert(QString(BoxBehaviour::typedCase(box, key->text()[0], true)));
        return true;
    }
    return false;
}

void ChurchInfoForm::boxEntered(int index)
{
    QLineEdit* box = m_text[index];
    const QString trimmed = box->text().trimmed();
    if (trimmed != box->text())
        box->setText(trimmed);
    // Only the box that has the focus is marked, as in every other window.
    FocusHighlighter.onGotFocus();
}

bool ChurchInfoForm::boxLeft(int index)
{
    // Once the dialog is done, leaving a box checks nothing, so closing never raises the folder
    // check.
    if (m_done)
        return true;
    QLineEdit* box = m_text[index];
    // m_checkingFolder stops this check from running again while Accept's check, or this one,
    // moves the focus.
    if (index == FolderBox && !m_checkingFolder) {
        if (box->text().trimmed().isEmpty())
            box->setText(defaultDataFolder());
        m_checkingFolder = true;
        const bool ready = checkFolder();
        m_checkingFolder = false;
        if (!ready)
            return false;
    }
    if (index == EditorBox && box->text().isEmpty())
        box->setText("Write.exe");
    // FocusHighlighter is told only when the box is really left; a refused folder returns before
    // this line, so the box stays marked.
    FocusHighlighter.onLostFocus(box);
    return true;
}

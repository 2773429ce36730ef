/*
 * Runs the repair dialog: a list of the data folder's repairable files, filled at construction
 * with nothing chosen, opens its popup when it is entered, and Proceed, or Enter in the list,
 * starts the repair. `proceed` checks that the administrator may run it, that the text names a
 * listed file and that the module windows close. It then calls `DataRepair::repair` under a wait
 * cursor, which it lifts while each question is asked. A declined question ends quietly, a failure
 * shows its message and a success lists the changes; each of these three outcomes then closes the
 * window.
 */
#include "utilities/window/FixData.h"

#include "platform/ControlBuilders.h"
#include "platform/Database.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/PickerCombo.h"
#include "resources/StringTable.h"
#include "startup/BackgroundCheck.h"
#include "startup/CommonRoutines.h"
#include "startup/Globals.h"
#include "startup/KeyPreview.h"
#include "utilities/DataFiles.h"
#include "utilities/DataRepair.h"
#include "utilities/FilePaths.h"
#include "utilities/UtilitiesMessages.h"
#include "utilities/window/UtilityRun.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace UtilitiesText;

FixData::FixData(QWidget* parent) : QDialog(parent)
{
    setObjectName("FixData");
    // The same help page the Help button opens, so F1 and Help agree.
    setHelpContext(this, 1003);
    setProperty("Tag", QString::number(RepairCaption.value));
    // `close()` in `proceed` and Cancel therefore also destroys the dialog; nothing may use it
    // after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    createControls();
    connectSignals();
    installKeyPreview(this, [this](QWidget* target, QKeyEvent* key) { return keyPressed(target, key); });
    LocalizeForm(this);
    adjustSize();
    CenterForm(this);
}

void FixData::createControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ControlBuilders::label(this, "Label1", DatabaseToRepair.value));
    m_files = new PickerCombo(this);
    m_files->setObjectName("Combo1");
    m_files->setEditable(true);
    m_files->setInsertPolicy(QComboBox::NoInsert);
    // Typing completes nothing: only a choice from the list is a selection.
    m_files->setCompleter(nullptr);
    m_files->addItems(DataFiles::repairable(DataLocation));
    // No row and empty text at the start, so nothing counts as chosen until a listed name is
    // picked or typed.
    m_files->setCurrentIndex(-1);
    m_files->setEditText({});
    layout->addWidget(m_files);
    auto* buttons = new QHBoxLayout;
    m_proceed = new QPushButton(this);
    m_proceed->setObjectName("ProceedButton");
    m_proceed->setProperty("Tag", QString::number(ProceedCaption.value));
    m_help = new QPushButton("&Help", this);
    m_help->setObjectName("HelpButton");
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName("CancelButton");
    m_cancel->setProperty("Tag", "109");
    for (QPushButton* b : {m_proceed, m_help, m_cancel}) {
        // Enter is routed by `keyPressed`, not by a default button, so a focused button does not
        // take it.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
}

void FixData::connectSignals()
{
    connect(m_proceed, &QPushButton::clicked, this, &FixData::proceed);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(m_help, &QPushButton::clicked, this, [] { ShowHelp(1003); });
    m_files->installEventFilter(this);
}

// The file list opens as soon as it is entered.
bool FixData::eventFilter(QObject* watched, QEvent* event)
{
    // The window opens with the focus in the list: that first entry opens it too.
    const bool firstEntry = event->type() == QEvent::FocusIn && !m_listEntered
                            && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
    // `firstEntry` leaves out focus coming back from the popup itself, so closing the popup cannot
    // reopen it as a first entry.
    if (watched == m_files && event->type() == QEvent::FocusIn
        && (ControlBuilders::focusMoved(event) || firstEntry)) {
        m_listEntered = true;
        // Opens only a shown list whose popup is not already open, so a repeated FocusIn does not
        // reopen it.
        if (m_files->isVisible() && !m_files->view()->isVisible())
            m_files->showPopup();
    }
    return QDialog::eventFilter(watched, event);
}

bool FixData::keyPressed(QWidget* target, QKeyEvent* key)
{
    if (key->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    // Enter reaches the editable combo through its line edit, so both targets are checked;
    // elsewhere false leaves the key to normal handling.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && (target == m_files || target == m_files->lineEdit())) {
        proceed();
        return true;
    }
    return false;
}

void FixData::proceed()
{
    if (!UtilityRun::administratorMay(LoadResString(RepairCaption)))
        return;
    const QString name = m_files->currentText();
    // `findText` matches exactly and case-sensitively by default, so a partial name or one in
    // another case is refused here.
    if (m_files->findText(name) < 0) {
        MsgBox(LoadResString(SelectFileToFix), vbExclamation);
        m_files->setFocus();
        // Selecting the text lets the next keystrokes replace the wrong name.
        m_files->lineEdit()->selectAll();
        return;
    }
    // The repair waits until the module windows are closed; if they are not, the user stays in
    // this dialog.
    if (!UtilityRun::closeModuleWindows())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    WaitForDataFileCheck();
    QStringList changed;
    // The callback answers each question the repair asks: the wait cursor is lifted while the box
    // is shown and put back afterwards, and No is the default (second) button.
    auto repaired = DataRepair::repair(
        Files::findNoCase(DataLocation, name),
        [](const Question& question) {
            QApplication::restoreOverrideCursor();
            const bool yes = MsgBox(question.text, vbYesNo | vbQuestion | vbDefaultButton2, question.title,
                                    question.details)
                             == vbYes;
            QApplication::setOverrideCursor(Qt::WaitCursor);
            return yes;
        },
        &changed);
    QApplication::restoreOverrideCursor();
    // A declined question is kept apart from real failures so that it shows no error.
    if (!repaired && DataFiles::isDeclined(repaired.error())) {
        // No to a question changes nothing and says nothing more.
    } else if (!repaired) {
        const Error& e = repaired.error();
        // The error message, a line break, then the aborting notice.
        MsgBox(e.message() + CrChar + LoadResString(AbortingOperation), vbCritical,
               LoadResString(ErrorTitle));
    } else {
        // What the repair changed in the rows follows, a line each.
        MsgBox((QStringList{name + LoadResString(Repaired)} + changed).join(QChar(10)), vbOKOnly);
    }
    // Reached after each outcome of the repair; with WA_DeleteOnClose this also frees the dialog.
    close();
}

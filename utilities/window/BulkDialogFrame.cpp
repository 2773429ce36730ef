/*
 * Implements the shared frame of the bulk dialogs. The constructor stores the setup, and
 * `assemble` builds the records frame and the buttons and routes keys through `keyPressed` to the
 * lists, the buttons or the dialog's `boxKey`. The scope state lives in three members that are
 * kept in step: the scope list's index, `m_sqlUDF` and `m_scopeFor`. The subject watchers clear
 * all three when the file or table shown changes. A dialog must call `assemble` and `scopeList`
 * before any scope method runs, because these methods read `m_lblSQL` and `m_scope`. `runChange`
 * checks the right, counts, asks, runs under the wait cursor, then reports.
 */
#include "utilities/window/BulkDialogFrame.h"

#include "platform/Database.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/OpenList.h"
#include "platform/Twips.h"
#include "resources/StringTable.h"
#include "startup/CommonRoutines.h"
#include "startup/KeyPreview.h"
#include "utilities/BulkMessages.h"
#include "utilities/window/UserDefinedCriterionForm.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

BulkDialogFrame::BulkDialogFrame(Setup setup, QWidget* parent) : QDialog(parent), m_setup(std::move(setup))
{
    setObjectName(m_setup.name);
    setHelpContext(this, m_setup.helpContext);
    if (!m_setup.tag.isEmpty())
        setProperty("Tag", m_setup.tag);
    setWindowTitle(m_setup.title);
    setModal(true);
    // With no connections given, the dialog's own name is the one connection, so `connection()`
    // returns it and the destructor closes it.
    if (m_setup.connections.isEmpty())
        m_setup.connections = {m_setup.name};
    // Its lists drop down as they are entered, by the rule of every list.
    OpenList::install();
}

BulkDialogFrame::~BulkDialogFrame()
{
    for (const QMetaObject::Connection& watch : m_subjectWatches)
        disconnect(watch);
    // Every listed connection is closed, the defaulted one included, whether or not the dialog
    // ever opened it.
    for (const QString& name : m_setup.connections)
        Db::close(name);
}

void BulkDialogFrame::assemble(QLayout* controls)
{
    auto* frame = new QGroupBox(m_setup.recordsCaption, this);
    frame->setObjectName(m_setup.recordsName);
    auto* frameLayout = new QVBoxLayout(frame);
    m_lblSQL = BulkControls::label(frame, "lblSQL", 0);
    m_lblSQL->setWordWrap(true);
    frameLayout->addWidget(m_lblSQL);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    if (m_setup.buttons.isEmpty())
        m_setup.buttons = {{"AcceptButton", LoadResString(108)},
                           {"CancelButton", LoadResString(233)},
                           {"HelpButton", LoadResString(234)}};
    for (const auto& [name, caption] : m_setup.buttons) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        // No button becomes the default, so Enter never presses one on its own; `keyPressed`
        // decides what Enter does.
        button->setAutoDefault(false);
        buttons->addWidget(button);
        // Any name other than AcceptButton or CancelButton is wired to help, and `m_ok` or
        // `m_cancel` stay null when their button is not in the setup.
        if (name == "AcceptButton") {
            m_ok = button;
            connect(button, &QPushButton::clicked, this, [this] { acceptChange(); });
        } else if (name == "CancelButton") {
            m_cancel = button;
            connect(button, &QPushButton::clicked, this, &QDialog::reject);
        } else {
            connect(button, &QPushButton::clicked, this, [this] { ShowHelp(m_setup.helpContext); });
        }
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    installKeyPreview(this, [this](QWidget* target, QKeyEvent* key) { return keyPressed(target, key); });
    LocalizeForm(this);
    resize(twipsToPixels(m_setup.twips.width()), twipsToPixels(m_setup.twips.height()));
    // With `centerOnParent` set but no parent, the dialog is neither moved nor centered.
    if (!m_setup.centerOnParent)
        CenterForm(this);
    else if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
}

bool BulkDialogFrame::keyPressed(QWidget* target, QKeyEvent* key)
{
    if (target->window() != window())
        return false; // a dialog opened from this one has keys of its own
    if (key->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    // A registered list keeps every key to itself: any key `listKey` does not use returns false
    // here and never reaches the button check or `boxKey`.
    for (const auto& [list, act] : m_lists) {
        if (target == list)
            return BulkControls::listKey(list, key, act);
    }
    // Enter on a button presses it, as Space does.
    if (auto* button = qobject_cast<QPushButton*>(target); button && BulkControls::isEnter(key)) {
        button->click();
        return true;
    }
    return boxKey(target, key);
}

bool BulkDialogFrame::boxKey(QWidget*, QKeyEvent*)
{
    return false;
}

void BulkDialogFrame::addList(QComboBox* list, std::function<void()> act)
{
    // `activated` fires only on a user's choice. The programmatic `setCurrentIndex` in `listKey`
    // does not emit it, which is why Up and Down move without acting.
    connect(list, &QComboBox::activated, this, [act] { act(); });
    m_lists.append({list, std::move(act)});
    BulkControls::dropWhenEntered(list);
}

QComboBox* BulkDialogFrame::scopeList(QWidget* parent, const QString& name)
{
    m_scope = BulkControls::scopeList(parent, name);
    return m_scope;
}

void BulkDialogFrame::watchScopeSubject(QComboBox* list)
{
    m_subjectWatches << connect(list, &QComboBox::currentTextChanged, this,
                                [this] { scopeSubjectChanged(); });
}

void BulkDialogFrame::watchScopeSubject(QLineEdit* box)
{
    m_subjectWatches << connect(box, &QLineEdit::textChanged, this, [this] { scopeSubjectChanged(); });
}

void BulkDialogFrame::scopeSubjectChanged()
{
    // A list emptied and refilled passes through no subject: the scope waits for the next one.
    const QString subject = scopeSubject();
    // If a list is emptied and refilled with the same table, the subject goes empty (ignored) and
    // then back to `m_scopeFor` (ignored), so the chosen scope survives.
    if (subject.isEmpty() || subject == m_scopeFor)
        return;
    m_scopeFor.clear();
    m_sqlUDF.reset();
    m_lblSQL->clear();
    m_scope->setCurrentIndex(-1);
}

bool BulkDialogFrame::scopeMissing() const
{
    // Example: all records is picked (index 0) but `takeScope` has not run yet; `m_scopeFor` is
    // still empty, so the scope counts as missing.
    return m_scope->currentIndex() < 0 || (m_scope->currentIndex() == 1 && !m_sqlUDF) || m_scopeFor.isEmpty()
           || scopeSubject() != m_scopeFor;
}

BulkStatements::Scope BulkDialogFrame::chosenScope() const
{
    // Index -1 or 0 both give no criterion. Callers check `scopeMissing` first, so index 1 without
    // a criterion does not reach here as a valid choice.
    return m_scope->currentIndex() == 1 ? m_sqlUDF : std::nullopt;
}

void BulkDialogFrame::takeScope(const QString& allRecords, const QString& folder, const QString& table,
                                const QString& file)
{
    if (m_scope->currentIndex() == 0) {
        m_lblSQL->setText(allRecords);
        m_sqlUDF.reset();
        m_scopeFor = scopeSubject();
    } else {
        // The builder is handed this frame as its `CriterionHolder`, so `receiveCriterion` fills
        // the description, criterion and subject while `exec` runs.
        UserDefinedCriterionForm builder(this);
        if (builder.OpenForm(folder, table, file, this))
            builder.exec();
    }
}

void BulkDialogFrame::dropCriterion()
{
    m_sqlUDF.reset();
}

void BulkDialogFrame::receiveCriterion(const QString& description, const std::optional<Criterion>& criterion)
{
    m_lblSQL->setText(description);
    // After Cancel the criterion is empty while `m_scopeFor` is set, so a user-defined query still
    // counts as missing through `!m_sqlUDF`.
    m_sqlUDF = criterion;
    m_scopeFor = scopeSubject();
}

void BulkDialogFrame::openChosenFile(QComboBox* files, QComboBox* tables, int noFileIcon)
{
    if (files->currentIndex() < 0)
        return refuse(BulkText::ChooseFileFirst, noFileIcon);
    // The tables are cleared before the open, so a failed open leaves the list empty and the scope
    // subject empty rather than naming the previous file's table.
    tables->clear();
    auto db = BulkControls::openDataFile(files->currentText(), connection());
    if (!db) {
        MsgBox(db.error().message(), vbCritical, title());
        return;
    }
    tables->addItems(BulkStatements::tables(*db));
    tables->setCurrentIndex(-1);
    tables->setFocus();
}

void BulkDialogFrame::refuse(MessageNumber number, int icon, QWidget* focus)
{
    // The focus moves before the message, so that it is already on `focus` when the message box
    // closes and the window regains it.
    if (focus)
        focus->setFocus();
    MsgBox(LoadResString(number), icon, title());
}

void BulkDialogFrame::requireFirst(QWidget* control, QWidget* back, std::function<bool()> missing,
                                   MessageNumber number)
{
    // The check runs only on entering, once the focus change has settled. A refusal moves the
    // focus to `back`, which sets off no check for `control`.
    BulkControls::onFocus(control, [this, back, missing = std::move(missing), number](bool gained) {
        if (gained && missing())
            refuse(number, vbExclamation, back);
    });
}

bool BulkDialogFrame::runChange(const Change& change)
{
    if (!BulkControls::administratorMay(change.command))
        return false;
    // A failed count stops the change before anything is asked.
    auto rows = change.count();
    if (!rows) {
        MsgBox(rows.error().message(), vbCritical, change.reportTitle);
        return false;
    }
    QString note;
    if (change.note) {
        auto text = change.note();
        if (!text) {
            MsgBox(text.error().message(), vbCritical, change.reportTitle);
            return false;
        }
        note = *text;
    }
    // With zero rows `confirmCount` says nothing matches and returns false, so `beforeRun` and
    // `run` never run.
    if (!BulkControls::confirmCount(
            *rows, change.done, BulkControls::placeOf(change.done, change.table, change.file), title(), note))
        return false;
    if (change.beforeRun)
        change.beforeRun();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto changed = change.run();
    // The cursor is restored before any message, so neither a failure nor the count is shown under
    // the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!changed) {
        MsgBox(changed.error().message(), vbCritical, change.reportTitle);
        return false;
    }
    // Example: `toldBefore` empty, 3 rows, done "deleted" gives "3 records deleted."
    MsgBox(change.toldBefore + BulkControls::toldCount(*changed, change.done), vbInformation,
           change.reportTitle);
    return true;
}

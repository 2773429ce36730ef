/*
 * Lists the cost centers in a grid and shows the selected row's ID, name and type in read-only
 * boxes. New and Edit set the window's RecordMode and call its AddEditMode, and addEditMode here
 * unlocks the boxes; acceptCancelMode locks them again. accept validates the boxes, then creates
 * or updates the center through CenterTables, refreshes the grid and reselects the saved ID.
 * deleteRecord asks first, deletes by the ID held with the grid row, and tells the window to
 * forget the center. The boxes' key filter routes PageDown and Esc to the window and moves Enter
 * or Down from box to box.
 */
#include "costcenters/CenterMessages.h"
#include "costcenters/CenterTables.h"
#include "costcenters/CenterTabs.h"
#include "costcenters/frmCostcenter.h"
#include "ledger/LedgerMessages.h"
#include "platform/MessageBox.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"
#include "shell/ModuleKeys.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

RecordsTab::RecordsTab(frmCostcenter* window) : m_window(window)
{
    setObjectName("Records");
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(LoadResString(246), this);
    heading->setObjectName("SSPanel1");
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);
    auto* form = new QFormLayout;
    // Maximum lengths: 3 characters for the ID, 40 for the name, 1 for the type.
    const int widths[] = {3, 40, 1};
    const int labels[] = {247, 126, 248};
    for (int i = 0; i < 3; ++i) {
        m_box[i] = new QLineEdit(this);
        m_box[i]->setObjectName(QString("txtCostCent(%1)").arg(i));
        m_box[i]->setMaxLength(widths[i]);
        m_box[i]->setReadOnly(true);
        // The filter is what turns Enter, Down, PageDown and Esc into the moves in eventFilter.
        m_box[i]->installEventFilter(this);
        form->addRow(LoadResString(labels[i]), m_box[i]);
    }
    // The ID names the center's ledger table: digits, '.' and '/' only; the type C or J.
    m_box[0]->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9./]{0,3}"), this));
    // The type accepts C or J in either case; accept upper-cases it before saving.
    m_box[2]->setValidator(new QRegularExpressionValidator(QRegularExpression("[CJcj]?"), this));
    m_box[2]->setAlignment(Qt::AlignCenter);
    layout->addLayout(form);
    auto* hint = new QLabel("C  -  Cost Center\nJ  -  Job Cost", this);
    hint->setObjectName("pnlType");
    layout->addWidget(hint);
    m_list = new QTableWidget(this);
    m_list->setObjectName("DBGrid1");
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(m_list, 1);
    // The first argument of currentCellChanged is the new current row. A row of -1 clears the
    // boxes.
    connect(m_list, &QTableWidget::currentCellChanged, this, [this](int row) { showRecord(row); });
}

bool RecordsTab::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return ModuleTab::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // PageDown accepts and Esc cancels from the boxes; Enter and Down move on, from the Type
    // box to Accept.
    if (key == Qt::Key_PageDown || key == Qt::Key_Escape) {
        // The key is consumed and handed to the window's DataKeyPress, mapped to its VbKey value.
        m_window->DataKeyPress(key == Qt::Key_PageDown ? VbKey::PageDown : VbKey::Escape, 0);
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
        // Enter in the type box accepts. From the ID the focus moves to the name, and from the
        // name to the type.
        if (watched == m_box[2])
            accept();
        else
            (watched == m_box[0] ? m_box[1] : m_box[2])->setFocus();
        return true;
    }
    return ModuleTab::eventFilter(watched, event);
}

void RecordsTab::refresh()
{
    fillGrid(m_list, m_window->database(),
             "SELECT [ID], [Name], [Type], [ID] FROM [Cost Center] ORDER BY [ID]", {"ID", "Name", "Type"});
    // The first center is shown, or the boxes are cleared when there are no centers.
    showRecord(m_list->rowCount() > 0 ? 0 : -1);
}

bool RecordsTab::prepare()
{
    return true;
}

int RecordsTab::recordCount() const
{
    return m_list->rowCount();
}

void RecordsTab::showRecord(int row)
{
    // m_row is the row that edit, delete and cancel work on; -1 means none.
    m_row = row;
    for (int i = 0; i < 3; ++i) {
        const QTableWidgetItem* item = row >= 0 ? m_list->item(row, i) : nullptr;
        m_box[i]->setText(item ? item->text() : QString());
    }
    if (row >= 0 && m_list->currentRow() != row) {
        // Blocking the grid's signals keeps setCurrentCell from calling showRecord again through
        // currentCellChanged.
        const QSignalBlocker blocker(m_list);
        m_list->setCurrentCell(row, 0);
    }
}

void RecordsTab::newRecord()
{
    if (!WriteAccess::require())
        return;
    m_window->RecordMode = ModuleMode::Add;
    m_window->AddEditMode();
    for (QLineEdit* box : m_box)
        box->clear();
    // A new center starts as type C.
    m_box[2]->setText("C");
    m_box[0]->setFocus();
}

void RecordsTab::editRecord()
{
    // Editing needs a shown row.
    if (!WriteAccess::require() || m_row < 0)
        return;
    m_window->RecordMode = ModuleMode::Edit;
    m_window->AddEditMode();
    m_box[1]->setFocus();
}

void RecordsTab::addEditMode()
{
    // The ID names the center's table, so it is typed only for a new center.
    m_box[0]->setReadOnly(m_window->RecordMode != ModuleMode::Add);
    m_box[1]->setReadOnly(false);
    m_box[2]->setReadOnly(false);
}

void RecordsTab::acceptCancelMode()
{
    for (QLineEdit* box : m_box)
        box->setReadOnly(true);
}

void RecordsTab::deleteRecord()
{
    if (!WriteAccess::require() || m_row < 0)
        return;
    const QString id = m_box[0]->text();
    // The question reads the resource text followed by "ID - Name?", and nothing is deleted unless
    // the answer is Yes.
    if (MsgBox(LoadResString(293) + " " + id + " - " + m_box[1]->text() + "?", vbYesNo + vbQuestion) != vbYes)
        return;
    // The ID held with the grid row is used, not the box text.
    const QString stored = m_list->item(m_row, 0)->data(Qt::UserRole).toString();
    if (auto deleted = CenterTables::deleteCenter(m_window->database(), stored); !deleted) {
        MsgBox(deleted.error().message());
        return;
    }
    m_window->forgetCenter(stored);
    refresh();
}

void RecordsTab::accept()
{
    // The type is upper-cased, so a typed "j" is saved as "J".
    const CenterTables::Center center{m_box[0]->text(), m_box[1]->text(), m_box[2]->text().toUpper()};
    // An empty ID is always refused. isUsableId is checked only when adding, because an edit
    // cannot change the ID.
    if (center.id.isEmpty()
        || (m_window->RecordMode == ModuleMode::Add && !CenterTables::isUsableId(center.id))) {
        MsgBox(LoadResString(280), vbInformation);
        m_box[0]->setFocus();
        return;
    }
    if (center.name.isEmpty()) {
        MsgBox(LoadResString(281), vbInformation);
        m_box[1]->setFocus();
        return;
    }
    if (center.type.isEmpty()) {
        MsgBox(LoadResString(282), vbInformation);
        // An empty type is reset to C before the focus returns to it.
        m_box[2]->setText("C");
        m_box[2]->setFocus();
        return;
    }
    // A new center is created with today's date; an edited one is updated in place.
    const auto saved = m_window->RecordMode == ModuleMode::Add
                           ? CenterTables::createCenter(m_window->database(), center, QDate::currentDate())
                           : CenterTables::updateCenter(m_window->database(), center);
    if (!saved) {
        const Error& e = saved.error();
        // An ID already in use is shown as information. Both that error and CenterText::EnterId
        // send the focus back to the ID box.
        const bool used = e.number == LedgerText::IsAlreadyInUse;
        MsgBox(e.message(), used ? vbInformation : vbOKOnly);
        if (used || e.number == CenterText::EnterId)
            m_box[0]->setFocus();
        return;
    }
    // The editing ends and the window hears of the change before the grid is reloaded. The row
    // holding the saved ID is then shown again.
    m_window->AcceptCancelMode();
    m_window->centersChanged();
    refresh();
    for (int row = 0; row < m_list->rowCount(); ++row) {
        if (m_list->item(row, 0)->text() == center.id)
            showRecord(row);
    }
    m_window->focusHideCursor();
}

void RecordsTab::cancel()
{
    m_window->AcceptCancelMode();
    // Cancel drops what was typed by showing the remembered row again.
    showRecord(m_row);
    m_window->focusHideCursor();
}

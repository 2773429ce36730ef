/*
 * Shows every cost center in a list, with the selected one's ID, Name and Type in three boxes
 * above it. In browse mode the boxes are read-only and take only click focus. A click on one opens
 * a New/Edit/Delete chooser, and focus is handed back to the window's hidden box. In add or edit
 * mode an event filter steers keys between the boxes, and accept validates them before creating or
 * updating the center. editRecord snapshots the values as read (m_opened) so that updateCenter can
 * tell whether the center was changed meanwhile. Rows are matched by the ID stored as each row's
 * key, not by the text shown.
 */
#include "costcenters/CenterMessages.h"
#include "costcenters/CenterTables.h"
#include "costcenters/window/CenterBoxes.h"
#include "costcenters/window/CenterTabs.h"
#include "costcenters/window/frmCostcenter.h"
#include "ledger/LedgerMessages.h"
#include "platform/BoxCaption.h"
#include "platform/ControlBuilders.h"
#include "platform/MessageBox.h"
#include "platform/Twips.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"
#include "shell/BoxDialogs.h"
#include "shell/ModuleKeys.h"
#include "startup/CUI.h"
#include "startup/Globals.h"

#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// While browsing the boxes give the focus back to the window's hidden box as they get it: Tab
// and Shift+Tab pass them by, on to the list and the toolbar, and never end on them.
constexpr Qt::FocusPolicy BrowsingFocus = Qt::ClickFocus;

} // namespace

RecordsTab::RecordsTab(frmCostcenter* window) : m_window(window)
{
    setObjectName("Records");
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(LoadResString(246), this);
    heading->setObjectName("SSPanel1");
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);
    auto* form = new QFormLayout;
    // Maximum lengths are 3 for the ID, 40 for the Name and 1 for the Type, and each box is sized
    // to its length.
    const int widths[] = {3, 40, 1};
    const int labels[] = {247, 126, 248};
    for (int i = 0; i < 3; ++i) {
        m_box[i] = new QLineEdit(this);
        m_box[i]->setObjectName(QString("txtCostCent(%1)").arg(i));
        m_box[i]->setMaxLength(widths[i]);
        ControlBuilders::fitToLength(m_box[i]);
        m_box[i]->setReadOnly(true);
        m_box[i]->setFocusPolicy(BrowsingFocus);
        m_box[i]->installEventFilter(this);
        form->addRow(LoadResString(labels[i]), m_box[i]);
    }
    // The ID names the center's ledger table: digits, '.' and '/' only; the type C or J.
    m_box[0]->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9./]{0,3}"), this));
    m_box[2]->setAlignment(Qt::AlignCenter);
    layout->addLayout(form);
    m_list = new QTableWidget(this);
    m_list->setMinimumHeight(twipsToPixels(DesignHeight::RecordsList));
    m_list->setObjectName("DBGrid1");
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(m_list, 1);
    m_list->viewport()->installEventFilter(this);
    // The first argument of currentCellChanged is the new current row, so moving in the list shows
    // that row in the boxes.
    connect(m_list, &QTableWidget::currentCellChanged, this, [this](int row) { showRecord(row); });

    // The hint of the Type box lies over the list, below the box, while the box has the focus.
    m_pnlType = new QFrame(this);
    m_pnlType->setObjectName("pnlType");
    m_pnlType->setFrameShape(QFrame::Panel);
    m_pnlType->setAutoFillBackground(true);
    auto* hint = new QGridLayout(m_pnlType);
    // The hint lists the two accepted types, each letter in bold beside its meaning.
    const char* const rows[2][2] = {{"C", "-  Cost Center"}, {"J", "-  Job Cost"}};
    for (int r = 0; r < 2; ++r) {
        auto* letter = new QLabel(rows[r][0], m_pnlType);
        QFont bold = letter->font();
        bold.setBold(true);
        letter->setFont(bold);
        hint->addWidget(letter, r, 0);
        hint->addWidget(new QLabel(rows[r][1], m_pnlType), r, 1);
    }
    m_pnlType->adjustSize();
    m_pnlType->hide();
}

void RecordsTab::resizeEvent(QResizeEvent* event)
{
    ModuleTab::resizeEvent(event);
    placeTypeHint();
}

void RecordsTab::placeTypeHint()
{
    // The hint is aligned with the Type box's left edge and placed 2 pixels below the top of the
    // list, so it covers the list's first rows.
    m_pnlType->move(m_box[2]->x(), m_list->y() + 2);
}

int RecordsTab::boxIndex(QObject* watched) const
{
    for (int i = 0; i < 3; ++i) {
        if (watched == m_box[i])
            return i;
    }
    return -1;
}

void RecordsTab::chooseCommand()
{
    // Answers 1, 2 and 3 run the window's New, Edit and Delete commands by their letters. Any
    // other answer, such as a cancel, does nothing.
    switch (BoxDialogs::askNewEditDelete(m_window)) {
    case 1:
        m_window->runButton('A');
        break;
    case 2:
        m_window->runButton('E');
        break;
    case 3:
        m_window->runButton('D');
        break;
    default:
        break;
    }
}

bool RecordsTab::eventFilter(QObject* watched, QEvent* event)
{
    const bool browsing = m_window->RecordMode == ModuleMode::Browse;
    // The list's viewport is watched only for clicks. Its events still go on to the base filter.
    if (watched == m_list->viewport()) {
        // In browse mode a click in the list leaves the focus with the window's hidden box.
        if (browsing && event->type() == QEvent::MouseButtonRelease)
            m_window->focusHideCursor();
        return ModuleTab::eventFilter(watched, event);
    }
    const int index = boxIndex(watched);
    if (index < 0)
        return ModuleTab::eventFilter(watched, event);
    QLineEdit* box = m_box[index];
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // In browse mode the press is consumed, so the box takes neither focus nor a cursor. The
        // chooser opens only while the window is visible and UserPermission is not 1.
        if (browsing && m_window->isVisible() && UserPermission != 1) {
            chooseCommand();
            return true;
        }
        break;
    case QEvent::MouseButtonDblClick:
        // A double-click in the Name box opens the special-character picker, but only while
        // editing.
        if (!browsing && index == 1) {
            CenterBoxes::openSpecialChar(box);
            return true;
        }
        break;
    case QEvent::FocusIn:
        if (browsing) {
            m_window->focusHideCursor();
            break;
        }
        // While editing, the focused box is highlighted, and only the Type box shows the hint,
        // raised above the list it overlaps.
        FocusHighlighter.onGotFocus();
        placeTypeHint();
        m_pnlType->setVisible(index == 2);
        if (index == 2)
            m_pnlType->raise();
        break;
    case QEvent::FocusOut:
        FocusHighlighter.onLostFocus(box);
        m_pnlType->hide();
        break;
    case QEvent::KeyPress:
        // boxKey's result decides whether the key is consumed or reaches the box.
        return boxKey(index, static_cast<QKeyEvent*>(event));
    default:
        break;
    }
    return ModuleTab::eventFilter(watched, event);
}

bool RecordsTab::boxKey(int index, QKeyEvent* event)
{
    const int key = event->key();
    if (m_window->RecordMode == ModuleMode::Browse)
        return CenterBoxes::typesCharacter(event) || key == Qt::Key_Return || key == Qt::Key_Enter;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        // On to the next box; from the Type box, Accept.
        if (index == 2)
            accept();
        else
            m_box[index + 1]->setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_Up:
        if (index > 0)
            m_box[index - 1]->setFocus(Qt::OtherFocusReason);
        return true;
    // F2 opens the picker only from the Name box, but it is consumed in every box.
    case Qt::Key_F2:
        if (index == 1)
            CenterBoxes::openSpecialChar(m_box[1]);
        return true;
    default:
        break;
    }
    // Keys that type nothing, such as Left or Home, get the box's own handling.
    if (!CenterBoxes::typesCharacter(event))
        return false;
    if (index == 2) {
        // The type is C or J and nothing else; Accept comes next.
        const QString typed = event->text().toUpper();
        // A lower-case c or j is stored upper-case, and focus moves to Accept. Any other letter
        // gets message 282 and resets the box to C.
        if (typed == "C" || typed == "J") {
            m_box[2]->setText(typed);
            m_window->acceptButton()->setFocus(Qt::OtherFocusReason);
        } else {
            MsgBox(LoadResString(282), vbInformation, LoadResString(242));
            m_box[2]->setText("C");
        }
        return true;
    }
    // The ID names a table: the period, the slash and digits only.
    if (index == 0 && key != Qt::Key_Backspace) {
        const ushort c = event->text().at(0).unicode();
        // Code points 46 to 57 are '.', '/' and '0' to '9'. For example, '-' (45) is dropped
        // without a message. Backspace skips this check.
        if (c < 46 || c > 57)
            return true;
    }
    // Every accepted character is inserted by typeAtStart, not by the box's default handling.
    CenterBoxes::typeAtStart(m_box[index], event);
    return true;
}

void RecordsTab::refresh()
{
    // The second ID column becomes the hidden key of column 0 that storedId reads. After the fill,
    // the first row is shown, or the boxes are cleared when there are no centers.
    fillGrid(m_list, m_window->database(),
             "SELECT [ID], [Name], [Type], [ID] FROM [Cost Center] ORDER BY [ID]", {"ID", "Name", "Type"});
    showRecord(m_list->rowCount() > 0 ? 0 : -1);
}

bool RecordsTab::prepare()
{
    // The tab needs no setup before it is shown, so it always reports ready.
    return true;
}

int RecordsTab::recordCount() const
{
    return m_list->rowCount();
}

void RecordsTab::showRecord(int row)
{
    // m_row is the row later edits and deletes act on. A row of -1, or one without items, clears
    // the boxes.
    m_row = row;
    for (int i = 0; i < 3; ++i) {
        const QTableWidgetItem* item = row >= 0 ? m_list->item(row, i) : nullptr;
        m_box[i]->setText(item ? item->text() : QString());
    }
    if (row >= 0 && m_list->currentRow() != row) {
        // Signals are blocked so that moving the selection does not re-enter showRecord through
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
    // A new center starts as type C, with the cursor in the ID box.
    m_box[2]->setText("C");
    m_box[0]->setFocus();
}

// Edit starts from the center as the books hold it now, read again with the list.
void RecordsTab::editRecord()
{
    if (!WriteAccess::require() || m_row < 0)
        return;
    // The list is read again and the center found by its stored ID. If it is gone, the window is
    // told with a deleted-meanwhile error built for that ID.
    if (const QString id = storedId(m_row); !showCenter(id)) {
        m_window->tellCenterDeleted(CenterTables::deletedMeanwhile(id));
        return;
    }
    // The snapshot holds the name and type as just read, the fields as the boxes show them, and
    // the captions of the boxes. updateCenter receives it to detect a change made meanwhile.
    m_opened.held = {{QStringLiteral("Name"), m_list->item(m_row, 1)->text()},
                     {QStringLiteral("Type"), m_list->item(m_row, 2)->text()}};
    m_opened.shown =
        CenterTables::centerFields({m_box[0]->text(), m_box[1]->text(), m_box[2]->text().toUpper()});
    m_opened.labels = BoxCaption::labels({{"Name", m_box[1]}, {"Type", m_box[2]}});
    m_window->RecordMode = ModuleMode::Edit;
    m_window->AddEditMode();
    // The ID stays read-only while editing, so the cursor starts in Name.
    m_box[1]->setFocus();
}

void RecordsTab::showStoredRow()
{
    if (m_window->RecordMode != ModuleMode::Browse)
        return;
    // The current center is shown again as stored. When it has no key or no longer exists, refresh
    // leaves the list on its first row.
    if (const QString id = storedId(m_row); id.isEmpty() || !showCenter(id))
        refresh();
}

bool RecordsTab::showCenter(const QString& id)
{
    // Refresh runs first, so on a miss the list already shows its first row and false is returned.
    refresh();
    for (int row = 0; row < m_list->rowCount(); ++row) {
        if (storedId(row) == id) {
            showRecord(row);
            return true;
        }
    }
    return false;
}

QString RecordsTab::storedId(int row) const
{
    const QTableWidgetItem* item = row >= 0 ? m_list->item(row, 0) : nullptr;
    // Returns an empty string for row -1 or for a row without an item.
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void RecordsTab::addEditMode()
{
    for (QLineEdit* box : m_box)
        box->setFocusPolicy(Qt::StrongFocus);
    // The ID names the center's table, so it is typed only for a new center.
    m_box[0]->setReadOnly(m_window->RecordMode != ModuleMode::Add);
    m_box[1]->setReadOnly(false);
    m_box[2]->setReadOnly(false);
}

void RecordsTab::acceptCancelMode()
{
    for (QLineEdit* box : m_box) {
        box->setReadOnly(true);
        box->setFocusPolicy(BrowsingFocus);
    }
}

void RecordsTab::deleteRecord()
{
    if (!WriteAccess::require() || m_row < 0)
        return;
    const QString id = m_box[0]->text();
    // The question defaults to No. The text shows the boxes' values, but the delete uses the row's
    // stored ID.
    if (MsgBox(LoadResString(293) + " " + id + " - " + m_box[1]->text() + "?",
               vbYesNo + vbQuestion + vbDefaultButton2)
        != vbYes)
        return;
    const QString stored = storedId(m_row);
    if (auto deleted = CenterTables::deleteCenter(m_window->database(), stored); !deleted) {
        if (!m_window->tellCenterDeleted(deleted.error()))
            MsgBox(deleted.error().message());
        return;
    }
    // forgetCenter clears the current center if it is the deleted one, then announces that the
    // centers changed.
    m_window->forgetCenter(stored);
    refresh();
}

void RecordsTab::accept()
{
    const CenterTables::Center center{m_box[0]->text(), m_box[1]->text(), m_box[2]->text().toUpper()};
    // Checks run in box order, and the first empty box takes the focus. The ID's usability is
    // checked only when adding, since an edit keeps the stored ID.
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
        m_box[2]->setText("C");
        m_box[2]->setFocus();
        return;
    }
    const bool adding = m_window->RecordMode == ModuleMode::Add;
    // A new center is keyed by the typed ID and an edited one by its stored ID. A new center is
    // created with today's date.
    const QString id = adding ? center.id : storedId(m_row);
    const auto saved =
        adding ? CenterTables::createCenter(m_window->database(), center, QDate::currentDate())
               : CenterTables::updateCenter(m_window->database(), {id, center.name, center.type}, m_opened);
    if (!saved) {
        const Error& e = saved.error();
        // When the center changed meanwhile, the window shows the stored centers. This tab then
        // selects the same center, or the first row, or clears the boxes when none remain.
        if (EditedRow::isChangedMeanwhile(e)) {
            MsgBox(e.message(), vbExclamation, LoadResString(242));
            m_window->showCentersAsStored();
            if (!showCenter(id))
                showRecord(m_list->rowCount() > 0 ? 0 : -1);
            return;
        }
        // A duplicate ID is shown as information. Both a duplicate and a missing ID put the focus
        // back in the ID box.
        const bool used = e.number == LedgerText::IsAlreadyInUse;
        MsgBox(e.message(), used ? vbInformation : vbOKOnly);
        if (used || e.number == CenterText::EnterId)
            m_box[0]->setFocus();
        return;
    }
    // On success the mode is left before the change is announced. The saved center is then
    // selected by its key.
    m_window->AcceptCancelMode();
    m_window->centersChanged();
    showCenter(id);
    m_window->focusHideCursor();
}

void RecordsTab::cancel()
{
    m_window->AcceptCancelMode();
    // The boxes are refilled from the list row, discarding what was typed.
    showRecord(m_row);
    m_window->focusHideCursor();
}

/*
 * Shared controls of a party record tab. `createBoxes` makes the field boxes and a remarks box,
 * indexed so that 0 to `lineCount()` − 1 are the line boxes and `lineCount()` is the remarks;
 * `boxWidget`, `boxIndex`, `boxText` and `setBoxText` map between an index and its control.
 * `createPanels` builds two panels that take turns in one place: the purchases panel, whose two
 * toggles switch one invoice grid between activities and outstanding items, and a lookup panel
 * listing names with their ids. `showLookupPanel` swaps the panels, and `keyPress` and
 * `lookupKeyPress` send Enter and Escape to `lookupDone` while the lookup shows. `nameMayBeShared`
 * asks before a name that another party may share is kept.
 */
#include "openitems/window/PartyTab.h"

#include "platform/ControlBuilders.h"
#include "platform/DataGrid.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
#include "resources/StringTable.h"
#include "shell/ModuleKeys.h"
#include "shell/ModuleWindow.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

PartyTab::PartyTab(QWidget* parent) : RecordTab(parent) {}

std::optional<qint32> PartyTab::currentId() const
{
    // A null ID gives no value rather than 0.
    const QVariant id = currentValue(QStringLiteral("ID"));
    if (id.isNull())
        return std::nullopt;
    return id.toInt();
}

// `widths` must hold at least `lines` entries, and `lines` must be at least 1 because the first
// box is used below. The remarks box takes the index `lines`, one past the last line box.
void PartyTab::createBoxes(const char* boxName, int lines, const int* widths)
{
    for (int i = 0; i < lines; ++i) {
        m_boxes.append(ControlBuilders::box(this, ControlBuilders::indexed(boxName, i), widths[i]));
        // The filter lets the tab see the keys of every box.
        m_boxes.last()->installEventFilter(this);
    }
    // The company name is often typed in capitals: its box shows the longest such name whole.
    ControlBuilders::fitToUpperCase(m_boxes.first());
    m_remarks = new QPlainTextEdit(this);
    m_remarks->setObjectName(ControlBuilders::indexed(boxName, lines));
    // Tab moves the focus instead of typing a tab into the remarks.
    m_remarks->setTabChangesFocus(true);
    m_remarks->installEventFilter(this);
}

bool PartyTab::nameMayBeShared(bool onAccept)
{
    // On accept the question is asked only while the name box has the focus; otherwise the name
    // passes.
    if (onAccept && !m_boxes.first()->hasFocus())
        return true;
    // With no question the name passes, and Yes keeps it. No cancels the edit, hands the focus to
    // the window and returns false.
    const auto question = sharedNameQuestion(m_boxes.first()->text());
    if (!question || MsgBox(question->text, vbYesNo + vbQuestion, question->title) == vbYes)
        return true;
    cancel();
    if (ModuleWindow* window = moduleWindow())
        window->focusHideCursor();
    return false;
}

QWidget* PartyTab::boxWidget(int index) const
{
    // The cast gives both branches of the conditional one pointer type.
    return index == lineCount() ? static_cast<QWidget*>(m_remarks) : m_boxes.at(index);
}

int PartyTab::boxIndex(const QObject* watched) const
{
    // The remarks box maps to `lineCount()`, and a control that is none of the boxes maps to -1.
    if (watched == m_remarks)
        return lineCount();
    for (int i = 0; i < lineCount(); ++i) {
        if (watched == m_boxes.at(i))
            return i;
    }
    return -1;
}

QString PartyTab::boxText(int index) const
{
    return index == lineCount() ? m_remarks->toPlainText() : m_boxes.at(index)->text();
}

void PartyTab::setBoxText(int index, const QString& text)
{
    if (index == lineCount())
        m_remarks->setPlainText(text);
    else
        m_boxes.at(index)->setText(text);
}

void PartyTab::showCurrentNumbers()
{
    // Before `createPanels` there is no grid, and nothing is read.
    if (!m_activityColumns)
        return;
    // The invoices' source is read again, and a failed read is shown in a message box.
    if (auto read = m_activityColumns->source()->refresh(); !read)
        MsgBox(read.error().message());
}

void PartyTab::createPanels(RecordSource* invoices, const PanelLook& look)
{
    m_pnlPurchases = new QWidget(this);
    m_pnlPurchases->setObjectName("pnlPurchases");
    auto* purchases = new QVBoxLayout(m_pnlPurchases);
    auto* toggles = new QHBoxLayout;
    m_pnlActivities = new QPushButton(LoadResString(563), m_pnlPurchases);
    m_pnlActivities->setObjectName("pnlActivities");
    m_pnlActivities->setProperty("Tag", "563");
    m_pnlOutstanding = new QPushButton(LoadResString(204), m_pnlPurchases);
    m_pnlOutstanding->setObjectName("pnlOutstanding");
    m_pnlOutstanding->setProperty("Tag", "204");
    // Checkable, auto-exclusive buttons in one parent act as a pair of radio buttons: checking one
    // clears the other. `NoFocus` keeps them out of the tab order.
    for (QPushButton* b : {m_pnlActivities, m_pnlOutstanding}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setFocusPolicy(Qt::NoFocus);
        toggles->addWidget(b);
    }
    (look.outstandingFirst ? m_pnlOutstanding : m_pnlActivities)->setChecked(true);
    m_purchasesCaption = new QLabel(m_pnlPurchases);
    m_purchasesCaption->setObjectName("dbgActivitiesCaption");
    m_purchasesCaption->setAlignment(Qt::AlignCenter);
    showPurchasesCaption(look.outstandingFirst);
    m_activityColumns = new GridColumns(invoices, look.columns, this);
    m_dbgActivities = new DataGrid(m_pnlPurchases);
    m_dbgActivities->setObjectName("dbgActivities");
    m_dbgActivities->setColumns(m_activityColumns);
    m_dbgActivities->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Unless the look asks otherwise, the grid stays out of the tab order.
    if (!look.gridTakesFocus)
        m_dbgActivities->setFocusPolicy(Qt::NoFocus);
    // Every column in view at the window's design size: the panel takes the width they need.
    if (look.gridWidensToColumns)
        m_dbgActivities->setWidensToColumns(true);
    purchases->addLayout(toggles);
    purchases->addWidget(m_purchasesCaption);
    purchases->addWidget(m_dbgActivities, 1);
    connect(m_pnlActivities, &QPushButton::clicked, this, [this] { showPurchases(false); });
    connect(m_pnlOutstanding, &QPushButton::clicked, this, [this] { showPurchases(true); });

    m_pnlLookup = new QWidget(this);
    m_pnlLookup->setObjectName("pnlLookup");
    auto* lookup = new QVBoxLayout(m_pnlLookup);
    m_fieldName = new QLabel(m_pnlLookup);
    m_fieldName->setObjectName("FieldName");
    if (look.boldFieldName) {
        QFont bold = m_fieldName->font();
        bold.setBold(true);
        m_fieldName->setFont(bold);
    }
    m_dbcLookup = new QListWidget(m_pnlLookup);
    m_dbcLookup->setObjectName("dbcLookup");
    m_dbcLookup->installEventFilter(this);
    auto* ok = new QPushButton(LoadResString(108), m_pnlLookup);
    ok->setObjectName("LstAcceptButton");
    ok->setProperty("Tag", "108");
    auto* cancelLookup = new QPushButton(LoadResString(109), m_pnlLookup);
    cancelLookup->setObjectName("LstCancelButton");
    cancelLookup->setProperty("Tag", "109");
    auto* lookupButtons = new QHBoxLayout;
    lookupButtons->addWidget(ok);
    lookupButtons->addWidget(cancelLookup);
    lookup->addWidget(m_fieldName);
    lookup->addWidget(m_dbcLookup, 1);
    lookup->addLayout(lookupButtons);
    // The lookup starts hidden, so the purchases panel shows first.
    m_pnlLookup->hide();
    // A double click and OK accept the lookup; Cancel refuses it.
    connect(m_dbcLookup, &QListWidget::itemDoubleClicked, this, [this] { lookupDone(true); });
    connect(ok, &QPushButton::clicked, this, [this] { lookupDone(true); });
    connect(cancelLookup, &QPushButton::clicked, this, [this] { lookupDone(false); });

    // A flush look drops the layout margins of both panels.
    if (look.flush) {
        purchases->setContentsMargins(0, 0, 0, 0);
        lookup->setContentsMargins(0, 0, 0, 0);
    }
}

void PartyTab::showPurchasesCaption(bool outstanding)
{
    // String 474 captions the outstanding view and 473 the activities view.
    m_purchasesCaption->setText(LoadResString(outstanding ? 474 : 473));
}

void PartyTab::fillLookup(const QString& fieldName, const QVector<NameLookup::Entry>& entries)
{
    m_fieldName->setText(fieldName);
    m_dbcLookup->clear();
    for (const NameLookup::Entry& entry : entries) {
        auto* item = new QListWidgetItem(entry.name, m_dbcLookup);
        // The id is kept under `Qt::UserRole`, where `chosenId` and `dropFromLookup` read it back.
        item->setData(Qt::UserRole, entry.id);
    }
}

void PartyTab::dropFromLookup(qint32 id)
{
    // Walking down from the end keeps the rows still to check from shifting when one is taken, so
    // every entry with the id goes, duplicates included; `takeItem` hands the item over, hence the
    // delete.
    for (int row = m_dbcLookup->count() - 1; row >= 0; --row) {
        if (m_dbcLookup->item(row)->data(Qt::UserRole).toInt() == id)
            delete m_dbcLookup->takeItem(row);
    }
}

std::optional<qint32> PartyTab::chosenId() const
{
    const QListWidgetItem* item = m_dbcLookup->currentItem();
    // With no current entry there is no id.
    if (!item)
        return std::nullopt;
    return item->data(Qt::UserRole).toInt();
}

void PartyTab::showLookupPanel(bool shown)
{
    // The panel going is hidden first, so that the focus does not pass through the other.
    if (shown) {
        m_pnlPurchases->hide();
        m_pnlLookup->show();
    } else {
        m_pnlLookup->hide();
        m_pnlPurchases->show();
    }
}

bool PartyTab::lookupShown() const
{
    // `isHidden` answers from the panel's own flag, so it holds even while the tab itself is not
    // shown.
    return !m_pnlLookup->isHidden();
}

bool PartyTab::keyPress(int keyCode, int)
{
    // While the lookup is hidden the keys are left, by returning false, to whoever called.
    if (!lookupShown())
        return false;
    switch (keyCode) {
    case VbKey::Escape:
    case VbKey::Return:
        lookupDone(keyCode == VbKey::Return);
        return true;
    case VbKey::Up:
    case VbKey::Down:
        // The row is clamped to the list: with 3 rows and row 2 current, Down gives `qBound(0, 3,
        // 2)` = 2, so it stays on the last row; Down from no current row (-1) goes to 0.
        m_dbcLookup->setCurrentRow(qBound(0, m_dbcLookup->currentRow() + (keyCode == VbKey::Down ? 1 : -1),
                                          m_dbcLookup->count() - 1));
        // The focus goes to the list, so the keys that follow reach it and `lookupKeyPress`.
        m_dbcLookup->setFocus(Qt::OtherFocusReason);
        return true;
    default:
        return false;
    }
}

bool PartyTab::lookupKeyPress(const QObject* watched, const QEvent* event)
{
    if (watched != m_dbcLookup || event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    // Return and Enter accept and Escape refuses; any other key returns false, so the list handles
    // it as usual.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        lookupDone(key != Qt::Key_Escape);
        return true;
    }
    return false;
}

/*
 * Lists the sales items in a read-only grid, shows the current one in four boxes above it, and
 * adds, edits and deletes items. The constructor binds a RecordSource to the item query. prepare
 * refreshes it, and showCurrent reads the current row's item back by its "Row" value into m_shown
 * and the boxes. newRecord and editRecord check write access and call startEntry, which unlocks
 * the boxes and puts the revenue-account list in place of box 4; accept and cancel call endEntry
 * to swap them back before leaving entry mode. A successful save or delete, and each reorder,
 * emits itemsChanged.
 */
#include "receivables/window/ItemsTab.h"

#include "platform/BoxCaption.h"
#include "platform/ControlBuilders.h"
#include "platform/DataGrid.h"
#include "platform/Database.h"
#include "platform/EntryBox.h"
#include "platform/GridColumns.h"
#include "platform/MessageBox.h"
#include "platform/PickerCombo.h"
#include "platform/RecordSource.h"
#include "platform/WriteAccess.h"
#include "receivables/SalesItems.h"
#include "receivables/window/ReceivablesHost.h"
#include "resources/StringTable.h"
#include "shell/BoxDialogs.h"
#include "shell/ModuleKeys.h"
#include "shell/ModuleWindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace Receivables {

using namespace ControlBuilders;

ItemsTab::ItemsTab(ReceivablesHost& host, QWidget* parent) : RecordTab(parent), m_host(host)
{
    setObjectName("ItemsTab");
    m_items = new RecordSource(m_host.othersDb().connectionName(), this);
    // Items in stored order; orderBy later swaps in a query sorted by a heading's field.
    m_items->setQuery(SalesItems::listed(m_host.othersDb()).value());
    createControls();
    bindRows(m_items);
}

void ItemsTab::createControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* boxes = new QGridLayout;
    // Widths are indexed by box number 1 to 4, so entry 0 is unused; box 2, the unit, gets 10 and
    // box 3, the price, is made numeric below.
    const int widths[] = {0, 256, 10, 0, 6};
    for (int i = 1; i <= 4; ++i) {
        m_txtItem[i] = box(this, indexed("txtItem", i), widths[i]);
        m_txtItem[i]->setReadOnly(true);
        EntryBox::install(m_txtItem[i], i == 3 ? EntryBox::Numeric : EntryBox::Text);
        m_txtItem[i]->installEventFilter(this);
        // Boxes sit in row 1, columns 0 to 3, under their captions in row 0.
        boxes->addWidget(m_txtItem[i], 1, i - 1);
    }
    // Each box is captioned as the grid column of its field below.
    const int captions[] = {570, 572, 573, 582};
    for (int i = 0; i < 4; ++i)
        boxes->addWidget(label(this, indexed("lblItemCaption", i), captions[i]), 0, i);
    auto* revenueAccounts = new PickerCombo(this);
    revenueAccounts->setChoosesTypedRow(true);
    // Reading the list afresh passes an empty account, so fillAccounts leaves no row chosen.
    revenueAccounts->setListReader([this] { fillAccounts(QString()); });
    m_dbcRevenueGL = revenueAccounts;
    m_dbcRevenueGL->setObjectName("dbcRevenueGL");
    m_dbcRevenueGL->installEventFilter(this);
    m_dbcRevenueGL->hide();
    // The list shares cell (1,3) with box 4; startEntry and endEntry show one and hide the other.
    boxes->addWidget(m_dbcRevenueGL, 1, 3);
    boxes->setColumnStretch(0, 4);
    layout->addLayout(boxes);
    m_itemColumns = new GridColumns(m_items,
                                    {{"Description", LoadResString(570), true, GridColumn::Plain, 4000},
                                     {"Unit", LoadResString(572), true, GridColumn::Plain, 800},
                                     {"Price", LoadResString(573), true, GridColumn::Amount, 1000},
                                     {"Revenue Account", LoadResString(582), true, GridColumn::Plain, 1000}},
                                    this);
    m_dbgItems = new DataGrid(this);
    m_dbgItems->setObjectName("dbgItems");
    m_dbgItems->setColumns(m_itemColumns);
    m_dbgItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_dbgItems->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_dbgItems, 1);
    connect(m_dbgItems, &QTableView::clicked, this, [this](const QModelIndex& index) {
        // Clicks move the current row only while browsing, so the row behind an add or edit stays
        // put.
        if (m_host.recordMode() == ModuleMode::Browse)
            m_items->setCurrentRow(index.row());
    });
    connect(m_dbgItems->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (m_host.recordMode() == ModuleMode::Browse)
            orderBy(m_itemColumns->column(column).field);
    });
}

bool ItemsTab::prepare()
{
    offerDelete();
    if (auto read = m_items->refresh(); !read)
        m_host.showError(read.error().message());
    showCurrent();
    return true;
}

void ItemsTab::showCurrent()
{
    const int row = m_items->currentRow();
    std::optional<SalesItems::Item> item;
    // With no current row (-1) or a failed read, m_shown stays empty and the boxes show a default,
    // blank item.
    if (row >= 0) {
        auto read = SalesItems::find(m_host.othersDb(), m_items->value(row, "Row").toLongLong());
        if (read)
            item = read.value();
    }
    m_shown = item;
    const SalesItems::Item i = item.value_or(SalesItems::Item{});
    m_txtItem[1]->setText(i.description);
    m_txtItem[2]->setText(i.unit);
    m_txtItem[3]->setText(i.price);
    m_txtItem[4]->setText(i.revenueAccount);
    if (row >= 0)
        m_dbgItems->selectRow(row);
}

EditedRow::Fields ItemsTab::heldFields() const
{
    return m_shown ? SalesItems::fields(*m_shown) : EditedRow::Fields();
}

EditedRow::Fields ItemsTab::shownFields() const
{
    return SalesItems::fields(boxedItem());
}

EditedRow::Labels ItemsTab::fieldLabels() const
{
    return BoxCaption::labels({{"Description", m_txtItem[1]},
                               {"Unit", m_txtItem[2]},
                               {"Price", m_txtItem[3]},
                               {"Revenue Account", m_dbcRevenueGL}});
}

SalesItems::Item ItemsTab::boxedItem() const
{
    SalesItems::Item item;
    item.description = m_txtItem[1]->text();
    item.unit = m_txtItem[2]->text();
    item.price = m_txtItem[3]->text();
    // isVisibleTo tests the list against this tab, so it holds while entering even if the tab
    // itself is hidden; the account is the chosen row's data (the bare account number, not the
    // "number - name" text), or empty with no row chosen.
    if (m_dbcRevenueGL->isVisibleTo(this))
        item.revenueAccount =
            m_dbcRevenueGL->currentIndex() < 0 ? QString() : m_dbcRevenueGL->currentData().toString();
    else
        item.revenueAccount = m_txtItem[4]->text();
    return item;
}

void ItemsTab::orderBy(const QString& field)
{
    auto query = SalesItems::listed(m_host.othersDb(), field);
    // When the sorted query can't be built, the order and rows stay as they were.
    if (!query) {
        m_host.showError(query.error().message());
        return;
    }
    m_orderField = field;
    m_items->setQuery(query.value());
    if (auto read = m_items->refresh(); !read)
        m_host.showError(read.error().message());
    showCurrent();
    emit itemsChanged();
}

bool ItemsTab::mayWrite()
{
    auto allowed = WriteAccess::require();
    if (!allowed && allowed.error().kind != ErrorKind::ReadOnly)
        m_host.showError(allowed.error().message());
    return bool(allowed);
}

void ItemsTab::fillAccounts(const QString& current)
{
    m_dbcRevenueGL->clear();
    // String comparison keeps account numbers from '4' up to, not including, '5', for example
    // '4100', with code R or L.
    auto r =
        Db::exec(m_host.generalDb(),
                 "SELECT [Account Number], [Account Name] FROM [Chart] WHERE [Account Number] >= '4' AND "
                 "[Account Number] < '5' AND ([Code] = 'R' OR [Code] = 'L') ORDER BY [Account Number]");
    if (r) {
        while (r.value().next())
            m_dbcRevenueGL->addItem(r.value().value(0).toString() + " - " + r.value().value(1).toString(),
                                    r.value().value(0));
    }
    // An edited item starts at its own account; a new one at none.
    m_dbcRevenueGL->setCurrentIndex(current.isEmpty() ? -1 : m_dbcRevenueGL->findData(current));
}

void ItemsTab::startEntry(qint16 mode)
{
    m_host.enterEntryMode(mode);
    for (int i = 1; i <= 4; ++i)
        m_txtItem[i]->setReadOnly(false);
    // An edit starts the list on box 4's account; if the chart lacks it, findData returns -1 and
    // no row is chosen.
    fillAccounts(mode == ModuleMode::Add ? QString() : m_txtItem[4]->text());
    m_txtItem[4]->hide();
    m_dbcRevenueGL->show();
    m_txtItem[1]->setFocus(Qt::OtherFocusReason);
}

void ItemsTab::endEntry()
{
    for (int i = 1; i <= 4; ++i)
        m_txtItem[i]->setReadOnly(true);
    m_dbcRevenueGL->hide();
    m_txtItem[4]->show();
}

void ItemsTab::newRecord()
{
    if (!mayWrite())
        return;
    for (int i = 1; i <= 4; ++i)
        m_txtItem[i]->clear();
    startEntry(ModuleMode::Add);
}

void ItemsTab::editRecord()
{
    if (!mayWrite() || !mayEditCurrent())
        return;
    startEntry(ModuleMode::Edit);
    // The account list shows the item's account only where the chart still offers it.
    keepShownFields();
}

void ItemsTab::accept()
{
    const bool adding = m_host.recordMode() == ModuleMode::Add;
    SalesItems::Item item = boxedItem();
    // An edited item is identified by its current row's "Row" value; a new one is saved with 0.
    item.rowId = adding ? 0 : m_items->value(m_items->currentRow(), "Row").toLongLong();
    auto saved = SalesItems::save(m_host.othersDb(), item, adding, opened());
    if (!saved) {
        if (saved.error().kind == ErrorKind::ReadOnly)
            return;
        if (EditedRow::isChangedMeanwhile(saved.error())) {
            changedMeanwhile(saved.error());
            return;
        }
        m_host.showError(saved.error().message());
        // An error carrying a number puts the focus on the price box, any other on the description
        // box, its text selected for retyping.
        QLineEdit* refused = m_txtItem[saved.error().number ? 3 : 1];
        refused->setFocus(Qt::OtherFocusReason);
        refused->selectAll();
        return;
    }
    endEntry();
    // The list is read again and the row holding the saved item's Row id made current before it is
    // shown.
    m_items->refresh();
    showRowWith(saved.value(), "Row");
    showCurrent();
    m_host.leaveEntryMode();
    emit itemsChanged();
}

void ItemsTab::cancel()
{
    endEntry();
    // The typed changes are dropped: the boxes show the current item again as read from the
    // database.
    showCurrent();
    m_host.leaveEntryMode();
}

void ItemsTab::deleteRecord()
{
    if (!mayWrite())
        return;
    const int row = m_items->currentRow();
    // An empty list (row -1) offers nothing to delete.
    if (row < 0)
        return;
    if (!confirmDelete(m_txtItem[1]->text()))
        return;
    auto removed = SalesItems::remove(m_host.othersDb(), m_items->value(row, "Row").toLongLong());
    if (!removed) {
        if (removed.error().kind != ErrorKind::ReadOnly)
            m_host.showError(removed.error().message());
        return;
    }
    m_items->refresh();
    showCurrent();
    emit itemsChanged();
}

bool ItemsTab::eventFilter(QObject* watched, QEvent* event)
{
    // Index 0 means the watched object is none of the four boxes, such as the account list.
    int index = 0;
    for (int i = 1; i <= 4; ++i) {
        if (watched == m_txtItem[i])
            index = i;
    }
    const bool browsing = m_host.recordMode() == ModuleMode::Browse;
    // A click into a box while browsing offers New and Edit; Delete is not offered from a box.
    if (index > 0 && event->type() == QEvent::MouseButtonPress && browsing && isVisible()) {
        chooseCommand(Chooser{true, false});
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int code = vbKeyCode(static_cast<QKeyEvent*>(event)->key());
    // While entering, Up and Down walk the boxes: Down goes 1→2→3→account list (box 4 is hidden
    // then), Up goes back to box 1 and stops there. The key is consumed even when there is nowhere
    // to go.
    if (index > 0 && !browsing && (code == VbKey::Down || code == VbKey::Up)) {
        QWidget* next = nullptr;
        if (code == VbKey::Down)
            next = index < 3
                       ? static_cast<QWidget*>(m_txtItem[index + 1])
                       : (m_dbcRevenueGL->isVisible() ? static_cast<QWidget*>(m_dbcRevenueGL) : nullptr);
        else if (index >= 2)
            next = m_txtItem[index - 1];
        if (next)
            next->setFocus(code == VbKey::Down ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    // PageDown, Escape and PageUp are handed to the window through passWindowKey before any box
    // handles them.
    static const WindowKeys windowKeys{{}, {Qt::Key_PageDown, Qt::Key_Escape, Qt::Key_PageUp}};
    if (passWindowKey(static_cast<QKeyEvent*>(event), windowKeys))
        return true;
    // Return in the account list goes back to the description while it is empty, otherwise on to
    // the Accept button.
    if (watched == m_dbcRevenueGL && code == VbKey::Return) {
        (m_txtItem[1]->text().isEmpty() ? static_cast<QWidget*>(m_txtItem[1])
                                        : static_cast<QWidget*>(m_host.acceptButton()))
            ->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // Other keys in a box being entered go through typeIntoBox, whose result decides whether the
    // key is consumed; browsing boxes let keys pass.
    if (index > 0 && !browsing)
        return typeIntoBox(m_txtItem[index], static_cast<QKeyEvent*>(event));
    return false;
}

} // namespace Receivables

#include "banks/window/ReconciliationTab.h"

#include "banks/BankImport.h"
#include "banks/BankReports.h"
#include "banks/window/BankNavigator.h"
#include "banks/window/BankPrinting.h"
#include "banks/window/BankTabs.h"
#include "banks/window/BanksHost.h"
#include "platform/ControlBuilders.h"
#include "platform/DataGrid.h"
#include "platform/GridColumns.h"
#include "platform/MessageBox.h"
#include "platform/PickerCombo.h"
#include "platform/RecordSource.h"
#include "platform/ReportRender.h"
#include "platform/TabPath.h"
#include "resources/StringTable.h"
#include "shell/ModuleKeys.h"
#include "shell/ModuleWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace ControlBuilders;

ReconciliationTab::ReconciliationTab(BanksHost& host, QWidget* parent) : ModuleTab(parent), m_host(host)
{
    createControls();
    connect(m_banks, &RecordSource::currentRowChanged, this, [this] { reposition(); });
    // A month chosen by the keys (an arrow, its first letter, Enter in the dropped list) is the
    // statement shown, as one clicked is (monthMouseEvent): the lists never stand on another
    // month than the box.
    connect(m_cboMonth, &QComboBox::activated, this, [this] { showStatement(); });
}

void ReconciliationTab::createControls()
{
    const QString connection = m_host.generalDb().connectionName();
    m_banks = BankTabs::openBankList(connection, this);
    m_navigator = new BankNavigator(m_banks, "Data3", this);

    m_cboMonth = new PickerCombo(this);
    m_cboMonth->setObjectName("cboMonth");
    for (int m = 0; m < 12; ++m)
        m_cboMonth->addItem(LoadResString(111 + m));
    m_cboMonth->setCurrentIndex(-1);
    // Watched after the list made its own watch of its rows, so that the month's clicks come here
    // first (monthMouseEvent).
    m_monthList = m_cboMonth->view()->window();
    m_monthRows = m_cboMonth->view()->viewport();
    for (QObject* watched : monthWatched())
        watched->installEventFilter(this);
    m_lblStatement = new QLabel(this);
    m_lblStatement->setObjectName("lblStatement");
    m_lblStatement->setProperty("Tag", "201");
    m_lblStatement->setAlignment(Qt::AlignCenter);

    auto* panels = new QHBoxLayout;
    for (int p = 0; p < 2; ++p) {
        auto* panel = new QGroupBox(this);
        panel->setObjectName(indexed("SSPanel1", p));
        panel->setProperty("Tag", QString::number(202 + p));
        auto* grid = new QGridLayout(panel);
        for (int side = 0; side < 2; ++side) {
            const int i = p * 2 + side;
            m_items[i] = new RecordSource(connection, this);
            const bool checks = p == 0;
            auto* columns = new GridColumns(m_items[i],
                                            {{"Amount", LoadResString(205), true, GridColumn::Amount, 1100},
                                             {"Key", LoadResString(checks ? 206 : 207), true,
                                              checks ? GridColumn::Plain : GridColumn::Date, 1000}},
                                            this);
            m_grids[i] = new DataGrid(panel);
            m_grids[i]->setObjectName(indexed("dbgBank", i));
            m_grids[i]->setColumns(columns);
            m_grids[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
            m_grids[i]->setSelectionBehavior(QAbstractItemView::SelectRows);
            m_grids[i]->setWidensToColumns(true);
            // The grid's current row is the list's current item.
            connect(m_grids[i]->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                    [this, i](const QModelIndex& current) {
                        if (current.isValid())
                            m_items[i]->setCurrentRow(current.row());
                    });
            auto* caption = new QLabel(side == 0 ? LoadResString(204) : LoadResString(201), panel);
            caption->setAlignment(Qt::AlignCenter);
            m_count[i] = new QLabel(panel);
            m_count[i]->setObjectName(indexed("lblAmount", i));
            m_total[i] = new QLabel(panel);
            m_total[i]->setObjectName(indexed("lblTotal", i));
            m_total[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            amountLabel(m_total[i]);
            const int column = side == 0 ? 0 : 2;
            grid->addWidget(caption, 0, column);
            grid->addWidget(m_grids[i], 1, column, 3, 1);
            auto* counts = new QFormLayout;
            counts->addRow(label(panel, indexed("Label6", i), 202 + p), m_count[i]);
            counts->addRow(label(panel, indexed("Label5", i), 208), m_total[i]);
            grid->addLayout(counts, 4, column);
            m_move[i] = new QPushButton(side == 0 ? ">" : "<", panel);
            m_move[i]->setObjectName(indexed("cmdMove", i));
            m_move[i]->setFocusPolicy(Qt::NoFocus);
            grid->addWidget(m_move[i], side == 0 ? 1 : 3, 1);
            connect(m_move[i], &QPushButton::clicked, this, [this, i] { moveItem(i); });
            connect(m_grids[i], &QAbstractItemView::clicked, this, [this, i] {
                for (QPushButton* b : m_move)
                    b->setEnabled(false);
                m_move[i]->setEnabled(true);
            });
        }
        grid->setRowStretch(2, 1);
        panels->addWidget(panel);
    }

    auto* top = new QHBoxLayout;
    top->addWidget(m_navigator, 1);
    top->addWidget(label(this, indexed("Label3", 0), 200));
    top->addWidget(m_cboMonth);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_lblStatement);
    layout->addLayout(panels, 1);

    // Tab goes from the month to the four lists, where Enter moves the current item; a list is
    // left by Tab, its rows are walked by the arrows.
    tabPath({m_cboMonth, m_grids[0], m_grids[1], m_grids[2], m_grids[3]});
    for (DataGrid* grid : m_grids)
        grid->installEventFilter(this);
}

ReconciliationTab::~ReconciliationTab()
{
    for (QObject* watched : monthWatched())
        watched->removeEventFilter(this);
    for (DataGrid* grid : m_grids)
        grid->removeEventFilter(this);
}

QList<QObject*> ReconciliationTab::monthWatched() const
{
    // The dropped list is a window of its own, which may go before the tab.
    QList<QObject*> watched = {m_cboMonth};
    if (m_monthList)
        watched << m_monthList.data() << m_monthRows.data();
    return watched;
}

void ReconciliationTab::load()
{
    if (auto read = m_banks->refresh(); !read)
        MsgBox(read.error().message());
}

int ReconciliationTab::recordCount() const
{
    return m_banks->rowCount();
}

int ReconciliationTab::currentRecord() const
{
    return m_banks->currentRow();
}

void ReconciliationTab::showRecord(int row)
{
    m_banks->setCurrentRow(row);
}

bool ReconciliationTab::keyPress(int keyCode, int /*shift*/)
{
    // Print by key only on the Reports tab; the toolbar's Print prints the statement here.
    return keyCode == VbKey::F9;
}

int ReconciliationTab::statementMonth() const
{
    return m_cboMonth->currentIndex() + 1;
}

bool ReconciliationTab::prepare()
{
    // The banks as they stand now: the Bank Accounts tab may have added the first bank or deleted
    // one since the list was read. Read again, the first bank is current and shown.
    load();
    if (m_banks->rowCount() == 0) {
        // Nothing to reconcile: back to the bank accounts.
        QMetaObject::invokeMethod(
            this, [this] { moduleWindow()->tabControl()->setCurrentIndex(0); }, Qt::QueuedConnection);
        return false;
    }
    // The statement of the month before the current one; none in January.
    m_cboMonth->setCurrentIndex(QDate::currentDate().month() - 2);
    LoadStatement();
    m_host.focusHideCursor();
    return true;
}

void ReconciliationTab::reposition()
{
    const int row = m_banks->currentRow();
    if (row < 0) {
        m_navigator->setCaption(QString());
        return;
    }
    m_navigator->setCaption(m_banks->value(row, "GL Name").toString());
    m_account = m_banks->value(row, "Account Number").toString();
    if (importJournal())
        LoadStatement();
}

bool ReconciliationTab::importJournal()
{
    auto imported = BankImport::importAccount(m_host.generalDb(), m_account);
    if (!imported && imported.error().kind != ErrorKind::ReadOnly)
        MsgBox(imported.error().message());
    return imported.ok();
}

void ReconciliationTab::LoadStatement()
{
    if (showStatement() && statementMonth() > 0)
        m_grids[0]->setFocus();
}

bool ReconciliationTab::showStatement()
{
    const int month = statementMonth();
    m_lblStatement->setText(Statement::heading(month));
    if (m_banks->rowCount() == 0)
        return false;
    m_loadedMonth = month;
    return showLists(month, false);
}

bool ReconciliationTab::showLists(int month, bool keepCurrent)
{
    for (int i = 0; i < 4; ++i) {
        const int row = m_items[i]->currentRow();
        const QVariant current = keepCurrent && row >= 0 ? m_items[i]->rowKey(row) : QVariant();
        m_items[i]->setQuery(Statement::listQuery(Statement::List(i), m_account, month));
        if (auto read = m_items[i]->refresh(); !read) {
            MsgBox(read.error().message());
            return false;
        }
        if (current.isValid())
            selectItem(i, current);
        syncGrid(i);
    }
    auto totals = Statement::totals(m_host.generalDb(), m_account, month);
    if (!totals) {
        MsgBox(totals.error().message());
        return false;
    }
    m_totals = totals.value();
    showCounts();
    return true;
}

void ReconciliationTab::selectItem(int i, const QVariant& rowKey)
{
    const int row = m_items[i]->findRowReadingOn(QStringLiteral("Row"), rowKey);
    if (row >= 0)
        m_items[i]->setCurrentRow(row);
}

void ReconciliationTab::showCurrentNumbers()
{
    // Another copy of the program may have posted, imported or moved items meanwhile: the lines
    // posted since are imported as entering the tab imports them, and the statement loaded last is
    // shown as the books hold it now, each list on the item it stood on.
    if (m_banks->rowCount() > 0 && !m_account.isEmpty()) {
        importJournal();
        showLists(m_loadedMonth, true);
    }
}

void ReconciliationTab::syncGrid(int i)
{
    const int row = m_items[i]->currentRow();
    if (row >= 0)
        m_grids[i]->setCurrentIndex(m_grids[i]->model()->index(row, 0));
}

void ReconciliationTab::showCounts()
{
    for (int i = 0; i < 4; ++i) {
        m_count[i]->setText(QLocale().toString(m_totals.count[i]));
        m_total[i]->setText(m_totals.total[i].formatDollars());
    }
}

void ReconciliationTab::moveItem(int index)
{
    const auto from = Statement::List(index);
    const int row = m_items[index]->currentRow();
    if (row < 0) {
        MsgBox(QStringLiteral("No current record."));
        return;
    }
    const qint64 rowId = m_items[index]->rowKey(row).toLongLong();
    // The statement the lists show takes the item, whatever the month box shows meanwhile.
    auto moved = Statement::move(m_host.generalDb(), from, rowId, m_loadedMonth);
    if (!moved) {
        // Another copy moved the item first: the lists as the books hold them stand behind the
        // words that say so.
        if (moved.error().kind == ErrorKind::Conflict)
            showLists(m_loadedMonth, true);
        if (moved.error().kind == ErrorKind::InvalidInput)
            MsgBox(moved.error().message(), vbExclamation, LoadResString(201));
        else if (moved.error().kind != ErrorKind::ReadOnly)
            MsgBox(moved.error().message());
        if (moved.error().kind == ErrorKind::Conflict)
            m_grids[index]->setFocus();
        return;
    }
    // The item after the moved one becomes current. Counts and totals are those of the lists
    // read again, which show whatever another copy moved meanwhile as well.
    const QVariant nextKey =
        row + 1 < m_items[index]->rowCount() ? m_items[index]->rowKey(row + 1) : QVariant();
    showLists(m_loadedMonth, false);
    if (nextKey.isValid()) {
        selectItem(index, nextKey);
        syncGrid(index);
    }
    m_grids[index]->setFocus();
}

void ReconciliationTab::printRecords()
{
    // The print stores every account's figures first: the copy follows the books before.
    if (!passReportGate(QStringLiteral("Print")))
        return;
    BankReports::PrintChoice choice;
    choice.report = BankReports::StatementPrint;
    choice.account = m_account;
    choice.statementMonth = m_loadedMonth;
    m_host.computeEveryFigure();
    BankPrinting::print(choice, m_host.printLetterhead(), m_host.printDateOfPrinting());
}

// The month of the dropped list under a click on its rows.
QModelIndex ReconciliationTab::monthAt(QEvent* click) const
{
    const auto* list = static_cast<const QAbstractItemView*>(m_monthRows->parentWidget());
    return list->indexAt(static_cast<QMouseEvent*>(click)->position().toPoint());
}

// A double-click confirms a month, as Enter does: on the box, whose first click drops the list
// and whose second lands in the list (wherever it dropped), the month the box shows; on a month
// of a list already open, that month. The first click on a month chooses it and leaves the list
// open for a double-click's time, as the second click must find the list still there; the month
// is the statement shown as soon as the list closes, by that time or by a click elsewhere, so
// that no move is made while the box and the lists show different months.
bool ReconciliationTab::monthMouseEvent(QObject* watched, QEvent* event)
{
    const int interval = QApplication::doubleClickInterval();
    // The box was pressed this double-click's time ago: the click that dropped the list.
    const bool droppedByThisClick = m_monthBoxPressed.isValid() && m_monthBoxPressed.elapsed() < interval;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (watched == m_cboMonth)
            m_monthBoxPressed.start();
        return false;
    case QEvent::MouseButtonRelease: {
        if (watched != m_monthRows || !m_monthList->isVisible() || droppedByThisClick)
            return false;
        const QModelIndex month = monthAt(event);
        if (!month.isValid())
            return false;
        m_cboMonth->setCurrentIndex(month.row());
        const int click = ++m_monthClicks;
        // The month clicked is the statement shown as the list closes, however it closes.
        m_monthClicked = true;
        QTimer::singleShot(interval, this, [this, click] {
            if (click == m_monthClicks && m_monthList && m_monthList->isVisible())
                m_cboMonth->hidePopup();
        });
        return true;
    }
    case QEvent::Hide:
        if (watched == m_monthList && m_monthClicked) {
            m_monthClicked = false;
            showStatement();
        }
        return false;
    case QEvent::MouseButtonDblClick: {
        int month = m_cboMonth->currentIndex();
        if (watched == m_monthRows && !droppedByThisClick) {
            const QModelIndex clicked = monthAt(event);
            if (clicked.isValid())
                month = clicked.row();
        }
        ++m_monthClicks;
        m_monthClicked = false;
        m_monthBoxPressed.invalidate();
        m_cboMonth->hidePopup();
        m_cboMonth->setCurrentIndex(month);
        LoadStatement();
        return true;
    }
    default:
        return false;
    }
}

bool ReconciliationTab::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_cboMonth || watched == m_monthList || watched == m_monthRows)
        && monthMouseEvent(watched, event))
        return true;
    if (event->type() != QEvent::KeyPress)
        return ModuleTab::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_cboMonth) {
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            LoadStatement();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            moduleWindow()->unload();
            return true;
        }
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        if (watched == m_grids[i] && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            moveItem(i);
            return true;
        }
    }
    return ModuleTab::eventFilter(watched, event);
}

/*
 * Lets the user add chart accounts to the current cost center's ledger table, remove them, and
 * edit their opening amounts. The tab has two pages in a stacked widget. Page 0 is a read-only
 * grid of the center's accounts, and page 1 is a panel with the center's accounts beside the chart
 * accounts it lacks. newRecord and deleteRecord fill the panel's lists and open it. editRecord
 * reloads the grid and lets its opening cells be edited. Each change is stored as soon as it is
 * made, so Done replaces Accept and Cancel, and done() returns to the reloaded grid.
 */
#include "costcenters/CenterAccounts.h"
#include "costcenters/CenterTables.h"
#include "costcenters/window/CenterTabs.h"
#include "costcenters/window/frmCostcenter.h"
#include "platform/ClickEditWait.h"
#include "platform/MessageBox.h"
#include "platform/Twips.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"
#include "shell/ModuleKeys.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The query selects four columns for three captions, so fillGrid keeps the fourth, the account
// number, as each row's hidden key.
QString accountsSql(const QString& table)
{
    return "SELECT [Number/Name], [Code], [Opening], [Account Number] FROM " + table
           + " ORDER BY [Account Number]";
}

} // namespace

LedgerAccountsTab::LedgerAccountsTab(frmCostcenter* window) : m_window(window)
{
    setObjectName("LedgerAccounts");
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("Cost Center:", this));
    m_center = makeCenterBox("dbcCostCenter(1)", this);
    top->addWidget(m_center);
    top->addStretch();
    // Done is shown by addEditMode and hidden by acceptCancelMode, while the window's
    // accept/cancel panel is hidden.
    m_done = new QPushButton(LoadResString(285), this);
    m_done->setObjectName("cmdDone");
    m_done->hide();
    top->addWidget(m_done);
    layout->addLayout(top);
    m_pages = new QStackedWidget(this);
    m_grid = new ItemGrid(m_pages);
    m_grid->setMinimumHeight(twipsToPixels(DesignHeight::LedgerGrid));
    m_grid->setObjectName("DBGrid3");
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pages->addWidget(m_grid);
    auto* panel = new QWidget(m_pages);
    panel->setObjectName("pnlAdd");
    auto* grid = new QGridLayout(panel);
    // Caption 249 heads list 0, the center's own accounts, and caption 250 heads list 1, the chart
    // accounts it lacks. The two buttons stand in column 1 between them.
    const int captions[] = {249, 250};
    for (int i = 0; i < 2; ++i) {
        m_lists[i] = new QTableWidget(panel);
        m_lists[i]->setMinimumHeight(twipsToPixels(DesignHeight::AccountLists));
        m_lists[i]->setObjectName(QString("dbgAddAccounts(%1)").arg(i));
        m_lists[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_lists[i]->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->addWidget(new QLabel(LoadResString(captions[i]), panel), 0, i * 2);
        grid->addWidget(m_lists[i], 1, i * 2, 2, 1);
    }
    m_add = new QPushButton("<", panel);
    m_add->setObjectName("cmdAddAccount");
    m_remove = new QPushButton(">", panel);
    m_remove->setObjectName("cmdDeleteAccount");
    grid->addWidget(m_add, 1, 1, Qt::AlignBottom);
    grid->addWidget(m_remove, 2, 1, Qt::AlignTop);
    // The lists take the panel's height; their captions stay right above them.
    grid->setRowStretch(1, 1);
    grid->setRowStretch(2, 1);
    m_pages->addWidget(panel);
    layout->addWidget(m_pages, 1);

    // Choosing a center makes it the window's current one, which sets every center box to match,
    // and then reloads this grid.
    connect(m_center, &QComboBox::activated, this, [this] {
        m_window->chooseCenter(m_center->currentData().toString());
        ShowCostLedger();
    });
    connect(m_add, &QPushButton::clicked, this, [this] { addAccount(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { removeAccount(); });
    connect(m_done, &QPushButton::clicked, this, [this] { done(); });
    // Only column 2, the opening, is stored. The account key is read first because the store
    // callback runs inside storeFigure. When the row was changed meanwhile, the queued callback
    // reads the grid again.
    connect(m_grid, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (m_loading || column != 2)
            return;
        const QString account = m_grid->item(row, 0)->data(Qt::UserRole).toString();
        storeFigure(
            m_window, m_grid, row, column,
            [&](const QString& typed, const QVariant& shown) {
                return CenterAccounts::storeOpening(m_window->database(), m_window->CurrentCostCenter,
                                                    account, typed, shown);
            },
            [this] { ShowCostLedger(); });
    });
}

bool LedgerAccountsTab::ShowCostLedger()
{
    auto table = CenterTables::accountsTable(m_window->database(), m_window->CurrentCostCenter);
    if (!table) {
        // A center deleted meanwhile is forgotten, and the grid shows the rows of none.
        if (m_window->tellCenterDeleted(table.error()))
            return false;
        MsgBox(table.error().message());
        return true;
    }
    // m_loading covers the whole fill so that the cellChanged handler ignores the cells set here.
    // firstMoney 2 makes Opening the only editable, right-aligned amount column.
    m_loading = true;
    const bool filled =
        fillGrid(m_grid, m_window->database(), accountsSql(table.value()), {"Account", "Code", "Opening"}, 2);
    m_loading = false;
    return filled;
}

void LedgerAccountsTab::showStoredRow()
{
    if (m_window->RecordMode != ModuleMode::Browse)
        return;
    // The cursor cell is kept across the reload only if its row still exists. For example, with
    // row 5 selected and only 4 rows read back, no cell is set.
    const int row = m_grid->currentRow();
    const int column = m_grid->currentColumn();
    ShowCostLedger();
    if (row >= 0 && row < m_grid->rowCount())
        m_grid->setCurrentCell(row, column);
}

bool LedgerAccountsTab::fillLists()
{
    const QString center = m_window->CurrentCostCenter;
    auto table = CenterTables::accountsTable(m_window->database(), center);
    if (!table) {
        if (!m_window->tellCenterDeleted(table.error()))
            MsgBox(table.error().message());
        return false;
    }
    const QStringList captions{LoadResString(251), LoadResString(252)};
    // In both lists the third selected column, the account number, becomes the row key that
    // addAccount and removeAccount read.
    fillGrid(m_lists[0], m_window->database(),
             "SELECT [Number/Name], [Code], [Account Number] FROM " + table.value()
                 + " ORDER BY [Account Number]",
             captions);
    // For the main ledger, the chart list is queried with a filter on the account number alone.
    // For any other center, it lists the chart accounts missing from the center's table.
    fillGrid(
        m_lists[1], m_window->database(),
        CenterTables::isMainLedger(center)
            ? QString(
                "SELECT [Number/Name], [Code], [Account Number] FROM [Chart] WHERE [Account Number] = ''")
            : "SELECT [Number/Name], [Code], [Account Number] FROM [Chart] WHERE [Account Number] NOT IN "
              "(SELECT [Account Number] FROM "
                  + table.value() + ") ORDER BY [Account Number]",
        captions);
    // Adding is possible only while the chart list has rows.
    m_add->setEnabled(m_lists[1]->rowCount() > 0);
    return true;
}

void LedgerAccountsTab::openPanel(bool adding)
{
    m_window->AddEditMode();
    m_pages->setCurrentIndex(1);
    // The focus starts in the list that is picked from: the chart list when adding, the center's
    // list when deleting.
    m_lists[adding ? 1 : 0]->setFocus();
}

void LedgerAccountsTab::newRecord()
{
    if (!WriteAccess::require())
        return;
    // The main ledger refuses additions with message 278. A center already holding every offered
    // account gets message 279 instead of an empty panel.
    if (CenterTables::isMainLedger(m_window->CurrentCostCenter)) {
        MsgBox(LoadResString(278), vbCritical, LoadResString(242));
        return;
    }
    if (!fillLists())
        return;
    if (m_lists[1]->rowCount() == 0) {
        MsgBox(LoadResString(279), vbInformation, LoadResString(242));
        return;
    }
    m_window->RecordMode = ModuleMode::Add;
    openPanel(true);
}

void LedgerAccountsTab::deleteRecord()
{
    // Deleting opens the same panel. The main-ledger refusal comes later, in removeAccount, at
    // each removal.
    if (!WriteAccess::require() || !fillLists())
        return;
    openPanel(false);
}

// Edit starts from the openings as the books hold them now: the grid is read again.
void LedgerAccountsTab::editRecord()
{
    // Every edit trigger is allowed, yet only the opening cells can be edited, because fillGrid
    // cleared the editable flag on the other columns.
    if (!WriteAccess::require() || !ShowCostLedger())
        return;
    m_window->RecordMode = ModuleMode::Edit;
    m_window->AddEditMode();
    m_grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
}

void LedgerAccountsTab::addEditMode()
{
    // The center box is locked so that the accounts being changed stay those of one center.
    m_center->setEnabled(false);
    m_done->show();
    m_window->acceptCancelPanel()->hide();
}

void LedgerAccountsTab::acceptCancelMode()
{
    // Back on the grid page, editing is switched off again.
    m_pages->setCurrentIndex(0);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_center->setEnabled(true);
    m_done->hide();
}

void LedgerAccountsTab::addAccount()
{
    const int row = m_lists[1]->currentRow();
    if (row < 0) {
        MsgBox(LoadResString(284), vbInformation, LoadResString(242));
        return;
    }
    const QString account = m_lists[1]->item(row, 0)->data(Qt::UserRole).toString();
    // On failure, toldPanelStays decides the next step. When the center was deleted meanwhile, the
    // window has already shown the stored centers and the lists are left alone. Any other error is
    // shown and the lists are refilled, as they are on success.
    if (auto added = CenterAccounts::addAccount(m_window->database(), m_window->CurrentCostCenter, account);
        !added && !toldPanelStays(added.error()))
        return;
    fillLists();
}

void LedgerAccountsTab::removeAccount()
{
    if (CenterTables::isMainLedger(m_window->CurrentCostCenter)) {
        MsgBox(LoadResString(278), vbCritical, LoadResString(242));
        return;
    }
    const int row = m_lists[0]->currentRow();
    if (row < 0) {
        MsgBox(LoadResString(284), vbInformation, LoadResString(242));
        return;
    }
    const QString account = m_lists[0]->item(row, 0)->data(Qt::UserRole).toString();
    if (auto removed =
            CenterAccounts::removeAccount(m_window->database(), m_window->CurrentCostCenter, account);
        !removed && !toldPanelStays(removed.error()))
        return;
    fillLists();
    // The same row index is selected again, moved up if it was past the end. For example, removing
    // row 4 of 5 leaves 4 rows, so min(4, 3) selects row 3.
    if (m_lists[0]->rowCount() > 0)
        m_lists[0]->setCurrentCell(std::min(row, m_lists[0]->rowCount() - 1), 0);
}

// Returns false after a deleted center has been handled by the window. Otherwise it shows the
// error and returns true, meaning the panel stays open.
bool LedgerAccountsTab::toldPanelStays(const Error& error)
{
    if (m_window->tellCenterDeleted(error))
        return false;
    MsgBox(error.message());
    return true;
}

void LedgerAccountsTab::done()
{
    // Leaving the mode first returns to the grid page, and then the grid is read again with the
    // openings as stored.
    m_window->AcceptCancelMode();
    ShowCostLedger();
    m_window->focusHideCursor();
}

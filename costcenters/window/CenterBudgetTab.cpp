#include "costcenters/CenterAccounts.h"
#include "costcenters/CenterTables.h"
#include "costcenters/window/CenterTabs.h"
#include "costcenters/window/frmCostcenter.h"
#include "platform/ClickEditWait.h"
#include "platform/Database.h"
#include "platform/GridPages.h"
#include "platform/MessageBox.h"
#include "platform/Twips.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"
#include "shell/ModuleKeys.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace {

struct BudgetPage {
    int caption;
    QStringList columns;
    QVector<int> captions;
};

const BudgetPage Pages[] = {
    {269, {"Budget"}, {269}},
    {270, {"1st Qtr", "2nd Qtr", "3rd Qtr", "4th Qtr"}, {271, 272, 273, 274}},
    {275, {"January", "February", "March", "April"}, {111, 112, 113, 114}},
    {276, {"May", "June", "July", "August"}, {115, 116, 117, 118}},
    {277, {"September", "October", "November", "December"}, {119, 120, 121, 122}},
};

} // namespace

CenterBudgetTab::CenterBudgetTab(frmCostcenter* window) : m_window(window)
{
    setObjectName("Budget");
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("Cost Center:", this));
    m_center = makeCenterBox("dbcCostCenter(3)", this);
    top->addWidget(m_center);
    top->addStretch();
    layout->addLayout(top);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName("SSTab2");
    for (int i = 0; i < 5; ++i) {
        m_grids[i] = new ItemGrid(m_pages);
        m_grids[i]->setObjectName(QString("dbgBudget(%1)").arg(i));
        m_grids[i]->setMinimumHeight(twipsToPixels(DesignHeight::BudgetGrid));
        m_grids[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_grids[i]->setFocusPolicy(Qt::ClickFocus);
        m_grids[i]->installEventFilter(this);
        m_pages->addTab(m_grids[i], LoadResString(Pages[i].caption));
        connect(m_grids[i], &QTableWidget::cellChanged, this, [this, i](int row, int column) {
            if (m_loading || column < 2)
                return;
            const QString account = m_grids[i]->item(row, 0)->data(Qt::UserRole).toString();
            const QString field = Pages[i].columns[column - 2];
            storeFigure(
                m_window, m_grids[i], row, column,
                [&](const QString& typed, const QVariant& shown) {
                    auto stored = CenterAccounts::storeBudget(
                        m_window->database(), m_window->CurrentCostCenter, account, field, typed, shown);
                    if (stored)
                        m_typed.note(account, field);
                    return stored;
                },
                [this] { showFiguresAsStored(); });
        });
    }
    layout->addWidget(m_pages, 1);
    m_pages->tabBar()->installEventFilter(this);
    connect(m_pages, &QTabWidget::currentChanged, this, &CenterBudgetTab::fillPage);
    connect(m_center, &QComboBox::activated, this, [this] {
        m_window->chooseCenter(m_center->currentData().toString());
        showBudgets(true);
    });
}

// In browse mode the budget grids hold no focus: it stays with the window's hidden box, and Tab
// and Shift+Tab pass them by (they are stops while the budgets are edited). While the budgets are
// edited the page keys turn the pages from a grid or the pages' tabs (GridPages), and the focus
// follows into the grid of the page shown.
bool CenterBudgetTab::eventFilter(QObject* watched, QEvent* event)
{
    const bool onGrid = std::find(std::begin(m_grids), std::end(m_grids), watched) != std::end(m_grids);
    const bool browsing = m_window->RecordMode == ModuleMode::Browse;
    if (event->type() == QEvent::FocusIn && browsing && onGrid)
        m_window->focusHideCursor();
    if (event->type() == QEvent::KeyPress && !browsing && (onGrid || watched == m_pages->tabBar())
        && GridPages::turn(m_pages, static_cast<QKeyEvent*>(event))) {
        GridPages::focusFigure(m_grids[m_pages->currentIndex()], 2);
        return true;
    }
    return ModuleTab::eventFilter(watched, event);
}

bool CenterBudgetTab::showBudgets(bool postableOnly)
{
    auto table = CenterTables::accountsTable(m_window->database(), m_window->CurrentCostCenter);
    if (!table) {
        // A center deleted meanwhile is forgotten, and the pages show the figures of none.
        if (m_window->tellCenterDeleted(table.error()))
            return CenterTables::isMainLedger(m_window->CurrentCostCenter) && showBudgets(postableOnly);
        MsgBox(table.error().message());
        return true;
    }
    m_table = table.value();
    m_postableOnly = postableOnly;
    // The page shown is filled now, each other page as it is shown.
    for (bool& stale : m_stale)
        stale = true;
    fillPage(m_pages->currentIndex());
    return true;
}

void CenterBudgetTab::showStoredRow()
{
    if (m_window->RecordMode != ModuleMode::Browse || m_table.isEmpty())
        return;
    showFiguresAsStored();
}

void CenterBudgetTab::showFiguresAsStored()
{
    QTableWidget* grid = m_grids[m_pages->currentIndex()];
    const int row = grid->currentRow();
    const int column = grid->currentColumn();
    showBudgets(m_postableOnly);
    if (row >= 0 && row < grid->rowCount())
        grid->setCurrentCell(row, column);
}

void CenterBudgetTab::fillPage(int i)
{
    if (i < 0 || i >= 5 || !m_stale[i])
        return;
    m_stale[i] = false;
    QStringList captions{LoadResString(251), LoadResString(252)};
    QString columns = "[Number/Name], [Code]";
    for (int k = 0; k < Pages[i].columns.size(); ++k) {
        captions << LoadResString(Pages[i].captions[k]);
        columns += ", " + Db::bracket(Pages[i].columns[k]);
    }
    m_loading = true;
    fillGrid(m_grids[i], m_window->database(),
             "SELECT " + columns + ", [Account Number] FROM " + m_table
                 + (m_postableOnly ? " WHERE [Code] = 'R' OR [Code] = 'L'" : "")
                 + " ORDER BY [Account Number]",
             captions, 2);
    m_loading = false;
}

bool CenterBudgetTab::prepare()
{
    return showBudgets(false);
}

// Edit starts from the figures as the books hold them now: the pages are read again.
void CenterBudgetTab::editRecord()
{
    if (!WriteAccess::require())
        return;
    const QString center = m_window->CurrentCostCenter;
    if (!showBudgets(m_postableOnly) || m_window->CurrentCostCenter != center)
        return;
    m_typed = {};
    m_window->RecordMode = ModuleMode::Edit;
    m_window->AddEditMode();
}

void CenterBudgetTab::addEditMode()
{
    m_center->setEnabled(false);
    for (QTableWidget* grid : m_grids) {
        grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
        grid->setFocusPolicy(Qt::StrongFocus);
    }
}

void CenterBudgetTab::acceptCancelMode()
{
    m_center->setEnabled(true);
    for (QTableWidget* grid : m_grids) {
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setFocusPolicy(Qt::ClickFocus);
    }
}

// Done: each account typed into since Edit gets its yearly budget from what was typed for it;
// Cancel to a question goes on with the editing. The pages then show the yearly budgets made.
void CenterBudgetTab::accept()
{
    // The yearly budgets are made in the center's table as the books hold it now: a center
    // deleted meanwhile is told, and the editing ends.
    auto table = CenterTables::accountsTable(m_window->database(), m_window->CurrentCostCenter);
    if (!table) {
        if (!m_window->tellCenterDeleted(CenterTables::toldWith(table.error(), CenterTables::NothingSaved)))
            MsgBox(table.error().message());
        return;
    }
    auto done = Budgets::makeYearly(
        m_window->database(), m_typed,
        [](const QString& question) { return askYesNoCancel(question, LoadResString(242)); }, table.value());
    if (!done) {
        MsgBox(done.error().message());
        return;
    }
    if (!done.value())
        return;
    if (!m_typed.isEmpty())
        showBudgets(m_postableOnly);
    m_typed = {};
    m_window->AcceptCancelMode();
    m_window->focusHideCursor();
}

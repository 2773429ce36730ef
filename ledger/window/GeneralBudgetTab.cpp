#include "ledger/window/GeneralBudgetTab.h"

#include "ledger/BudgetsAndSettings.h"
#include "ledger/GeneralDataSources.h"
#include "ledger/GeneralModes.h"
#include "ledger/GridEdits.h"
#include "ledger/LedgerMessages.h"
#include "ledger/window/GeneralCommandMessages.h"
#include "ledger/window/frmGeneral.h"
#include "platform/ControlBuilders.h"
#include "platform/Currency.h"
#include "platform/DataGrid.h"
#include "platform/GridColumns.h"
#include "platform/GridPages.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
#include "resources/StringTable.h"
#include "startup/Globals.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSqlDatabase>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace ControlBuilders;

GeneralBudgetTab::GeneralBudgetTab(frmGeneral& window) : GeneralTabPage(window, GeneralTab::Budget)
{
    createControls();
}

// The pages fill the tab; each grid fills its page, the yearly one indented further.
void GeneralBudgetTab::createControls()
{
    m_ssTab2 = new QTabWidget(this);
    m_ssTab2->setObjectName("SSTab2");
    for (int i = 0; i < 5; ++i) {
        auto* inner = new QWidget;
        inner->setObjectName(QString("SSTab2.Tab(%1)").arg(i));
        m_ssTab2->addTab(inner, QString());
        m_dbgBudget[i] = new DataGrid(inner);
        m_dbgBudget[i]->setObjectName(indexed("dbgBudget", i));
        m_dbgBudget[i]->setCharFilter(
            [](int column, QChar c) { return column >= 2 && budgetAmountAccepts(c); });
        auto* page = new QHBoxLayout(inner);
        page->setContentsMargins(twipsToPixels(i == 0 ? 1470 : 480), twipsToPixels(120), twipsToPixels(120),
                                 twipsToPixels(60));
        page->addWidget(m_dbgBudget[i]);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, twipsToPixels(90), 0, 0);
    layout->addWidget(m_ssTab2);

    for (QWidget* w : {static_cast<QWidget*>(m_ssTab2), static_cast<QWidget*>(m_ssTab2->tabBar())})
        w->installEventFilter(this);
    for (DataGrid* grid : m_dbgBudget) {
        grid->installEventFilter(this);
        grid->viewport()->installEventFilter(this);
    }
}

void GeneralBudgetTab::bindSources()
{
    RecordSource* accounts = m_window.accountList();
    const QStringList budgetFields[5] = {{"Budget"},
                                         {"1st Qtr", "2nd Qtr", "3rd Qtr", "4th Qtr"},
                                         {"January", "February", "March", "April"},
                                         {"May", "June", "July", "August"},
                                         {"September", "October", "November", "December"}};
    for (int i = 0; i < 5; ++i) {
        QVector<GridColumn> columns = {{"Number/Name", "Account", true, GridColumn::Plain, 3000},
                                       {"Code", "Code", true, GridColumn::Plain, 600}};
        for (const QString& field : budgetFields[i])
            columns << GridColumn{field, field, true, GridColumn::Plain, 1300};
        m_budgetColumns[i] = new GridColumns(accounts, columns, this);
        m_dbgBudget[i]->setColumns(m_budgetColumns[i]);
    }
    // The figures are written through the ledger's code, which refuses a read-only user; such a
    // user's grids offer no cell to change at all.
    if (UserPermission != 1) {
        accounts->setWriter([this](const QVariant& row, const QString& field, const QVariant& typed) {
            return storeBudgetFigure(row, field, typed.toString());
        });
    }
    // A figure refused because another window or copy changed it meanwhile: the grids show the
    // figures as the books hold them, once the cell's editor is done.
    connect(accounts, &RecordSource::writeFailed, this, [this](const Error& e) {
        MsgBox(e.message(), vbOKOnly);
        if (EditedRow::isChangedMeanwhile(e))
            QMetaObject::invokeMethod(
                this, [this] { showFiguresAsStored(); }, Qt::QueuedConnection);
    });
    setCaptions();
}

void GeneralBudgetTab::setCaptions()
{
    const MessageNumber pages[5] = {LedgerText::Yearly, LedgerText::Quarterly, LedgerText::JanuaryToApril,
                                    LedgerText::MayToAugust, LedgerText::SeptemberToDecember};
    for (int i = 0; i < 5; ++i) {
        m_ssTab2->setTabText(i, LoadResString(pages[i]));
        m_budgetColumns[i]->setCaption(0, LoadResString(LedgerText::AccountCaption));
        m_budgetColumns[i]->setCaption(1, LoadResString(LedgerText::CodeCaption));
    }
    m_budgetColumns[0]->setCaption(2, LoadResString(LedgerText::Yearly));
    for (int c = 0; c < 4; ++c) {
        m_budgetColumns[1]->setCaption(2 + c, LoadResString(LedgerText::FirstQuarter.value + c));
        for (int page = 2; page < 5; ++page)
            m_budgetColumns[page]->setCaption(2 + c,
                                              LoadResString(LedgerText::January.value + 4 * (page - 2) + c));
    }
}

// The postable accounts, their figures locked until Edit, shown as amounts.
bool GeneralBudgetTab::prepare()
{
    if (!GeneralTabPage::prepare())
        return false;
    m_window.chart()->setQuery(GeneralSources::postableAccounts());
    if (!m_window.chart()->refresh())
        return false;
    lockBudgetAmounts(true);
    for (GridColumns* columns : m_budgetColumns) {
        for (int c = 2; c < columns->columnCountOfGrid(); ++c)
            columns->setFormat(c, GridColumn::Amount);
    }
    return true;
}

// Edit starts from the figures as the books hold them now, unlocks them and leaves the focus on
// the first figure of the page shown.
void GeneralBudgetTab::editRecord()
{
    if (!openRecord(GeneralMode::Edit))
        return;
    GeneralCommandMessages::reread(m_window.accountList());
    m_typed = {};
    lockBudgetAmounts(false);
    focusShownGrid();
}

void GeneralBudgetTab::focusShownGrid()
{
    GridPages::focusFigure(m_dbgBudget[m_ssTab2->currentIndex()], 2);
}

// While the figures are open the page keys turn the pages (GridPages), and the focus follows
// into the page's grid.
bool GeneralBudgetTab::pageKey(const QKeyEvent* key)
{
    if (!GridPages::turn(m_ssTab2, key))
        return false;
    focusShownGrid();
    return true;
}

// Done: the figures typed into the grids were stored as they were typed; each account typed into
// since Edit gets its yearly budget from what was typed for it, whichever page is shown. Cancel
// to a question goes on with the editing.
void GeneralBudgetTab::accept()
{
    const QString title = LoadResString(LedgerText::BudgetTab);
    auto done = Budgets::makeYearly(QSqlDatabase::database(m_window.GeneralDb(), false), m_typed,
                                    [&](const QString& question) { return askYesNoCancel(question, title); });
    if (!done) {
        GeneralCommandMessages::showError(done.error());
        return;
    }
    if (!done.value())
        return;
    m_typed = {};
    GeneralCommandMessages::reread(m_window.accountList());
    m_window.AcceptCancelMode();
    m_window.focusHideCursor();
}

// The tab offers no Cancel; should one reach it, the tab goes back to browse mode.
void GeneralBudgetTab::cancel()
{
    m_typed = {};
    m_window.AcceptCancelMode();
    m_window.focusHideCursor();
}

void GeneralBudgetTab::acceptCancelMode()
{
    lockBudgetAmounts(true);
}

void GeneralBudgetTab::showStoredRow()
{
    if (m_window.RecordMode != GeneralMode::Browse)
        return;
    showFiguresAsStored();
}

void GeneralBudgetTab::showFiguresAsStored()
{
    RecordSource* accounts = m_window.accountList();
    DataGrid* grid = m_dbgBudget[m_ssTab2->currentIndex()];
    const QModelIndex cell = grid->currentIndex();
    const int row = cell.isValid() ? cell.row() : accounts->currentRow();
    const QString account = row < 0 ? QString() : accounts->value(row, "Account Number").toString();
    GeneralCommandMessages::reread(accounts);
    if (account.isEmpty())
        return;
    const int found = accounts->findRowReadingOn("Account Number", account);
    if (found < 0)
        return;
    accounts->setCurrentRow(found);
    if (cell.isValid())
        grid->setCurrentIndex(grid->model()->index(found, cell.column()));
}

void GeneralBudgetTab::lockBudgetAmounts(bool locked)
{
    for (GridColumns* columns : m_budgetColumns) {
        for (int c = 0; c < columns->columnCountOfGrid(); ++c)
            columns->setLocked(c, c < 2 || locked);
    }
}

// A figure typed into a budget grid, stored into the account's row of the chart.
Result<QVariant> GeneralBudgetTab::storeBudgetFigure(const QVariant& rowKey, const QString& field,
                                                     const QString& typed)
{
    RecordSource* chart = m_window.accountList();
    int row = -1;
    for (int r = 0; r < chart->rowCount() && row < 0; ++r) {
        if (chart->rowKey(r) == rowKey)
            row = r;
    }
    const QString account = chart->value(row, "Account Number").toString();
    auto stored = Budgets::storeFigure(QSqlDatabase::database(m_window.GeneralDb(), false), account, field,
                                       typed, chart->value(row, field));
    if (stored)
        m_typed.note(account, field);
    return stored;
}

// In browse mode the page control keeps the focus: a grid entered or double-clicked hands it
// over. While the figures are open the page keys switch the page from the grid or the page
// control, and the page control entered hands the focus to the page's grid.
bool GeneralBudgetTab::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (watched == m_ssTab2 || watched == m_ssTab2->tabBar()) {
        const bool browsing = m_window.RecordMode == GeneralMode::Browse;
        if (type == QEvent::FocusIn) {
            if (browsing)
                m_window.focusHideCursor();
            else
                focusShownGrid();
        } else if (type == QEvent::KeyPress && !browsing) {
            return pageKey(static_cast<QKeyEvent*>(event));
        }
        return false;
    }
    for (DataGrid* grid : m_dbgBudget) {
        const bool onGrid = watched == grid || watched == grid->viewport();
        if (!onGrid)
            continue;
        if (m_window.RecordMode != GeneralMode::Browse) {
            if (type == QEvent::KeyPress && watched == grid && pageKey(static_cast<QKeyEvent*>(event)))
                return true;
            continue;
        }
        if ((type == QEvent::FocusIn && watched == grid) || type == QEvent::MouseButtonDblClick) {
            m_ssTab2->setFocus(Qt::OtherFocusReason);
            return type == QEvent::MouseButtonDblClick;
        }
    }
    return GeneralTabPage::eventFilter(watched, event);
}

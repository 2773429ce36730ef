/*
 * Builds the general ledger's module window and wires it. Six tab pages are added to the base
 * frame, then ten record sources are made over two connections, and the grid column models and
 * picker lists are bound to them. Signals and one shared event filter send the controls' clicks,
 * row changes and keys to the window's handlers. The constructor's order matters: the pages must
 * make their grids and pickers before the models bind them, and both must exist before the signals
 * connect. Controls are placed from the window's size on every resize, at design positions
 * measured from the tab control.
 */
#include "ledger/frmGeneral.h"

#include "ledger/GeneralBudgetTab.h"
#include "ledger/GeneralConfigureTab.h"
#include "ledger/GeneralDataSources.h"
#include "ledger/GeneralJournalTab.h"
#include "ledger/GeneralLayout.h"
#include "ledger/GeneralLedgerTab.h"
#include "ledger/GeneralMonthlyTab.h"
#include "ledger/GeneralReportsTab.h"
#include "ledger/GridEdits.h"
#include "platform/ControlBuilders.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/GridColumns.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
#include "resources/StringTable.h"
#include "shell/DialogControls.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleWindows.h"
#include "shell/ToolbarIcons.h"
#include "startup/CUI.h"
#include "startup/CommonRoutines.h"
#include "startup/Globals.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <functional>

using namespace ControlBuilders;

namespace {

// One toolbar button per GeneralButton from 1 to Count, each built from the first element of its
// key and from its tooltip, in button order.
QVector<ModuleWindow::ToolbarButton> generalToolbar()
{
    QVector<ModuleWindow::ToolbarButton> buttons;
    for (int button = 1; button <= GeneralButton::Count; ++button)
        buttons.append({generalButtonKey(button).at(0), generalButtonTooltip(button)});
    return buttons;
}

// Hands the events of the tabs' controls to the window's handlers.
class ControlFilter : public QObject {
public:
    // The handler decides for each event; its result is the filter's result.
    ControlFilter(QObject* parent, std::function<bool(QObject*, QEvent*)> handler)
        : QObject(parent), m_handler(std::move(handler))
    {
    }
    // A true result stops the event before it reaches the watched control.
    bool eventFilter(QObject* watched, QEvent* event) override { return m_handler(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> m_handler;
};

} // namespace

// The base takes the toolbar and the help context of the first tab before any page exists.
frmGeneral::frmGeneral(QWidget* parent) : ModuleWindow(generalToolbar(), helpContextForTab(0), parent)
{
    setObjectName("frmGeneral");
    setProperty("Tag", "405");
    // The connection name carries the window's address in hex, for example "frmGeneral-1a2b", so
    // two open windows never share a connection name.
    m_generalDb = QString("frmGeneral-%1").arg(quintptr(this), 0, 16);
    // Controls first, models second and signals last: each step uses what the one before it made.
    createControls();
    createModels();
    connectSignals();
}

frmGeneral::~frmGeneral()
{
    // Closes the connection here as well, so it is also released when the window is destroyed
    // without a close event.
    Db::close(m_generalDb);
}

// A failed load closes the window and deletes it, so the caller gets null and holds nothing.
frmGeneral* frmGeneral::open()
{
    auto* window = new frmGeneral;
    if (!window->Load()) {
        window->close();
        delete window;
        return nullptr;
    }
    return window;
}

void frmGeneral::createControls()
{
    createFrame();
    createJournalTab();
    createLedgerTab();
    createMonthlyTab();
    createReportsTab();
    createBudgetTab();
    createConfigureTab();
    // The design size minus the frame's size, the same size sizeHint gives.
    resize(twipsToPixels(GeneralDesignWidth - GeneralFrameWidth),
           twipsToPixels(GeneralDesignHeight - GeneralFrameHeight));
}

void frmGeneral::createFrame()
{
    addTab(new GeneralJournalTab(*this), 257);
    addTab(new GeneralLedgerTab(*this), 256);
    addTab(new GeneralMonthlyTab(*this), 302);
    addTab(new GeneralReportsTab(*this), 177);
    addTab(new GeneralBudgetTab(*this), 236);
    addTab(new GeneralConfigureTab(*this), 303);
    // The base owns these parts; the window keeps pointers to them for its own handlers.
    m_tabs = tabControl();
    m_toolbar = toolbar();
    // m_buttons is indexed from 1 to Count, so its slot 0 stays null.
    for (int button = 1; button <= GeneralButton::Count; ++button)
        m_buttons[button] = ModuleWindow::button(generalButtonKey(button).at(0));
    m_acceptCancel = acceptCancelPanel();
    m_cmdAccept = acceptButton();
    m_cmdAccept->setProperty("Tag", "300");
    m_cmdCancel = cancelButton();
    m_hideCursor = hideCursor();
    // The tab bar's height plus two pixels, subtracted by placeOnTab from every design top.
    m_tabStrip = m_tabs->tabBar()->sizeHint().height() + 2;
}

void frmGeneral::createModels()
{
    // The staged lines live in the system database, everything else in General.mdb.
    auto source = [this](int n) {
        // Every source is named after its number, for example source(4) becomes "Data4", and each
        // is a child of the window.
        auto* s = new RecordSource(n == 3 || n == 9 ? SystemDbConnection : m_generalDb, this);
        s->setObjectName(QString("Data%1").arg(n));
        return s;
    };
    m_chart = source(1);
    m_journalList = source(2);
    m_stagedLines = source(3);
    m_costCenters = source(4);
    m_monthlyList = source(5);
    m_settingsRow = source(6);
    m_liabilityAccounts = source(7);
    m_equityAccounts = source(8);
    m_recurringLines = source(9);
    m_accountList = source(10);

    // One set of account, debit and credit columns is shared by the journal's and the recurring
    // entry's line grids.
    const QVector<GridColumn> lines = {{"Account Name", "Account", false, GridColumn::Plain, 2400},
                                       {"Debit", "Debit", false, GridColumn::Plain, 900},
                                       {"Credit", "Credit", false, GridColumn::Plain, 900}};
    m_grid1Columns = new GridColumns(m_stagedLines, lines, this);
    m_dbGrid1->setColumns(m_grid1Columns);
    m_grid4Columns = new GridColumns(m_recurringLines, lines, this);
    m_dbGrid4->setColumns(m_grid4Columns);

    QVector<GridColumn> list;
    const QStringList captions = {"No.",   "Date",   "Remarks",    "Account",
                                  "Debit", "Credit", "Costcenter", "Module"};
    const double widths[8] = {600, 1300, 2200, 750, 1100, 1100, 900, 700};
    const QStringList fields = GeneralSources::journalListFields();
    // The loop runs over the list's fields while captions and widths are read at the same index,
    // so the list must have at most eight fields; only the transaction date is shown as a date.
    for (int i = 0; i < fields.size(); ++i) {
        list << GridColumn{fields[i], captions[i], true,
                           fields[i] == "Transaction Date" ? GridColumn::Date : GridColumn::Plain, widths[i]};
    }
    m_grid2Columns = new GridColumns(m_journalList, list, this);
    m_dbGrid2->setColumns(m_grid2Columns);
    m_grid5Columns = new GridColumns(m_monthlyList, list, this);
    m_dbGrid5->setColumns(m_grid5Columns);

    m_grid3Columns = new GridColumns(m_chart,
                                     {{"Account Number", "Account Number", true, GridColumn::Plain, 1500},
                                      {"Account Name", "Account Name", true, GridColumn::Plain, 2800},
                                      {"Code", "Code", true, GridColumn::Plain, 600},
                                      {"Opening", "Opening", true, GridColumn::Plain, 1300}},
                                     this);
    m_dbGrid3->setColumns(m_grid3Columns);

    // Budget grid 0 shows the single Budget figure, grid 1 the quarters, grids 2 to 4 four months
    // each; all five read the same account list.
    const QStringList budgetFields[5] = {{"Budget"},
                                         {"1st Qtr", "2nd Qtr", "3rd Qtr", "4th Qtr"},
                                         {"January", "February", "March", "April"},
                                         {"May", "June", "July", "August"},
                                         {"September", "October", "November", "December"}};
    for (int i = 0; i < 5; ++i) {
        // Every budget grid starts with the account and code columns, so its figures start at
        // column 2, which prepareTab formats as amounts.
        QVector<GridColumn> columns = {{"Number/Name", "Account", true, GridColumn::Plain, 3000},
                                       {"Code", "Code", true, GridColumn::Plain, 600}};
        for (const QString& field : budgetFields[i])
            columns << GridColumn{field, field, true, GridColumn::Plain, 1300};
        m_budgetColumns[i] = new GridColumns(m_accountList, columns, this);
        m_dbgBudget[i]->setColumns(m_budgetColumns[i]);
    }

    // The grids write through the ledger's code, which refuses a read-only user; such a user's
    // grids offer no cell to change at all.
    if (UserPermission != 1) {
        for (RecordSource* lines : {m_stagedLines, m_recurringLines}) {
            // Both line sources store a typed cell through the same writer, as text and in the
            // system database.
            lines->setWriter([](const QVariant& row, const QString& field, const QVariant& typed) {
                return setStagedAmount(SystemDb(), row, field, typed.toString());
            });
        }
        // A changed budget cell of any of the five grids is stored by storeBudgetFigure.
        m_accountList->setWriter([this](const QVariant& row, const QString& field, const QVariant& typed) {
            return storeBudgetFigure(row, field, typed.toString());
        });
    }

    // Pickers 0 and 2 list accounts by number and name and bind the account number; pickers 1 and
    // 3 list cost centers by name and bind the ID.
    for (int i : {0, 2})
        m_dbCombo1[i]->setListSource(m_accountList, "Number/Name", "Account Number");
    for (int i : {1, 3})
        m_dbCombo1[i]->setListSource(m_costCenters, "Name", "ID");
    // The seven Configure pickers take their lists by index: 0 and 2 the chart, 3 and 4 the equity
    // accounts, the rest the liability accounts.
    RecordSource* const sysLists[7] = {m_chart,
                                       m_liabilityAccounts,
                                       m_chart,
                                       m_equityAccounts,
                                       m_equityAccounts,
                                       m_liabilityAccounts,
                                       m_liabilityAccounts};
    for (int i = 0; i < 7; ++i)
        m_dbComboSys[i]->setListSource(sysLists[i], "Number/Name", "Account Number");
    for (DataCombo* c : m_dbcReport)
        c->setListSource(m_chart, "Number/Name", "Account Number");
}

void frmGeneral::connectSignals()
{
    // Each button's index is captured by value, so a click reports its own index.
    for (int i = 0; i < 5; ++i)
        connect(m_amt[i], &QToolButton::clicked, this, [this, i] { Amt_Click(i); });
    for (int i = 0; i < 4; ++i)
        connect(m_btn[i], &QToolButton::clicked, this, [this, i] { Btn_Click(i); });
    connect(m_cmdBrowse, &QToolButton::clicked, this, &frmGeneral::cmdBrowse_Click);
    for (int i : {1, 3})
        connect(m_dbCombo1[i], &DataCombo::chosen, this, [this, i] {
            costCenterChosen(i);
            // A center picked from the list with the mouse belongs to the entry at once, even
            // when the picker itself never held the focus.
            entryPickerLeft(i);
        });
    for (int i = 0; i < 7; ++i) {
        // A click on a locked settings picker opens the settings for editing, only while the
        // Configure tab is shown.
        connect(m_dbComboSys[i], &DataCombo::clicked, this, [this, i] {
            if (currentTab() == GeneralTab::Configure && m_dbComboSys[i]->isLocked())
                EditGeneralRecord();
        });
    }
    // The chart's current row drives the Ledger tab's display, and the chart grid's selection
    // moves that row, keeping both on the same account.
    connect(m_chart, &RecordSource::currentRowChanged, this, &frmGeneral::showLedgerRow);
    connect(m_dbGrid3->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    m_chart->setCurrentRow(current.row());
            });
    connect(m_dbGrid5->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    m_monthlyList->setCurrentRow(current.row());
            });
    // A changed line is totalled once the grid has finished saving it.
    connect(
        m_stagedLines, &RecordSource::dataChanged, this, [this] { CheckTotal(3, m_dbGrid1); },
        Qt::QueuedConnection);
    connect(
        m_recurringLines, &RecordSource::dataChanged, this, [this] { CheckTotalMonth(3, m_dbGrid4); },
        Qt::QueuedConnection);
    // A cell the writer refuses is reported in a message box; the grid's edit is not kept.
    for (RecordSource* source : {m_stagedLines, m_recurringLines, m_accountList})
        connect(source, &RecordSource::writeFailed, this,
                [](const Error& e) { MsgBox(e.message(), vbOKOnly); });
    // Header clicks sort the posted journal list (2) or the recurring list (5) by the clicked
    // column.
    connect(m_dbGrid2->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortListByColumn(2, column); });
    connect(m_dbGrid5->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortListByColumn(5, column); });

    // The tab controls and their bar are watched as well, so controlEvent can hold back
    // page-switching keys.
    QList<QWidget*> watched = {m_ssTab2,  m_ssTab2->tabBar(), m_fraSystem, m_txtCheckNo, m_dbGrid1,
                               m_dbGrid2, m_dbGrid3,          m_dbGrid4,   m_dbGrid5};
    for (QWidget* w : m_dbCombo1)
        watched << w;
    for (QWidget* w : m_dbComboSys)
        watched << w;
    for (QWidget* w : m_dbcReport)
        watched << w;
    for (QWidget* w : m_txtSystem)
        watched << w;
    for (QWidget* w : m_txtLedger)
        watched << w;
    for (QWidget* w : m_amt)
        watched << w;
    for (QWidget* w : m_btn)
        watched << w;
    for (QWidget* w : m_txtReport)
        watched << w;
    for (QWidget* w : m_txtJournal)
        watched << w;
    for (QWidget* w : m_txtMonth)
        watched << w;
    for (DataGrid* grid : m_dbgBudget) {
        // The budget grids' viewports are watched too, since a grid's mouse events arrive at its
        // viewport.
        watched << grid << grid->viewport();
    }
    m_controlFilter = new ControlFilter(this, [this](QObject* w, QEvent* e) { return controlEvent(w, e); });
    for (QWidget* w : watched)
        w->installEventFilter(m_controlFilter);

    // Centers added, changed or deleted in the cost-center window, or the option switched: the
    // center pickers offer the new list and keep their choice where it still exists. A chosen
    // center that is gone leaves the entry on the main ledger and its accounts.
    ModuleWindows::onCostCentersChanged(this, [this] {
        m_costCenters->setQuery(GeneralSources::costCenters());
        // A failed re-read shows its error and stops, leaving the pickers' visibility and choices
        // as they were.
        if (auto read = m_costCenters->refresh(); !read) {
            MsgBox(read.error().message());
            return;
        }
        const bool costCenters = SystemRs().isYes("CostCenter");
        for (QWidget* w : {static_cast<QWidget*>(m_dbCombo1[1]), static_cast<QWidget*>(m_dbCombo1[3]),
                           static_cast<QWidget*>(m_costCenterLabelJournal),
                           static_cast<QWidget*>(m_costCenterLabelMonthly)})
            w->setVisible(costCenters);
        for (int i : {1, 3}) {
            const QVariant chosen = m_dbCombo1[i]->boundText();
            // A picker with no choice, or whose center is still listed, keeps its state.
            if (chosen.isNull() || m_costCenters->findRow("ID", chosen) >= 0)
                continue;
            m_dbCombo1[i]->clearChoice();
            // Only when the vanished center is the entry's own is it reset to " " and the account
            // list re-read from the postable accounts.
            if (EntryCostCenter == chosen.toString()) {
                EntryCostCenter = " ";
                m_accountList->setQuery(GeneralSources::postableAccounts());
                m_accountList->refresh();
            }
        }
    });
}

QWidget* frmGeneral::page(int tab) const
{
    return m_tabs->widget(tab);
}

// Places a control of a tab page at its design place, given relative to the tab control.
void frmGeneral::placeOnTab(QWidget* w, double left, double top, double width, double height)
{
    // The design top is measured from the tab control, so the strip's height is taken off; for
    // example a top of 32 pixels with a 24-pixel strip lands at 8, and a top inside the strip
    // lands at 0.
    const int y = qMax(0, twipsToPixels(top) - m_tabStrip);
    w->setGeometry(twipsToPixels(left), y, twipsToPixels(width), twipsToPixels(height));
}

void frmGeneral::layoutControls()
{
    // The window's size is turned back into the design frame's size, the reverse of the
    // subtraction in sizeHint.
    const GeneralLayout l = generalLayout(pixelsToTwips(width()) + GeneralFrameWidth,
                                          pixelsToTwips(height()) + GeneralFrameHeight);
    const int captionHeight = 20;
    // Caption and grid get the same area, then the grid moves down by the caption's height and
    // loses as much of its own; a 300-pixel list area gives a 280-pixel grid below a 20-pixel
    // caption.
    auto placeList = [&](DataGrid* grid, QLabel* caption) {
        placeOnTab(caption, 4800, 540, l.listWidth, l.listHeight);
        caption->setFixedHeight(captionHeight);
        placeOnTab(grid, 4800, 540, l.listWidth, l.listHeight);
        grid->setGeometry(grid->x(), grid->y() + captionHeight, grid->width(),
                          grid->height() - captionHeight);
    };
    placeList(m_dbGrid2, m_dbGrid2Caption);
    placeList(m_dbGrid5, m_dbGrid5Caption);
    placeOnTab(m_dbGrid1, 180, 3180, 4575, l.linesHeight);
    placeOnTab(m_dbGrid4, 180, 3180, 4575, l.linesHeight);
    placeOnTab(m_dbGrid3, 30, 1080, 6375, l.chartHeight);
    placeOnTab(m_ssTab2, 0, 480, l.tabWidth, l.innerTabHeight);
    // The budget grids sit on the inner tab control's pages, so they are placed directly and their
    // height loses that control's own strip.
    const int innerStrip = m_ssTab2->tabBar()->sizeHint().height() + 2;
    for (int i = 0; i < 5; ++i) {
        // Grid 0 (the single Budget column) starts further right than the other four.
        const double left = i == 0 ? 1470 : 480;
        m_dbgBudget[i]->setGeometry(twipsToPixels(left), qMax(0, twipsToPixels(120)),
                                    twipsToPixels(l.budgetWidth), twipsToPixels(l.budgetHeight) - innerStrip);
    }
    // The three total labels of the Journal and Monthly tabs share these positions and widths.
    const double lefts[3] = {2580, 3600, 210};
    const double widths[3] = {1035, 1035, 2385};
    for (int i = 0; i < 3; ++i) {
        placeOnTab(m_lblTotal[i], lefts[i], l.totalsTop, widths[i], 285);
        placeOnTab(m_lblTotalMonth[i], lefts[i], l.totalsTop, widths[i], 285);
    }
}

// The design size: a restored window opens at it, whatever its layout would settle for.
QSize frmGeneral::sizeHint() const
{
    return {twipsToPixels(GeneralDesignWidth - GeneralFrameWidth),
            twipsToPixels(GeneralDesignHeight - GeneralFrameHeight)};
}

void frmGeneral::resizeEvent(QResizeEvent* event)
{
    // The base handles the resize first; the controls are then placed for the new size.
    QWidget::resizeEvent(event);
    layoutControls();
}

void frmGeneral::closeEvent(QCloseEvent* event)
{
    // The connection is closed before the base handles the close.
    Db::close(m_generalDb);
    ModuleWindow::closeEvent(event);
}

bool frmGeneral::controlEvent(QObject* watched, QEvent* event)
{
    // Events for the inner tab control and its bar are handled here and never reach the other
    // handlers.
    if (watched == m_ssTab2 || watched == m_ssTab2->tabBar()) {
        if (event->type() == QEvent::FocusIn) {
            focusHideCursor();
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Keys that reach a tab control from its pages: the pages' own keys, except that no
            // key may switch the tab while a record is open.
            if (watched != QApplication::focusWidget())
                return RecordMode != GeneralMode::Browse && (key->modifiers() & Qt::ControlModifier)
                       && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab
                           || key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown);
        }
        return false;
    }
    // The handlers are tried in this order and the first that takes the event ends the search, so
    // a later handler never sees it.
    if (entryBoxEvent(watched, event) || journalEvent(watched, event) || gridEvent(watched, event)
        || ledgerEvent(watched, event) || reportsEvent(watched, event) || configureEvent(watched, event)
        || buttonsEvent(watched, event))
        return true;
    return false;
}

// The tab switch. A step that fails ends the switch there, without a message.
bool frmGeneral::prepareTab(int tab)
{
    // The budget grids need every account and the other tabs only the postable ones; a failed read
    // ends the switch before any tab's own step.
    m_accountList->setQuery(tab == GeneralTab::Budget ? GeneralSources::wholeChart()
                                                      : GeneralSources::postableAccounts());
    if (!m_accountList->refresh())
        return false;
    // Re-queries the chart; its result is whether the read succeeded.
    auto pointData1 = [this](const ListQuery& query) {
        m_chart->setQuery(query);
        return m_chart->refresh().ok();
    };
    switch (tab) {
    case GeneralTab::Journal:
        // The Journal tab needs only the account list read above.
        return true;
    case GeneralTab::Ledger:
        m_pnlCode->lower();
        m_pnlType->lower();
        // Column 3 of the chart grid is the opening balance.
        m_grid3Columns->setFormat(3, GridColumn::Amount);
        return pointData1(GeneralSources::wholeChart());
    case GeneralTab::Monthly:
        // The line grid's debit and credit are columns 1 and 2, the recurring list's are columns 4
        // and 5.
        for (int c : {1, 2})
            m_grid4Columns->setFormat(c, GridColumn::Amount);
        for (int c : {4, 5})
            m_grid5Columns->setFormat(c, GridColumn::Amount);
        // The recurring list opens newest first, by entry number descending.
        m_monthlyList->setQuery(GeneralSources::monthlyList("Entry Number", "DESC"));
        if (!m_monthlyList->refresh())
            return false;
        return pointData1(GeneralSources::postableAccounts());
    case GeneralTab::Reports:
        // The first report box starts at today's date; the fiscal dates come from the system
        // settings row as stored.
        m_txtReport[0]->setText(DateText::formatShort(QDate::currentDate()));
        m_lblFiscalStart->setText(
            DateText::formatShort(DateText::fromStored(SystemRs().value("Fiscal Start"))));
        m_lblFiscalEnd->setText(DateText::formatShort(DateText::fromStored(SystemRs().value("Fiscal End"))));
        return pointData1(GeneralSources::postableAccounts());
    case GeneralTab::Budget:
        if (!pointData1(GeneralSources::postableAccounts()))
            return false;
        // Budget figures open locked, and every figure column from 2 to the grid's last is shown
        // as an amount.
        lockBudgetAmounts(true);
        for (int i = 0; i < 5; ++i) {
            for (int c = 2; c < m_budgetColumns[i]->columnCountOfGrid(); ++c)
                m_budgetColumns[i]->setFormat(c, GridColumn::Amount);
        }
        return true;
    case GeneralTab::Configure:
        // The Configure tab's preparation cannot end the switch; the tab always opens.
        prepareConfigureTab();
        return true;
    default:
        return true;
    }
}

void frmGeneral::showChartAccount(int row)
{
    // Moves the chart's row and then the grid's current cell to the same row, first column.
    m_chart->setCurrentRow(row);
    m_dbGrid3->setCurrentIndex(m_grid3Columns->index(row, 0));
}

void frmGeneral::hideAmountMarkers()
{
    // Both markers of all four amount rows, Journal and Monthly, are hidden.
    for (int i = 0; i < 4; ++i) {
        m_lblINC[i]->hide();
        m_lblDEC[i]->hide();
    }
}

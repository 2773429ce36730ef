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
    ControlFilter(QObject* parent, std::function<bool(QObject*, QEvent*)> handler)
        : QObject(parent), m_handler(std::move(handler))
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override { return m_handler(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> m_handler;
};

} // namespace

frmGeneral::frmGeneral(QWidget* parent) : ModuleWindow(generalToolbar(), helpContextForTab(0), parent)
{
    setObjectName("frmGeneral");
    setProperty("Tag", "405");
    m_generalDb = QString("frmGeneral-%1").arg(quintptr(this), 0, 16);
    createControls();
    createModels();
    connectSignals();
}

frmGeneral::~frmGeneral()
{
    Db::close(m_generalDb);
}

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
    createMonthlyTab();
    resize(twipsToPixels(GeneralDesignWidth - GeneralFrameWidth),
           twipsToPixels(GeneralDesignHeight - GeneralFrameHeight));
}

void frmGeneral::createFrame()
{
    addTab(new GeneralJournalTab(*this), 257);
    addTab(new GeneralLedgerTab(*this), 256);
    addTab(new GeneralMonthlyTab(*this), 302);
    addTab(m_reportsTab = new GeneralReportsTab(*this), 177);
    addTab(new GeneralBudgetTab(*this), 236);
    addTab(m_configureTab = new GeneralConfigureTab(*this), 303);
    m_tabs = tabControl();
    m_toolbar = toolbar();
    for (int button = 1; button <= GeneralButton::Count; ++button)
        m_buttons[button] = ModuleWindow::button(generalButtonKey(button).at(0));
    m_acceptCancel = acceptCancelPanel();
    m_cmdAccept = acceptButton();
    m_cmdAccept->setProperty("Tag", "300");
    m_cmdCancel = cancelButton();
    m_hideCursor = hideCursor();
    m_tabStrip = m_tabs->tabBar()->sizeHint().height() + 2;
}

void frmGeneral::createModels()
{
    // The staged lines live in the system database, everything else in General.mdb.
    auto source = [this](int n) {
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
    for (int i = 0; i < fields.size(); ++i) {
        list << GridColumn{fields[i], captions[i], true,
                           fields[i] == "Transaction Date" ? GridColumn::Date : GridColumn::Plain, widths[i]};
    }
    m_grid2Columns = new GridColumns(m_journalList, list, this);
    m_dbGrid2->setColumns(m_grid2Columns);
    m_grid5Columns = new GridColumns(m_monthlyList, list, this);
    m_dbGrid5->setColumns(m_grid5Columns);

    // The grids write through the ledger's code, which refuses a read-only user; such a user's
    // grids offer no cell to change at all.
    if (UserPermission != 1) {
        for (RecordSource* lines : {m_stagedLines, m_recurringLines}) {
            lines->setWriter([](const QVariant& row, const QString& field, const QVariant& typed) {
                return setStagedAmount(SystemDb(), row, field, typed.toString());
            });
        }
    }

    for (int i : {0, 2})
        m_dbCombo1[i]->setListSource(m_accountList, "Number/Name", "Account Number");
    for (int i : {1, 3})
        m_dbCombo1[i]->setListSource(m_costCenters, "Name", "ID");
    for (int i = 0; i < tabCount(); ++i)
        static_cast<GeneralTabPage*>(tab(i))->bindSources();
}

void frmGeneral::connectSignals()
{
    for (int i = 1; i < 5; ++i)
        connect(m_amt[i], &QToolButton::clicked, this, [this, i] { Amt_Click(i); });
    for (int i = 2; i < 4; ++i)
        connect(m_btn[i], &QToolButton::clicked, this, [this, i] { Btn_Click(i); });
    for (int i : {1, 3})
        connect(m_dbCombo1[i], &DataCombo::chosen, this, [this, i] { costCenterChosen(i); });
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
    for (RecordSource* source : {m_stagedLines, m_recurringLines})
        connect(source, &RecordSource::writeFailed, this,
                [](const Error& e) { MsgBox(e.message(), vbOKOnly); });
    connect(m_dbGrid2->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortListByColumn(2, column); });
    connect(m_dbGrid5->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortListByColumn(5, column); });

    QList<QWidget*> watched = {m_dbGrid1, m_dbGrid2, m_dbGrid4, m_dbGrid5};
    for (QWidget* w : m_dbCombo1)
        watched << w;
    for (QWidget* w : m_amt) {
        if (w)
            watched << w;
    }
    for (int i = 2; i < 4; ++i)
        watched << m_btn[i];
    for (QWidget* w : m_txtJournal)
        watched << w;
    for (QWidget* w : m_txtMonth)
        watched << w;
    m_controlFilter = new ControlFilter(this, [this](QObject* w, QEvent* e) { return controlEvent(w, e); });
    for (QWidget* w : watched)
        w->installEventFilter(m_controlFilter);
}

QWidget* frmGeneral::page(int tab) const
{
    return m_tabs->widget(tab);
}

// Places a control of a tab page at its design place, given relative to the tab control.
void frmGeneral::placeOnTab(QWidget* w, double left, double top, double width, double height)
{
    const int y = qMax(0, twipsToPixels(top) - m_tabStrip);
    w->setGeometry(twipsToPixels(left), y, twipsToPixels(width), twipsToPixels(height));
}

void frmGeneral::layoutControls()
{
    const GeneralLayout l = generalLayout(pixelsToTwips(width()) + GeneralFrameWidth,
                                          pixelsToTwips(height()) + GeneralFrameHeight);
    const int captionHeight = 20;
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
    QWidget::resizeEvent(event);
    layoutControls();
}

void frmGeneral::closeEvent(QCloseEvent* event)
{
    Db::close(m_generalDb);
    ModuleWindow::closeEvent(event);
}

bool frmGeneral::controlEvent(QObject* watched, QEvent* event)
{
    if (entryBoxEvent(watched, event) || journalEvent(watched, event) || gridEvent(watched, event)
        || buttonsEvent(watched, event))
        return true;
    return false;
}

// The tab switch. A step that fails ends the switch there, without a message.
bool frmGeneral::prepareTab(int tab)
{
    m_accountList->setQuery(tab == GeneralTab::Budget ? GeneralSources::wholeChart()
                                                      : GeneralSources::postableAccounts());
    if (!m_accountList->refresh())
        return false;
    auto pointData1 = [this](const ListQuery& query) {
        m_chart->setQuery(query);
        return m_chart->refresh().ok();
    };
    switch (tab) {
    case GeneralTab::Journal:
        return true;
    case GeneralTab::Monthly:
        for (int c : {1, 2})
            m_grid4Columns->setFormat(c, GridColumn::Amount);
        for (int c : {4, 5})
            m_grid5Columns->setFormat(c, GridColumn::Amount);
        m_monthlyList->setQuery(GeneralSources::monthlyList("Entry Number", "DESC"));
        if (!m_monthlyList->refresh())
            return false;
        return pointData1(GeneralSources::postableAccounts());
    default:
        return true;
    }
}

void frmGeneral::hideAmountMarkers()
{
    for (int i = 0; i < 4; ++i) {
        m_lblINC[i]->hide();
        m_lblDEC[i]->hide();
    }
}

void frmGeneral::checkNumberStored(const QString& next)
{
    m_generalSystemRs.checkNumber = next;
    m_configureTab->showCheckNumber(next);
}

ReportJob& frmGeneral::Report1()
{
    return m_reportsTab->Report1();
}

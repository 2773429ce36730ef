#include "ledger/frmGeneral.h"

#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "ledger/GeneralDataSources.h"
#include "ledger/GeneralLayout.h"
#include "platform/ControlBuilders.h"
#include "shell/DialogControls.h"
#include "platform/GridColumns.h"
#include "ledger/GridEdits.h"
#include "platform/RecordSource.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"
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

using namespace ControlBuilders;

frmGeneral::frmGeneral(QWidget* parent) : QWidget(parent)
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
    createLedgerTab();
    createMonthlyTab();
    createReportsTab();
    createBudgetTab();
    createConfigureTab();
    m_toolbar->raise();
    m_acceptCancel->raise();
    resize(twipsToPixels(GeneralDesignWidth - GeneralFrameWidth),
           twipsToPixels(GeneralDesignHeight - GeneralFrameHeight));
}

void frmGeneral::createFrame()
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName("SSTab1");
    m_tabs->tabBar()->setExpanding(false);
    m_tabs->setUsesScrollButtons(false);
    m_tabs->setStyleSheet("QTabBar::tab { padding: 3px 8px; }");
    for (int tab = 0; tab < GeneralTab::Count; ++tab) {
        auto* pageWidget = new QWidget;
        pageWidget->setObjectName(QString("SSTab1.Tab(%1)").arg(tab));
        m_tabs->addTab(pageWidget, QString());
    }
    placeTwips(m_tabs, 0, 0, 9615, 6015);
    m_tabStrip = m_tabs->tabBar()->sizeHint().height() + 2;

    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName("Toolbar1");
    m_toolbar->setIconSize(QSize(16, 16));
    for (int button = 1; button <= GeneralButton::Count; ++button) {
        QAction* action =
            m_toolbar->addAction(toolbarIcon(generalButtonKey(button)), generalButtonKey(button));
        action->setObjectName(generalButtonKey(button));
        action->setProperty("Index", button);
        action->setProperty("Tag", QString::number(generalButtonTooltip(button)));
        m_buttons[button] = action;
    }
    placeTwips(m_toolbar, 6240, 0, 3375, 450);

    m_acceptCancel = new QWidget(this);
    m_acceptCancel->setObjectName("pctAcceptCancel");
    placeTwips(m_acceptCancel, 6120, 0, 2955, 405);
    m_cmdAccept = new QPushButton(m_acceptCancel);
    m_cmdAccept->setObjectName("cmdAccept");
    m_cmdAccept->setProperty("Tag", "300");
    placeTwips(m_cmdAccept, 540, 30, 915, 375);
    m_cmdCancel = new QPushButton(m_acceptCancel);
    m_cmdCancel->setObjectName("cmdCancel");
    m_cmdCancel->setProperty("Tag", "109");
    // Enter on a focused Post, OK or Cancel button presses it, as Space does.
    m_cmdAccept->setAutoDefault(true);
    m_cmdCancel->setAutoDefault(true);
    placeTwips(m_cmdCancel, 1680, 30, 915, 375);
    m_acceptCancel->hide();

    m_hideCursor = box(this, "HideCursor");
    placeTwips(m_hideCursor, -200, 0, 255, 285);
    // A click on the toolbar leaves the focus in the hidden box, where browse mode keeps it.
    // Otherwise the click would hand the focus back to the control that had it, and a picker
    // given the focus opens its list, which takes the click away from the button.
    m_toolbar->setFocusPolicy(Qt::ClickFocus);
    m_toolbar->setFocusProxy(m_hideCursor);
}

void frmGeneral::createModels()
{
    for (int n = 1; n <= 10; ++n) {
        const bool system = n == 3 || n == 9;
        m_data[n] = new RecordSource(system ? SystemDbConnection : m_generalDb, this);
        m_data[n]->setObjectName(QString("Data%1").arg(n));
    }

    const QVector<GridColumn> lines = {{"Account Name", "Account", false, GridColumn::Plain, 2400},
                                       {"Debit", "Debit", false, GridColumn::Plain, 900},
                                       {"Credit", "Credit", false, GridColumn::Plain, 900}};
    m_grid1Columns = new GridColumns(m_data[3], lines, this);
    m_dbGrid1->setColumns(m_grid1Columns);
    m_grid4Columns = new GridColumns(m_data[9], lines, this);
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
    m_grid2Columns = new GridColumns(m_data[2], list, this);
    m_dbGrid2->setColumns(m_grid2Columns);
    m_grid5Columns = new GridColumns(m_data[5], list, this);
    m_dbGrid5->setColumns(m_grid5Columns);

    m_grid3Columns = new GridColumns(m_data[1],
                                     {{"Account Number", "Account Number", true, GridColumn::Plain, 1500},
                                      {"Account Name", "Account Name", true, GridColumn::Plain, 2800},
                                      {"Code", "Code", true, GridColumn::Plain, 600},
                                      {"Opening", "Opening", true, GridColumn::Plain, 1300}},
                                     this);
    m_dbGrid3->setColumns(m_grid3Columns);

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
        m_budgetColumns[i] = new GridColumns(m_data[10], columns, this);
        m_dbgBudget[i]->setColumns(m_budgetColumns[i]);
    }

    // The grids write through the ledger's code, which refuses a read-only user; such a user's
    // grids offer no cell to change at all.
    if (UserPermission != 1) {
        for (int n : {3, 9}) {
            m_data[n]->setWriter([](const QVariant& row, const QString& field, const QVariant& typed) {
                return setStagedAmount(SystemDb(), row, field, typed.toString());
            });
        }
        m_data[10]->setWriter([this](const QVariant& row, const QString& field, const QVariant& typed) {
            return storeBudgetFigure(row, field, typed.toString());
        });
    }

    for (int i : {0, 2})
        m_dbCombo1[i]->setListSource(m_data[10], "Number/Name", "Account Number");
    for (int i : {1, 3})
        m_dbCombo1[i]->setListSource(m_data[4], "Name", "ID");
    const int sysLists[7] = {1, 7, 1, 8, 8, 7, 7};
    for (int i = 0; i < 7; ++i)
        m_dbComboSys[i]->setListSource(m_data[sysLists[i]], "Number/Name", "Account Number");
    for (DataCombo* c : m_dbcReport)
        c->setListSource(m_data[1], "Number/Name", "Account Number");
}

void frmGeneral::connectSignals()
{
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });
    connect(m_toolbar, &QToolBar::actionTriggered, this, &frmGeneral::toolbarButtonClick);
    connect(m_cmdAccept, &QPushButton::clicked, this, &frmGeneral::cmdAccept_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmGeneral::cmdCancel_Click);
    for (int i = 0; i < 5; ++i)
        connect(m_amt[i], &QToolButton::clicked, this, [this, i] { Amt_Click(i); });
    for (int i = 0; i < 4; ++i)
        connect(m_btn[i], &QToolButton::clicked, this, [this, i] { Btn_Click(i); });
    connect(m_cmdBrowse, &QToolButton::clicked, this, &frmGeneral::cmdBrowse_Click);
    for (int i : {1, 3})
        connect(m_dbCombo1[i], &DataCombo::chosen, this, [this, i] { costCenterChosen(i); });
    for (int i = 0; i < 7; ++i) {
        connect(m_dbComboSys[i], &DataCombo::clicked, this, [this, i] {
            if (currentTab() == GeneralTab::Configure && m_dbComboSys[i]->isLocked())
                EditGeneralRecord();
        });
    }
    connect(m_data[1], &RecordSource::currentRowChanged, this, &frmGeneral::showLedgerRow);
    connect(m_dbGrid3->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    m_data[1]->setCurrentRow(current.row());
            });
    connect(m_dbGrid5->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    m_data[5]->setCurrentRow(current.row());
            });
    // A changed line is totalled once the grid has finished saving it.
    connect(
        m_data[3], &RecordSource::dataChanged, this, [this] { CheckTotal(3, m_dbGrid1); },
        Qt::QueuedConnection);
    connect(
        m_data[9], &RecordSource::dataChanged, this, [this] { CheckTotalMonth(3, m_dbGrid4); },
        Qt::QueuedConnection);
    for (RecordSource* source : {m_data[3], m_data[9], m_data[10]})
        connect(source, &RecordSource::writeFailed, this,
                [](const Error& e) { MsgBox(e.message(), vbOKOnly); });
    connect(m_dbGrid2->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortListByColumn(2, column); });
    connect(m_dbGrid5->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortListByColumn(5, column); });

    QList<QWidget*> watched = {m_hideCursor,       m_tabs,      m_tabs->tabBar(), m_ssTab2,
                               m_ssTab2->tabBar(), m_fraSystem, m_txtCheckNo,     m_dbGrid1,
                               m_dbGrid2,          m_dbGrid3,   m_dbGrid4,        m_dbGrid5};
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
        watched << grid << grid->viewport();
    }
    for (QWidget* w : watched)
        w->installEventFilter(this);
}

int frmGeneral::currentTab() const
{
    return m_tabs->currentIndex();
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
    placeTwips(m_tabs, 0, 0, l.tabWidth + 30, l.tabHeight);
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
    placeOnTab(m_dbGrid3, 30, 1080, 6375, l.chartHeight);
    placeOnTab(m_ssTab2, 0, 480, l.tabWidth, l.innerTabHeight);
    const int innerStrip = m_ssTab2->tabBar()->sizeHint().height() + 2;
    for (int i = 0; i < 5; ++i) {
        const double left = i == 0 ? 1470 : 480;
        m_dbgBudget[i]->setGeometry(twipsToPixels(left), qMax(0, twipsToPixels(120)),
                                    twipsToPixels(l.budgetWidth), twipsToPixels(l.budgetHeight) - innerStrip);
    }
    const double lefts[3] = {2580, 3600, 210};
    const double widths[3] = {1035, 1035, 2385};
    for (int i = 0; i < 3; ++i) {
        placeOnTab(m_lblTotal[i], lefts[i], l.totalsTop, widths[i], 285);
        placeOnTab(m_lblTotalMonth[i], lefts[i], l.totalsTop, widths[i], 285);
    }
}

void frmGeneral::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

void frmGeneral::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (RecordMode == GeneralMode::Browse && !m_hideCursor->hasFocus())
        focusHideCursor();
}

void frmGeneral::focusHideCursor()
{
    m_hideCursor->setFocus(Qt::OtherFocusReason);
}

void frmGeneral::unload()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void frmGeneral::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (m_closed)
        return;
    m_closed = true;
    Db::close(m_generalDb);
    SetStatusText(SavedStatusText, StatusText(2));
    auto* main = qobject_cast<MDIForm1*>(mainWindow());
    if (main && QApplication::activeWindow() == main) {
        bool others = false;
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList()) {
            if (sub->widget() != this && sub != parentWidget())
                others = true;
        }
        if (!others)
            main->PictureMain()->show();
    }
}

void frmGeneral::keyPressEvent(QKeyEvent* event)
{
    // The window's own key handler: only while none of its controls has the focus.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != this && isAncestorOf(focus)) {
        event->ignore();
        return;
    }
    DataKeyPress(vbKeyCode(event->key()), 4);
}

bool frmGeneral::eventFilter(QObject* watched, QEvent* event)
{
    if (passOverDuringTabSwitch(watched, event))
        return true;
    if (watched == m_hideCursor && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false;
        DataKeyPress(vbKeyCode(key->key()), int(key->modifiers().toInt() >> 25));
        return true;
    }
    if (watched == m_tabs || watched == m_tabs->tabBar() || watched == m_ssTab2
        || watched == m_ssTab2->tabBar()) {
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
            if ((watched == m_tabs || watched == m_tabs->tabBar()) && key->key() == Qt::Key_Escape) {
                unload();
                return true;
            }
        }
        return false;
    }
    if (entryBoxEvent(watched, event) || journalEvent(watched, event) || gridEvent(watched, event)
        || ledgerEvent(watched, event) || reportsEvent(watched, event) || configureEvent(watched, event)
        || buttonsEvent(watched, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void frmGeneral::toolbarButtonClick(QAction* button)
{
    const QString key = button->objectName();
    if (key == "A")
        NewGeneralRecord();
    else if (key == "D")
        DeleteGeneralRecord();
    else if (key == "E")
        EditGeneralRecord();
    else if (key == "P")
        PrintGeneralReport();
    else if (key == "S")
        SortJournalList();
    else if (key == "H")
        ShowHelp(helpContextForTab(currentTab()));
    else if (key == "N")
        OpenNotepad();
    else if (key == "X")
        unload();
}

void frmGeneral::showButtonsForTab(int tab)
{
    const TabButtons shown = buttonsForTab(tab);
    for (int button = GeneralButton::New; button <= GeneralButton::Sort; ++button)
        m_buttons[button]->setVisible(shown.shows(button));
}

void frmGeneral::SSTab1_Click()
{
    m_shownTab = currentTab();
    if (!m_loaded)
        return;
    prepareTab(m_shownTab);
    // Even a switch that stopped early leaves no box of the new tab with the focus.
    focusHideCursor();
}

// While the tab control changes its page it hands the focus from the old page to a control of
// the new one; that control is only passed over on the way to the hidden box, and none of its
// rules (a new entry, an opened list) run for it.
bool frmGeneral::passOverDuringTabSwitch(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched == m_passedOver) {
        m_passedOver = nullptr;
        return true;
    }
    if (event->type() != QEvent::FocusIn || currentTab() == m_shownTab || watched == m_hideCursor)
        return false;
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control || !m_tabs->isAncestorOf(control))
        return false;
    m_passedOver = control;
    focusHideCursor();
    return true;
}

// The tab switch. A step that fails ends the switch there, without a message.
bool frmGeneral::prepareTab(int tab)
{
    m_buttons[GeneralButton::Print]->setVisible(false);
    m_data[10]->setQuery(tab == GeneralTab::Budget ? GeneralSources::wholeChart()
                                                   : GeneralSources::postableAccounts());
    if (!m_data[10]->refresh())
        return false;
    showButtonsForTab(tab);
    auto pointData1 = [this](const ListQuery& query) {
        m_data[1]->setQuery(query);
        return m_data[1]->refresh().ok();
    };
    switch (tab) {
    case GeneralTab::Journal:
        return true;
    case GeneralTab::Ledger:
        m_pnlCode->lower();
        m_pnlType->lower();
        m_grid3Columns->setFormat(3, GridColumn::Amount);
        return pointData1(GeneralSources::wholeChart());
    case GeneralTab::Monthly:
        for (int c : {1, 2})
            m_grid4Columns->setFormat(c, GridColumn::Amount);
        for (int c : {4, 5})
            m_grid5Columns->setFormat(c, GridColumn::Amount);
        m_data[5]->setQuery(GeneralSources::monthlyList("Entry Number", "DESC"));
        if (!m_data[5]->refresh())
            return false;
        return pointData1(GeneralSources::postableAccounts());
    case GeneralTab::Reports:
        m_txtReport[0]->setText(DateText::formatShort(QDate::currentDate()));
        m_lblFiscalStart->setText(
            DateText::formatShort(DateText::fromStored(SystemRs().value("Fiscal Start"))));
        m_lblFiscalEnd->setText(DateText::formatShort(DateText::fromStored(SystemRs().value("Fiscal End"))));
        return pointData1(GeneralSources::postableAccounts());
    case GeneralTab::Budget:
        if (!pointData1(GeneralSources::postableAccounts()))
            return false;
        lockBudgetAmounts(true);
        for (int i = 0; i < 5; ++i) {
            for (int c = 2; c < m_budgetColumns[i]->columnCountOfGrid(); ++c)
                m_budgetColumns[i]->setFormat(c, GridColumn::Amount);
        }
        return true;
    case GeneralTab::Configure:
        prepareConfigureTab();
        return true;
    default:
        return true;
    }
}

void frmGeneral::moveChartAccount(int step)
{
    RecordSource* chart = m_data[1];
    const int row = wrappedRow(chart->currentRow(), chart->rowCount(), step);
    chart->setCurrentRow(row);
    m_dbGrid3->setCurrentIndex(m_grid3Columns->index(row, 0));
}

void frmGeneral::AddEditMode()
{
    const int tab = currentTab();
    // The tab strip is disabled as a whole: a tab bar moves off a tab disabled on its own.
    m_tabs->tabBar()->setEnabled(false);
    m_toolbar->hide();
    m_acceptCancel->show();
    m_cmdCancel->show();
    m_cmdAccept->setText(LoadResString(acceptCaptionForTab(tab)));
    if (!cancelOfferedOnTab(tab))
        m_cmdCancel->hide();
    if (tab == GeneralTab::Ledger)
        m_dbGrid3->setEnabled(false);
    if (tab == GeneralTab::Configure)
        lockSettings(false);
}

void frmGeneral::AcceptCancelMode()
{
    const int tab = currentTab();
    m_tabs->tabBar()->setEnabled(true);
    if (tab == GeneralTab::Ledger)
        m_dbGrid3->setEnabled(true);
    if (tab == GeneralTab::Budget)
        lockBudgetAmounts(true);
    if (tab == GeneralTab::Configure)
        lockSettings(true);
    // An entry posted or cancelled leaves no increase or decrease marker behind.
    if (tab == GeneralTab::Journal || tab == GeneralTab::Monthly) {
        for (int i = 0; i < 4; ++i) {
            m_lblINC[i]->hide();
            m_lblDEC[i]->hide();
        }
    }
    m_toolbar->show();
    m_acceptCancel->hide();
    RecordMode = GeneralMode::Browse;
}

void frmGeneral::DataKeyPress(int KeyCode, int /*Shift*/)
{
    auto offered = [this](int button) {
        return m_buttons[button]->isVisible() && m_buttons[button]->isEnabled();
    };
    KeyContext c;
    c.recordMode = RecordMode;
    c.tab = currentTab();
    c.acceptShown = !m_acceptCancel->isHidden() && !m_cmdAccept->isHidden();
    c.cancelShown = !m_acceptCancel->isHidden() && !m_cmdCancel->isHidden();
    c.toolbarShown = !m_toolbar->isHidden();
    c.chartHasAccounts = m_data[1]->rowCount() > 0;
    c.newOffered = offered(GeneralButton::New);
    c.deleteOffered = offered(GeneralButton::Delete);
    c.editOffered = offered(GeneralButton::Edit);
    c.printOffered = offered(GeneralButton::Print);
    c.sortOffered = offered(GeneralButton::Sort);
    const KeyDecision d = dispatchGeneralKey(KeyCode, c);
    switch (d.command) {
    case KeyCommand::Accept:
        if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            FocusHighlighter.onLostFocus(box);
        cmdAccept_Click();
        break;
    case KeyCommand::Cancel:
        cmdCancel_Click();
        break;
    case KeyCommand::PreviousAccount:
        moveChartAccount(-1);
        break;
    case KeyCommand::NextAccount:
        moveChartAccount(1);
        break;
    case KeyCommand::NextTab:
        m_tabs->setCurrentIndex(nextTab(c.tab));
        break;
    case KeyCommand::New:
        NewGeneralRecord();
        break;
    case KeyCommand::Delete:
        DeleteGeneralRecord();
        break;
    case KeyCommand::Edit:
        EditGeneralRecord();
        break;
    case KeyCommand::Sort:
        SortJournalList();
        break;
    case KeyCommand::Print:
        PrintGeneralReport();
        break;
    case KeyCommand::Close:
        unload();
        return;
    case KeyCommand::None:
        break;
    }
    if (d.focusHideCursor)
        focusHideCursor();
}

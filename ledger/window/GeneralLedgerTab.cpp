/*
 * Builds the chart-of-accounts page and keeps its boxes and list in step with the window's chart
 * record source. The constructor lays out four boxes (number, name, code, opening), a calculator
 * button, the list grid and two legend panels stacked over the grid. bindSources then ties the
 * grid's columns to the chart and makes the chart's current row and the grid's current row follow
 * each other. The boxes are refilled from the chart only in browse mode. m_columns is created only
 * in bindSources and is used by prepare, showRecord and showLedgerStart, so bindSources must run
 * before them.
 */
#include "ledger/window/GeneralLedgerTab.h"

#include "ledger/GeneralDataSources.h"
#include "ledger/GeneralModes.h"
#include "ledger/LedgerMessages.h"
#include "ledger/window/GeneralCommandMessages.h"
#include "ledger/window/frmGeneral.h"
#include "platform/ControlBuilders.h"
#include "platform/DataGrid.h"
#include "platform/GridColumns.h"
#include "platform/RecordSource.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QVBoxLayout>

using namespace ControlBuilders;

namespace {

// A legend panel: the fixed left column and the string-table texts beside it. It paints its
// own background, so that raised it hides the list below it.
QGroupBox* legend(QWidget* page, const char* name, MessageNumber caption, const QStringList& left,
                  const QVector<MessageNumber>& texts, double keyWidth, double width)
{
    auto* panel = new QGroupBox(page);
    panel->setObjectName(name);
    // The caption's message number is stored as text under the Tag property.
    panel->setProperty("Tag", QString::number(caption.value));
    panel->setAutoFillBackground(true);
    panel->setMinimumWidth(twipsToPixels(width));
    auto* rows = new QGridLayout(panel);
    rows->setContentsMargins(twipsToPixels(120), twipsToPixels(60), twipsToPixels(120), twipsToPixels(60));
    rows->setVerticalSpacing(0);
    rows->setHorizontalSpacing(twipsToPixels(90));
    rows->setColumnMinimumWidth(0, twipsToPixels(keyWidth));
    rows->setColumnStretch(1, 1);
    // The loop is driven by texts, so left needs at least as many entries; both callers pass equal
    // counts (5 and 5, 7 and 7).
    for (int i = 0; i < texts.size(); ++i) {
        auto* key = new QLabel(left[i], panel);
        key->setObjectName(QString("%1.Key(%2)").arg(name).arg(i));
        rows->addWidget(key, i, 0);
        // The label names follow the panel, for example "pnlType.Text(0)" beside the key
        // "pnlType.Key(0)".
        rows->addWidget(label(panel, QString("%1.Text(%2)").arg(name).arg(i), texts[i].value), i, 1);
    }
    return panel;
}

} // namespace

GeneralLedgerTab::GeneralLedgerTab(frmGeneral& window) : GeneralTabPage(window, GeneralTab::Ledger)
{
    createControls();
}

// The boxes in a row above the list; the legends stand over the list's top left, below it
// until their box is entered. The list keeps its width and takes the tab's height.
void GeneralLedgerTab::createControls()
{
    auto* boxes = new QGridLayout;
    boxes->setHorizontalSpacing(twipsToPixels(45));
    boxes->setVerticalSpacing(0);
    // Index 0 to 3 is number, name, code and opening, the order every m_txtLedger index in the tab
    // relies on; holdsOpening reads the code from index 2.
    const MessageNumber captions[4] = {LedgerText::NumberCaption, LedgerText::AccountNameCaption,
                                       LedgerText::CodeCaption, LedgerText::OpeningCaption};
    const double widths[4] = {765, 3225, 465, 1125};
    const int lengths[4] = {5, 30, 1, 0};
    for (int i = 0; i < 4; ++i) {
        boxes->addWidget(label(this, indexed("lblLedger", i), captions[i].value), 0, i);
        m_txtLedger[i] = box(this, indexed("txtLedger", i), lengths[i]);
        m_txtLedger[i]->setFixedWidth(twipsToPixels(widths[i]));
        boxes->addWidget(m_txtLedger[i], 1, i, Qt::AlignLeft);
    }
    m_txtLedger[2]->setAlignment(Qt::AlignCenter);
    m_txtLedger[3]->setAlignment(Qt::AlignRight);
    m_amt = pictureButton(this, "Amt(0)", CalculatorGlyph);
    m_amt->setFixedSize(twipsToPixels(245), twipsToPixels(245));
    // The calculator button sits in column 4 of the box row, right after the opening box, which it
    // fills.
    boxes->addWidget(m_amt, 1, 4, Qt::AlignVCenter);

    m_dbGrid3 = new DataGrid(this);
    m_dbGrid3->setObjectName("DBGrid3");
    m_dbGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_dbGrid3->setMinimumWidth(twipsToPixels(6375));
    QVector<MessageNumber> series;
    // The five series texts are consecutive messages from FirstSeries: FirstSeries+0 for "1
    // series" through FirstSeries+4 for "5 to 9  series".
    for (int i = 0; i < 5; ++i)
        series << MessageNumber(LedgerText::FirstSeries.value + i);
    m_pnlType =
        legend(this, "pnlType", LedgerText::AccountNumber,
               {"1  series", "2  series", "3  series", "4  series", "5 to 9  series"}, series, 1200, 2865);
    m_pnlCode = legend(this, "pnlCode", LedgerText::CodeCaption, {"H", "R", "L", "S", "T", "G", "X"},
                       {LedgerText::HeadingCode, LedgerText::RightColumnCode, LedgerText::LeftColumnCode,
                        LedgerText::SubtotalCode, LedgerText::TotalCode, LedgerText::GrandTotalCode,
                        LedgerText::SeeHelpCode},
                       600, 2355);
    // Both legends start below the grid so that the list shows; boxEvent raises pnlType when the
    // number box is entered and pnlCode when the code box is entered.
    m_pnlType->lower();
    m_pnlCode->lower();
    auto* legends = new QHBoxLayout;
    legends->setContentsMargins(twipsToPixels(210), 0, 0, 0);
    legends->setSpacing(twipsToPixels(735));
    legends->addWidget(m_pnlType, 0, Qt::AlignTop);
    legends->addWidget(m_pnlCode, 0, Qt::AlignTop);
    auto* chart = new QGridLayout;
    // The grid and the legend row share cell 0,0; the legends are added afterwards and aligned top
    // left, so when raised they cover the list's corner.
    chart->addWidget(m_dbGrid3, 0, 0);
    chart->addLayout(legends, 0, 0, Qt::AlignTop | Qt::AlignLeft);

    auto* top = new QHBoxLayout;
    top->addSpacing(twipsToPixels(420));
    top->addLayout(boxes);
    auto* list = new QHBoxLayout;
    list->addLayout(chart);
    auto* columns = new QVBoxLayout;
    columns->setSpacing(twipsToPixels(60));
    columns->addLayout(top);
    columns->addLayout(list, 1);
    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(twipsToPixels(30), twipsToPixels(60), twipsToPixels(30), twipsToPixels(60));
    page->addLayout(columns);
    // The trailing stretch takes the spare width, so the boxes and the list keep their widths
    // instead of widening with the window.
    page->addStretch(1);

    // All four boxes, the calculator button and the grid report their events to this tab's
    // eventFilter, which routes them to the box and grid handlers.
    for (QLineEdit* b : m_txtLedger)
        b->installEventFilter(this);
    m_amt->installEventFilter(this);
    m_dbGrid3->installEventFilter(this);
    connect(m_amt, &QToolButton::clicked, this, &GeneralLedgerTab::openCalculator);
}

void GeneralLedgerTab::bindSources()
{
    RecordSource* chart = m_window.chart();
    m_columns = new GridColumns(chart,
                                {{"Account Number", "Account Number", true, GridColumn::Plain, 1500},
                                 {"Account Name", "Account Name", true, GridColumn::Plain, 2800},
                                 {"Code", "Code", true, GridColumn::Plain, 600},
                                 {"Opening", "Opening", true, GridColumn::Plain, 1300}},
                                this);
    m_dbGrid3->setColumns(m_columns);
    m_dbGrid3->setWidensToColumns(true);
    // A change of the chart's current row refills the boxes, and a grid row picked by the user
    // moves the chart; an invalid index, as when the grid is emptied, leaves the chart's row as it
    // was.
    connect(chart, &RecordSource::currentRowChanged, this, &GeneralLedgerTab::showLedgerRow);
    connect(m_dbGrid3->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [chart](const QModelIndex& current) {
                if (current.isValid())
                    chart->setCurrentRow(current.row());
            });
}

// The whole chart, headings and totals too, with the opening balances as amounts.
bool GeneralLedgerTab::prepare()
{
    if (!GeneralTabPage::prepare())
        return false;
    m_pnlCode->lower();
    m_pnlType->lower();
    // Column 3 (Opening) is set to show amounts on every prepare, before the chart is queried
    // again.
    m_columns->setFormat(3, GridColumn::Amount);
    m_window.chart()->setQuery(GeneralSources::wholeChart());
    return m_window.chart()->refresh().ok();
}

int GeneralLedgerTab::recordCount() const
{
    return m_window.chart()->rowCount();
}

int GeneralLedgerTab::currentRecord() const
{
    return m_window.chart()->currentRow();
}

void GeneralLedgerTab::showRecord(int row)
{
    m_window.chart()->setCurrentRow(row);
    // The grid's current cell goes to the first column of the same row, so the grid and the chart
    // agree.
    m_dbGrid3->setCurrentIndex(m_columns->index(row, 0));
}

// The list stays where it is while an account is added or edited.
void GeneralLedgerTab::addEditMode()
{
    // While the grid is disabled, no click can move the chart's current row and refill boxes that
    // hold keyed input.
    m_dbGrid3->setEnabled(false);
}

void GeneralLedgerTab::acceptCancelMode()
{
    m_dbGrid3->setEnabled(true);
}

// The boxes show the current account of the chart; the opening balance reads "#,###,##0.00"
// in browse mode.
void GeneralLedgerTab::showLedgerRow(int row)
{
    // In add or edit mode the boxes keep what was keyed, even when a reread moves the chart's
    // current row.
    if (m_window.RecordMode != GeneralMode::Browse)
        return;
    RecordSource* chart = m_window.chart();
    EditedRow::Fields stored;
    // Only the fields ChartRules edits are read from the row; shownInput turns them into box
    // texts, the opening formatted as money.
    for (const QString& field : ChartRules::editedColumns())
        stored.insert(field, chart->value(row, field));
    showBoxes(ChartRules::shownInput(chart->value(row, "Account Number").toString(), stored));
}

void GeneralLedgerTab::showBoxes(const ChartRules::AccountInput& account)
{
    m_txtLedger[0]->setText(account.number);
    m_txtLedger[1]->setText(account.name);
    m_txtLedger[2]->setText(account.code);
    m_txtLedger[3]->setText(account.opening);
}

ChartRules::AccountInput GeneralLedgerTab::boxes() const
{
    return {m_txtLedger[0]->text(), m_txtLedger[1]->text(), m_txtLedger[2]->text(), m_txtLedger[3]->text()};
}

bool GeneralLedgerTab::showAccount(const QString& number)
{
    RecordSource* chart = m_window.chart();
    // The chart is reread before the search, so an account another window added is found and one
    // it deleted is not.
    GeneralCommandMessages::reread(chart);
    const int row = chart->findRowReadingOn("Account Number", number);
    // When the number is missing, the chart stays on whatever row the reread left current, that
    // row is shown, and false is returned.
    if (row >= 0)
        chart->setCurrentRow(row);
    showLedgerStart();
    return row >= 0;
}

QString GeneralLedgerTab::shownAccount() const
{
    const RecordSource* chart = m_window.chart();
    const int row = chart->currentRow();
    // An empty number when the chart has no current row; cancel and showStoredRow pass this to
    // showAccount.
    return row < 0 ? QString() : chart->value(row, "Account Number").toString();
}

void GeneralLedgerTab::showStoredRow()
{
    // Outside browse mode the boxes hold keyed input, so nothing is reread or shown.
    if (m_window.RecordMode == GeneralMode::Browse)
        showAccount(shownAccount());
}

// The chart from its first account, in the boxes and the list.
void GeneralLedgerTab::showLedgerStart()
{
    const int row = m_window.chart()->currentRow();
    showLedgerRow(row);
    // The grid is moved only for a real row; with an empty chart the row is -1 and the grid is
    // left alone.
    if (row >= 0)
        m_dbGrid3->setCurrentIndex(m_columns->index(row, 0));
}

void GeneralLedgerTab::clearBoxes()
{
    for (QLineEdit* b : m_txtLedger)
        b->clear();
}

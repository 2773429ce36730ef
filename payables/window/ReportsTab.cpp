/*
 * Builds the payables Reports tab. Seven option buttons pick a report, and chooseReport swaps in
 * what that report needs: one of four grids fed by record sources, the vendor chooser, the label
 * sizes or the Checks Issued date boxes. Clicking a grid header queries that grid again in the
 * clicked column's order and stores a sort field, which PrintPayablesReport passes on with the
 * rest of the choice. The order picked on the payables grid is kept in m_payablesOrder and reused
 * by refreshLists, the aging list and its print. An event filter flags arrow-key walks over the
 * options and gives the two date boxes their own keys.
 */
#include "payables/window/ReportsTab.h"

#include "payables/PayablesSources.h"
#include "payables/window/PayablesHost.h"
#include "platform/ControlBuilders.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/DateText.h"
#include "platform/GridColumns.h"
#include "platform/MessageBox.h"
#include "platform/OpenList.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordSource.h"
#include "platform/ReportRender.h"
#include "resources/StringTable.h"
#include "shell/BoxDialogs.h"
#include "shell/ModuleWindow.h"
#include "startup/CUI.h"
#include "startup/FiscalYear.h"
#include "startup/Globals.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

using namespace ControlBuilders;

namespace {

// Indexes into m_sources, m_grids and m_columns and into the two arrays below. createControls
// passes the grids to addGrids in this same order, so the numbers and the built grids line up.
enum Grid { VendorGrid = 0, PayablesGrid = 1, PurchasesGrid = 2, AgingGrid = 3 };
const char* const GridNames[4] = {"dbgRepVenList", "dbgRepPayables", "dbgRepVenPayables", "dbgRepAging"};
// Table names used here only to build the sort field in headerClicked, such as "+{Aging.Amount}"
// for the aging grid's Amount column.
const char* const GridTables[4] = {"Vendors", "PayableList", "Payables", "Aging"};

} // namespace

ReportsTab::ReportsTab(PayablesHost& host, QWidget* parent) : OpenItemsReportsTab(parent), m_host(host)
{
    // The controls must exist before connectSignals wires them, so this order is required.
    createControls();
    connectSignals();
}

void ReportsTab::createControls()
{
    const QString others = m_host.othersDb().connectionName();
    auto* options = new QVBoxLayout;
    // The seventh option has no resource caption (0). Its text is set by hand just below and its
    // Tag property is cleared.
    const int captions[7] = {447, 448, 449, 450, 451, 452, 0};
    for (int i = 0; i < 7; ++i) {
        m_optReport[i] = ControlBuilders::option(this, indexed("optReport", i), captions[i]);
        // The filter lets noteWalk see arrow keys pressed on each option, so a report reached by
        // the arrows keeps the focus.
        m_optReport[i]->installEventFilter(this);
        options->addWidget(m_optReport[i]);
    }
    m_optReport[6]->setText("Checks Issued");
    m_optReport[6]->setProperty("Tag", QVariant());

    addIncludeFrame(options);
    addPartyChooser(options, "lblVendor", "Vendor:", "dbcVendors");
    m_labelHeading = new QLabel("Label         Size", this);
    m_labelHeading->setObjectName("lblLabel");
    options->addWidget(m_labelHeading);
    addLabelList(options);

    m_frameDate = new QGroupBox(this);
    m_frameDate->setObjectName("frameDate");
    auto* dates = new QGridLayout(m_frameDate);
    for (int i = 0; i < 2; ++i) {
        m_txtReport[i] = box(this, indexed("txtReport", i));
        // The date boxes go through eventFilter, which maps double-click and F2 to their calendar
        // button and moves between the two boxes.
        m_txtReport[i]->installEventFilter(this);
        m_btn[i] = pictureButton(this, indexed("Btn", 3 + i), CalendarGlyph);
        m_fiscal[i] = new QLabel(this);
        m_fiscal[i]->setObjectName(indexed("lblFiscal", i));
        dates->addWidget(m_fiscal[i], i, 0);
        dates->addWidget(m_txtReport[i], i, 1);
        dates->addWidget(m_btn[i], i, 2);
    }
    options->addWidget(m_frameDate);
    options->addStretch(1);

    addGrids(options, others,
             {{GridNames[VendorGrid],
               {{"Company Name", LoadResString(439)},
                {"Address1", LoadResString(127)},
                {"Address2", LoadResString(453)},
                {"Address3", LoadResString(130)},
                {"AreaCode", LoadResString(440)},
                {"Phone", LoadResString(131)},
                {"Fax", LoadResString(132)},
                {"E-Mail", LoadResString(133)},
                {"Contact", LoadResString(562)},
                {"Products", LoadResString(432)},
                {"Credit Line", LoadResString(434), true, GridColumn::Amount},
                {"Terms", LoadResString(560)},
                {"Remarks", LoadResString(268)}}},
              {GridNames[PayablesGrid],
               {{"Company Name", LoadResString(439)},
                {"Invoice Number", LoadResString(429)},
                {"Date", LoadResString(207), true, GridColumn::Date},
                {"Amount", LoadResString(205), true, GridColumn::Amount},
                {"Balance", LoadResString(181), true, GridColumn::Amount}}},
              {GridNames[PurchasesGrid],
               {{"Invoice Number", LoadResString(429)},
                {"Date", LoadResString(207), true, GridColumn::Date},
                {"Amount", LoadResString(205), true, GridColumn::Amount},
                {"Check Number", LoadResString(206)},
                {"Date Paid", LoadResString(454), true, GridColumn::Date},
                {"Balance", LoadResString(181), true, GridColumn::Amount}}},
              {GridNames[AgingGrid],
               {{"Name", LoadResString(441)},
                {"Number", LoadResString(429)},
                {"Amount", LoadResString(205), true, GridColumn::Amount},
                {"Date", LoadResString(207), true, GridColumn::Date},
                // The buckets the payables fill, as the printed list names them; `Current`
                // stays empty here.
                {"30 Days", LoadResString(455), true, GridColumn::Amount},
                {"60 Days", LoadResString(456), true, GridColumn::Amount},
                {"90 Days", LoadResString(457), true, GridColumn::Amount},
                {"Over 90", QStringLiteral("Over 90"), true, GridColumn::Amount}}}});
    // The vendor grid is given its name-ordered query at construction, before any report is
    // chosen.
    scrollColumns(VendorGrid);
    m_sources[VendorGrid]->setQuery(PayablesSources::vendorsByName());
}

void ReportsTab::connectSignals()
{
    for (int i = 0; i < 7; ++i)
        connect(m_optReport[i], &QRadioButton::clicked, this, [this, i] { chooseReport(i); });
    for (int g = 0; g < 4; ++g)
        connect(m_grids[g]->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this, g](int column) { headerClicked(g, column); });
    for (int i = 0; i < 2; ++i)
        connect(m_btn[i], &QToolButton::clicked, this, [this, i] {
            // The calendar writes into the box beside the button that was clicked.
            BoxDialogs::openCalendar(m_txtReport[i], 1090, 50, parentWidget(), m_frameDate);
        });
    connect(m_dbcParties, &DataCombo::chosen, this, [this] { vendorChosen(); });
    // The checks issued are listed from the start of the fiscal year the program follows.
    FiscalYears::onProgramYearSet(this, [this] {
        // When the year changes while Checks Issued is shown, the report is chosen again so its
        // first box picks up the new fiscal start.
        if (option() == PayablesReports::ChecksIssued)
            chooseReport(PayablesReports::ChecksIssued);
    });
}

void ReportsTab::setVendorSource(RecordSource* vendors)
{
    m_vendorList = vendors;
    // The combo shows company names and binds the ID. vendorChosen, headerClicked and
    // PrintPayablesReport read that ID back through boundText().
    m_dbcParties->setListSource(vendors, "Company Name", "ID");
}

int ReportsTab::option() const
{
    for (int i = 0; i < 7; ++i) {
        if (m_optReport[i]->isChecked())
            return i;
    }
    // With no option checked, the first report is reported as chosen.
    return 0;
}

bool ReportsTab::prepare()
{
    // Each time the tab is prepared, the printed flag and the payables column order start afresh,
    // and the second option is both checked and chosen. setChecked alone does not emit clicked, so
    // chooseReport is called directly.
    m_host.CheckPrinted = false;
    m_payablesOrder.reset();
    m_optReport[1]->setChecked(true);
    chooseReport(1);
    return true;
}

void ReportsTab::refreshLists()
{
    // The payables query is rebuilt with the current column order. If building it fails, the grid
    // keeps its old query and is not read again, but the vendor grid is still read.
    if (auto query = PayablesSources::payablesList(m_host.othersDb(), m_payablesOrder)) {
        m_sources[PayablesGrid]->setQuery(query.value());
        m_sources[PayablesGrid]->refresh();
    }
    m_sources[VendorGrid]->refresh();
}

void ReportsTab::showGrid(int g)
{
    m_grids[g]->show();
    // The purchases grid has no fixed caption (0); vendorChosen captions it with the vendor's name
    // instead.
    const int captions[4] = {447, 448, 0, 449};
    if (captions[g])
        m_gridCaption->setText(LoadResString(captions[g]));
}

void ReportsTab::chooseReport(int index)
{
    // Every report starts from the reset state with the label heading and date frame hidden, and
    // each case below shows only what it needs.
    resetChoice();
    m_labelHeading->hide();
    m_frameDate->hide();
    switch (index) {
    case PayablesReports::VendorList:
        m_sources[VendorGrid]->setQuery(PayablesSources::vendorsByName());
        m_sources[VendorGrid]->refresh();
        showGrid(VendorGrid);
        break;
    case PayablesReports::PayablesList:
        refreshLists();
        showGrid(PayablesGrid);
        break;
    case PayablesReports::AgingList:
        // The grid reads the open payables a page at a time; the work table is filled for Print.
        m_agingDate = QDate::currentDate();
        // The aging list follows the order last picked on the payables grid. A failed query leaves
        // the grid's previous contents but still shows the grid.
        if (auto query = Aging::list(m_host.othersDb(), m_agingDate, Aging::listedBy(m_payablesOrder));
            !query) {
            MsgBox(query.error().message(), vbInformation, LoadResString(335));
        } else {
            m_sources[AgingGrid]->setQuery(query.value());
            if (auto read = m_sources[AgingGrid]->refresh(); !read)
                MsgBox(read.error().message(), vbInformation, LoadResString(335));
        }
        showGrid(AgingGrid);
        break;
    case PayablesReports::Purchases:
        m_partyLabel->show();
        m_dbcParties->show();
        // The vendor source is null until setVendorSource is called, so it is read again only when
        // one was given.
        if (m_vendorList)
            m_vendorList->refresh();
        // The vendor is chosen next: its list opens, also when the report was clicked. The arrows
        // walking the reports go on to the next report.
        if (!m_walkingReports) {
            m_dbcParties->setFocus();
            OpenList::dropDown(m_dbcParties);
        }
        break;
    case PayablesReports::Labels:
    case PayablesReports::MailingLabels:
        m_labelHeading->show();
        // Mailing labels pass the field pair "Vendor ID"/"Contact" and plain labels pass none. The
        // size list takes the focus only when the report was clicked rather than reached by the
        // arrows.
        showLabelSizes(PayablesReports::labelSizes(PayablesReports::Option(index)),
                       index == PayablesReports::Labels
                           ? std::nullopt
                           : std::optional<std::pair<QString, QString>>({"Vendor ID", "Contact"}),
                       !m_walkingReports);
        break;
    case PayablesReports::ChecksIssued:
        m_fraInclude->hide();
        m_frameDate->show();
        // The range defaults to the stored fiscal start through today, both in the short date
        // format.
        m_txtReport[0]->setText(
            DateText::formatShort(DateText::fromStored(SystemRs().value("Fiscal Start"))));
        m_txtReport[1]->setText(DateText::formatShort(QDate::currentDate()));
        // The boxes are captioned by what they hold; the fiscal year already stands in the first.
        m_fiscal[0]->setText(LoadResString(263).trimmed());
        m_fiscal[1]->setText(LoadResString(262));
        break;
    default:
        break;
    }
}

void ReportsTab::vendorChosen()
{
    // boundText is the vendor ID bound in setVendorSource; text that is not a number becomes 0
    // through toInt.
    const QVariant id = m_dbcParties->boundText();
    // false is the outstanding-only flag, the same flag VendorsTab::showPurchases passes, so every
    // invoice of the vendor is listed. If the query fails, the grid and caption stay as they were.
    auto query = PayablesSources::vendorInvoices(m_host.othersDb(), id.toInt(), false);
    if (!query)
        return;
    m_sources[PurchasesGrid]->setQuery(query.value());
    m_sources[PurchasesGrid]->refresh();
    m_gridCaption->setText(m_dbcParties->currentText());
    m_grids[PurchasesGrid]->show();
}

QString ReportsTab::sign() const
{
    // Gives the prefix of the printed sort field: "-" for descending, "+" for ascending.
    return m_order == Vendors::SortOrder::Descending ? "-" : "+";
}

void ReportsTab::headerClicked(int g, int column)
{
    const QString field = m_columns[g]->column(column).field;
    Result<ListQuery> query = Error();
    switch (g) {
    case VendorGrid:
        query = PayablesSources::vendorsByColumn(m_host.othersDb(), field, m_order);
        break;
    case PayablesGrid:
        // The payables order is remembered so refreshLists, the aging list and its print keep
        // following this column.
        m_payablesOrder = Aging::ListOrder{field, m_order};
        query = PayablesSources::payablesList(m_host.othersDb(), m_payablesOrder);
        break;
    case PurchasesGrid:
        query = PayablesSources::vendorInvoices(m_host.othersDb(), m_dbcParties->boundText().toInt(), false,
                                                field, m_order);
        break;
    default:
        // The default branch covers the aging grid, re-sorted from the same day the list was
        // counted from.
        query = Aging::listByColumn(m_host.othersDb(), m_agingDate, Aging::listedBy(m_payablesOrder), field,
                                    m_order);
        break;
    }
    if (!query)
        return;
    m_sources[g]->setQuery(query.value());
    m_sources[g]->refresh();
    // Only a successful re-query updates the print order. For example, clicking "Amount" on the
    // purchases grid while ascending gives "+{Payables.Amount}".
    m_sortField = SortField::parse(sign() + "{" + GridTables[g] + "." + field + "}");
}

void ReportsTab::PrintPayablesReport()
{
    // The checks issued are listed from the start of the year the copy follows: it follows the
    // books before anything is read.
    if (!passReportGate(LoadResString(379)))
        return;
    PayablesReports::Choice choice;
    choice.option = PayablesReports::Option(option());
    choice.box1 = m_chkLetHead->isChecked();
    choice.box2 = m_chkPrintDate->isChecked();
    SystemRecord& system = SystemRs();
    choice.organisation = {system.text("Name"), system.text("Street"), system.text("City"),
                           system.text("State"), system.text("Zipcode")};
    choice.vendorText = m_dbcParties->currentText();
    choice.vendorId = m_dbcParties->boundText().toInt();
    // currentRow() is -1 when no label size is selected, so the first size is used then.
    choice.labelIndex = qMax(0, m_lstLabel->currentRow());
    choice.fromText = m_txtReport[0]->text();
    choice.toText = m_txtReport[1]->text();
    choice.agingDate = m_agingDate;
    choice.agingListed = Aging::listedBy(m_payablesOrder);
    choice.sortField = m_sortField;
    // Report files are looked up in the Reports folder under the program folder.
    choice.reportsFolder = QDir(programFolder()).filePath("Reports");
    choice.othersDbPath = OthersDbPath();
    choice.generalDbPath = GeneralDbPath();
    printPrepared(
        [&](ReportJob& report) { return PayablesReports::prepare(report, choice, m_host.othersDb()); });
}

// The arrows on the reports go to the next or the previous one and show it, as the option
// buttons do; the focus stays on the reports.
void ReportsTab::noteWalk(QObject* watched, QEvent* event)
{
    // Only key presses on one of the seven option buttons count; every other event passes through
    // untouched.
    if (event->type() != QEvent::KeyPress
        || std::find(std::begin(m_optReport), std::end(m_optReport), watched) == std::end(m_optReport))
        return;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Down && key != Qt::Key_Up && key != Qt::Key_Left && key != Qt::Key_Right)
        return;
    // The flag holds only while this key press is handled. The zero-delay timer clears it on the
    // next turn of the event loop, so the chooseReport the arrow brings about still sees it set.
    m_walkingReports = true;
    QTimer::singleShot(0, this, [this] { m_walkingReports = false; });
}

bool ReportsTab::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // noteWalk runs for every watched object and never consumes the event, so the option buttons
    // still move on the arrows.
    noteWalk(watched, event);
    for (int i = 0; i < 2; ++i) {
        if (watched != m_txtReport[i])
            continue;
        // Focus changes are highlighted only when focusMoved accepts the event.
        if (type == QEvent::FocusIn && focusMoved(event))
            FocusHighlighter.onGotFocus();
        else if (type == QEvent::FocusOut && focusMoved(event))
            FocusHighlighter.onLostFocus(m_txtReport[i]);
        else if (type == QEvent::MouseButtonDblClick) {
            m_btn[i]->click();
            return true;
        } else if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Return, Enter and Down move from the first date box to the second. On the second box
            // they are swallowed, so the focus goes no further.
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
                if (i == 0)
                    m_txtReport[1]->setFocus();
                return true;
            }
            // Up returns from the second box to the first; on the first box it is swallowed.
            if (key == Qt::Key_Up) {
                if (i == 1)
                    m_txtReport[0]->setFocus();
                return true;
            }
            if (key == Qt::Key_F2) {
                m_btn[i]->click();
                return true;
            }
        }
        // Other events on a date box go to the box itself and are not handed to the base filter.
        return false;
    }
    return OpenItemsReportsTab::eventFilter(watched, event);
}

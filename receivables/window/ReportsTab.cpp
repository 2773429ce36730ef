/*
 * Builds the receivables Reports tab: a list of reports, the option controls the reports share
 * (include frame, customer chooser, label sizes, invoice number box) and five report grids, each
 * fed by a record source on the others connection. A change of row in the list runs chooseReport,
 * which resets the options and then either reloads one grid's query or shows the controls that
 * report needs; a click on a row then moves the focus on to those controls. A click on a grid
 * heading re-sorts that grid through headingSort and keeps the sort field, which PrintReport
 * passes on with the aging date, customer and label size. Escape and F3 pressed in the grids or
 * the list go to the module window's key dispatcher.
 */
#include "receivables/window/ReportsTab.h"

#include "platform/ControlBuilders.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/Database.h"
#include "platform/GridColumns.h"
#include "platform/MessageBox.h"
#include "platform/OpenList.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordSource.h"
#include "platform/ReportRender.h"
#include "receivables/CustomerAging.h"
#include "receivables/InvoicePrint.h"
#include "receivables/ReceivablesMessages.h"
#include "receivables/window/ReceivablesHost.h"
#include "resources/StringTable.h"
#include "shell/ModuleKeys.h"
#include "shell/ModuleWindow.h"
#include "startup/CUI.h"
#include "startup/Globals.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

using namespace ControlBuilders;
using namespace ReceivablesReports;

namespace Receivables {

namespace {

// Index g means the same grid here, in Captions, in m_sources and in m_grids, so the five entries
// must stay in the order of ReceivablesReports::Grid.
const char* const GridNames[5] = {"dbgRepAging", "dbgRepCusList", "dbgRepCusReceivables", "dbgRepReceivables",
                                  "dbgRepSalesItems"};

// The headings of each grid's columns (ReceivablesReports::gridFields), as string numbers.
const QVector<int> Captions[5] = {
    {559, 207, 429, 185, 455, 456, 457},
    {465, 127, 453, 130, 440, 131, 132, 133, 431, 561, 560, 204, 268},
    {429, 207, 205, 206, 584, 181},
    {559, 566, 429, 207, 205, 584, 181},
    {570, 572, 573, 582},
};

// The display format depends only on the field name: the money fields listed are shown as amounts,
// "Date" and "Date Paid" as dates, and any other field, "Company Name" for one, as plain text.
GridColumn::Format formatOf(const QString& field)
{
    static const QStringList amounts = {"Current", "30 Days",      "60 Days",     "90 Days", "Amount",
                                        "Balance", "Credit Limit", "Outstanding", "Price"};
    if (amounts.contains(field))
        return GridColumn::Amount;
    if (field == "Date" || field == "Date Paid")
        return GridColumn::Date;
    return GridColumn::Plain;
}

} // namespace

// The controls must exist before connectSignals, which connects to the list, the grids' headers
// and the customer chooser.
ReportsTab::ReportsTab(ReceivablesHost& host, QWidget* parent) : OpenItemsReportsTab(parent), m_host(host)
{
    setObjectName("ReportsTab");
    createControls();
    connectSignals();
}

void ReportsTab::createControls()
{
    // Every record source on this tab reads through the others connection, found again by its
    // name.
    const QString others = m_host.othersDb().connectionName();
    auto* options = new QVBoxLayout;
    options->addWidget(label(this, "Label1", 177));
    m_list1 = new QListWidget(this);
    m_list1->setObjectName("List1");
    m_list1->installEventFilter(this);
    options->addWidget(m_list1, 1);

    addIncludeFrame(options);
    addPartyChooser(options, "lblCustomer", QString(), "dbcCustomers");
    QFont bold = m_partyLabel->font();
    bold.setBold(true);
    m_partyLabel->setFont(bold);
    // The chooser's list is the customers grid's own query; it shows "Company Name" and binds
    // "ID", the number later read back through boundText().toInt().
    m_customerList = new RecordSource(others, this);
    m_customerList->setQuery(gridQuery(Grid::Customers));
    m_dbcParties->setListSource(m_customerList, "Company Name", "ID");
    addLabelList(options);
    m_txtInvoiceNo = box(this, "txtInvoiceNo");
    m_txtInvoiceNo->installEventFilter(this);
    options->addWidget(m_txtInvoiceNo);
    options->addStretch(1);

    // Each column gets its field, the caption at the same position in Captions[g], and a format
    // from its field name; Captions[g] must therefore hold at least as many numbers as
    // gridFields(g) has fields, seven for the first grid.
    QVector<std::pair<QString, QVector<GridColumn>>> grids;
    for (int g = 0; g < 5; ++g) {
        const QStringList fields = gridFields(Grid(g));
        QVector<GridColumn> columns;
        for (int c = 0; c < fields.size(); ++c)
            columns.append({fields[c], LoadResString(Captions[g][c]), true, formatOf(fields[c])});
        grids.append({GridNames[g], columns});
    }
    // From here on m_sources[g] and m_grids[g] are indexed 0 to 4, so addGrids must leave one of
    // each per grid, in the order given.
    addGrids(options, others, grids);
    for (int g = 0; g < 5; ++g) {
        m_sources[g]->setQuery(gridQuery(Grid(g)));
        m_grids[g]->installEventFilter(this);
    }
    scrollColumns(int(Grid::Customers));
}

void ReportsTab::connectSignals()
{
    // The arrows walk the list, each report shown as it is reached; a click on a report also
    // takes the focus on to what the report asks for.
    connect(m_list1, &QListWidget::currentRowChanged, this, [this](int row) { chooseReport(row); });
    connect(m_list1, &QListWidget::itemClicked, this, [this] { focusChoice(); });
    // g is captured by value, so each header tells headingClicked which of the five grids was
    // clicked.
    for (int g = 0; g < 5; ++g)
        connect(m_grids[g]->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this, g](int column) { headingClicked(g, column); });
    connect(m_dbcParties, &DataCombo::chosen, this, [this] { customerChosen(); });
}

bool ReportsTab::prepare()
{
    // Without the block, clear() and setCurrentRow would each change the current row and call
    // chooseReport, first with row -1.
    m_list1->blockSignals(true);
    m_list1->clear();
    for (int caption : reportCaptions())
        m_list1->addItem(LoadResString(caption));
    // The first report is shown once, here, rather than again by the row change.
    m_list1->setCurrentRow(0);
    m_list1->blockSignals(false);
    chooseReport(0);
    // Queued, so the focus is set once control is back in the event loop, after whatever is
    // showing the tab has finished.
    QMetaObject::invokeMethod(m_list1, "setFocus", Qt::QueuedConnection);
    return true;
}

void ReportsTab::chooseReport(int index)
{
    resetChoice();
    // Only the invoice copy uses the number box, and it shows the box again below.
    m_txtInvoiceNo->hide();
    // A failed refresh is reported, but the grid is still shown.
    auto show = [this](Grid g) {
        if (auto read = m_sources[int(g)]->refresh(); !read)
            MsgBox(read.error().message(), vbInformation, LoadResString(ReceivablesText::Receivables));
        m_grids[int(g)]->show();
    };
    switch (index) {
    case AgingList:
        // The grid reads the open invoices a page at a time; the work table is filled for Print.
        m_agingDate = QDate::currentDate();
        // When the aging query cannot be built, the grid keeps its previous query and is refreshed
        // and shown with that.
        if (auto aging = CustomerAging::list(m_host.othersDb(), m_agingDate); !aging)
            MsgBox(aging.error().message(), vbInformation, LoadResString(ReceivablesText::Receivables));
        else
            m_sources[int(Grid::Aging)]->setQuery(aging.value());
        show(Grid::Aging);
        break;
    case CustomerActivities:
    case Statement:
        m_partyLabel->setText(LoadResString(559));
        m_partyLabel->show();
        m_customerList->refresh();
        // A customer chosen for an earlier report does not carry over; customerChosen loads
        // invoices only for Customer Activities, so for Statement the choice is kept just for
        // printing.
        m_dbcParties->clearChoice();
        m_dbcParties->show();
        if (index == Statement)
            m_fraInclude->hide();
        break;
    case CustomersList:
        // The query is set again on each choice, which drops any sort a heading click left on this
        // grid.
        m_sources[int(Grid::Customers)]->setQuery(gridQuery(Grid::Customers));
        show(Grid::Customers);
        break;
    case SalesItemsList:
        m_sources[int(Grid::SalesItems)]->setQuery(gridQuery(Grid::SalesItems));
        show(Grid::SalesItems);
        break;
    case CustomersLabels:
    case MailingLabels:
        m_partyLabel->setText(LoadResString(586));
        m_partyLabel->show();
        // Mailing labels pass two captions for the label chooser; customer labels pass none.
        showLabelSizes(labelSizes(Report(index)),
                       index == CustomersLabels ? std::nullopt
                                                : std::optional<std::pair<QString, QString>>(
                                                    {LoadResString(587), LoadResString(562)}),
                       false);
        break;
    case InvoiceCopy:
        m_fraInclude->hide();
        m_partyLabel->setText(LoadResString(588));
        m_partyLabel->show();
        m_txtInvoiceNo->show();
        break;
    case ReceivablesList:
        m_sources[int(Grid::Receivables)]->setQuery(gridQuery(Grid::Receivables));
        show(Grid::Receivables);
        break;
    default:
        break;
    }
}

void ReportsTab::focusChoice()
{
    // This runs on a click only, so walking the list with the arrows never pulls the focus away
    // from it.
    switch (m_list1->currentRow()) {
    case CustomerActivities:
    case Statement:
        m_dbcParties->setFocus();
        // The customer is chosen next: its list opens.
        OpenList::dropDown(m_dbcParties);
        break;
    case CustomersLabels:
    case MailingLabels:
        m_lstLabel->setFocus();
        break;
    case InvoiceCopy:
        m_txtInvoiceNo->setFocus();
        break;
    default:
        break;
    }
}

void ReportsTab::customerChosen()
{
    // Any other report, or an empty choice, leaves the invoices grid alone.
    if (m_list1->currentRow() != CustomerActivities || !m_dbcParties->boundText().isValid())
        return;
    RecordSource* invoices = m_sources[int(Grid::CustomerInvoices)];
    // The query is built for the chosen customer's ID, so the grid lists only that customer's
    // invoices.
    invoices->setQuery(gridQuery(Grid::CustomerInvoices, m_dbcParties->boundText().toInt()));
    invoices->refresh();
    // The grid's caption names the customer whose invoices are listed.
    m_gridCaption->setText(m_dbcParties->currentText());
    m_grids[int(Grid::CustomerInvoices)]->show();
}

void ReportsTab::headingClicked(int grid, int column)
{
    // Grids other than the customer's invoices are sorted with customer ID 0 when no customer is
    // chosen.
    const bool chosen = m_dbcParties->boundText().isValid();
    // The customer's invoices without a customer stay as they are.
    if (Grid(grid) == Grid::CustomerInvoices && !chosen)
        return;
    auto sorted =
        headingSort(Grid(grid), m_columns[grid]->column(column).field, m_host.customersSortedDescending(),
                    chosen ? m_dbcParties->boundText().toInt() : 0);
    if (!sorted) {
        MsgBox(sorted.error().message(), vbCritical, LoadResString(ReceivablesText::Receivables));
        return;
    }
    ListQuery query = sorted->query;
    // The aging grid reads the open invoices, not the work table the report sorts.
    if (Grid(grid) == Grid::Aging) {
        auto aging =
            CustomerAging::listByColumn(m_host.othersDb(), m_agingDate, m_columns[grid]->column(column).field,
                                        m_host.customersSortedDescending());
        if (!aging) {
            MsgBox(aging.error().message(), vbCritical, LoadResString(ReceivablesText::Receivables));
            return;
        }
        query = aging.value();
    }
    m_sources[grid]->setQuery(query);
    if (auto read = m_sources[grid]->refresh(); !read)
        MsgBox(read.error().message(), vbCritical, LoadResString(ReceivablesText::Receivables));
    // The field is kept only after a sort that fully succeeded; PrintReport prints in this order.
    m_sortField = sorted->sortField;
}

void ReportsTab::printInvoiceCopy()
{
    // Spaces around the typed number are dropped before the invoice is looked up.
    auto invoice = InvoicePrint::copy(m_host.othersDb(), m_txtInvoiceNo->text().trimmed());
    if (!invoice) {
        // A number without its invoice is answered under the window's own title.
        const bool missing = invoice.error().number.value == 156;
        MsgBox(invoice.error().message(), vbInformation,
               LoadResString(missing ? ReceivablesText::Receivables.value : 379));
        m_txtInvoiceNo->setFocus();
        return;
    }
    SystemRecord& system = SystemRs();
    // The last value is true when the system version reads "CANADA" whatever its case or
    // surrounding spaces: " canada " gives true.
    const InvoicePrint::Letterhead head{system.text("Name"),
                                        system.text("Street"),
                                        system.text("City"),
                                        system.text("State"),
                                        system.text("Zipcode"),
                                        system.text("Phone"),
                                        system.text("Version").trimmed().toUpper() == "CANADA"};
    // A failed read of the preprinted setting counts as false.
    auto stored = Db::scalar(m_host.generalDb(), "SELECT [Preprinted Invoice] FROM [System] LIMIT 1");
    ReportJob job;
    job.setDestination(m_report.destination(), m_report.printFileName());
    InvoicePrint::prepare(job, invoice.value(), head, stored && stored.value().toBool(),
                          QDir(programFolder()).filePath("Reports"), OthersDbPath());
    if (auto printed = runReport(job); !printed)
        MsgBox(printed.error().message(), vbCritical, LoadResString(379));
}

void ReportsTab::PrintReport()
{
    // The copy follows the books before anything is read for the report.
    if (!passReportGate(LoadResString(379)))
        return;
    // The row is -1 when the list holds no current row.
    const int index = m_list1->currentRow();
    if (index < 0)
        return;
    if (index == InvoiceCopy) {
        printInvoiceCopy();
        return;
    }
    Choice choice;
    // The row number is cast straight to Report, so the list must be filled in Report order, as
    // chooseReport's cases also assume.
    choice.report = Report(index);
    choice.box1 = m_chkLetHead->isChecked();
    choice.box2 = m_chkPrintDate->isChecked();
    SystemRecord& system = SystemRs();
    choice.organisation = {system.text("Name"), system.text("Street"), system.text("City"),
                           system.text("State"), system.text("Zipcode")};
    choice.customerName = m_dbcParties->currentText();
    // With no customer bound, customerId is left as Choice has it.
    if (m_dbcParties->boundText().isValid())
        choice.customerId = m_dbcParties->boundText().toInt();
    // With no label size chosen the row is -1, and the first size is used.
    choice.labelIndex = qMax(0, m_lstLabel->currentRow());
    choice.sortField = m_sortField;
    choice.agingDate = m_agingDate;
    choice.reportsFolder = QDir(programFolder()).filePath("Reports");
    choice.othersDbPath = OthersDbPath();
    printPrepared(
        [&](ReportJob& report) { return ReceivablesReports::prepare(report, choice, m_host.othersDb()); });
}

bool ReportsTab::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Other events get key 0, so none of the key tests below can match them.
    const int key = type == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
    if (watched == m_txtInvoiceNo) {
        // The number box only updates the focus highlight, and only when the focus really moves;
        // returning false lets the box still handle every event.
        if (type == QEvent::FocusIn && focusMoved(event))
            FocusHighlighter.onGotFocus();
        else if (type == QEvent::FocusOut && focusMoved(event))
            FocusHighlighter.onLostFocus(m_txtInvoiceNo);
        return false;
    }
    // A key in a report grid goes to the window's dispatcher: F3 the next tab, Esc closes.
    for (DataGrid* grid : m_grids) {
        // A key with modifiers is not taken over and goes on to the grid.
        if (watched == grid && (key == Qt::Key_Escape || key == Qt::Key_F3) && moduleWindow()
            && isBareKey(static_cast<QKeyEvent*>(event)->modifiers())) {
            moduleWindow()->DataKeyPress(key == Qt::Key_Escape ? VbKey::Escape : VbKey::F3, 0);
            return true;
        }
    }
    if (watched == m_list1 && key == Qt::Key_Escape && moduleWindow()) {
        moduleWindow()->DataKeyPress(VbKey::Escape, 0);
        return true;
    }
    // Everything not handled here goes to the base tab's filter.
    return OpenItemsReportsTab::eventFilter(watched, event);
}

} // namespace Receivables

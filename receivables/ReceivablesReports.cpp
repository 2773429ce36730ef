/*
 * Maps each report and grid of the Reports tab to its report file, table, columns and order, and
 * fills a report job before printing. prepare refuses a customer report without a customer,
 * refills the Aging table for the Aging List, clears formulas 0 to 4 and the selection, sets the
 * chosen report's own formulas, and sets the file, data file and sort field last. gridQuery builds
 * a grid's list from reportTable and defaultOrder. headingSort checks the clicked column against
 * gridFields, then puts that column both in the list's order and in the report's sort field.
 */
#include "receivables/ReceivablesReports.h"

#include "platform/AddressLine.h"
#include "platform/Database.h"
#include "receivables/CustomerAging.h"
#include "resources/StringTable.h"

#include <QDir>

namespace ReceivablesReports {

namespace {

// The table of each grid as the reports name it, and the source the grid reads.
QString reportTable(Grid grid)
{
    // The name serves twice: as the list's source in gridQuery and as the table part of the report
    // sort field "{Table.Field}" in headingSort.
    switch (grid) {
    case Grid::Aging:
        return QStringLiteral("Aging");
    case Grid::Customers:
        return QStringLiteral("Customers");
    case Grid::CustomerInvoices:
        return QStringLiteral("Invoice");
    case Grid::Receivables:
        return QStringLiteral("ReceivableList");
    case Grid::SalesItems:
        return QStringLiteral("Sales Items");
    }
    return {};
}

QVector<SortKey> defaultOrder(Grid grid)
{
    switch (grid) {
    // The number column holds text, so it is also ordered by its integer cast: "9" then comes
    // before "10", where text order alone puts "10" first. The plain text is a third key that
    // orders rows whose cast values are equal.
    case Grid::Aging:
        // A customer's invoices by their numbers (the column holds them as text).
        return {SortKey{QStringLiteral("[Name]")}, SortKey{QStringLiteral("CAST([Number] AS INTEGER)")},
                SortKey{QStringLiteral("[Number]")}};
    case Grid::Customers:
    case Grid::Receivables:
        return {SortKey{QStringLiteral("[Company Name]")}};
    // The customer's invoices and the sales items get no ORDER BY, so their lists come in the
    // source's own order.
    default:
        return {};
    }
}

} // namespace

QList<int> reportCaptions()
{
    // Nine string numbers, in the order of the Report enum, so a list index is also a Report
    // value.
    return {449, 574, 575, 576, 577, 578, 579, 580, 581};
}

QStringList labelSizes(Report report)
{
    QStringList sizes = {QStringLiteral("Avery 5160   2-5/8  X  1"), QStringLiteral("Avery 5161   4  X  1")};
    // Only Mailing Labels offers four stocks. Customers Labels offers two, and reportFile numbers
    // the file by the index, e.g. "CusAL3.rpt".
    if (report == MailingLabels)
        sizes << QStringLiteral("Avery 5162   4  X  1-1/3") << QStringLiteral("Avery 5163   4  X  2");
    return sizes;
}

QString reportFile(Report report, int labelIndex)
{
    switch (report) {
    case CustomersLabels:
        return QStringLiteral("CusLab%1.rpt").arg(labelIndex);
    case MailingLabels:
        return QStringLiteral("CusAL%1.rpt").arg(labelIndex);
    case SalesItemsList:
        return QStringLiteral("SalesIt.rpt");
    default:
        // Every other report is named by its enum value: Statement (8) gives "Receive8.rpt".
        return QStringLiteral("Receive%1.rpt").arg(int(report));
    }
}

QString noCustomerText()
{
    return QStringLiteral("Choose a customer for this report.");
}

Result<Currency> statementTotal(const QSqlDatabase& othersDb, qint32 customerId)
{
    // Only balances above 0 are summed, the same condition as the Statement's selection, so the
    // printed total matches the rows it lists.
    auto sum =
        Db::scalar(othersDb, "SELECT sum([Balance]) FROM [Invoice] WHERE [Customer ID] = ? AND [Balance] > 0",
                   {customerId});
    if (!sum)
        return sum.error();
    return Currency::fromVariant(sum.value());
}

Result<void> prepare(ReportJob& job, const Choice& choice, const QSqlDatabase& othersDb)
{
    const Report report = choice.report;
    // This is checked before the Aging table or the job is touched, so a refused report changes
    // nothing.
    if ((report == CustomerActivities || report == Statement) && !choice.customerId)
        return Error::invalid(noCustomerText());
    if (report == AgingList) {
        auto built = CustomerAging::rebuild(othersDb, choice.agingDate.isValid() ? choice.agingDate
                                                                                 : QDate::currentDate());
        if (!built)
            return built.error();
    }
    // All five formulas and the selection are cleared, so a formula the chosen report does not set
    // is empty rather than whatever the job held.
    for (int i = 0; i <= 4; ++i)
        job.setFormula(i, ReportFormula());
    job.setSelectionFormula(SelectionFormula());

    if (report == MailingLabels) {
        if (choice.box1)
            job.setFormula(0, ReportFormula::parse("ID= {Customers.ID}").value());
        if (choice.box2)
            job.setFormula(1, ReportFormula::parse("Contact= {Customers.Contact}").value());
    } else if (report == Statement) {
        const Organisation& org = choice.organisation;
        job.setFormula(0, ReportFormula::quoted("Name", org.name));
        job.setFormula(1, ReportFormula::quoted("Address1", org.street));
        job.setFormula(2, ReportFormula::printDate("PrintingDate"));
        job.setFormula(
            3, ReportFormula::quoted("Address2", AddressLine::join({org.city, org.state}, org.zipcode)));
        auto total = statementTotal(othersDb, *choice.customerId);
        if (!total)
            return total.error();
        job.setFormula(4, ReportFormula::number("iTotal", total.value()));
        auto selection =
            SelectionFormula::parse("{Customers.ID} = ? and {Invoice.Balance} > 0", {*choice.customerId});
        if (!selection)
            return selection.error();
        job.setSelectionFormula(selection.value());
    } else if (report != CustomersLabels) {
        if (choice.box1) {
            job.setFormula(0, NameFormula(true, choice.organisation));
            job.setFormula(1, AddressFormula(true, choice.organisation));
        }
        if (choice.box2)
            job.setFormula(2, PrintingDateFormula(true));
        if (report == CustomerActivities) {
            // The title is string 592, a space, then the chooser's text.
            job.setFormula(3, ReportFormula::quoted("Title", LoadResString(592) + " " + choice.customerName));
            auto selection =
                SelectionFormula::parse("{Invoice.Customer ID} = ToNumber(?)", {*choice.customerId});
            if (!selection)
                return selection.error();
            job.setSelectionFormula(selection.value());
        }
    }
    job.setReportFileName(QDir(choice.reportsFolder).filePath(reportFile(report, choice.labelIndex)));
    job.setDataFile(0, choice.othersDbPath);
    // This may be none: a sort field is set only by a heading click since the report was chosen.
    job.setSortField(0, choice.sortField);
    return {};
}

QStringList gridFields(Grid grid)
{
    switch (grid) {
    case Grid::Aging:
        return {"Name", "Date", "Number", "Current", "30 Days", "60 Days", "90 Days"};
    case Grid::Customers:
        return {"Company Name", "Address1", "Address2",     "Address3", "AreaCode",    "Phone",  "Fax",
                "E-Mail",       "Contact",  "Credit Limit", "Terms",    "Outstanding", "Remarks"};
    case Grid::CustomerInvoices:
        return {"Invoice Number", "Date", "Amount", "Check Number", "Date Paid", "Balance"};
    case Grid::Receivables:
        return {"Company Name", "Purchase Order", "Invoice Number", "Date", "Amount", "Date Paid", "Balance"};
    case Grid::SalesItems:
        return {"Description", "Unit", "Price", "Revenue Account"};
    }
    return {};
}

ListQuery gridQuery(Grid grid, qint32 customerId)
{
    ListQuery q;
    q.from = Db::bracket(reportTable(grid));
    if (grid == Grid::CustomerInvoices) {
        q.where = QStringLiteral("[Customer ID] = ?");
        q.values = {customerId};
    }
    // The Receivables grid shows only invoices with a balance above 0, whoever the customer.
    if (grid == Grid::Receivables)
        q.where = QStringLiteral("[Balance] > 0");
    q.order = defaultOrder(grid);
    return q;
}

Result<HeadingSort> headingSort(Grid grid, const QString& field, bool descending, qint32 customerId)
{
    // The field is checked against the grid's own columns before it goes into the SQL order or the
    // sort field text, which both embed it as text.
    if (!gridFields(grid).contains(field))
        return Error::invalid(QStringLiteral("The list can not be sorted on ") + field + ".");
    HeadingSort sort;
    sort.query = gridQuery(grid, customerId);
    // The default order is replaced, not extended: only the clicked column orders the list.
    sort.query.order = {SortKey{Db::bracket(field), descending}};
    // For example, the Aging grid, field "Date" and ascending give "+{Aging.Date}".
    auto parsed = SortField::parse((descending ? "-{" : "+{") + reportTable(grid) + "." + field + "}");
    if (!parsed)
        return Error::invalid(QStringLiteral("The list can not be sorted on ") + field + ".");
    sort.sortField = *parsed;
    return sort;
}

} // namespace ReceivablesReports

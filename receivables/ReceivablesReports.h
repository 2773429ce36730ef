#pragma once

#include "ledger/ReportSelection.h"
#include "platform/Currency.h"
#include "platform/RecordSource.h"
#include "platform/ReportJob.h"
#include "platform/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The reports of the receivables window's Reports tab, the lists the tab shows for them and
// what Print hands to the report job. No widget here: the tab reads its controls and calls these.
// Values typed by the user or read from the books enter formulas and selections as values, never
// as formula text.
namespace ReceivablesReports {

// The entries of the report list, in their order (the list's index).
enum Report {
    AgingList = 0,
    CustomerActivities = 1,
    CustomersList = 2,
    CustomersLabels = 3,
    MailingLabels = 4,
    InvoiceCopy = 5,
    ReceivablesList = 6,
    SalesItemsList = 7,
    Statement = 8
};

// The string numbers of the nine entries.
QList<int> reportCaptions();

// The label stocks each label report offers, as the list shows them.
QStringList labelSizes(Report report);

// The report file: "Receive" and the index, "SalesIt", "CusLab" or "CusAL" and the label stock.
QString reportFile(Report report, int labelIndex);

struct Choice {
    Report report = AgingList;
    bool box1 = true; // Letterhead, or Customer ID on mailing labels
    bool box2 = true; // Date of Printing, or Contact Person on mailing labels
    Organisation organisation;
    QString customerName;             // the chooser's text
    std::optional<qint32> customerId; // the chooser's bound value; none when none is chosen
    int labelIndex = 0;
    std::optional<SortField> sortField; // left by the last heading click since the report was chosen
    QString reportsFolder;              // the program folder's Reports/
    QString othersDbPath;
    QDate agingDate; // the day the Aging List ages its invoices by; today when none
};

// The total a statement prints for a customer: the sum of the balances of the rows it lists
// (the invoices above 0); 0 when there is none.
Result<Currency> statementTotal(const QSqlDatabase& othersDb, qint32 customerId);

// Sets formulas 0 to 4, the selection, the report file, data file 0 and sort field 0 of `job`.
// The Aging List first refills the work table `Aging` it prints from.
// Customer Activities and the Statement without a customer are refused (noCustomerText()).
// The Statement reads its total from `othersDb`. Not for the Invoice Copy, which prints through
// InvoicePrint.
Result<void> prepare(ReportJob& job, const Choice& choice, const QSqlDatabase& othersDb);

QString noCustomerText();

// ---- The lists of the tab ----

// The five report grids.
enum class Grid { Aging, Customers, CustomerInvoices, Receivables, SalesItems };

// The fields of a grid's columns, in their order.
QStringList gridFields(Grid grid);

// A grid's list in its own order (`customerId` for the customer's invoices).
ListQuery gridQuery(Grid grid, qint32 customerId = 0);

// A heading click: the grid's list ordered by the clicked column's `field` and the report's sort
// field ("+{Aging.Date}", "-" when descending). A field that is not one of the grid's columns is
// refused.
struct HeadingSort {
    ListQuery query;
    SortField sortField;
};
Result<HeadingSort> headingSort(Grid grid, const QString& field, bool descending, qint32 customerId = 0);

} // namespace ReceivablesReports

#pragma once

#include "ledger/ReportSelection.h"
#include "payables/Aging.h"
#include "platform/ReportJob.h"
#include "platform/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// The reports of the payables window's Reports tab and what they hand to the report job:
// the report file, the formulas, the selection, the data file and the sort field. No widget here:
// the window reads its controls and calls these. Values from data enter as values.
namespace PayablesReports {

// The options of the tab, in their order.
enum Option {
    VendorList = 0,
    PayablesList = 1,
    AgingList = 2,
    Purchases = 3,
    Labels = 4,
    MailingLabels = 5,
    ChecksIssued = 6
};

// The label sizes each label option offers, as the list shows them.
QStringList labelSizes(Option option);

struct Choice {
    Option option = PayablesList;
    bool box1 = true; // Letterhead, or Vendor ID on mailing labels
    bool box2 = true; // Date of Printing, or Contact on mailing labels
    Organisation organisation;
    QString vendorText; // Purchases: the vendor chosen
    qint32 vendorId = 0;
    int labelIndex = 0;
    QString fromText; // Checks Issued: the two date boxes
    QString toText;
    QDate agingDate; // Aging List: the day its buckets are counted from (none: today, and no subtitle)
    Aging::Listed agingListed = Aging::Listed::Unsettled; // Aging List: the payables it lists
    std::optional<SortField> sortField; // left by the last header click since the option was chosen
    QString reportsFolder;              // the program folder's Reports/
    QString othersDbPath;
    QString generalDbPath;
};

// The report file name of a choice: "Payable" and the option, "VenLab" or "VenAL" and the label
// size's index.
QString reportFile(const Choice& choice);

// Sets formulas 0 to 6, the selection, the report file, data file 0 and sort field 0 of `job`.
// Checks Issued keeps its period by the selection on the dates of its rows ({Checks.DateFrom},
// {Checks.DateTo}); a date box that does not hold a date is refused. The Aging List first refills
// the work table `Aging` it prints from with the payables of `othersDb`, and is subtitled "As of"
// the day its buckets were counted from.
Result<void> prepare(ReportJob& job, const Choice& choice, const QSqlDatabase& othersDb);

} // namespace PayablesReports

#pragma once

#include "platform/Currency.h"
#include "platform/ReportJob.h"
#include "platform/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

// Printing a sales invoice: the invoice being entered, or a copy of a stored one by its number,
// through Invoice.rpt (Invoice2.rpt on preprinted forms). The report lists the written lines of
// the invoice; the formulas carry the letterhead, the customer, the ship-to address, the header
// and the two tax amounts.
namespace InvoicePrint {

struct Letterhead {
    QString name;
    QString street;
    QString city;
    QString state;
    QString zipcode;
    QString phone;
    bool canadian = false;
};

// What the invoice shows apart from its lines.
struct Invoice {
    qint32 number = 0;
    QString customerName;
    QString customerAddress[3];
    QString shipToName;
    QString shipToAddress[3];
    QDate date;
    QString purchaseOrder;
    QString terms;
    QString comments;
    Currency localTax;
    Currency federalTax;
    Currency total; // the lines and the two taxes
};

// A stored invoice by the number typed (an integer); a number that is not one, or that no invoice
// has, gives "Invoice Number <n> does not exist." (strings 588 and 156). An older row without its
// tax amounts has them computed from `SubTotal` and its rates.
Result<Invoice> copy(const QSqlDatabase& othersDb, const QString& numberText);

// Sets the job's formulas, the selection of the invoice's lines, the report file of
// `reportsFolder` and the data file.
void prepare(ReportJob& job, const Invoice& invoice, const Letterhead& letterhead, bool preprinted,
             const QString& reportsFolder, const QString& othersDbPath);

} // namespace InvoicePrint

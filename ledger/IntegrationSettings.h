#pragma once

#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// The one row of General.mdb's `System` table: the integration accounts the modules post to,
// check printing and the next check number, the sales-tax accounts and rates and the invoice
// options. The rates and the invoice number are kept as the texts the Configure tab shows.
struct IntegrationSettings {
    QString bank;
    QString payable;
    QString receivable;
    QString retainedEarnings;
    QString currentEarnings;
    bool printChecks = false;
    bool printLetterhead = false;
    bool printCheckNumber = false;
    QString checkNumber;
    QString federalTax;
    QString federalAccount;
    QString localTax;
    QString localAccount;
    QString invoiceNumber;
    bool preprintedInvoice = false;
    QString comments;
};

// Reads the row (the first, should the table hold more). A table without a row gives the
// settings of a new file: every account empty and every option off.
Result<IntegrationSettings> loadIntegrationSettings(const QSqlDatabase& db);

// Stores the fourteen settings of the Configure tab into the row (`Print Letterhead` and
// `Comments` keep their values). A rate must read as a number and the invoice number as a whole
// number from -32768 to 32767; an empty text stores no value. What the fields cannot take is
// refused with the message the window shows, and nothing is stored.
Result<void> saveIntegrationSettings(const QSqlDatabase& db, const IntegrationSettings& settings);

// How a stored rate reads on the tab: single precision, up to seven significant digits.
QString rateText(const QVariant& stored);

// The string numbers of the two sales-tax captions for the country setting `Version`: the local
// (state or provincial) one first, then the federal (or GST) one.
struct SalesTaxCaptions {
    int local;
    int federal;
};
SalesTaxCaptions salesTaxCaptions(const QString& version);

// The character rules of the Configure tab's boxes while editing: the starting check number
// takes "+" "," "-" "." "/" the digits and Backspace; the rates and the invoice number take "."
// "/" the digits and Backspace.
bool checkNumberAccepts(QChar c);
bool rateBoxAccepts(QChar c);

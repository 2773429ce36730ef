#pragma once

#include "payables/Vendors.h"
#include "platform/Currency.h"
#include "platform/Prompt.h"
#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <optional>

// The questions and texts of the Invoice and Payment tabs that read the books: the duplicate
// invoice number, the bank warning, the description of the staged lines and what the check
// dialog is handed. No widget here.
namespace InvoiceEntry {

// Each question is answered Yes or No; the window puts it with the icon the comment names.
using Prompt = Question;

// Leaving the number box: when the vendor already has an invoice of that number, "Invoice " N
// " has already been recorded." CR "Do you want to continue?" (question icon, title "Invoice").
// Nothing is asked without a vendor or a number.
Result<std::optional<Prompt>> duplicateNumber(const QSqlDatabase& othersDb, std::optional<qint32> vendorId,
                                              const QString& number);
// That question for invoice `number`.
Prompt recordedQuestion(const QString& number);

// Leaving the company box of a new vendor: when a vendor of that name exists (in any letter
// case, leading and trailing blanks aside), its name " already exists." CR "Create a new
// record?" (question icon, title "Vendor").
Result<std::optional<Prompt>> duplicateVendor(const QSqlDatabase& othersDb, const QString& name);

// An amount paid from the bank above the bank account's balance in the books at this moment
// (AccountTotals::bankBalance): 796, the balance "$###,###,###.00", 797, a line feed and 800
// "Proceed with the payment?" (information icon, title 799 "WARNING"). No warning for an amount
// that is no currency value, an account without a `Bank` row or one the chart lacks.
Result<std::optional<Prompt>> bankWarning(const QSqlDatabase& generalDb, const QString& bankAccount,
                                          const QString& amountText);

// The description of the staged lines: the remarks when they are not blank, else the vendor.
QString description(const QString& remarks, const QString& vendorText);

// The header of the check dialog (type 2): the date, the amount, the check number ("1" for
// none), the vendor's name and three address lines.
QVariantList checkHeader(const QString& dateText, const QString& amountText, const QString& checkNumber,
                         const Vendors::Vendor& vendor);
// The stub lines: a row per invoice {number, amount text, ""} and one empty row after them.
QVector<QVariantList> checkItems(const QVector<std::pair<QString, QString>>& invoices);

} // namespace InvoiceEntry

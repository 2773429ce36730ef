#pragma once

#include "platform/Currency.h"
#include "platform/ReportJob.h"
#include "platform/Result.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>

// What the check dialog shows and prints, without its window.

// The check date as the dialog shows it, "mmm d, yyyy" ("Mar 5, 2024"); a value that is no
// date (a date or a date text) is shown as it is.
QString checkDateText(const QVariant& value);
// The date a check shows: a date, or a date text in the form the dialog shows ("Mar 5, 2024") or
// in a form typed dates take; none for anything else.
std::optional<QDate> checkDate(const QVariant& value);
// Said when the date box of the check dialog holds another date than the check's `date` (as the
// dialog shows it): the check is dated as the work it pays is posted, and is not printed.
QString checkDateRefusal(const QString& date);
// The amount as "$##,###,##0.00", rounded to the cent with a half cent away from zero and a
// minus sign before the dollar sign; a value that is no number is shown as it is.
QString checkAmountText(const QVariant& value);
// The amount a check is written for, to the cent as its amount label shows it; none when the
// value is no number.
std::optional<Currency> checkAmount(const QVariant& value);
// The amount in words from the amount's text: "*** 1,234 dollars and 25 cents ***", the cents
// being the two characters after the first point as they stand; without a point
// "*** 1,234 dollars ***". A dollars part that is no number is kept as it is.
QString amountInWords(const QString& amountText);
// Header value `index` as text; a missing or null value is the empty text.
QString checkValueText(const QVariantList& values, int index);

// The question put before posting an entry whose checks `numbers` other entries used on bank
// account `bank` already: Yes posts it all the same.
QString checkInUseQuestion(const QString& bank, const QStringList& numbers);

// Told before work is dropped for which checks `numbers` were printed and that no journal line
// carries yet: "Check 2001 was printed for this entry and is not in the books yet: unless it is
// posted with the entry, it must be voided." `work` names the work ("entry", "pay" …).
QString unpostedChecksNotice(const QStringList& numbers, const QString& work);

// The `Print Check Number` setting of the data folder's General.mdb (its `System` row).
Result<bool> readPrintCheckNumber();

// The check as it stands in the dialog when Print is pressed.
struct CheckFields {
    int type = 1; // 1 journal, 2 payables, 3 payroll
    bool printNumber = false;
    QString checkNumber;
    QString amount; // the amount label, "$1,234.25"
    QString date;   // the date box as typed
    QString words;  // the words label
    QString payee;
    QString address[3];
    QString reference; // journal checks
    // Payables: row r, column c (0 invoice number, 1 amount paid). Payroll: column c (0 name,
    // 1 amount, 2 year to date), item r. The last row (item) is a spare and never printed.
    QVector<QVariantList> items;
};

// Sets the report file "check" + type + ".rpt" of the Reports folder and the check's formulas
// by index: 0 CheckNum, 1 CheckAmount, 2 CheckDate, 3 TextAmount, 4 CheckName, 5 to 7
// CheckAddress1 to 3; journal checks 8 Remarks; payables checks Invoice n and Amount n at 2n+6
// and 2n+7 (n from 1); pay checks Item w, Amount w and YTD w at 3w+8 to 3w+10 (w from 0, an
// item without a name skipped). A pay amount that is no number is an error.
Result<void> setCheckReport(ReportJob& job, const CheckFields& fields);

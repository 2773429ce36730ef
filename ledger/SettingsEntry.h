#pragma once

#include "platform/Result.h"

#include <QChar>
#include <QString>
#include <optional>

// The Configure tab's boxes: how the stored settings read in them, how their texts are stored,
// which characters they take and how the sales-tax captions read.

// A stored rate as its box shows it: single precision, up to seven significant digits; empty for
// no value.
QString rateText(const std::optional<double>& rate);
// The text of a rate box as the single-precision field stores it: no value for an empty text;
// text that is no number is refused with the message the window shows.
Result<std::optional<double>> readRate(const QString& text);
// The text of the invoice-number box as the 16-bit field stores it: a whole number from -32768 to
// 32767, or no value for an empty text.
Result<std::optional<int>> readInvoiceNumber(const QString& text);

// The string numbers of the two sales-tax captions for the country setting `Version`: the local
// (state or provincial) one and the federal (or GST) one.
struct SalesTaxCaptions {
    int local;
    int federal;
};
SalesTaxCaptions salesTaxCaptions(const QString& version);

// While editing, the starting check number takes "+" "," "-" "." "/" the digits and Backspace;
// the rates and the invoice number take "." "/" the digits and Backspace.
bool checkNumberAccepts(QChar c);
bool rateBoxAccepts(QChar c);

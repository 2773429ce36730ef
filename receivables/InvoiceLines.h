#pragma once

#include "platform/Currency.h"
#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>
#include <optional>

// The lines of a sales invoice (`Invoice Details`) and its totals. A line is written to the file
// as soon as it is keyed; the totals are always read back from the written lines.
//
//  1. A line with both a quantity and a price is a priced line: it takes the next line number
//     (16-bit: 32767 at most) and its total is quantity times price rounded to the cent, half
//     away from zero. Any other line is a text line: line number 0, no unit, price or total; it
//     keeps a quantity that was keyed.
//  2. A quantity or price that is not a number is refused with 482 "Enter a currency value.";
//     a description or unit wider than its column (200, 10) is refused with the column's name.
//  3. Each tax is the subtotal times its rate in percent, rounded to the cent; neither includes
//     the other. The total is the subtotal plus both taxes.
//  4. A read-only user writes no line.
namespace InvoiceLines {

// The boxes of the line being keyed, as typed.
struct Input {
    QString description;
    QString quantity;
    QString unit;
    QString price;
    QString revenueAccount;
};

// What is written for the line.
struct Line {
    qint32 itemId = 0; // the line number of a priced line, 0 for a text line
    QString description;
    QString unit;
    std::optional<Currency> quantity;
    std::optional<Currency> price;
    std::optional<Currency> total;
    QString revenueAccount;
    bool priced() const { return total.has_value(); }
};

// Rules 1 and 2 without writing: the line that `input` gives as line number `nextLineNumber`.
Result<Line> makeLine(const Input& input, qint32 nextLineNumber);

// Reads a quantity, price or rate box: no value for an empty box, 482 for text that is not a
// number.
Result<std::optional<Currency>> readNumber(const QString& text);

// Writes the line of `input` into invoice `invoiceNumber` and gives it back.
Result<Line> write(const QSqlDatabase& othersDb, qint32 invoiceNumber, const Input& input,
                   qint32 nextLineNumber);

// The line number the next priced line of the invoice takes: one past the highest written.
Result<qint32> nextLineNumber(const QSqlDatabase& othersDb, qint32 invoiceNumber);

// Rule 3. The tax on `subtotal` at `rate` percent, rounded to the cent.
Currency taxOn(Currency subtotal, Currency rate);

struct Totals {
    Currency subtotal;
    Currency localTax;
    Currency federalTax;
    Currency total;
    int lines = 0;  // every written line, text lines too
    int priced = 0; // the lines with a total
};

// The totals of the written lines of invoice `invoiceNumber` at the two rates (no value for an
// empty rate box: no tax).
Result<Totals> totals(const QSqlDatabase& othersDb, qint32 invoiceNumber, std::optional<Currency> localRate,
                      std::optional<Currency> federalRate);

} // namespace InvoiceLines

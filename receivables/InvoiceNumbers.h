#pragma once

#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>
#include <optional>

// The numbers of sales invoices. The next number is kept in `Invoice Number` of General.mdb's
// settings row (1 when it holds none); it is 16-bit, as the number stored with the invoice.
//
//  1. New reserves the next number: the settings advance past it and the `Invoice` row is added
//     with it and a customer standing in until the save, in one transaction over Others.mdb and
//     General.mdb (the customer given, or while it is not on record the first one that is; with
//     none, 585). When the number after it would not fit in 16 bits, New is refused with a
//     message and nothing is written.
//  2. Cancel (and closing the window during an entry) deletes the invoice's row and its lines,
//     and gives the number back only when no later number was taken meanwhile, in one
//     transaction. An invoice already saved (it has its amount) is never deleted this way. The
//     comments being keyed, when given, become the default comments in the same transaction.
//  3. A read-only user reserves and gives back nothing.
namespace InvoiceNumbers {

inline constexpr qint32 Largest = 32767;

// The schema General.mdb is attached as while the invoice postings run.
inline const QString Ledger = QStringLiteral("gl");

// The number New would take now, without reserving it.
Result<qint32> peek(const QSqlDatabase& generalDb);

// Rule 1. `othersDb` is the window's connection, not inside a transaction; `generalPath` the
// file of General.mdb. Gives back the reserved number.
Result<qint32> reserve(const QSqlDatabase& othersDb, const QString& generalPath, qint32 customerId);

// Rule 2. `comments`: the comments box's text (an empty text stores none).
Result<void> cancel(const QSqlDatabase& othersDb, const QString& generalPath, qint32 invoiceNumber,
                    const std::optional<QString>& comments = std::nullopt);

// The refusal of rule 1.
QString limitReachedText();

} // namespace InvoiceNumbers

/*
 * Hands out and gives back sales invoice numbers, which live as a counter in the `Invoice Number`
 * column of General.mdb's `System` row. `reserve` attaches General.mdb to the Others.mdb
 * connection as schema `Ledger` and reads the counter through `storedNext`, advances it and
 * inserts a bare `Invoice` row, all in one transaction. `cancel` deletes such a row while it is
 * still unsaved and moves the counter back only if nothing later was taken. `peek` reads the same
 * counter without writing. Both writing calls test write access before they open anything.
 */
#include "receivables/InvoiceNumbers.h"

#include "platform/Database.h"
#include "platform/StringError.h"
#include "platform/WriteAccess.h"
#include "receivables/ReceivablesMessages.h"

namespace InvoiceNumbers {

namespace {

// Reads the counter from the `System` table of `schema`, and query errors pass straight through;
// the schema is a parameter so the same read serves a direct connection (`main`) and an attached
// one (`Ledger`).
Result<qint32> storedNext(const QSqlDatabase& db, const QString& schema)
{
    auto next = Db::scalar(db, "SELECT [Invoice Number] FROM " + Db::bracket(schema) + ".[System] LIMIT 1");
    if (!next)
        return next.error();
    // An unset counter starts numbering at 1: NULL gives 1, while a stored 41 gives 41.
    return next.value().isNull() ? 1 : next.value().toInt();
}

} // namespace

QString limitReachedText()
{
    // The message names `Largest` (32767), the last number `reserve` will still hand out once the
    // counter has reached it.
    return QStringLiteral(
               "Invoice number %1 is the last one the books can hold. No new invoice can be entered.")
        .arg(Largest);
}

Result<qint32> peek(const QSqlDatabase& generalDb)
{
    // Here `generalDb` is General.mdb itself, so its tables sit in `main`, not in the attached
    // `Ledger` schema that `reserve` uses.
    return storedNext(generalDb, QStringLiteral("main"));
}

Result<qint32> reserve(const QSqlDatabase& othersDb, const QString& generalPath, qint32 customerId)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    // Set inside the lambda and returned only when the whole attached transaction succeeded.
    qint32 number = 0;
    auto done =
        Db::withAttached(othersDb, {{generalPath, Ledger}}, [&](const QSqlDatabase& db) -> Result<void> {
            Db::Transaction transaction(db);
            if (!transaction.started())
                return transaction.startError();
            auto next = storedNext(db, Ledger);
            if (!next)
                return next.error();
            number = next.value();
            // The number after this one must still fit in 16 bits: 32766 is handed out and the
            // counter becomes 32767, while 32767 is refused, and so are 0 and negative counters.
            if (number < 1 || number >= Largest)
                return Error::invalid(limitReachedText());
            // There is no WHERE clause, so every `System` row is set; the counter is read with
            // LIMIT 1 as a single settings row.
            if (auto r = Db::exec(db, "UPDATE [gl].[System] SET [Invoice Number] = ?", {number + 1}); !r)
                return r.error();
            // The customer only stands in until the save stores the one chosen: one the window
            // still shows but another copy deleted meanwhile gives way to one on record.
            auto standIn = Db::scalar(db,
                                      "SELECT coalesce((SELECT [ID] FROM [main].[Customers] WHERE [ID] = ?), "
                                      "(SELECT min([ID]) FROM [main].[Customers]))",
                                      {customerId});
            if (!standIn)
                return standIn.error();
            if (standIn.value().isNull())
                return stringError(ErrorKind::InvalidInput, ReceivablesText::NoCustomerOnRecord);
            // The row carries only the customer and the number; its `Amount` stays NULL, which is
            // what `cancel` and the save treat as an invoice still being entered.
            if (auto r = Db::exec(
                    db, "INSERT INTO [main].[Invoice] ([Customer ID], [Invoice Number]) VALUES (?, ?)",
                    {standIn.value(), number});
                !r)
                return r.error();
            return transaction.commit();
        });
    if (!done)
        return done.error();
    return number;
}

Result<void> cancel(const QSqlDatabase& othersDb, const QString& generalPath, qint32 invoiceNumber,
                    const std::optional<QString>& comments)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    return Db::withAttached(othersDb, {{generalPath, Ledger}}, [&](const QSqlDatabase& db) -> Result<void> {
        Db::Transaction transaction(db);
        if (!transaction.started())
            return transaction.startError();
        // The `Amount IS NULL` guard spares an invoice that is already saved; an unknown number
        // simply deletes nothing and is not an error.
        if (auto r =
                Db::exec(db, "DELETE FROM [main].[Invoice] WHERE [Invoice Number] = ? AND [Amount] IS NULL",
                         {invoiceNumber});
            !r)
            return r.error();
        // The number comes back only if the counter still stands right after it. Cancelling 41
        // with the counter at 42 resets the counter to 41, but if another copy took 42 (counter at
        // 43) nothing changes and 41 stays unused.
        if (auto r = Db::exec(db, "UPDATE [gl].[System] SET [Invoice Number] = ? WHERE [Invoice Number] = ?",
                              {invoiceNumber, invoiceNumber + 1});
            !r)
            return r.error();
        // `nullopt` leaves the default comments alone, while an empty text clears them to NULL.
        if (comments) {
            if (auto r = Db::exec(db, "UPDATE [gl].[System] SET [Comments] = ?",
                                  {comments->isEmpty() ? QVariant() : QVariant(*comments)});
                !r)
                return r.error();
        }
        return transaction.commit();
    });
}

} // namespace InvoiceNumbers

/*
 * Hands out entry numbers for the journal and the recurring entries, and words the notices shown
 * when an entry took another number than the one its window showed. highest reads a book's top
 * number as 64 bits. following turns it into the next number, bounded by Largest. freeNumber
 * prefers the caller's wanted number when isTaken finds it unused. The database form of
 * postedAsText asks isTaken whether the shown number is now held, then picks one of the two texts.
 */
#include "journal/EntryNumbers.h"

#include "platform/Database.h"

namespace EntryNumbers {

namespace {

QString bookTable(Book book)
{
    return book == Book::Journal ? QStringLiteral("Journal") : QStringLiteral("Monthly");
}

Error overflow()
{
    return Error::fromText(QStringLiteral("Overflow"),
                           QStringLiteral("The next entry number would exceed %1.").arg(Largest));
}

// The highest number of a book as a 64-bit value; 0 when the book is empty.
Result<qint64> highest(const QSqlDatabase& db, const QString& schema, Book book)
{
    // The journal's highest number comes from the view `MaxJNumber`.
    const QString sql = book == Book::Journal
                            ? "SELECT jNum FROM " + qualified(schema, "MaxJNumber")
                            : "SELECT Max([Entry Number]) FROM " + qualified(schema, "Monthly");
    auto value = Db::scalar(db, sql);
    if (!value)
        return value.error();
    // Max over no rows, or a view over an empty journal, gives NULL; it counts as 0, so the first
    // number handed out is 1.
    if (value.value().isNull())
        return qint64(0);
    bool ok = false;
    const qint64 number = value.value().toLongLong(&ok);
    // A stored value that does not convert to a whole number is refused rather than read as 0.
    if (!ok)
        return Error::fromText(
            QStringLiteral("Type mismatch"),
            QStringLiteral("An entry number of %1 is not a whole number.").arg(bookTable(book)));
    return number;
}

Result<qint32> following(Result<qint64> top)
{
    if (!top)
        return top.error();
    // Adding in 64 bits lets a top of exactly Largest give Largest + 1, which is refused below
    // instead of wrapping in 32 bits. A top of 0 or below gives 1: a top of -5 gives -4, clamped
    // to 1.
    const qint64 next = top.value() + 1;
    if (next > Largest)
        return overflow();
    return qint32(next < 1 ? 1 : next);
}

} // namespace

QString qualified(const QString& schema, const QString& table)
{
    return Db::bracket(schema) + "." + Db::bracket(table);
}

Result<qint32> nextJournalNumber(const QSqlDatabase& db, const QString& schema)
{
    return following(highest(db, schema, Book::Journal));
}

Result<qint32> nextRecurringNumber(const QSqlDatabase& db, const QString& schema)
{
    return following(highest(db, schema, Book::Monthly));
}

Result<qint32> highestJournalNumber(const QSqlDatabase& db, const QString& schema)
{
    auto top = highest(db, schema, Book::Journal);
    if (!top)
        return top.error();
    if (top.value() > Largest)
        return overflow();
    // A negative top is reported as 0, as for an empty journal.
    return qint32(top.value() < 0 ? 0 : top.value());
}

Result<bool> isTaken(const QSqlDatabase& db, const QString& schema, Book book, qint64 number)
{
    auto taken = Db::scalar(
        db, "SELECT 1 FROM " + qualified(schema, bookTable(book)) + " WHERE [Entry Number] = ? LIMIT 1",
        {number});
    if (!taken)
        return taken.error();
    // The query yields a row only when some line carries the number, so NULL means free.
    return !taken.value().isNull();
}

Result<qint32> freeNumber(const QSqlDatabase& db, const QString& schema, Book book, qint64 wanted)
{
    // A wanted number outside 1..Largest is never looked up and falls through to the highest plus
    // 1.
    if (wanted >= 1 && wanted <= Largest) {
        auto taken = isTaken(db, schema, book, wanted);
        if (!taken)
            return taken.error();
        if (!taken.value())
            return qint32(wanted);
    }
    return following(highest(db, schema, book));
}

QString postedAsText(qint64 posted, qint64 shown, bool shownTaken)
{
    if (shownTaken)
        return QStringLiteral(
                   "The entry was posted as number %1: number %2 was taken by another posting meanwhile.")
            .arg(posted)
            .arg(shown);
    return QStringLiteral("The entry was posted as number %1, the next after the last entry of the journal: "
                          "the journal changed meanwhile, and number %2 no longer followed its last entry.")
        .arg(posted)
        .arg(shown);
}

QString recurringSavedAsText(qint64 saved, qint64 shown)
{
    return QStringLiteral(
               "The recurring entry was saved as number %1: number %2 was taken by another recurring "
               "entry meanwhile.")
        .arg(saved)
        .arg(shown);
}

Result<QString> postedAsText(const QSqlDatabase& db, const QString& schema, qint64 posted, qint64 shown)
{
    auto taken = isTaken(db, schema, Book::Journal, shown);
    if (!taken)
        return taken.error();
    return postedAsText(posted, shown, taken.value());
}

} // namespace EntryNumbers

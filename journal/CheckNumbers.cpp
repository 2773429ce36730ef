/*
 * Keeps the next-check-number setting, held in the first `System` row by rowid of a given schema.
 * It derives following numbers from a number's leading number and only ever moves the setting
 * forwards. advance expects to run inside the caller's transaction, while advancePrinted and
 * giveBack each open their own transaction on the main schema. usedOnAccount and firstUnused
 * search `Journal` for check numbers a bank account's lines already carry.
 */
#include "journal/CheckNumbers.h"

#include "journal/EntryNumbers.h"
#include "journal/LeadingNumber.h"
#include "journal/PostingNotice.h"
#include "platform/Database.h"
#include "platform/WriteAccess.h"

namespace CheckNumbers {

namespace {

// Schema-qualified, so the same statements work on General.mdb or on a file attached under another
// schema.
QString settingsRow(const QString& schema)
{
    return EntryNumbers::qualified(schema, "System");
}

Result<QString> readSetting(const QSqlDatabase& db, const QString& schema, const QString& column)
{
    // The settings row is the first by rowid; a NULL column reads as empty text.
    auto value = Db::scalar(db, "SELECT " + Db::bracket(column) + " FROM " + settingsRow(schema)
                                    + " ORDER BY rowid LIMIT 1");
    if (!value)
        return value.error();
    return value.value().isNull() ? QString() : value.value().toString();
}

// Stores `next` as the next check number of the settings row.
Result<void> store(const QSqlDatabase& db, const QString& schema, const QString& next)
{
    // Updates that same first row; an empty number is stored as NULL rather than as empty text.
    auto written =
        Db::exec(db,
                 "UPDATE " + settingsRow(schema) + " SET [Check Number] = ? WHERE rowid = (SELECT rowid FROM "
                     + settingsRow(schema) + " ORDER BY rowid LIMIT 1)",
                 {next.isEmpty() ? QVariant() : QVariant(next)});
    if (!written)
        return written.error();
    return {};
}

} // namespace

QString following(const QString& used)
{
    // "00125" has leading number 125, so the result is "126": leading zeros and any trailing text
    // are dropped.
    return (leadingNumber(used) + Currency::fromUnits(1)).formatGeneral();
}

Result<void> checkFollowingFits(const QString& used)
{
    const QString next = following(used);
    // With a width of 10, "9999999999" gives "10000000000", 11 characters, and is refused.
    if (next.size() <= Width)
        return {};
    return Error::fromText(QStringLiteral("The next check number, %1, would be longer than %2 characters. "
                                          "Enter a smaller check number.")
                               .arg(next)
                               .arg(Width));
}

Result<QString> readNext(const QSqlDatabase& db, const QString& schema)
{
    return readSetting(db, schema, "Check Number");
}

QString advanced(const QString& stored, const QString& used)
{
    const QString next = following(used);
    // With stored "2000" and used "1500", the following number is "1501" and the stored "2000" is
    // kept; an empty stored number always takes the following one.
    if (!stored.isEmpty() && leadingNumber(stored) >= leadingNumber(next))
        return stored;
    return next;
}

Result<QString> advance(const QSqlDatabase& db, const QString& schema, const QString& used)
{
    // The width check comes first, so a refused number writes nothing.
    if (auto fits = checkFollowingFits(used); !fits)
        return fits.error();
    auto stored = readNext(db, schema);
    if (!stored)
        return stored.error();
    const QString next = advanced(stored.value(), used);
    // An unchanged number skips the write.
    if (next == stored.value())
        return next;
    if (auto written = store(db, schema, next); !written)
        return written.error();
    return next;
}

Result<QString> advancePrinted(const QSqlDatabase& db, const QString& printed)
{
    // An empty number only reads the setting: no write-access check and no transaction.
    if (printed.isEmpty())
        return readNext(db);
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    Db::Transaction transaction(db);
    if (!transaction.started())
        return transaction.startError();
    auto next = advance(db, QStringLiteral("main"), printed);
    if (!next)
        return next.error();
    if (auto committed = transaction.commit(); !committed)
        return committed.error();
    // The notice is sent only after the commit, so anyone it tells reads the committed number.
    PostingNotice::instance().announceCheck();
    return next;
}

Result<void> giveBack(const QSqlDatabase& db, const QString& before, const QString& after)
{
    if (before == after)
        return {};
    Db::Transaction transaction(db);
    if (!transaction.started())
        return transaction.startError();
    auto stored = readNext(db);
    if (!stored)
        return stored.error();
    // Another posting or print moved the number since, so it is left where that writer put it.
    if (stored.value() != after)
        return {};
    if (auto written = store(db, QStringLiteral("main"), before); !written)
        return written.error();
    return transaction.commit();
}

Result<QString> bankAccount(const QSqlDatabase& db, const QString& schema)
{
    return readSetting(db, schema, "Bank");
}

Result<QStringList> usedOnAccount(const QSqlDatabase& db, const QString& schema, const QString& bank,
                                  const QStringList& numbers)
{
    QStringList used;
    if (bank.isEmpty())
        return used;
    for (const QString& number : numbers) {
        // Empty and repeated numbers are skipped, so each number is queried at most once.
        if (number.isEmpty() || used.contains(number))
            continue;
        auto found = Db::scalar(db,
                                "SELECT 1 FROM " + EntryNumbers::qualified(schema, "Journal")
                                    + " WHERE [Account Number] = ? AND [Check Number] = ? LIMIT 1",
                                {bank, number});
        if (!found)
            return found.error();
        if (!found.value().isNull())
            used << number;
    }
    return used;
}

Result<QString> firstUnused(const QSqlDatabase& db, const QString& schema, const QString& bank,
                            const QString& from)
{
    QString number = from;
    // From "101" with 101 and 102 already on the account, the loop stops at "103".
    while (!number.isEmpty()) {
        auto used = usedOnAccount(db, schema, bank, {number});
        if (!used)
            return used.error();
        if (used.value().isEmpty())
            break;
        number = following(number);
    }
    return number;
}

QString usedNotice(const QString& bank, const QString& number, const QString& proposed)
{
    return QStringLiteral("Check number %1 has already been used on bank account %2.\n"
                          "The check is not printed. Check number %3 is proposed instead.")
        .arg(number, bank, proposed);
}

} // namespace CheckNumbers

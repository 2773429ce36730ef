/*
 * Proposes and numbers pay checks. Each entry point reads the pay's counter afresh through
 * readCounter and returns that read's error unchanged. The box proposal starts from the stored
 * number as it is, the print proposal from a normalized start, and both ask CheckNumbers for the
 * first number unused on the counter's bank. printNumbering hands the counter and both databases
 * to PrintedChecks.
 */
#include "payroll/PayChecks.h"

#include "journal/CheckNumbers.h"
#include "journal/LeadingNumber.h"
#include "payroll/PayrollRecords.h"

namespace PayChecks {

namespace {

const QString Main = QStringLiteral("main");

// The pay's counter and its next number as stored now (empty when it holds none).
struct StoredCounter {
    CheckCounter counter;
    QString next;
};

Result<StoredCounter> readCounter(const QSqlDatabase& othersDb, const QSqlDatabase& generalDb)
{
    auto settings = Payroll::readSettings(othersDb);
    if (!settings)
        return settings.error();
    auto ledger = Payroll::readLedgerSettings(generalDb);
    if (!ledger)
        return ledger.error();
    StoredCounter stored;
    stored.counter = Payroll::payCounter(settings.value(), ledger.value());
    // The stored number is taken from the file the counter lives in: the ledger settings for
    // General, else the payroll settings.
    stored.next = stored.counter.file == CheckCounter::File::General ? ledger.value().checkNumber
                                                                     : settings.value().checkNumber;
    return stored;
}

} // namespace

Result<QString> proposedForBox(const QSqlDatabase& othersDb, const QSqlDatabase& generalDb)
{
    auto stored = readCounter(othersDb, generalDb);
    if (!stored)
        return stored.error();
    // The stored text is passed as is, empty included.
    return CheckNumbers::firstUnused(generalDb, Main, stored.value().counter.bank, stored.value().next);
}

Result<QString> proposedForPrint(const QSqlDatabase& othersDb, const QSqlDatabase& generalDb)
{
    auto stored = readCounter(othersDb, generalDb);
    if (!stored)
        return stored.error();
    const QString& next = stored.value().next;
    // An empty counter starts at 1; otherwise only the leading number of the stored text is kept.
    const QString start = next.isEmpty() ? QStringLiteral("1") : leadingNumber(next).formatGeneral();
    return CheckNumbers::firstUnused(generalDb, Main, stored.value().counter.bank, start);
}

Result<PrintedChecks::Numbering> printNumbering(const QSqlDatabase& othersDb, const QSqlDatabase& generalDb)
{
    auto stored = readCounter(othersDb, generalDb);
    if (!stored)
        return stored.error();
    return PrintedChecks::Numbering(generalDb, othersDb, stored.value().counter);
}

} // namespace PayChecks

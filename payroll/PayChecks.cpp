#include "payroll/PayChecks.h"

#include "journal/CheckNumbers.h"
#include "journal/LeadingNumber.h"
#include "journal/PrintedChecks.h"
#include "payroll/PayrollRecords.h"

namespace PayChecks {

namespace {

const QString Main = QStringLiteral("main");

// The counter payroll numbers its checks from: the ledger's when the pay is drawn on the ledger's
// bank, payroll's own otherwise.
struct FoundCounter {
    Counter counter;
    bool ledgerBank = false;
};

Result<FoundCounter> findCounter(const QSqlDatabase& othersDb, const QSqlDatabase& generalDb)
{
    auto settings = Payroll::readSettings(othersDb);
    if (!settings)
        return settings.error();
    auto ledger = Payroll::readLedgerSettings(generalDb);
    if (!ledger)
        return ledger.error();
    FoundCounter found;
    found.ledgerBank = Payroll::paysFromLedgerBank(settings.value(), ledger.value());
    found.counter.bank = Payroll::payBank(settings.value(), ledger.value());
    found.counter.next = found.ledgerBank ? ledger.value().checkNumber : settings.value().checkNumber;
    return found;
}

} // namespace

Result<Counter> readCounter(const QSqlDatabase& othersDb, const QSqlDatabase& generalDb)
{
    auto found = findCounter(othersDb, generalDb);
    if (!found)
        return found.error();
    return found.value().counter;
}

Result<QString> proposedForBox(const QSqlDatabase& othersDb, const QSqlDatabase& generalDb)
{
    auto counter = readCounter(othersDb, generalDb);
    if (!counter)
        return counter.error();
    return CheckNumbers::firstUnused(generalDb, Main, counter.value().bank, counter.value().next);
}

Result<QString> proposedForPrint(const QSqlDatabase& othersDb, const QSqlDatabase& generalDb)
{
    auto counter = readCounter(othersDb, generalDb);
    if (!counter)
        return counter.error();
    const QString& next = counter.value().next;
    const QString start = next.isEmpty() ? QStringLiteral("1") : leadingNumber(next).formatGeneral();
    return CheckNumbers::firstUnused(generalDb, Main, counter.value().bank, start);
}

Result<CheckCounter> printCounter(const QSqlDatabase& othersDb, const QSqlDatabase& generalDb)
{
    auto found = findCounter(othersDb, generalDb);
    if (!found)
        return found.error();
    return PrintedChecks::counter(found.value().ledgerBank ? generalDb : othersDb, generalDb,
                                  found.value().counter.bank);
}

} // namespace PayChecks

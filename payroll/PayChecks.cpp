#include "payroll/PayChecks.h"

#include "journal/CheckNumbers.h"
#include "journal/LeadingNumber.h"
#include "journal/PrintedChecks.h"
#include "payroll/PayrollRecords.h"

namespace PayChecks {

namespace {

const QString Main = QStringLiteral("main");

} // namespace

Result<Counter> readCounter(const QSqlDatabase& othersDb, const QSqlDatabase& generalDb)
{
    auto settings = Payroll::readSettings(othersDb);
    if (!settings)
        return settings.error();
    auto ledger = Payroll::readLedgerSettings(generalDb);
    if (!ledger)
        return ledger.error();
    Counter counter;
    counter.bank = Payroll::payBank(settings.value(), ledger.value());
    counter.next = Payroll::paysFromLedgerBank(settings.value(), ledger.value())
                       ? ledger.value().checkNumber
                       : settings.value().checkNumber;
    return counter;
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
    auto settings = Payroll::readSettings(othersDb);
    if (!settings)
        return settings.error();
    auto ledger = Payroll::readLedgerSettings(generalDb);
    if (!ledger)
        return ledger.error();
    const QString bank = Payroll::payBank(settings.value(), ledger.value());
    const bool ledgerBank = Payroll::paysFromLedgerBank(settings.value(), ledger.value());
    return PrintedChecks::counter(ledgerBank ? generalDb : othersDb, generalDb, bank);
}

} // namespace PayChecks

#include "payroll/PayChecks.h"

#include "journal/CheckNumbers.h"
#include "journal/LeadingNumber.h"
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
    counter.next = Payroll::paysFromLedgerBank(settings.value(), ledger.value()) ? ledger.value().checkNumber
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

Result<std::optional<Refusal>> refusePrinting(const QSqlDatabase& othersDb, const QSqlDatabase& generalDb,
                                              const QString& number)
{
    auto counter = readCounter(othersDb, generalDb);
    if (!counter)
        return counter.error();
    const QString bank = counter.value().bank;
    auto used = CheckNumbers::usedOnAccount(generalDb, Main, bank, {number.trimmed()});
    if (!used)
        return used.error();
    if (used.value().isEmpty())
        return std::optional<Refusal>();
    auto proposed = proposedForPrint(othersDb, generalDb);
    if (!proposed)
        return proposed.error();
    return std::optional<Refusal>(
        Refusal{CheckNumbers::usedNotice(bank, number.trimmed(), proposed.value()), proposed.value()});
}

} // namespace PayChecks

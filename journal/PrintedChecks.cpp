#include "journal/PrintedChecks.h"

#include "journal/CheckNumbers.h"
#include "journal/LeadingNumber.h"

namespace PrintedChecks {

namespace {

const QString Main = QStringLiteral("main");

// Rule 1: the caller's proposal, or the stored next number when the counter has passed it.
QString notPassed(const QString& proposed, const QString& stored)
{
    if (stored.isEmpty())
        return proposed;
    if (proposed.trimmed().isEmpty() || leadingNumber(proposed) < leadingNumber(stored))
        return stored;
    return proposed;
}

// The bank whose lines carry the checks: the one given, else General.mdb's setting, read when
// it is needed so that a changed setting counts.
Result<QString> bankOf(const QSqlDatabase& generalDb, const QString& bank)
{
    if (!bank.isEmpty())
        return bank;
    return CheckNumbers::bankAccount(generalDb);
}

} // namespace

CheckCounter counter(const QSqlDatabase& counterDb, const QSqlDatabase& generalDb, const QString& bank)
{
    CheckCounter c;
    c.propose = [=](const QString& proposed) -> Result<QString> {
        auto stored = CheckNumbers::readNext(counterDb);
        if (!stored)
            return stored.error();
        auto account = bankOf(generalDb, bank);
        if (!account)
            return account.error();
        return CheckNumbers::firstUnused(generalDb, Main, account.value(),
                                         notPassed(proposed, stored.value()));
    };
    c.refuse = [=](const QString& number) -> Result<std::optional<CheckCounter::Refusal>> {
        auto account = bankOf(generalDb, bank);
        if (!account)
            return account.error();
        auto used = CheckNumbers::usedOnAccount(generalDb, Main, account.value(), {number.trimmed()});
        if (!used)
            return used.error();
        if (used.value().isEmpty())
            return std::optional<CheckCounter::Refusal>();
        auto stored = CheckNumbers::readNext(counterDb);
        if (!stored)
            return stored.error();
        const QString start =
            stored.value().isEmpty() ? QStringLiteral("1") : leadingNumber(stored.value()).formatGeneral();
        auto proposed = CheckNumbers::firstUnused(generalDb, Main, account.value(), start);
        if (!proposed)
            return proposed.error();
        return std::optional(CheckCounter::Refusal{
            CheckNumbers::usedNotice(account.value(), number.trimmed(), proposed.value()), proposed.value()});
    };
    c.printed = [=](const QString& number) {
        return CheckNumbers::advancePrinted(counterDb, number.trimmed());
    };
    return c;
}

CheckCounter ledgerCounter(const QSqlDatabase& generalDb)
{
    return counter(generalDb, generalDb, QString());
}

} // namespace PrintedChecks

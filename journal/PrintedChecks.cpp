#include "journal/PrintedChecks.h"

#include "journal/CheckNumbers.h"
#include "journal/LeadingNumber.h"

#include <QFileInfo>
#include <QHash>

namespace PrintedChecks {

namespace {

const QString Main = QStringLiteral("main");

// The checks printed and not posted yet, by file, bank and number. The windows run on one thread.
QHash<QString, PrintedFor>& kept()
{
    static QHash<QString, PrintedFor> checks;
    return checks;
}

QString keyOf(const QString& generalFile, const QString& bank, const QString& number)
{
    return generalFile + QChar(0) + bank.toUpper() + QChar(0) + number.trimmed();
}

// Rule 1: the caller's proposal, or the stored next number when the counter has passed it.
QString notPassed(const QString& proposed, const QString& stored)
{
    if (stored.isEmpty())
        return proposed;
    if (proposed.trimmed().isEmpty() || leadingNumber(proposed) < leadingNumber(stored))
        return stored;
    return proposed;
}

} // namespace

void keep(const QString& generalFile, const QString& bank, const QString& number, const PrintedFor& printed)
{
    kept().insert(keyOf(generalFile, bank, number), {printed.amount.roundedToCents(), printed.payee.trimmed()});
}

std::optional<PrintedFor> find(const QString& generalFile, const QString& bank, const QString& number)
{
    const auto found = kept().constFind(keyOf(generalFile, bank, number));
    if (found == kept().constEnd())
        return std::nullopt;
    return *found;
}

void posted(const QString& generalFile, const QString& bank, const QString& number)
{
    kept().remove(keyOf(generalFile, bank, number));
}

QString fileOf(const QString& path)
{
    const QFileInfo file(path);
    return file.exists() ? file.canonicalFilePath() : file.absoluteFilePath();
}

Numbering::Numbering(const QSqlDatabase& generalDb, const QSqlDatabase& othersDb, const CheckCounter& counter)
    : m_generalDb(generalDb), m_othersDb(othersDb), m_counter(counter)
{
}

QSqlDatabase Numbering::counterDb() const
{
    return m_counter.file == CheckCounter::File::Others ? m_othersDb : m_generalDb;
}

Result<QString> Numbering::bank() const
{
    if (!m_counter.bank.isEmpty())
        return m_counter.bank;
    return CheckNumbers::bankAccount(m_generalDb);
}

Result<QString> Numbering::propose(const QString& proposed) const
{
    auto stored = CheckNumbers::readNext(counterDb());
    if (!stored)
        return stored.error();
    auto account = bank();
    if (!account)
        return account.error();
    return CheckNumbers::firstUnused(m_generalDb, Main, account.value(), notPassed(proposed, stored.value()));
}

Result<std::optional<Refusal>> Numbering::refuse(const QString& number) const
{
    auto account = bank();
    if (!account)
        return account.error();
    auto used = CheckNumbers::usedOnAccount(m_generalDb, Main, account.value(), {number.trimmed()});
    if (!used)
        return used.error();
    if (used.value().isEmpty())
        return std::optional<Refusal>();
    auto stored = CheckNumbers::readNext(counterDb());
    if (!stored)
        return stored.error();
    const QString start =
        stored.value().isEmpty() ? QStringLiteral("1") : leadingNumber(stored.value()).formatGeneral();
    auto proposed = CheckNumbers::firstUnused(m_generalDb, Main, account.value(), start);
    if (!proposed)
        return proposed.error();
    return std::optional(Refusal{
        CheckNumbers::usedNotice(account.value(), number.trimmed(), proposed.value()), proposed.value()});
}

Result<QString> Numbering::printed(const QString& number, const std::optional<Currency>& amount,
                                   const QString& payee) const
{
    if (amount) {
        if (auto account = bank(); account)
            keep(fileOf(m_generalDb.databaseName()), account.value(), number, {*amount, payee});
    }
    return CheckNumbers::advancePrinted(counterDb(), number.trimmed());
}

Numbering ledgerNumbering(const QSqlDatabase& generalDb)
{
    return Numbering(generalDb, QSqlDatabase(), CheckCounter{});
}

} // namespace PrintedChecks

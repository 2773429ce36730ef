/*
 * Keeps a record, held in memory for the program's run, of checks printed but not yet posted,
 * keyed by the General file, the bank and the check number, and proposes and takes check numbers
 * against it. Numbering joins a General connection, an optional Others connection and a
 * CheckCounter. propose reads the stored next number and walks to the first number that is neither
 * used on the bank nor printed. take applies the same rules inside a transaction on the counter's
 * file and then advances the counter. printed records the paper and advances the printed counter,
 * while find and posted read and clear the record.
 */
#include "journal/PrintedChecks.h"

#include "journal/CheckNumbers.h"
#include "journal/JournalWriter.h"
#include "journal/LeadingNumber.h"
#include "platform/Database.h"
#include "platform/EngineError.h"
#include "platform/TextRules.h"
#include "platform/WriteAccess.h"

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
    // QChar(0) separates the parts so one part cannot run into the next; the bank is upper-cased
    // and the number trimmed, so case and blanks do not make a second key.
    return generalFile + QChar(0) + bank.toUpper() + QChar(0) + number.trimmed();
}

// Rule 1: the caller's proposal, or the stored next number when the counter has passed it.
QString notPassed(const QString& proposed, const QString& stored)
{
    if (stored.isEmpty())
        return proposed;
    // A blank proposal, or one whose leading number lies below the stored next number, yields the
    // stored value: a proposal of "95" with "100" stored gives "100", while "120" stays.
    if (proposed.trimmed().isEmpty() || leadingNumber(proposed) < leadingNumber(stored))
        return stored;
    return proposed;
}

// A payee as the books keep it: without control characters and the blanks around it.
QString payeeText(const QString& payee)
{
    return TextRules::withoutControlCharacters(payee).trimmed();
}

QString stubCell(const QVariant& value)
{
    // An amount cell, given as a currency value or as text that Currency::parse accepts, is
    // written in the currency's plain form; any other cell becomes its trimmed text, and a null
    // cell becomes empty.
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>().toPlainString();
    const QString text = value.isNull() ? QString() : value.toString().trimmed();
    if (const auto amount = Currency::parse(text))
        return amount->toPlainString();
    return text;
}

// Rule 2's notice for a number printed on a check no entry has posted yet.
QString printedNotice(const QString& number, const QString& proposed)
{
    return QStringLiteral("Check number %1 has already been printed and is not in the books yet.\n"
                          "The check is not printed. Check number %2 is proposed instead.")
        .arg(number, proposed);
}

// Rule 5's notice for a number another copy of the program took since it was proposed.
QString takenNotice(const QString& number, const QString& proposed)
{
    return QStringLiteral("Check number %1 has been taken by another copy of the program since it was "
                          "proposed.\nThe check is not printed. Check number %2 is proposed instead.")
        .arg(number, proposed);
}

// Rule 5: the counter, which read `seen` when check `number` was proposed and reads `stored`
// now, was moved past the number since.
bool takenMeanwhile(const QString& number, const QString& seen, const QString& stored)
{
    if (number.isEmpty())
        return false;
    const Currency checkNumber = leadingNumber(number);
    // The number counts as taken only when the counter moved forward since `seen` and the number
    // lies in the stretch it skipped: with seen "100" and stored "105", "102" is taken and "105"
    // is not.
    return leadingNumber(stored) > leadingNumber(seen) && checkNumber >= leadingNumber(seen)
           && checkNumber < leadingNumber(stored);
}

} // namespace

QStringList stubOf(const QVector<QVariantList>& items)
{
    QStringList cells;
    for (const QVariantList& row : items) {
        for (const QVariant& value : row)
            cells << stubCell(value);
        // Each row ends with a newline cell, so the same cells split into different rows do not
        // give the same stub.
        cells << QStringLiteral("\n");
    }
    return cells;
}

void keep(const QString& generalFile, const QString& bank, const QString& number, const PrintedFor& printed)
{
    PrintedFor check = printed;
    // The amount is kept rounded to cents and the payees are kept cleaned, so the comparisons made
    // at posting meet the forms the books store.
    check.amount = printed.amount.roundedToCents();
    check.payee = payeeText(printed.payee);
    check.paperPayee = payeeText(printed.paperPayee);
    kept().insert(keyOf(generalFile, bank, number), check);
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
    // A file that exists is keyed by its canonical path, so two spellings of one file share a
    // record; a file that does not exist falls back to its absolute path.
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
    // A counter that names a bank of its own takes precedence over the ledger's bank integration
    // account.
    return CheckNumbers::bankAccount(m_generalDb);
}

Result<Numbering::Proposal> Numbering::propose(const QString& proposed) const
{
    auto stored = CheckNumbers::readNext(counterDb());
    if (!stored)
        return stored.error();
    auto account = bank();
    if (!account)
        return account.error();
    auto number = firstFree(account.value(), notPassed(proposed, stored.value()));
    if (!number)
        return number.error();
    return Proposal{number.value(), stored.value()};
}

Result<QString> Numbering::firstFree(const QString& bank, const QString& from) const
{
    const QString file = fileOf(m_generalDb.databaseName());
    QString number = from;
    // Repeats until the number firstUnused returns is not in the printed record; an empty answer
    // ends the walk too, and each printed hit restarts from the number after it.
    while (true) {
        auto unused = CheckNumbers::firstUnused(m_generalDb, Main, bank, number);
        if (!unused)
            return unused.error();
        if (unused.value().isEmpty() || !find(file, bank, unused.value()))
            return unused.value();
        number = CheckNumbers::following(unused.value());
    }
}

Result<std::optional<Refusal>> Numbering::refuse(const QString& number, const QString& paperPayee,
                                                 const std::optional<QString>& seen) const
{
    auto account = bank();
    if (!account)
        return account.error();
    const QString checkNumber = number.trimmed();
    auto used = CheckNumbers::usedOnAccount(m_generalDb, Main, account.value(), {checkNumber});
    if (!used)
        return used.error();
    const bool printed = find(fileOf(m_generalDb.databaseName()), account.value(), checkNumber).has_value();
    auto stored = CheckNumbers::readNext(counterDb());
    if (!stored)
        return stored.error();
    const bool taken = seen && takenMeanwhile(checkNumber, *seen, stored.value());
    // A number that is free on every count is refused only for a payee too long for the
    // description column, and that refusal offers the caller's own number back.
    if (used.value().isEmpty() && !printed && !taken) {
        // The payee becomes the description of the check's lines: it must fit there.
        if (payeeText(paperPayee).size() > JournalWriter::DescriptionWidth)
            return std::optional(Refusal{
                EngineError::tooLongText(QStringLiteral("The payee"), JournalWriter::DescriptionWidth, {}),
                number, true});
        return std::optional<Refusal>();
    }
    const QString start =
        stored.value().isEmpty() ? QStringLiteral("1") : leadingNumber(stored.value()).formatGeneral();
    auto proposed = firstFree(account.value(), start);
    if (!proposed)
        return proposed.error();
    QString notice = takenNotice(checkNumber, proposed.value());
    // When several reasons hold, use on the bank takes precedence over the printed record, which
    // takes precedence over a counter that moved meanwhile.
    if (!used.value().isEmpty())
        notice = CheckNumbers::usedNotice(account.value(), checkNumber, proposed.value());
    else if (printed)
        notice = printedNotice(checkNumber, proposed.value());
    return std::optional(Refusal{notice, proposed.value()});
}

Result<Numbering::Taken> Numbering::take(const QString& number, const QString& paperPayee,
                                         const QString& seen) const
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    const QSqlDatabase db = counterDb();
    // The counter's file is held from the rules to the move: no other copy takes the number between.
    Db::Transaction transaction(db);
    if (!transaction.started())
        return transaction.startError();
    Taken taken;
    auto refused = refuse(number, paperPayee, seen);
    if (!refused)
        return refused.error();
    // A refusal returns before the counter moves and before any commit.
    if (refused.value()) {
        taken.refused = refused.value();
        return taken;
    }
    auto before = CheckNumbers::readNext(db);
    if (!before)
        return before.error();
    taken.before = before.value();
    taken.after = before.value();
    // A blank number takes nothing: before and after stay equal.
    if (const QString checkNumber = number.trimmed(); !checkNumber.isEmpty()) {
        auto after = CheckNumbers::advance(db, Main, checkNumber);
        if (!after)
            return after.error();
        taken.after = after.value();
    }
    if (auto committed = transaction.commit(); !committed)
        return committed.error();
    return taken;
}

Result<void> Numbering::giveBack(const Taken& taken) const
{
    // A refused take moved no counter, so there is nothing to give back.
    if (taken.refused)
        return {};
    return CheckNumbers::giveBack(counterDb(), taken.before, taken.after);
}

QString Numbering::paperPayee(const QString& number, const QString& payee) const
{
    auto account = bank();
    if (!account || number.trimmed().isEmpty())
        return QString();
    const auto check = find(fileOf(m_generalDb.databaseName()), account.value(), number.trimmed());
    // The paper's payee is returned only when the recorded payee equals the one asked for after
    // cleaning; otherwise the result is empty.
    return check && check->payee == payeeText(payee) ? check->paperPayee : QString();
}

Result<QString> Numbering::printed(const QString& number, const std::optional<Currency>& amount,
                                   const QString& payee, const std::optional<QDate>& date,
                                   const QString& paperPayee, const QVector<QVariantList>& items) const
{
    // Only a check with an amount is recorded, and only when the bank can be read; the printed
    // counter advances in either case.
    if (amount) {
        if (auto account = bank(); account)
            keep(fileOf(m_generalDb.databaseName()), account.value(), number.trimmed(),
                 {*amount, payee, date, paperPayee, items.isEmpty() ? QStringList() : stubOf(items)});
    }
    return CheckNumbers::advancePrinted(counterDb(), number.trimmed());
}

Numbering ledgerNumbering(const QSqlDatabase& generalDb)
{
    // A numbering on the ledger's own counter and bank, with no Others connection.
    return Numbering(generalDb, QSqlDatabase(), CheckCounter{});
}

} // namespace PrintedChecks

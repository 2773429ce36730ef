/*
 * Stages a vendor invoice's journal lines and keeps in `m_rows` a copy of each row written, in the
 * order written. `start` empties module "P" and takes an entry number. `stageCharge` then adds
 * counter and charge rows. The later setters rewrite staged rows by their row ids. `verify`
 * compares the stored lines with `m_rows` by position. `discard` removes exactly the rows
 * remembered.
 */
#include "payables/InvoiceBatch.h"

#include "journal/EntryNumbers.h"
#include "journal/JournalLimits.h"
#include "journal/JournalLineColumns.h"
#include "journal/JournalMessages.h"
#include "journal/JournalWriter.h"
#include "journal/StagedLines.h"
#include "payables/PayablesMessages.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/TextRules.h"
#include "platform/WriteAccess.h"

#include <QSqlQuery>

namespace {

// An invalid variant stores the side as null, which is distinct from a stored 0.
QVariant side(bool has, Currency amount)
{
    return has ? amount.toVariant() : QVariant();
}

// A counter row holds the net of its center's charges on one side, 0 on the other: a positive
// net (an invoice) as a credit, a negative one (a credit note) as a debit.
void setNet(InvoiceBatch::Row& counter, Currency net)
{
    // Both sides are marked present, so the unused side stores 0 rather than null. Net 150 gives
    // credit 150 and debit 0; net -40 gives debit 40 and credit 0.
    counter.hasCredit = true;
    counter.hasDebit = true;
    counter.credit = net.isNegative() ? Currency() : net;
    counter.debit = net.isNegative() ? -net : Currency();
}

// The description every row of the batch holds: without control characters, within its column.
Result<QString> storedDescription(const QString& typed)
{
    // Control characters are removed before the width check, so the width measured is that of the
    // text stored.
    const QString description = TextRules::withoutControlCharacters(typed);
    if (auto fits = JournalWriter::checkWidth(QStringLiteral("Description"), description,
                                              JournalWriter::DescriptionWidth);
        !fits)
        return fits.error();
    return description;
}

// A cost center as staged: the empty text for none, as the general ledger stores it.
QString centerText(const QString& center)
{
    // Only a null string is replaced; an empty non-null string passes through as it is.
    return center.isNull() ? QStringLiteral("") : center;
}

// Sets `columns` to `values` on this batch's staged rows `rowIds`, in one transaction.
Result<void> updateRows(const QSqlDatabase& systemDb, const QStringList& columns,
                        const QVector<qint64>& rowIds, const QVariantList& values)
{
    // Every failure returns before `commit`, so nothing after a failed step is committed.
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    Db::Transaction transaction(systemDb);
    if (!transaction.started())
        return transaction.startError();
    if (auto r = StagedLines::update(systemDb, InvoiceBatch::Module, rowIds, columns, values); !r)
        return r.error();
    return transaction.commit();
}

} // namespace

// Scratchpad is cleared before `m_rows`, so a failed clear leaves the remembered rows matching
// what is still stored.
Result<qint32> InvoiceBatch::start(const QSqlDatabase& systemDb, const QSqlDatabase& generalDb)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    if (auto cleared = StagedLines::clear(systemDb, Module); !cleared)
        return cleared.error();
    m_rows.clear();
    auto number = EntryNumbers::nextJournalNumber(generalDb);
    if (!number)
        return number.error();
    m_entryNumber = number.value();
    return m_entryNumber;
}

// Counter rows are skipped because they only mirror the charges. Charges of 100 and -30 (a credit
// of 30) give 70.
Currency InvoiceBatch::charged() const
{
    // Every staged amount is within the journal's limit for a line, so the sum fits.
    CurrencySum sum;
    for (const Row& row : m_rows) {
        if (!row.counter) {
            sum += row.debit;
            sum -= row.credit;
        }
    }
    return sum.value().value_or(Currency());
}

Result<void> InvoiceBatch::checkCharge(Currency amount, Currency remaining)
{
    // With remaining -20, the amount -30 is refused here, while -10 passes. A positive amount is
    // then refused by the next test. The amount 0 always passes.
    if (amount.isNegative() && amount < remaining)
        return stringError(ErrorKind::InvalidInput, PayablesText::AmountBelowRemaining,
                           LoadResString(PayablesText::AmountBelowRemaining) + remaining.formatGeneral());
    if (amount > Currency() && amount > remaining)
        return stringError(ErrorKind::InvalidInput, PayablesText::AmountAboveRemaining,
                           LoadResString(PayablesText::AmountAboveRemaining) + remaining.formatGeneral());
    return {};
}

// Starts no transaction of its own; `stageCharge` calls it inside its transaction, on its local
// copy of the rows.
Result<void> InvoiceBatch::writeCounter(const QSqlDatabase& systemDb, Row& counter, Currency net)
{
    setNet(counter, net);
    auto r =
        StagedLines::update(systemDb, Module, {counter.rowId}, {"Debit", "Credit"},
                            {side(counter.hasDebit, counter.debit), side(counter.hasCredit, counter.credit)});
    if (!r)
        return r.error();
    return {};
}

Result<void> InvoiceBatch::stageCharge(const QSqlDatabase& systemDb, const QSqlDatabase& generalDb,
                                       const Charge& charge)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    // Any failure up to the transaction stages nothing and leaves the batch unchanged.
    auto number = EntryNumbers::nextJournalNumber(generalDb);
    if (!number)
        return number.error();
    // Rounding comes before the limit check, so the limit applies to the amount actually stored.
    const Currency amount = charge.amount.roundedToCents();
    if (auto fits = JournalLimits::checkLine(amount); !fits)
        return fits.error();
    auto description = storedDescription(charge.description);
    if (!description)
        return description.error();

    // Works on a copy: `m_rows` is replaced only after the commit, so a failure midway leaves the
    // batch's memory as it was.
    QVector<Row> rows = m_rows;
    Db::Transaction transaction(systemDb);
    if (!transaction.started())
        return transaction.startError();

    // Each staged row is appended with the id and entry number that staging gave it. This keeps
    // `rows` in staging order, which `verify` compares position by position.
    auto insert = [&](Row row, const QString& accountName, const QString& check) -> Result<void> {
        StagedLines::Line line;
        line.entryNumber = number.value();
        line.accountNumber = row.account;
        line.accountName = accountName;
        line.date = charge.postingDate;
        line.description = description.value();
        line.checkNumber = check;
        line.costCenter = centerText(row.costCenter);
        line.module = Module;
        auto r =
            StagedLines::stageLine(systemDb, line, row.hasDebit ? std::optional(row.debit) : std::nullopt,
                                   row.hasCredit ? std::optional(row.credit) : std::nullopt);
        if (!r)
            return r.error();
        row.rowId = r.value();
        row.entryNumber = number.value();
        rows.append(row);
        return {};
    };

    // The center's net after this charge, added with checked arithmetic, and its counter row if
    // it has one.
    CurrencySum netSum;
    netSum += amount;
    int counterIndex = -1;
    // Once rows exist, the first one is always a counter row, since the first charge stages its
    // counter first. Its account wins over `charge.counterAccount`, so every center's counter
    // stays on the same account.
    const QString counterAccount = rows.isEmpty() ? charge.counterAccount : rows.first().account;
    // Counter rows on another account are neither the counter nor a charge. Example: center A
    // holds charges 100 and -30, and a new charge of 50 gives a net of 120.
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].costCenter != charge.costCenter)
            continue;
        if (rows[i].counter && rows[i].account == counterAccount)
            counterIndex = i;
        else if (!rows[i].counter) {
            netSum += rows[i].debit;
            netSum -= rows[i].credit;
        }
    }
    // The dereference of the sum below relies on this check having passed.
    if (netSum.exceeds(JournalLimits::LargestLine))
        return stringError(ErrorKind::InvalidInput, JournalText::MaximumAmount,
                           LoadResString(JournalText::MaximumAmount) + JournalLimits::LargestLine.format());
    const Currency net = *netSum.value();
    if (counterIndex < 0) {
        Row counter;
        counter.counter = true;
        counter.account = counterAccount;
        counter.costCenter = charge.costCenter;
        setNet(counter, net);
        // The counter account's name is passed only when that account is the one the charge names;
        // otherwise the name is left empty.
        const QString name =
            rows.isEmpty() || counterAccount == charge.counterAccount ? charge.counterName : QString();
        if (auto added = insert(counter, name, {}); !added)
            return added.error();
    } else {
        if (auto written = writeCounter(systemDb, rows[counterIndex], net); !written)
            return written.error();
        // The existing counter takes the posting date of the latest charge.
        auto dated = StagedLines::update(systemDb, Module, {rows[counterIndex].rowId}, {"Transaction Date"},
                                         {DateText::toStored(charge.postingDate)});
        if (!dated)
            return dated.error();
    }

    Row row;
    row.account = charge.account;
    row.costCenter = charge.costCenter;
    // 25 gives debit 25 with a null credit; -25 gives credit 25 with a null debit. 0 becomes a
    // debit of 0.
    row.hasDebit = !amount.isNegative();
    row.hasCredit = amount.isNegative();
    row.debit = row.hasDebit ? amount : Currency();
    row.credit = row.hasCredit ? -amount : Currency();
    if (auto added = insert(row, charge.accountName, {}); !added)
        return added.error();

    if (auto committed = transaction.commit(); !committed)
        return committed.error();
    // The memory is adopted only after the commit succeeded.
    m_rows = rows;
    m_entryNumber = number.value();
    return {};
}

Result<void> InvoiceBatch::moveCounterRows(const QSqlDatabase& systemDb, const QString& account,
                                           const QString& accountName)
{
    QVector<qint64> counters;
    for (const Row& row : m_rows) {
        if (row.counter)
            counters << row.rowId;
    }
    if (auto moved =
            updateRows(systemDb, {"Account Number", "Account Name"}, counters, {account, accountName});
        !moved)
        return moved.error();
    // Accounts change in memory only after the stored rows changed.
    for (Row& row : m_rows) {
        if (row.counter)
            row.account = account;
    }
    return {};
}

Result<void> InvoiceBatch::setCheckNumber(const QSqlDatabase& systemDb, const QString& bankAccount,
                                          const QString& checkNumber)
{
    QVector<qint64> numbered;
    for (int i = 0; i < m_rows.size(); ++i) {
        const Row& row = m_rows[i];
        // Row 0 is always numbered. Besides it, only bank counters holding a positive credit are
        // numbered; a credit note's counter, on the debit side, is not.
        const bool bankCredit =
            row.counter && row.account == bankAccount && row.hasCredit && row.credit > Currency();
        if (i == 0 || bankCredit)
            numbered << row.rowId;
    }
    // An empty check number is stored as null.
    return updateRows(systemDb, {"Check Number"}, numbered,
                      {checkNumber.isEmpty() ? QVariant() : QVariant(checkNumber)});
}

Result<void> InvoiceBatch::setDateAndDescription(const QSqlDatabase& systemDb, const QDate& postingDate,
                                                 const QString& description)
{
    QVector<qint64> all;
    for (const Row& row : m_rows)
        all << row.rowId;
    // The description is checked before anything is written; a failure changes no row.
    auto stored = storedDescription(description);
    if (!stored)
        return stored.error();
    return updateRows(systemDb, {"Transaction Date", "Description"}, all,
                      {DateText::toStored(postingDate), stored.value()});
}

Error InvoiceBatch::changedElsewhere()
{
    // A conflict carrying only a fixed message, with no resource number.
    return Error{ErrorKind::Conflict,
                 {},
                 QStringLiteral("The lines waiting to be saved are no longer the invoice shown: another "
                                "window or another copy of the program has changed them. Nothing was "
                                "saved."),
                 {}};
}

Result<void> InvoiceBatch::discard(const QSqlDatabase& systemDb)
{
    // An empty batch returns before the access check, so it succeeds even for a read-only user.
    if (m_rows.isEmpty())
        return {};
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    Db::Transaction transaction(systemDb);
    if (!transaction.started())
        return transaction.startError();
    QVector<qint64> rowIds;
    for (const Row& row : m_rows)
        rowIds << row.rowId;
    // Only the row ids this batch remembers are removed, so lines other windows staged stay.
    if (auto removed = StagedLines::removeMoved(systemDb, QStringLiteral("main"), Module, rowIds); !removed)
        return removed.error();
    if (auto committed = transaction.commit(); !committed)
        return committed.error();
    m_rows.clear();
    return {};
}

Result<void> InvoiceBatch::verify(const QSqlDatabase& db, const QString& schema) const
{
    auto staged = StagedLines::read(db, schema, Module);
    if (!staged)
        return staged.error();
    const QVector<StagedLines::StoredLine>& lines = staged.value();
    // A differing count already means another writer added or removed lines of module "P".
    if (lines.size() != m_rows.size())
        return changedElsewhere();
    for (int i = 0; i < lines.size(); ++i) {
        const QVariantList& v = lines[i].values;
        const Row& row = m_rows[i];
        const QVariant& debit = v[JournalLine::Debit];
        const QVariant& credit = v[JournalLine::Credit];
        // Each side's null-ness must match its flag. A counter's 0 side must therefore be stored
        // as 0, not null, and an empty charge side must be null.
        const bool same =
            lines[i].rowId == row.rowId && v[JournalLine::EntryNumber].toLongLong() == row.entryNumber
            && debit.isNull() == !row.hasDebit && credit.isNull() == !row.hasCredit
            && Currency::fromVariant(debit) == row.debit && Currency::fromVariant(credit) == row.credit;
        if (!same)
            return changedElsewhere();
    }
    return {};
}

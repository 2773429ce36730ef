#include "payables/InvoiceSaving.h"

#include "journal/CheckNumbers.h"
#include "journal/EntryNumbers.h"
#include "journal/JournalLineColumns.h"
#include "payables/PayablesMessages.h"
#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/WriteAccess.h"

#include <QSqlQuery>
#include <QVector>

namespace InvoiceSaving {

namespace {

using PayablesFiles::Ledger;
using PayablesFiles::Staging;

QVariant rounded(const QVariant& stored)
{
    return stored.isNull() ? QVariant() : Currency::fromVariant(stored).roundedToCents().toVariant();
}

struct StagedLine {
    QVariantList values; // the nine journal columns
    qint64 rowId = 0;
};

Result<QVector<StagedLine>> readLines(const QSqlDatabase& db)
{
    auto staged = Db::exec(db, "SELECT " + JournalLine::Columns + ", rowid FROM "
                                   + EntryNumbers::qualified(Staging, "Scratchpad") + " ORDER BY rowid");
    if (!staged)
        return staged.error();
    QVector<StagedLine> lines;
    QSqlQuery& q = staged.value();
    while (q.next()) {
        StagedLine line;
        for (int c = 0; c < JournalLine::ColumnCount; ++c)
            line.values << q.value(c);
        line.values[JournalLine::Debit] = rounded(line.values[JournalLine::Debit]);
        line.values[JournalLine::Credit] = rounded(line.values[JournalLine::Credit]);
        line.rowId = q.value(JournalLine::ColumnCount).toLongLong();
        lines << line;
    }
    return lines;
}

// Rule 3.
Result<void> checkBalance(const QVector<StagedLine>& lines)
{
    Currency debits;
    Currency credits;
    for (const StagedLine& line : lines) {
        debits += Currency::fromVariant(line.values[JournalLine::Debit]);
        credits += Currency::fromVariant(line.values[JournalLine::Credit]);
    }
    if (debits != credits)
        return stringError(ErrorKind::Unbalanced, PayablesText::EntriesDoNotBalance);
    return {};
}

// Rule 4.
Result<int> writePayables(const QSqlDatabase& db, const Request& request, const QVector<StagedLine>& lines)
{
    int written = 0;
    for (const StagedLine& line : lines) {
        const bool counter =
            std::any_of(request.batch->rows().begin(), request.batch->rows().end(),
                        [&](const InvoiceBatch::Row& row) { return row.counter && row.rowId == line.rowId; });
        if (!counter)
            continue;
        const Currency debit = Currency::fromVariant(line.values[JournalLine::Debit]);
        const Currency amount =
            debit > Currency() ? -debit : Currency::fromVariant(line.values[JournalLine::Credit]);
        const QVariant center = line.values[JournalLine::Costcenter].isNull()
                                    ? QVariant(QString())
                                    : line.values[JournalLine::Costcenter];
        auto r = Db::exec(
            db,
            "INSERT INTO [main].[Payables] ([Vendor ID], [Invoice Number], [Date], [Amount], "
            "[Check Number], [Date Paid], [Balance], [Costcenter]) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {request.vendorId, request.invoiceNumber.isEmpty() ? QVariant() : QVariant(request.invoiceNumber),
             DateText::toStored(request.invoiceDate), amount.toVariant(),
             request.payNow && !request.checkNumber.isEmpty() ? QVariant(request.checkNumber) : QVariant(),
             request.payNow ? DateText::toStored(request.postingDate) : QVariant(),
             request.payNow ? Currency().toVariant() : amount.toVariant(), center});
        if (!r)
            return r.error();
        ++written;
    }
    return written;
}

// Rule 5.
Result<qint32> writeJournal(const QSqlDatabase& db, const QVector<StagedLine>& lines, int& written)
{
    QVector<QVariantList> posted;
    for (const StagedLine& line : lines) {
        if (Currency::fromVariant(line.values[JournalLine::Debit]) > Currency()
            || Currency::fromVariant(line.values[JournalLine::Credit]) > Currency())
            posted << line.values;
    }
    written = int(posted.size());
    if (posted.isEmpty())
        return 0;
    const QVariant wanted = posted.first()[JournalLine::EntryNumber];
    auto number = EntryNumbers::freeNumber(db, Ledger, EntryNumbers::Book::Journal,
                                           wanted.isNull() ? 0 : wanted.toLongLong());
    if (!number)
        return number.error();
    for (QVariantList& values : posted) {
        values[JournalLine::EntryNumber] = number.value();
        auto r = Db::exec(db,
                          "INSERT INTO " + EntryNumbers::qualified(Ledger, "Journal") + " ("
                              + JournalLine::Columns + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                          values);
        if (!r)
            return r.error();
    }
    return number.value();
}

} // namespace

Result<Outcome> save(const Request& request)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    if (!request.batch)
        return InvoiceBatch::changedElsewhere();
    if (request.payNow) {
        if (auto fits = CheckNumbers::checkFollowingFits(request.checkNumber); !fits)
            return fits.error();
    }
    Outcome outcome;
    auto done = PayablesFiles::inOneTransaction(
        request.othersDb, request.paths, [&](const QSqlDatabase& db) -> Result<void> {
            if (auto same = request.batch->verify(db, Staging); !same)
                return same.error();
            auto lines = readLines(db);
            if (!lines)
                return lines.error();
            if (lines.value().isEmpty())
                return InvoiceBatch::changedElsewhere();
            if (auto balanced = checkBalance(lines.value()); !balanced)
                return balanced.error();
            auto rows = writePayables(db, request, lines.value());
            if (!rows)
                return rows.error();
            outcome.payablesRows = rows.value();
            auto number = writeJournal(db, lines.value(), outcome.journalLines);
            if (!number)
                return number.error();
            outcome.entryNumber = number.value();
            if (auto emptied = Db::exec(db, "DELETE FROM " + EntryNumbers::qualified(Staging, "Scratchpad"));
                !emptied)
                return emptied.error();
            if (request.payNow) {
                auto next = CheckNumbers::advance(db, Ledger, request.checkNumber);
                if (!next)
                    return next.error();
                outcome.nextCheckNumber = next.value();
            }
            return {};
        });
    if (!done)
        return done.error();
    return outcome;
}

} // namespace InvoiceSaving

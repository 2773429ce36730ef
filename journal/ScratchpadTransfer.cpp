#include "journal/ScratchpadTransfer.h"

#include "journal/LeadingNumber.h"

#include "journal/JournalLimits.h"
#include "journal/JournalLineColumns.h"
#include "journal/JournalMessages.h"
#include "journal/JournalWriter.h"
#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/StringError.h"
#include "resources/StringTable.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>
#include <QVector>

namespace ScratchpadTransfer {

namespace {

// The schema names of the two files on the window's General.mdb connection.
const QString Ledger = QStringLiteral("main");
const QString Staging = QStringLiteral("accsys");

using namespace JournalLine;
const QString& LineColumns = JournalLine::Columns;

Error queryError(const QSqlQuery& query)
{
    return Db::queryError(query);
}

// A staged amount as it is written: rounded to the cent; an empty side stays empty.
QVariant rounded(const QVariant& stored)
{
    if (stored.isNull())
        return QVariant();
    return Currency::fromVariant(stored).roundedToCents().toVariant();
}

// The module's staged lines as they will be written, with their sums.
struct Batch {
    QVector<QVariantList> lines;
    QVector<qint64> rowIds;
    CurrencySum debits;
    CurrencySum credits;
    std::optional<Error> lineTooLarge; // the refusal of the first line past the largest amount
};

Result<Batch> readBatch(const QSqlDatabase& db, QChar module)
{
    auto staged = StagedLines::read(db, Staging, module);
    if (!staged)
        return staged.error();
    Batch batch;
    for (const StagedLines::StoredLine& stored : staged.value()) {
        QVariantList line = stored.values;
        line[Debit] = rounded(line[Debit]);
        line[Credit] = rounded(line[Credit]);
        const Currency debit = Currency::fromVariant(line[Debit]);
        const Currency credit = Currency::fromVariant(line[Credit]);
        for (Currency amount : {debit, credit}) {
            if (auto fits = JournalLimits::checkLine(amount); !fits && !batch.lineTooLarge)
                batch.lineTooLarge = fits.error();
        }
        batch.debits += debit;
        batch.credits += credit;
        batch.lines << line;
        batch.rowIds << stored.rowId;
    }
    return batch;
}

// Whether the batch is the entry the window shows: its number on every line, as many lines, the
// same sums.
bool isShown(const Batch& batch, const StagedLines::ShownEntry& shown)
{
    if (batch.lines.size() != shown.totals.lines)
        return false;
    for (const QVariantList& line : batch.lines) {
        if (line[EntryNumber].isNull() || line[EntryNumber].toLongLong() != shown.number)
            return false;
    }
    return batch.debits.value() == shown.totals.debit && batch.credits.value() == shown.totals.credit;
}

// The test every move makes first: the batch is the entry the window shows, when one is given.
Result<void> checkBatch(const Batch& batch, const Request& request)
{
    if (request.shown && !isShown(batch, *request.shown))
        return Error::fromText(notShownText());
    return {};
}

QString textOf(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

std::optional<Currency> amountOf(const QVariant& value)
{
    return value.isNull() ? std::nullopt : std::optional(Currency::fromVariant(value));
}

// The batch as one journal entry for the writer.
JournalWriter::Entry journalEntry(const Batch& batch, const Request& request)
{
    JournalWriter::Entry entry;
    entry.module = request.module;
    for (const QVariantList& staged : batch.lines) {
        JournalWriter::Line line;
        line.account = textOf(staged[AccountNumber]);
        line.date = DateText::fromStored(staged[TransactionDate]);
        line.description = textOf(staged[Description]);
        line.debit = amountOf(staged[Debit]);
        line.credit = amountOf(staged[Credit]);
        line.checkNumber = textOf(staged[CheckNumber]);
        line.costCenter = textOf(staged[Costcenter]);
        entry.lines << line;
    }
    // The next check number moves past the highest check the lines carry (and the one the
    // request names): a line without a check number moves nothing.
    std::optional<QString> highest;
    if (!request.checkNumberText.isEmpty())
        highest = request.checkNumberText;
    for (const JournalWriter::Line& line : entry.lines) {
        if (!line.checkNumber.trimmed().isEmpty()
            && (!highest || leadingNumber(line.checkNumber) > leadingNumber(*highest)))
            highest = line.checkNumber;
    }
    entry.checkUsed = highest;
    return entry;
}

// Into `Journal`: through the journal writer, which takes the batch inside its transaction.
Result<Outcome> postToJournal(const QSqlDatabase& db, const Request& request)
{
    Outcome outcome;
    Batch batch;
    JournalWriter::Posting posting;
    posting.books = {db, Ledger};
    posting.confirmedChecks = request.confirmedChecks;
    posting.entries = [&](const QSqlDatabase& books) -> Result<QVector<JournalWriter::Entry>> {
        auto read = readBatch(books, request.module);
        if (!read)
            return read.error();
        if (auto fits = checkBatch(read.value(), request); !fits)
            return fits.error();
        batch = read.value();
        outcome.lines = int(batch.lines.size());
        JournalWriter::Entry entry = journalEntry(batch, request);
        if (request.pending)
            entry.lines << *request.pending;
        return QVector<JournalWriter::Entry>{entry};
    };
    if (request.pending)
        posting.trial = JournalWriter::Posting::Trial::Unbalanced;
    else if (request.trial)
        posting.trial = JournalWriter::Posting::Trial::Whole;
    posting.moduleRows = [&](const QSqlDatabase& books, const QList<qint32>&) {
        return StagedLines::removeMoved(books, Staging, request.module, batch.rowIds);
    };
    auto posted = JournalWriter::post(posting);
    if (!posted)
        return posted.error();
    JournalWriter::copyCheckOutcome(posted.value(), outcome);
    return outcome;
}

// Into `Monthly`: a recurring entry is saved, not posted, so it is a move between the two
// staging tables and the writer is not involved.
Result<Outcome> saveToMonthly(const QSqlDatabase& db, const Request& request)
{
    Db::Transaction transaction(db);
    if (!transaction.started())
        return transaction.startError();

    auto read = readBatch(db, request.module);
    if (!read)
        return read.error();
    const Batch& batch = read.value();
    if (auto fits = checkBatch(batch, request); !fits)
        return fits.error();
    if (batch.lineTooLarge)
        return *batch.lineTooLarge;
    if (auto fits = JournalLimits::checkEntry(batch.debits, batch.credits); !fits)
        return fits.error();
    if (batch.debits.value() != batch.credits.value())
        return stringError(ErrorKind::Unbalanced, JournalText::EntriesNotInBalance);

    Outcome outcome;
    outcome.lines = int(batch.lines.size());
    if (!batch.lines.isEmpty()) {
        // The entry keeps the number it was keyed under unless another window used it meanwhile.
        const QVariant wanted = batch.lines.first()[EntryNumber];
        auto number = EntryNumbers::freeNumber(db, Ledger, EntryNumbers::Book::Monthly,
                                               wanted.isNull() ? 0 : wanted.toLongLong());
        if (!number)
            return number.error();
        outcome.entryNumber = number.value();

        QSqlQuery insert(db);
        if (!insert.prepare("INSERT INTO " + EntryNumbers::qualified(Ledger, "Monthly") + " (" + LineColumns
                            + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"))
            return queryError(insert);
        for (QVariantList line : batch.lines) {
            line[EntryNumber] = outcome.entryNumber;
            for (int c = 0; c < ColumnCount; ++c)
                insert.bindValue(c, line[c]);
            if (!insert.exec())
                return queryError(insert);
        }
    }
    // The lines saved leave Scratchpad; other windows' lines stay.
    if (auto emptied = StagedLines::removeMoved(db, Staging, request.module, batch.rowIds); !emptied)
        return emptied.error();
    if (auto committed = transaction.commit(); !committed)
        return committed.error();
    return outcome;
}

} // namespace

QString notShownText()
{
    return QStringLiteral("The lines waiting to be posted are no longer the entry shown: another window or "
                          "another copy of the program has changed them. Nothing was posted.");
}

Result<Outcome> move(const Request& request)
{
    QSqlDatabase db = request.generalDb;
    // A staging file left attached by an earlier move that could not detach is let go first.
    Db::detach(db, Staging);
    if (auto attached = Db::attach(db, request.systemDbPath, Staging); !attached)
        return attached.error();
    Result<Outcome> result =
        request.book == EntryNumbers::Book::Journal ? postToJournal(db, request) : saveToMonthly(db, request);
    Db::detach(db, Staging);
    return result;
}

} // namespace ScratchpadTransfer

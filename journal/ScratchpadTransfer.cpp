#include "journal/ScratchpadTransfer.h"

#include "journal/CheckNumbers.h"
#include "journal/JournalLimits.h"
#include "journal/JournalLineColumns.h"
#include "journal/JournalMessages.h"
#include "platform/Currency.h"
#include "platform/Database.h"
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
    const QSqlError error = query.lastError();
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return Error::fromText(text, query.lastQuery());
}

// A staged amount as it is written: rounded to the cent; an empty side stays empty.
QVariant rounded(const QVariant& stored)
{
    if (stored.isNull())
        return QVariant();
    return Currency::fromVariant(stored).roundedToCents().toVariant();
}

// The staged lines as they will be written, with their sums.
struct Batch {
    QVector<QVariantList> lines;
    CurrencySum debits;
    CurrencySum credits;
    std::optional<Error> lineTooLarge; // the refusal of the first line past the largest amount
};

Result<Batch> readBatch(const QSqlDatabase& db)
{
    auto staged = Db::exec(db, "SELECT " + LineColumns + " FROM "
                                   + EntryNumbers::qualified(Staging, "Scratchpad") + " ORDER BY rowid");
    if (!staged)
        return staged.error();
    Batch batch;
    QSqlQuery& q = staged.value();
    while (q.next()) {
        QVariantList line;
        for (int c = 0; c < ColumnCount; ++c)
            line << q.value(c);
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
    }
    q.finish();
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

// The check numbers of the batch's lines on the bank account that other entries used already
// and the user has not confirmed.
Result<QStringList> checksInUse(const QSqlDatabase& db, const Batch& batch, const QString& bank,
                                const QStringList& confirmed)
{
    QStringList numbers;
    for (const QVariantList& line : batch.lines) {
        const QString number = line[CheckNumber].toString();
        if (!number.isEmpty() && !confirmed.contains(number)
            && QString::compare(line[AccountNumber].toString(), bank, Qt::CaseInsensitive) == 0)
            numbers << number;
    }
    return CheckNumbers::usedOnAccount(db, Ledger, bank, numbers);
}

Result<Outcome> moveInTransaction(const QSqlDatabase& db, const Request& request)
{
    Db::Transaction transaction(db);
    if (!transaction.started())
        return transaction.startError();

    auto read = readBatch(db);
    if (!read)
        return read.error();
    const Batch& batch = read.value();
    if (request.shown && !isShown(batch, *request.shown))
        return Error::fromText(notShownText());
    if (batch.lineTooLarge)
        return *batch.lineTooLarge;
    if (auto fits = JournalLimits::checkEntry(batch.debits, batch.credits); !fits)
        return fits.error();
    if (batch.debits.value() != batch.credits.value())
        return stringError(ErrorKind::Unbalanced, JournalText::EntriesNotInBalance);
    if (!request.checkNumberText.isEmpty()) {
        if (auto fits = CheckNumbers::checkFollowingFits(request.checkNumberText); !fits)
            return fits.error();
    }
    const bool journal = request.book == EntryNumbers::Book::Journal;

    Outcome outcome;
    outcome.lines = int(batch.lines.size());
    if (!batch.lines.isEmpty()) {
        if (journal) {
            auto bank = CheckNumbers::bankAccount(db, Ledger);
            if (!bank)
                return bank.error();
            auto inUse = checksInUse(db, batch, bank.value(), request.confirmedChecks);
            if (!inUse)
                return inUse.error();
            if (!inUse.value().isEmpty()) {
                outcome.bankAccount = bank.value();
                outcome.checksInUse = inUse.value();
                return outcome;
            }
        }
        // The entry keeps the number it was keyed under unless another window used it meanwhile.
        const QVariant wanted = batch.lines.first()[EntryNumber];
        auto number =
            EntryNumbers::freeNumber(db, Ledger, request.book, wanted.isNull() ? 0 : wanted.toLongLong());
        if (!number)
            return number.error();
        outcome.entryNumber = number.value();

        const QString table = journal ? "Journal" : "Monthly";
        QSqlQuery insert(db);
        if (!insert.prepare("INSERT INTO " + EntryNumbers::qualified(Ledger, table) + " (" + LineColumns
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

    if (auto emptied = Db::exec(db, "DELETE FROM " + EntryNumbers::qualified(Staging, "Scratchpad"));
        !emptied)
        return emptied.error();

    if (!request.checkNumberText.isEmpty()) {
        auto next = CheckNumbers::advance(db, Ledger, request.checkNumberText);
        if (!next)
            return next.error();
        outcome.nextCheckNumber = next.value();
    }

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
    Result<Outcome> result = moveInTransaction(db, request);
    Db::detach(db, Staging);
    return result;
}

} // namespace ScratchpadTransfer

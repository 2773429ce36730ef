#include "ledger/RecurringEntries.h"

#include "journal/EntryNumbers.h"
#include "journal/JournalLimits.h"
#include "journal/JournalLineColumns.h"
#include "ledger/LedgerMessages.h"
#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/StringError.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"

#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QVector>
#include <algorithm>

namespace RecurringEntries {

namespace {

using namespace JournalLine;
const QString& LineColumns = JournalLine::Columns;

struct RecurringLine {
    qint64 rowId = 0;
    QVariantList values; // the nine journal columns
    QDate date;
};

Error queryError(const QSqlQuery& query)
{
    const QSqlError error = query.lastError();
    return Error::fromText(error.databaseText().isEmpty() ? error.text() : error.databaseText(),
                           query.lastQuery());
}

QVariant rounded(const QVariant& stored)
{
    if (stored.isNull())
        return QVariant();
    return Currency::fromVariant(stored).roundedToCents().toVariant();
}

// Whether any line of `Monthly` is due; read before a transaction is begun, so that an opening
// with nothing due writes nothing.
Result<bool> anythingDue(const QSqlDatabase& db, const QDate& today)
{
    auto dates = Db::exec(db, "SELECT [Transaction Date] FROM [Monthly]");
    if (!dates)
        return dates.error();
    QSqlQuery& q = dates.value();
    while (q.next()) {
        const QDate date = DateText::fromStored(q.value(0));
        if (date.isValid() && date <= today)
            return true;
    }
    return false;
}

Result<QVector<RecurringLine>> dueLines(const QSqlDatabase& db, const QDate& today)
{
    auto rows =
        Db::exec(db, "SELECT rowid, " + LineColumns + " FROM [Monthly] ORDER BY [Transaction Date], rowid");
    if (!rows)
        return rows.error();
    QVector<RecurringLine> due;
    QSqlQuery& q = rows.value();
    while (q.next()) {
        RecurringLine line;
        line.rowId = q.value(0).toLongLong();
        for (int c = 0; c < ColumnCount; ++c)
            line.values << q.value(c + 1);
        line.date = DateText::fromStored(line.values[TransactionDate]);
        if (line.date.isValid() && line.date <= today)
            due << line;
    }
    return due;
}

} // namespace

Result<qint32> startEntry(const QSqlDatabase& systemDb, const QSqlDatabase& generalDb)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    if (auto cleared = StagedLines::clear(systemDb); !cleared)
        return cleared.error();
    return EntryNumbers::nextRecurringNumber(generalDb);
}

Result<Currency> stageLine(const QSqlDatabase& systemDb, const StagedLines::Line& line,
                           StagedLines::Side side, const QString& amountText)
{
    StagedLines::Line recurringLine = line;
    recurringLine.module = StagedLines::RecurringModule;
    recurringLine.checkNumber.clear();
    return StagedLines::stage(systemDb, recurringLine, side, amountText);
}

Result<ScratchpadTransfer::Outcome> save(const QSqlDatabase& generalDb, const QString& systemDbPath,
                                         const std::optional<StagedLines::ShownEntry>& shown)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    return ScratchpadTransfer::move(
        {generalDb, systemDbPath, EntryNumbers::Book::Monthly, QString(), shown, {}});
}

Result<int> deleteEntry(const QSqlDatabase& generalDb, const QString& promptText)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    const QString text = promptText.trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const qint32 number = text.toInt(&ok);
    if (!ok)
        return stringError(ErrorKind::InvalidInput, LedgerText::EnterNumberToDelete);
    auto r = Db::exec(generalDb, "DELETE FROM [Monthly] WHERE [Entry Number] = ?", {number});
    if (!r)
        return r.error();
    return r.value().numRowsAffected();
}

Result<MonthlyRun> PostMonthly(const QSqlDatabase& generalDb, const QDate& today)
{
    auto anything = anythingDue(generalDb, today);
    if (!anything)
        return anything.error();
    if (!anything.value())
        return MonthlyRun{};

    Db::Transaction transaction(generalDb);
    if (!transaction.started())
        return transaction.startError();
    auto highest = EntryNumbers::highestJournalNumber(generalDb);
    if (!highest)
        return highest.error();
    const qint64 shift = highest.value() == 0 ? 1 : highest.value();

    auto due = dueLines(generalDb, today);
    if (!due)
        return due.error();

    // Rule 6: the due lines of each recurring entry must balance to be posted.
    struct Sums {
        CurrencySum debit;
        CurrencySum credit;
    };
    QMap<qint64, Sums> sums;
    for (const RecurringLine& line : due.value()) {
        Sums& s = sums[line.values[EntryNumber].toLongLong()];
        s.debit += Currency::fromVariant(rounded(line.values[Debit]));
        s.credit += Currency::fromVariant(rounded(line.values[Credit]));
    }

    MonthlyRun run;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
        if (auto fits = JournalLimits::checkEntry(it.value().debit, it.value().credit); !fits)
            return fits.error();
        if (it.value().debit.value() != it.value().credit.value())
            run.waiting << qint32(it.key());
    }

    QSqlQuery insert(generalDb);
    if (!insert.prepare("INSERT INTO [Journal] (" + LineColumns + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"))
        return queryError(insert);
    QSqlQuery move(generalDb);
    if (!move.prepare("UPDATE [Monthly] SET [Transaction Date] = ? WHERE rowid = ?"))
        return queryError(move);

    for (const RecurringLine& line : due.value()) {
        const qint64 recurringNumber = line.values[EntryNumber].toLongLong();
        if (run.waiting.contains(qint32(recurringNumber)))
            continue;
        const qint64 journalNumber = recurringNumber + shift;
        if (journalNumber > EntryNumbers::Largest)
            return Error::fromText(QStringLiteral("Overflow"),
                                   QStringLiteral("Entry number %1 would exceed %2.")
                                       .arg(journalNumber)
                                       .arg(EntryNumbers::Largest));
        QVariantList values = line.values;
        values[EntryNumber] = qint32(journalNumber);
        values[Debit] = rounded(values[Debit]);
        values[Credit] = rounded(values[Credit]);
        for (int c = 0; c < ColumnCount; ++c)
            insert.bindValue(c, values[c]);
        if (!insert.exec())
            return queryError(insert);

        move.bindValue(0, DateText::toStored(line.date.addMonths(1)));
        move.bindValue(1, line.rowId);
        if (!move.exec())
            return queryError(move);

        ++run.lines;
        if (!run.entries.contains(qint32(journalNumber)))
            run.entries << qint32(journalNumber);
    }
    std::sort(run.entries.begin(), run.entries.end());

    if (auto committed = transaction.commit(); !committed)
        return committed.error();
    return run;
}

} // namespace RecurringEntries

/*
 * Stages, saves, deletes and posts the recurring entries kept in the Monthly table, and leaves the
 * journal and Scratchpad writes to JournalWriter and ScratchpadTransfer. PostMonthly first scans
 * cheaply for a due line, then gives JournalWriter::post two callbacks. The first callback builds
 * journal entries from the due lines. It holds back or defers each entry that fails a balance,
 * account or fiscal-year check, and records that entry in the MonthlyRun the callbacks share. The
 * second callback advances the dates of the rows that the first one put in `posted`, so it relies
 * on the first having run. heldBackText turns the finished MonthlyRun into the text the window
 * shows.
 */
#include "ledger/RecurringEntries.h"

#include "journal/EntryNumbers.h"
#include "journal/JournalLimits.h"
#include "journal/JournalLineColumns.h"
#include "journal/JournalWriter.h"
#include "journal/PostableAccounts.h"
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
// allLines selects this column list after rowid, so query value c + 1 holds journal column c.
const QString& LineColumns = JournalLine::Columns;

// One row of Monthly: its rowid, which is later used to move its date; its raw values, indexed by
// the JournalLine constants; and its date, parsed once. isDue treats an invalid date as never due.
struct RecurringLine {
    qint64 rowId = 0;
    QVariantList values; // the nine journal columns
    QDate date;
};

Error queryError(const QSqlQuery& query)
{
    return Db::queryError(query);
}

// A null amount stays null instead of becoming zero. Any other value goes through Currency's
// rounding to whole cents.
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
    // A date that does not parse is skipped and does not fail the scan; the scan stops at the
    // first due line.
    while (q.next()) {
        const QDate date = DateText::fromStored(q.value(0));
        if (date.isValid() && date <= today)
            return true;
    }
    return false;
}

// Every line of `Monthly`, due or not, in date order.
Result<QVector<RecurringLine>> allLines(const QSqlDatabase& db)
{
    // Ordering by date and then rowid fixes the order of each entry's line list, and so which line
    // remarkOf treats as first.
    auto rows =
        Db::exec(db, "SELECT rowid, " + LineColumns + " FROM [Monthly] ORDER BY [Transaction Date], rowid");
    if (!rows)
        return rows.error();
    QVector<RecurringLine> due;
    QSqlQuery& q = rows.value();
    while (q.next()) {
        RecurringLine line;
        line.rowId = q.value(0).toLongLong();
        // The values keep the journal column order, so indices such as Debit and Credit address
        // them directly.
        for (int c = 0; c < ColumnCount; ++c)
            line.values << q.value(c + 1);
        line.date = DateText::fromStored(line.values[TransactionDate]);
        due << line;
    }
    return due;
}

// A valid date on or before today: with today 15 May, lines dated 15 May and 1 March are due, but
// 16 May is not.
bool isDue(const RecurringLine& line, const QDate& today)
{
    return line.date.isValid() && line.date <= today;
}

// Whether `lines` balance to the cent, each amount rounded as the journal stores it.
bool balances(const QVector<const RecurringLine*>& lines)
{
    CurrencySum debits;
    CurrencySum credits;
    for (const RecurringLine* line : lines) {
        debits += Currency::fromVariant(rounded(line->values[Debit]));
        credits += Currency::fromVariant(rounded(line->values[Credit]));
    }
    // When either sum gives no value, the entry counts as unbalanced. A debit of 100.00 against
    // credits of 60.00 and 40.00 balances.
    return debits.value() && credits.value() && *debits.value() == *credits.value();
}

QString remarkOf(const QVector<const RecurringLine*>& lines)
{
    // The first line in allLines order supplies the remark; no lines give an empty remark.
    return lines.isEmpty() ? QString() : lines.first()->values[Description].toString();
}

// A due line as the journal writer takes it.
JournalWriter::Line journalLine(const RecurringLine& line)
{
    // A null column becomes empty text or an absent amount, so a line that has only a debit
    // carries no credit at all rather than a zero credit.
    const auto text = [&](int column) {
        return line.values[column].isNull() ? QString() : line.values[column].toString();
    };
    const auto amount = [&](int column) -> std::optional<Currency> {
        if (line.values[column].isNull())
            return std::nullopt;
        return Currency::fromVariant(line.values[column]);
    };
    JournalWriter::Line journal;
    journal.account = text(AccountNumber);
    journal.date = line.date;
    journal.description = text(Description);
    journal.debit = amount(Debit);
    journal.credit = amount(Credit);
    journal.checkNumber = text(CheckNumber);
    journal.costCenter = text(Costcenter);
    return journal;
}

// Rule 6a for the due lines `lines` of one entry: the account that stops them and why, the
// writer's own refusals; an empty account when none does.
Result<HeldBack> accountRefusal(const QSqlDatabase& db, const QVector<const RecurringLine*>& lines)
{
    const QString ledger = QStringLiteral("main");
    QStringList accounts;
    for (const RecurringLine* line : lines)
        accounts << line->values[AccountNumber].toString();
    // All the accounts are checked together first; the first one that is not postable stops the
    // entry, and its text becomes the reason.
    auto unknown = PostableAccounts::firstNotPostable(db, ledger, accounts);
    if (!unknown)
        return unknown.error();
    if (!unknown.value().isEmpty())
        return HeldBack{0, {}, unknown.value(), PostableAccounts::notPostableText(unknown.value())};
    // Cost centers are checked one line at a time, each line's center paired with its account, and
    // the first refusal stops the entry. The caller fills in entry and remark.
    for (const RecurringLine* line : lines) {
        const QString account = line->values[AccountNumber].toString();
        auto refused = PostableAccounts::firstCenterRefusal(db, ledger,
                                                            {{line->values[Costcenter].toString(), account}});
        if (!refused)
            return refused.error();
        if (!refused.value().text.isEmpty())
            return HeldBack{0, {}, account, refused.value().text};
    }
    // An empty reason tells PostMonthly that the entry may go on to its next checks.
    return HeldBack{};
}

} // namespace

QString heldBackText(const MonthlyRun& run)
{
    // The waiting lines are built first. With nothing held back they are the whole message, which
    // is empty when nothing waits either.
    QStringList text;
    for (const Waiting& waiting : run.waiting)
        text << QString("Entry %1 - %2 is posted when all its lines are due, on %3: its lines carry "
                        "different dates.")
                    .arg(waiting.entry)
                    .arg(waiting.remark, DateText::formatShort(waiting.due));
    if (run.heldBack.isEmpty())
        return text.join(QChar(10));
    // The waits are set aside so that they come after the held-back part.
    const QStringList waits = text;
    text.clear();
    const auto named = [](const HeldBack& held) {
        return QString("Entry %1 - %2").arg(held.entry).arg(held.remark);
    };
    // A year refusal returns before any entry can wait, so this text carries no waits because
    // run.waiting is empty.
    if (!run.yearRefusal.isEmpty()) {
        text << run.yearRefusal;
        for (const HeldBack& held : run.heldBack)
            text << named(held);
        text << QStringLiteral(
            "These entries are posted as the window opens once the books have their fiscal "
            "year.");
        return text.join(QChar(10));
    }
    // The entries without a reason are the unbalanced ones. The warning heading goes in once,
    // before the first of them, and only if one exists.
    for (const HeldBack& held : run.heldBack) {
        if (!held.reason.isEmpty())
            continue;
        if (text.isEmpty())
            text << LoadResString(LedgerText::MonthlyNotBalanced);
        text << named(held);
    }
    // A second pass lists the account and date refusals after every unbalanced entry. For example,
    // held entries 2 (unbalanced), 3 (reason X) and 4 (unbalanced) give: the warning, Entry 2,
    // Entry 4, Entry 3: X, the closing sentence, then the waits.
    for (const HeldBack& held : run.heldBack) {
        if (!held.reason.isEmpty())
            text << named(held) + ": " + held.reason;
    }
    text << QStringLiteral("These entries are not posted until they are corrected on the Monthly tab.");
    return (text + waits).join(QChar(10));
}

Result<qint32> startEntry(const QSqlDatabase& systemDb, const QSqlDatabase& generalDb)
{
    // The access check comes before the clear, so a refused user's staged lines stay. The number
    // is read only after the clear succeeds.
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    if (auto cleared = StagedLines::clear(systemDb, StagedLines::RecurringModule); !cleared)
        return cleared.error();
    return EntryNumbers::nextRecurringNumber(generalDb);
}

Result<Currency> stageLine(const QSqlDatabase& systemDb, const StagedLines::Line& line,
                           StagedLines::Side side, const QString& amountText)
{
    // This works on a copy, so the caller's line is untouched, and it forces the module and an
    // empty check number whatever the caller set.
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
    // The transfer is told the Monthly numbering book and module M, so only the recurring entry's
    // staged lines move.
    ScratchpadTransfer::Request request;
    request.generalDb = generalDb;
    request.systemDbPath = systemDbPath;
    request.book = EntryNumbers::Book::Monthly;
    request.module = StagedLines::RecurringModule;
    request.shown = shown;
    return ScratchpadTransfer::move(request);
}

Result<int> deleteEntry(const QSqlDatabase& generalDb, const QString& promptText)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    // Surrounding spaces are ignored, so " 12 " deletes entry 12. "12a", "1.5" and numbers beyond
    // the 32-bit range fail toInt and give error 298.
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
    // The count is the number of lines removed, 0 when no line carries that number.
    return r.value().numRowsAffected();
}

Result<MonthlyRun> PostMonthly(const QSqlDatabase& generalDb, const QDate& today)
{
    auto anything = anythingDue(generalDb, today);
    if (!anything)
        return anything.error();
    if (!anything.value())
        return MonthlyRun{};

    // run is filled inside the entries callback and returned after the writer finishes. posted
    // carries the rows from that callback to moduleRows.
    MonthlyRun run;
    QVector<std::pair<qint64, QDate>> posted; // the rows of `Monthly` posted, with their next dates
    JournalWriter::Posting posting;
    posting.books = {generalDb, QStringLiteral("main")};
    posting.programRun = true;
    posting.entries = [&](const QSqlDatabase& db) -> Result<QVector<JournalWriter::Entry>> {
        auto highest = EntryNumbers::highestJournalNumber(db);
        if (!highest)
            return highest.error();
        // With 120 as the highest journal number, recurring entry 3 becomes journal entry 123;
        // with an empty journal it becomes 4. The highest number is read on the writer's
        // connection.
        const qint64 shift = highest.value() == 0 ? 1 : highest.value();
        // The lines are read again here on the writer's connection; the scan made by anythingDue
        // is not reused.
        auto lines = allLines(db);
        if (!lines)
            return lines.error();

        // Rule 6: the due lines of each recurring entry must balance to be posted; rule 6a: an
        // entry that cannot balance, or that names an account no statement shows, is held back.
        QMap<qint64, QVector<const RecurringLine*>> byEntry;
        // wholeEntry holds every line of an entry and byEntry only its due lines. Only entries
        // with a due line are examined, but balance, remark and due date come from the whole
        // entry. QMap keys are ascending, so waiting, heldBack and entries follow entry-number
        // order.
        QMap<qint64, QVector<const RecurringLine*>> wholeEntry;
        for (const RecurringLine& line : lines.value()) {
            wholeEntry[line.values[EntryNumber].toLongLong()] << &line;
            if (isDue(line, today))
                byEntry[line.values[EntryNumber].toLongLong()] << &line;
        }
        QVector<JournalWriter::Entry> entries;
        // Rule 6c.
        if (!byEntry.isEmpty()) {
            // An InvalidInput refusal holds back every due entry and returns no entries, so
            // nothing posts and posted stays empty; any other error aborts the run.
            if (auto set = JournalWriter::checkYearSet(db, QStringLiteral("main")); !set) {
                if (set.error().kind != ErrorKind::InvalidInput)
                    return set.error();
                run.yearRefusal = set.error().text;
                for (auto it = byEntry.cbegin(); it != byEntry.cend(); ++it)
                    run.heldBack << HeldBack{
                        qint32(it.key()), remarkOf(wholeEntry[it.key()]), {}, run.yearRefusal};
                return entries;
            }
        }
        for (auto it = byEntry.cbegin(); it != byEntry.cend(); ++it) {
            const QVector<const RecurringLine*>& whole = wholeEntry[it.key()];
            // The whole entry must balance, due or not. A 100 debit dated 1 May and a 100 credit
            // dated 1 June balance, so on 15 May the entry passes this check and then waits until
            // 1 June.
            if (!balances(whole)) {
                run.heldBack << HeldBack{qint32(it.key()), remarkOf(whole), {}, {}};
                continue;
            }
            // The account checks cover only the due lines.
            auto refused = accountRefusal(db, it.value());
            if (!refused)
                return refused.error();
            if (!refused.value().reason.isEmpty()) {
                // accountRefusal supplies the reason and the account; the entry number and remark
                // are filled in here.
                HeldBack held = refused.value();
                held.entry = qint32(it.key());
                held.remark = remarkOf(whole);
                run.heldBack << held;
                continue;
            }
            QList<QDate> dates;
            for (const RecurringLine* line : it.value())
                dates << line->date;
            // The date check covers the due lines. A refusal becomes the held entry's reason, with
            // no account.
            auto early = JournalWriter::yearRefusal(db, QStringLiteral("main"), dates);
            if (!early)
                return early.error();
            if (!early.value().isEmpty()) {
                run.heldBack << HeldBack{qint32(it.key()), remarkOf(whole), {}, early.value()};
                continue;
            }
            // The due lines are summed with the same rounding as balances. A sum that checkEntry
            // rejects stops the whole run instead of holding back the entry.
            CurrencySum debits;
            CurrencySum credits;
            for (const RecurringLine* line : it.value()) {
                debits += Currency::fromVariant(rounded(line->values[Debit]));
                credits += Currency::fromVariant(rounded(line->values[Credit]));
            }
            if (auto fits = JournalLimits::checkEntry(debits, credits); !fits)
                return fits.error();
            if (debits.value() != credits.value()) {
                QDate due;
                // The latest date among all of the entry's lines is when the whole entry falls
                // due.
                for (const RecurringLine* line : whole)
                    due = std::max(due, line->date);
                run.waiting << Waiting{qint32(it.key()), remarkOf(whole), due};
                continue;
            }
            const qint64 journalNumber = it.key() + shift;
            // An entry number beyond EntryNumbers::Largest aborts the whole run before any entry
            // is built.
            if (journalNumber > EntryNumbers::Largest)
                return Error::fromText(QStringLiteral("Overflow"),
                                       QStringLiteral("Entry number %1 would exceed %2.")
                                           .arg(journalNumber)
                                           .arg(EntryNumbers::Largest));
            JournalWriter::Entry entry;
            entry.module = StagedLines::RecurringModule;
            entry.gatheredNumber = journalNumber;
            for (const RecurringLine* line : it.value()) {
                entry.lines << journalLine(*line);
                // Each posted row is remembered with its date one month on; for example, 15 March
                // becomes 15 April. A row several months behind therefore posts once per run.
                posted << std::pair(line->rowId, line->date.addMonths(1));
            }
            entries << entry;
        }
        return entries;
    };
    // Rule 7: the posted lines move one month ahead in the same transaction.
    posting.moduleRows = [&](const QSqlDatabase& db, const QList<qint32>&) -> Result<void> {
        QSqlQuery move(db);
        // The statement is prepared once and bound again for each row, and rows are matched by the
        // rowid kept in posted.
        if (!move.prepare("UPDATE [Monthly] SET [Transaction Date] = ? WHERE rowid = ?"))
            return queryError(move);
        // posted is empty when nothing was posted, for example after a year refusal, so then no
        // date moves.
        for (const auto& [rowId, next] : posted) {
            move.bindValue(0, DateText::toStored(next));
            move.bindValue(1, rowId);
            if (!move.exec())
                return queryError(move);
        }
        return {};
    };
    auto written = JournalWriter::post(posting);
    if (!written)
        return written.error();
    run.lines = written.value().lines;
    run.entries = written.value().entryNumbers;
    // The entry numbers come back from the writer and are sorted here so the list is ascending.
    std::sort(run.entries.begin(), run.entries.end());
    return run;
}

} // namespace RecurringEntries

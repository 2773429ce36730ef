#include "journal/JournalWriter.h"

#include "journal/CheckNumbers.h"
#include "journal/EntryNumbers.h"
#include "journal/JournalLimits.h"
#include "journal/JournalLineColumns.h"
#include "journal/PostableAccounts.h"
#include "journal/PostingNotice.h"
#include "journal/PrintedChecks.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/EngineError.h"
#include "platform/StringError.h"
#include "platform/TextRules.h"
#include "platform/WriteAccess.h"

#include <QSqlError>
#include <QSqlQuery>
#include <map>

namespace JournalWriter {

namespace {

Error queryError(const QSqlQuery& query)
{
    return Db::queryError(query);
}

QVariant amountValue(const std::optional<Currency>& amount)
{
    return amount ? amount->toVariant() : QVariant();
}

QVariant textValue(const QString& text)
{
    return text.isNull() ? QVariant() : QVariant(text);
}

// Rule 1.
Result<void> refuseReadOnly(const Posting& posting)
{
    if (posting.programRun)
        return {};
    return WriteAccess::require();
}

// Rule 2.
void cleanTexts(Line& line)
{
    line.account = TextRules::withoutControlCharacters(line.account);
    line.description = TextRules::withoutControlCharacters(line.description);
    line.checkNumber = TextRules::withoutControlCharacters(line.checkNumber);
    line.costCenter = TextRules::withoutControlCharacters(line.costCenter);
}

// Rule 2: the main ledger is stored one way, so that a center's sums and the main ledger's
// never depend on which module wrote the line.
void mainLedgerBlank(Line& line)
{
    if (line.costCenter.trimmed().isEmpty())
        line.costCenter = QStringLiteral(" ");
}

// Rule 3.
Result<void> checkWidths(const Line& line)
{
    if (line.account.trimmed().isEmpty())
        return Error::invalid(QStringLiteral("A journal line has no account. Nothing was posted."));
    return checkColumns(line.account, line.description, line.checkNumber, line.costCenter);
}

// Rule 3: every line's account is a postable account of the chart of the ledger, and a line of
// a cost center one of the center's ledger table.
Result<void> checkAccounts(const QSqlDatabase& db, const QString& ledger, const QVector<Entry>& entries)
{
    QStringList accounts;
    QList<PostableAccounts::CenterLine> centerLines;
    for (const Entry& entry : entries) {
        for (const Line& line : entry.lines) {
            accounts << line.account;
            centerLines << PostableAccounts::CenterLine{line.costCenter, line.account};
        }
    }
    auto missing = PostableAccounts::firstNotPostable(db, ledger, accounts);
    if (!missing)
        return missing.error();
    if (!missing.value().isEmpty())
        return Error::invalid(PostableAccounts::notPostableText(missing.value())
                              + QStringLiteral(" Nothing was posted."));
    auto refused = PostableAccounts::firstCenterRefusal(db, ledger, centerLines);
    if (!refused)
        return refused.error();
    if (refused.value().text.isEmpty())
        return {};
    // Lines staged for a center deleted since: they are keyed again for another.
    if (refused.value().noLedgerTable)
        return Error::invalid(
            refused.value().text
            + QStringLiteral(" Nothing was posted: key its lines again for another cost center."));
    return Error::invalid(refused.value().text + QStringLiteral(" Nothing was posted."));
}

// Rule 4: why books in `year` take no line at all; empty when they take lines of the year. Code run
// on the books alone, without the program's settings, has no year to ask the bookkeeper for.
QString yearSetRefusal(const std::optional<FiscalYear>& year)
{
    if (!year)
        return FiscalYears::withoutSettings() ? QString() : FiscalYears::noYearText();
    if (FiscalYears::tooLong(*year))
        return FiscalYears::tooLongText(*year);
    return QString();
}

// Rule 4: no line before the start of the books' fiscal year, and a program that follows the
// books: a program set to another year than the books carry posts nothing, and `moved` gets the
// books' year, which the program takes once the transaction has ended.
Result<void> checkYear(const QSqlDatabase& db, const QString& ledger, const QVector<Entry>& entries,
                       std::optional<FiscalYear>& moved)
{
    auto books = FiscalYears::ofBooks(db, ledger);
    if (!books)
        return books.error();
    if (books.value() && !FiscalYears::programFollows(*books.value())) {
        moved = books.value();
        return Error{ErrorKind::Conflict, {}, {}, {}};
    }
    QList<QDate> dates;
    for (const Entry& entry : entries)
        for (const Line& line : entry.lines)
            dates << line.date;
    auto inYear = checkInYear(db, ledger, dates);
    if (!inYear && inYear.error().kind == ErrorKind::InvalidInput)
        return Error::invalid(inYear.error().text + QStringLiteral(" Nothing was posted."));
    return inYear;
}

// Rule 5.
void roundAmounts(Line& line)
{
    if (line.debit)
        line.debit = line.debit->roundedToCents();
    if (line.credit)
        line.credit = line.credit->roundedToCents();
}

struct Sides {
    CurrencySum debits;
    CurrencySum credits;
};

// Rule 6, one line more on the entry's sides.
Result<void> checkLimits(const Line& line, Sides& sides)
{
    for (const auto& [amount, total] :
         {std::pair{line.debit, &sides.debits}, std::pair{line.credit, &sides.credits}}) {
        if (!amount)
            continue;
        if (auto fits = JournalLimits::checkLine(*amount); !fits)
            return fits;
        if (auto fits = JournalLimits::checkEntrySide(*total, *amount); !fits)
            return fits;
        *total += *amount;
    }
    return {};
}

// Rule 7.
Result<void> checkBalance(const Sides& sides, MessageNumber unbalanced)
{
    if (sides.debits.value() != sides.credits.value())
        return stringError(ErrorKind::Unbalanced, unbalanced);
    return {};
}

// Rules 2 to 7 on one entry (7 only when `balanced`); the entry is left as it will be written.
Result<void> prepareEntry(Entry& entry, MessageNumber unbalanced, bool balanced)
{
    Sides sides;
    for (Line& line : entry.lines) {
        cleanTexts(line);
        mainLedgerBlank(line);
        if (auto fits = checkWidths(line); !fits)
            return fits;
        if (auto dated = checkDate(line.date); !dated)
            return dated;
        roundAmounts(line);
        if (auto fits = checkLimits(line, sides); !fits)
            return fits;
    }
    if (entry.checkUsed) {
        if (auto fits = CheckNumbers::checkFollowingFits(*entry.checkUsed); !fits)
            return fits;
    }
    if (!balanced)
        return {};
    return checkBalance(sides, unbalanced);
}

// The file the schema `ledger` of `db` is.
QString ledgerFile(const QSqlDatabase& db, const QString& ledger)
{
    auto file = Db::scalar(db, "SELECT [file] FROM pragma_database_list WHERE [name] = ?", {ledger});
    return file ? file.value().toString() : QString();
}

// The file General.mdb is, as the printed checks are filed under it.
QString booksFile(const QSqlDatabase& db, const QString& ledger)
{
    return PrintedChecks::fileOf(ledgerFile(db, ledger));
}

// A line of the bank `bank` that carries a check.
bool isCheckLine(const Line& line, const QString& bank)
{
    return !line.checkNumber.isEmpty() && QString::compare(line.account, bank, Qt::CaseInsensitive) == 0;
}

// Rule 8: the checks the dialog printed that an entry's lines on `bank` no longer match, by the
// amount (their credits less their debits), the payee (the first line's description: the work's
// payee or the paper's), the date, or the entry's stub.
QStringList printedChecksChanged(const QString& file, const QString& bank, const QVector<Entry>& entries,
                                 const QStringList& stub)
{
    struct Check {
        CurrencySum amount;
        QString payee;
        QList<QDate> dates;
    };
    QStringList changed;
    for (const Entry& entry : entries) {
        std::map<QString, Check> checks;
        for (const Line& line : entry.lines) {
            if (!isCheckLine(line, bank))
                continue;
            Check& check = checks[line.checkNumber];
            if (check.payee.isEmpty())
                check.payee = line.description.trimmed();
            check.amount += line.credit.value_or(Currency());
            check.amount -= line.debit.value_or(Currency());
            if (!check.dates.contains(line.date))
                check.dates << line.date;
        }
        for (const auto& [number, check] : checks) {
            const auto printed = PrintedChecks::find(file, bank, number);
            if (!printed || changed.contains(number))
                continue;
            const auto amount = check.amount.value();
            const bool payee = check.payee == printed->payee
                               || (!printed->paperPayee.isEmpty() && check.payee == printed->paperPayee);
            const bool dated = !printed->date || check.dates == QList<QDate>{*printed->date};
            const bool stubbed = stub.isEmpty() || printed->stub.isEmpty() || stub == printed->stub;
            if (!amount || *amount != printed->amount || !payee || !dated || !stubbed)
                changed << number;
        }
    }
    return changed;
}

// Rule 8: the lines of printed checks, posted as printed, name the payee on the paper.
Result<void> paperPayees(const QString& file, const QString& bank, QVector<Entry>& entries)
{
    for (Entry& entry : entries) {
        for (Line& line : entry.lines) {
            if (!isCheckLine(line, bank))
                continue;
            const auto printed = PrintedChecks::find(file, bank, line.checkNumber);
            if (!printed || printed->paperPayee.isEmpty())
                continue;
            line.description = printed->paperPayee;
            if (auto fits = checkWidths(line); !fits)
                return fits;
        }
    }
    return {};
}

// Rule 8: the check numbers of the entries' bank lines that other entries used.
Result<QStringList> checksInUse(const QSqlDatabase& db, const QString& ledger, const QString& bank,
                                const QVector<Entry>& entries, const QStringList& confirmed)
{
    QStringList numbers;
    if (bank.isEmpty())
        return numbers;
    for (const Entry& entry : entries) {
        for (const Line& line : entry.lines) {
            if (isCheckLine(line, bank) && !confirmed.contains(line.checkNumber)
                && !numbers.contains(line.checkNumber))
                numbers << line.checkNumber;
        }
    }
    return CheckNumbers::usedOnAccount(db, ledger, bank, numbers);
}

// Rule 9.
Result<qint32> takeNumber(const QSqlDatabase& db, const QString& ledger, const Entry& entry)
{
    if (entry.gatheredNumber > 0)
        return EntryNumbers::freeNumber(db, ledger, EntryNumbers::Book::Journal, entry.gatheredNumber);
    return EntryNumbers::nextJournalNumber(db, ledger);
}

// A line of `entry` as its columns store it, in JournalLine's order.
QVariantList storedValues(const Entry& entry, const Line& line, qint32 number)
{
    return {
        number,
        line.account,
        DateText::toStored(line.date),
        textValue(line.description),
        amountValue(line.debit),
        amountValue(line.credit),
        textValue(line.checkNumber),
        textValue(line.costCenter),
        QString(entry.module),
    };
}

// Rule 10.
Result<void> writeLines(QSqlQuery& insert, const Entry& entry, qint32 number)
{
    for (const Line& line : entry.lines) {
        const QVariantList values = storedValues(entry, line, number);
        for (int c = 0; c < JournalLine::ColumnCount; ++c)
            insert.bindValue(c, values[c]);
        if (!insert.exec())
            return queryError(insert);
    }
    return {};
}

// Rule 11.
Result<QString> advanceCheck(const QSqlDatabase& db, const Posting& posting, const Entry& entry)
{
    const bool others = posting.checkCounter && posting.checkCounter->file == CheckCounter::File::Others;
    return CheckNumbers::advance(db, others ? posting.books.others : posting.books.ledger, *entry.checkUsed);
}

// The bank account whose checks rule 8 looks at.
Result<QString> checkBank(const QSqlDatabase& db, const Posting& posting)
{
    if (posting.checkCounter && !posting.checkCounter->bank.isEmpty())
        return posting.checkCounter->bank;
    return CheckNumbers::bankAccount(db, posting.books.ledger);
}

// Rules 2 to 12, inside the transaction. `written` gets the entries written, in the order of
// their numbers; `moved` the books' year when the program does not follow it.
Result<Outcome> write(const Posting& posting, const QSqlDatabase& db, QStringList& modules,
                      QVector<Entry>& written, std::optional<FiscalYear>& moved)
{
    const QString& ledger = posting.books.ledger;
    auto gathered = posting.entries(db);
    if (!gathered)
        return gathered.error();
    QVector<Entry> entries = gathered.value();
    const bool trial = posting.trial != Posting::Trial::None;
    for (Entry& entry : entries) {
        if (auto prepared =
                prepareEntry(entry, posting.unbalanced, posting.trial != Posting::Trial::Unbalanced);
            !prepared)
            return prepared.error();
    }
    if (auto known = checkAccounts(db, ledger, entries); !known)
        return known.error();
    if (auto inYear = checkYear(db, ledger, entries, moved); !inYear)
        return inYear.error();

    Outcome outcome;
    const bool anyLine = std::any_of(entries.cbegin(), entries.cend(),
                                     [](const Entry& entry) { return !entry.lines.isEmpty(); });
    if (anyLine && (!trial || posting.trial == Posting::Trial::Printed)) {
        auto bank = checkBank(db, posting);
        if (!bank)
            return bank.error();
        const QString file = booksFile(db, ledger);
        const QStringList changed = printedChecksChanged(file, bank.value(), entries, posting.checkStub);
        if (!changed.isEmpty()) {
            outcome.bankAccount = bank.value();
            outcome.changedChecks = changed;
            return outcome;
        }
        if (auto named = paperPayees(file, bank.value(), entries); !named)
            return named.error();
        auto inUse = checksInUse(db, ledger, bank.value(), entries, posting.confirmedChecks);
        if (!inUse)
            return inUse.error();
        if (!inUse.value().isEmpty()) {
            outcome.bankAccount = bank.value();
            outcome.checksInUse = inUse.value();
            return outcome;
        }
    }

    QSqlQuery insert(db);
    if (anyLine
        && !insert.prepare("INSERT INTO " + EntryNumbers::qualified(ledger, "Journal") + " ("
                           + JournalLine::Columns + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"))
        return queryError(insert);
    for (const Entry& entry : entries) {
        if (!entry.lines.isEmpty()) {
            auto number = takeNumber(db, ledger, entry);
            if (!number)
                return number.error();
            if (auto lines = writeLines(insert, entry, number.value()); !lines)
                return lines.error();
            outcome.entryNumbers << number.value();
            written << entry;
            modules << QString(entry.module);
            outcome.lines += int(entry.lines.size());
        }
        if (entry.checkUsed) {
            auto next = advanceCheck(db, posting, entry);
            if (!next)
                return next.error();
            outcome.nextCheckNumber = next.value();
        }
    }
    insert.finish();

    if (posting.moduleRows) {
        if (auto rows = posting.moduleRows(db, outcome.entryNumbers); !rows)
            return rows.error();
    }
    return outcome;
}

const QString ReadBackConnection = QStringLiteral("JournalReadBack");

bool sameValue(const QVariant& stored, const QVariant& written)
{
    if (stored.isNull() || written.isNull())
        return stored.isNull() && written.isNull();
    return stored.toString() == written.toString();
}

// Whether the journal holds under `number` exactly the lines of `entry`.
Result<bool> holds(const QSqlDatabase& db, const Entry& entry, qint32 number)
{
    auto read = Db::read(
        db, "SELECT " + JournalLine::Columns + " FROM [Journal] WHERE [Entry Number] = ? ORDER BY rowid",
        {number});
    if (!read)
        return read.error();
    QSqlQuery& rows = read.value();
    for (const Line& line : entry.lines) {
        if (!rows.next())
            return false;
        const QVariantList values = storedValues(entry, line, number);
        for (int c = 0; c < JournalLine::ColumnCount; ++c)
            if (!sameValue(rows.value(c), values[c]))
                return false;
    }
    return !rows.next();
}

// Whether a posting whose COMMIT reported an error was committed all the same: the engine
// reports an error when its master journal was gone before it deleted it itself, although the
// commit then stands. General.mdb is looked at afresh, on a connection of its own whose opening
// rolls back a journal the failed commit left hot; the posting stands when every entry's lines
// are in the journal under the number it took.
bool committedAllTheSame(const Posting& posting, const QVector<Entry>& written, const QList<qint32>& numbers)
{
    const QString general = ledgerFile(posting.books.db, posting.books.ledger);
    if (general.isEmpty() || written.isEmpty() || written.size() != numbers.size())
        return false;
    bool all = true;
    {
        auto db = Db::open(general, ReadBackConnection);
        all = bool(db);
        for (qsizetype i = 0; all && i < written.size(); ++i) {
            auto found = holds(db.value(), written[i], numbers[i]);
            all = found && found.value();
        }
    }
    Db::close(ReadBackConnection);
    return all;
}

// Rule 4's other half: the program takes the books' year `books` now that the posting's
// transaction has ended, and the posting is refused, saying so as the start does.
Error followBooks(const Posting& posting, const FiscalYear& books)
{
    auto told =
        FiscalYears::follow(books, FiscalYears::booksIn(ledgerFile(posting.books.db, posting.books.ledger)));
    if (!told)
        return told.error();
    return Error{ErrorKind::Conflict, {}, told.value() + QStringLiteral(" Nothing was posted."), {}};
}

// Rule 8: the printed checks the entries written carry are in the books as printed.
void forgetPostedChecks(const Posting& posting, const QVector<Entry>& written)
{
    auto bank = checkBank(posting.books.db, posting);
    if (!bank || bank.value().isEmpty())
        return;
    const QString file = booksFile(posting.books.db, posting.books.ledger);
    for (const Entry& entry : written) {
        for (const Line& line : entry.lines) {
            if (isCheckLine(line, bank.value()))
                PrintedChecks::posted(file, bank.value(), line.checkNumber);
        }
    }
}

} // namespace

Result<Outcome> post(const Posting& posting)
{
    if (auto allowed = refuseReadOnly(posting); !allowed)
        return allowed.error();
    Outcome outcome;
    QStringList modules;
    QVector<Entry> written;
    std::optional<Error> commitFailure;
    std::optional<FiscalYear> moved;
    {
        Db::Transaction transaction(posting.books.db);
        if (!transaction.started())
            return transaction.startError();
        auto wrote = write(posting, posting.books.db, modules, written, moved);
        if (!wrote && !moved)
            return wrote.error();
        if (wrote) {
            outcome = wrote.value();
            // A trial and a posting stopped by rule 8 write nothing: the transaction rolls back.
            if (!outcome.written() || posting.trial != Posting::Trial::None)
                return outcome;
            if (auto committed = transaction.commit(); !committed)
                commitFailure = committed.error();
        }
    }
    if (moved)
        return followBooks(posting, *moved);
    // What the user is told must be true: an entry that stands in the journal was posted.
    if (commitFailure && !committedAllTheSame(posting, written, outcome.entryNumbers))
        return *commitFailure;
    forgetPostedChecks(posting, written);
    // Rule 14.
    for (qsizetype i = 0; i < outcome.entryNumbers.size(); ++i)
        PostingNotice::instance().announce(outcome.entryNumbers[i], modules[i]);
    if (!outcome.nextCheckNumber.isEmpty())
        PostingNotice::instance().announceCheck();
    return outcome;
}

Result<Outcome> postAttached(QSqlDatabase db, const QList<Db::AttachedFile>& files, Posting posting)
{
    Outcome outcome;
    auto done = Db::withAttached(db, files, [&](const QSqlDatabase& attached) -> Result<void> {
        posting.books.db = attached;
        auto posted = post(posting);
        if (!posted)
            return posted.error();
        outcome = posted.value();
        return {};
    });
    if (!done)
        return done.error();
    return outcome;
}

Result<Outcome> post(const Books& books, const Entry& entry, const ModuleRows& moduleRows,
                     const QStringList& confirmedChecks)
{
    Posting posting;
    posting.books = books;
    posting.entries = [&entry](const QSqlDatabase&) -> Result<QVector<Entry>> {
        Entry made = entry;
        made.gatheredNumber = 0;
        return QVector<Entry>{made};
    };
    posting.moduleRows = moduleRows;
    posting.confirmedChecks = confirmedChecks;
    return post(posting);
}

Result<void> checkWidth(const QString& column, const QString& text, int width)
{
    if (text.size() > width)
        return Error::invalid(EngineError::tooLongText(column, width, text)
                              + QStringLiteral(" Nothing was written."));
    return {};
}

Result<void> checkColumns(const QString& account, const QString& description, const QString& checkNumber,
                          const QString& costCenter)
{
    const std::pair<QString, std::pair<const QString*, int>> columns[] = {
        {QStringLiteral("Account Number"), {&account, AccountWidth}},
        {QStringLiteral("Description"), {&description, DescriptionWidth}},
        {QStringLiteral("Check Number"), {&checkNumber, CheckNumberWidth}},
        {QStringLiteral("Costcenter"), {&costCenter, CostCenterWidth}},
    };
    for (const auto& [column, text] : columns) {
        if (auto fits = checkWidth(column, *text.first, text.second); !fits)
            return fits;
    }
    return {};
}

Result<void> checkDate(const QDate& date)
{
    if (!DateText::inRange(date))
        return Error::invalid(dateOutOfRangeText());
    return {};
}

Result<std::optional<FiscalYear>> yearInForce(const QSqlDatabase& db, const QString& ledger)
{
    auto books = FiscalYears::ofBooks(db, ledger);
    if (!books || books.value())
        return books;
    return FiscalYears::program();
}

Result<void> checkInYear(const QSqlDatabase& db, const QString& ledger, const QList<QDate>& dates)
{
    auto refusal = yearRefusal(db, ledger, dates);
    if (!refusal)
        return refusal.error();
    if (!refusal.value().isEmpty())
        return Error::invalid(refusal.value());
    return {};
}

Result<void> checkYearSet(const QSqlDatabase& db, const QString& ledger)
{
    auto year = yearInForce(db, ledger);
    if (!year)
        return year.error();
    if (const QString refusal = yearSetRefusal(year.value()); !refusal.isEmpty())
        return Error::invalid(refusal);
    return {};
}

QString beforeYearText(const QDate& date, const FiscalYear& year)
{
    return QStringLiteral("The date %1 lies before the fiscal year %2.")
        .arg(DateText::formatShort(date), FiscalYears::shown(year));
}

Result<QString> yearRefusal(const QSqlDatabase& db, const QString& ledger, const QList<QDate>& dates)
{
    if (dates.isEmpty())
        return QString();
    auto year = yearInForce(db, ledger);
    if (!year)
        return year.error();
    if (const QString refusal = yearSetRefusal(year.value()); !refusal.isEmpty())
        return refusal;
    if (!year.value())
        return QString();
    for (const QDate& date : dates)
        if (date < year.value()->start)
            return beforeYearText(date, *year.value());
    return QString();
}

QString dateOutOfRangeText()
{
    return QStringLiteral("Enter a date from %1 to %2.")
        .arg(DateText::formatShort(DateText::Earliest), DateText::formatShort(DateText::Latest));
}

} // namespace JournalWriter

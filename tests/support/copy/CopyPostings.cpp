/*
 * Steps that a second copy of the program runs on the shared books, each through the program's own
 * posting, saving and printing functions, so that a test can race them against the program it
 * drives. Every step opens General.mdb and, where needed, Others.mdb, does its work, and prints
 * one short line that the test reads back: a count, an entry number or a check number. The posting
 * loops gather a Tally. It counts what was written and how many tries were not written and had to
 * be made again. Every fallible call goes through take with a description of what it was doing.
 */
#include "CopyStep.h"

#include "journal/CheckNumbers.h"
#include "journal/JournalWriter.h"
#include "journal/PrintedChecks.h"
#include "ledger/JournalPosting.h"
#include "ledger/RecurringEntries.h"
#include "payables/PaymentPosting.h"
#include "payroll/PayChecks.h"
#include "platform/Database.h"
#include "startup/Globals.h"
#include "startup/Startup.h"
#include "utilities/DataFiles.h"
#include "utilities/Yearend.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <csignal>
#include <iostream>
#include <string>
#include <unistd.h>

namespace CopyStep {

// The connection is named "GeneralDb"; hold and open close it by that name when they finish.
QSqlDatabase openGeneral()
{
    return take(Db::open(GeneralDbPath(), "GeneralDb"), "open General.mdb");
}

QSqlDatabase openOthers()
{
    return take(Db::open(OthersDbPath(), "OthersDb"), "open Others.mdb");
}

// An empty stored next number proposes "1".
QString nextCheck(const QSqlDatabase& general)
{
    const QString next = take(CheckNumbers::readNext(general), "read the next check number");
    return next.isEmpty() ? QStringLiteral("1") : next;
}

namespace {

// The time between reading the proposed number and posting it.
void keying(QRandomGenerator& random)
{
    // Sleeps for a random time under 20,000 microseconds, so another copy has time to act between
    // reading a check number and posting it.
    QThread::usleep(random.bounded(20000));
}

// posted counts postings that were written; asked counts tries that came back unwritten and were
// made again.
struct Tally {
    int posted = 0;
    int asked = 0;
};

// Amounts up to the largest a line takes, so that the limits meet real sums.
QString amountText(QRandomGenerator& random)
{
    // One amount in four is 10,000,000,000,000 cents plus less than 9,000,000 more. The others run
    // from 1 to 1,000,000 cents.
    const qint64 cents = random.bounded(4) == 0 ? 10'000'000'000'000 + random.bounded(9'000'000)
                                                : 1 + random.bounded(1'000'000);
    return Currency::fromCents(cents).formatGeneral();
}

Tally postLedger(const QSqlDatabase& general, int entries)
{
    // Seeded from the process id, so two copies draw different amounts and delays.
    QRandomGenerator random(quint32(::getpid()));
    const QSqlDatabase system = QSqlDatabase::database(SystemDbConnection, false);
    Tally tally;
    // The debit amounts (one to four of them) are drawn once per entry and kept across its
    // retries.
    while (tally.posted < entries) {
        QStringList debits;
        for (int i = 1 + int(random.bounded(4)); i > 0; --i)
            debits << amountText(random);
        // Each try starts a new entry number and stages every line again. The bank credit carries
        // the total of the debits and the freshly read check number.
        for (;;) {
            const qint32 number = take(JournalPosting::startEntry(system, general), "start an entry");
            Currency total;
            for (const QString& debit : debits) {
                StagedLines::Line line;
                line.entryNumber = number;
                line.accountNumber = "5100";
                line.date = QDate(2025, 3, 15);
                total += take(JournalPosting::stageLine(system, line, StagedLines::Side::Debit, debit),
                              "stage a debit");
            }
            const QString check = nextCheck(general);
            keying(random);
            StagedLines::Line bank;
            bank.entryNumber = number;
            bank.accountNumber = Bank;
            bank.date = QDate(2025, 3, 15);
            bank.checkNumber = check;
            take(JournalPosting::stageLine(system, bank, StagedLines::Side::Credit, total.formatGeneral()),
                 "stage the bank credit");
            // When the post is not written, the try counts as asked and the loop goes round again,
            // reading the next check number anew.
            const auto posted = take(JournalPosting::post(general, SystemDbPath(), check), "post");
            if (posted.written())
                break;
            ++tally.asked;
        }
        ++tally.posted;
    }
    return tally;
}

Tally postPayables(const QSqlDatabase& general, int payments)
{
    // XORing the seed gives this loop a different draw from postLedger in the same process.
    QRandomGenerator random(quint32(::getpid()) ^ 0x5eedu);
    auto others = take(Db::open(OthersDbPath(), "OthersDb"), "open Others.mdb");
    QVector<PaymentPosting::ListedInvoice> unpaid;
    {
        // Vendor 7's invoices with a balance, in rowid order; payments take them from the front of
        // the list.
        auto rows = take(Db::exec(others, "SELECT rowid, [Invoice Number], [Balance] FROM [Payables] "
                                          "WHERE [Vendor ID] = 7 AND [Balance] <> 0 ORDER BY rowid"),
                         "list the unpaid invoices");
        while (rows.next())
            unpaid.append(
                {rows.value(0).toLongLong(), rows.value(1).toString(), Currency::fromVariant(rows.value(2))});
    }
    Tally tally;
    // Stops early when no unpaid invoice is left, so posted can end below payments.
    while (tally.posted < payments && !unpaid.isEmpty()) {
        // Each payment covers one to three invoices, never more than remain. The check amount is
        // the sum of their balances.
        const qsizetype count = qMin<qsizetype>(unpaid.size(), 1 + random.bounded(3));
        PaymentPosting::Request request;
        request.othersDb = others;
        request.generalDbPath = GeneralDbPath();
        request.vendorId = 7;
        request.invoices = unpaid.mid(0, count);
        Currency total;
        for (const auto& invoice : request.invoices)
            total += invoice.amount;
        request.checkAmountText = total.formatGeneral();
        request.paymentDateText = "4/1/2025";
        request.payableAccount = "2000";
        request.bankAccount = Bank;
        for (;;) {
            request.checkNumber = nextCheck(general);
            keying(random);
            const auto paid = take(PaymentPosting::post(request), "pay");
            if (paid.written())
                break;
            ++tally.asked;
        }
        // Invoices leave the list only after their payment was written.
        unpaid.remove(0, count);
        ++tally.posted;
    }
    return tally;
}

// Stages entry `number`, dated 3/15/2025 and described `description`, through `stageLine` (the
// window's own): 5100 debited and 4100 credited by `amount`.
template <class StageLine>
void stageTwoLines(StageLine stageLine, qint32 number, const QString& description, const QString& amount)
{
    const QSqlDatabase system = QSqlDatabase::database(SystemDbConnection, false);
    // One debit line of 5100 and one credit line of 4100, both for the same amount.
    for (const auto& [account, side] :
         {std::pair{"5100", StagedLines::Side::Debit}, std::pair{"4100", StagedLines::Side::Credit}}) {
        StagedLines::Line line;
        line.entryNumber = number;
        line.accountNumber = account;
        line.date = QDate(2025, 3, 15);
        line.description = description;
        take(stageLine(system, line, side, amount), "stage a line");
    }
}

// Entry i debits 5100 and credits 4100 by i dollars, described "Copy i".
Tally postJournal(const QSqlDatabase& general, int entries)
{
    const QSqlDatabase system = QSqlDatabase::database(SystemDbConnection, false);
    Tally tally;
    for (int i = 1; i <= entries; ++i) {
        const qint32 number = take(JournalPosting::startEntry(system, general), "start an entry");
        stageTwoLines(JournalPosting::stageLine, number, QString("Copy %1").arg(i), QString::number(i));
        // The post is given no check number, and its result is not tested for being written; every
        // entry counts as posted once.
        take(JournalPosting::post(general, SystemDbPath(), {}), "post");
        ++tally.posted;
    }
    return tally;
}

// One plain commit of entry `i` on a connection of its own; the engine's refusal, empty when done.
QString commitPlain(const QString& general, int i)
{
    // A connection named "Plain" is added and removed on each call. The inner block ends db and q
    // first, because removeDatabase expects no live handle to the connection.
    const QString connection = QStringLiteral("Plain");
    QString refusal;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
        db.setDatabaseName(general);
        // SQLite waits up to 2000 ms for a lock before it refuses.
        db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=2000");
        QSqlQuery q(db);
        const auto run = [&](const QString& sql) {
            // After the first refusal the later statements are skipped; the first error text is
            // the one returned.
            if (refusal.isEmpty() && !q.exec(sql))
                refusal = q.lastError().text();
        };
        if (!db.open())
            refusal = db.lastError().text();
        run("BEGIN");
        // The debit line takes max(Entry Number)+1. The credit adds 0 to a max that already
        // includes that debit, so both lines share one entry number. The amount is written as
        // i*10000: entry 3 writes 30000.
        for (const char* side : {"[Debit]", "[Credit]"})
            run(QString(
                    "INSERT INTO [Journal] ([Entry Number], [Account Number], [Transaction Date], "
                    "[Description], %1, [Costcenter], [Module]) SELECT ifnull(max([Entry Number]), 0) + %2, "
                    "'%3', '2025-03-15', 'Plain %4', %5, ' ', 'G' FROM [Journal]")
                    .arg(side)
                    .arg(side[1] == 'D' ? 1 : 0)
                    .arg(side[1] == 'D' ? "5100" : "4100")
                    .arg(i)
                    .arg(qint64(i) * 10000));
        run("COMMIT");
        // Rolls back after any refusal so the connection leaves no transaction open.
        if (!refusal.isEmpty())
            q.exec("ROLLBACK");
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return refusal;
}

Tally postPlain(const QString& general, int entries)
{
    Tally tally;
    for (int i = 1; i <= entries; ++i) {
        // The same entry i is tried until it commits; each refusal adds to asked.
        while (!commitPlain(general, i).isEmpty())
            ++tally.asked;
        ++tally.posted;
    }
    return tally;
}

} // namespace

// args[0] is the number of entries. The step prints "posted N asked M".
void ledger(const QStringList& args)
{
    const Tally tally = postLedger(openGeneral(), args[0].toInt());
    std::printf("posted %d asked %d\n", tally.posted, tally.asked);
}

void payables(const QStringList& args)
{
    const Tally tally = postPayables(openGeneral(), args[0].toInt());
    std::printf("posted %d asked %d\n", tally.posted, tally.asked);
}

void journal(const QStringList& args)
{
    const Tally tally = postJournal(openGeneral(), args[0].toInt());
    std::printf("posted %d asked %d\n", tally.posted, tally.asked);
}

// One recurring entry, as the Monthly tab saves it: 5100 debited and 4100 credited by `args[0]`.
void recurring(const QStringList& args)
{
    const QSqlDatabase general = openGeneral();
    const QSqlDatabase system = QSqlDatabase::database(SystemDbConnection, false);
    // The entry number comes from RecurringEntries rather than JournalPosting, and the save
    // returns the number it stored.
    const qint32 number = take(RecurringEntries::startEntry(system, general), "start a recurring entry");
    stageTwoLines(RecurringEntries::stageLine, number, QStringLiteral("Copy recurring"), args[0]);
    const auto saved = take(RecurringEntries::save(general, SystemDbPath()), "save the recurring entry");
    std::printf("saved %d\n", saved.entryNumber);
}

void plain(const QStringList& args)
{
    const Tally tally = postPlain(GeneralDbPath(), args[0].toInt());
    std::printf("committed %d refused %d\n", tally.posted, tally.asked);
}

// Posts 2,000 lines and dies once they are written, before the commit: with a page cache this
// small, most of them are already in the file, and what they replaced is in its journal.
[[noreturn]] void die(const QStringList&)
{
    const QSqlDatabase general = openGeneral();
    // Limits the cache to 8 pages so the writes spill to the file before the commit.
    take(Db::exec(general, "PRAGMA cache_size = 8"), "shrink the page cache");
    // One entry of module 'G' holding 2,000 lines, each for 100 cents.
    JournalWriter::Entry entry{QLatin1Char('G'), 0, {}, {}};
    for (int i = 0; i < 1000; ++i)
        for (const char* account : {"5100", "4100"}) {
            JournalWriter::Line line;
            line.account = account;
            line.date = QDate(2025, 3, 15);
            line.description = QString("Dying %1").arg(i);
            (account[0] == '5' ? line.debit : line.credit) = Currency::fromCents(100);
            entry.lines << line;
        }
    // The callback prints "dying" and kills the process with SIGKILL, which cannot be caught, so
    // no rollback or cleanup runs.
    JournalWriter::post(JournalWriter::Books{general}, entry, [](const QSqlDatabase&, const QList<qint32>&) {
        std::printf("dying\n");
        std::fflush(stdout);
        ::raise(SIGKILL);
        return Result<void>{};
    });
    // Reached only if the post returns, which the test treats as a failure.
    fail("die", "the posting ended");
}

void hold(const QStringList&)
{
    // Holds the connection open until standard input ends, whatever lines arrive meanwhile.
    openGeneral();
    std::printf("open\n");
    std::fflush(stdout);
    for (std::string line; std::getline(std::cin, line);) {
    }
    Db::close("GeneralDb");
}

void open(const QStringList&)
{
    openGeneral();
    std::printf("opened\n");
    Db::close("GeneralDb");
}

// The year-end as the dialog runs it with its defaults.
void yearend(const QStringList&)
{
    // Nobody is logged in to a copy that runs a tool: the administrator, as the start makes it.
    UserLevel = 0;
    // The year-end options differ from the defaults only in the folder, which is the default one
    // for this data location and year.
    const FiscalYear year = take(Yearend::fiscalYear(), "read the fiscal year");
    Yearend::Options options;
    options.folder = Yearend::defaultFolder(DataLocation, year);
    take(Yearend::close(options, year, DataLocation), "close the year");
    std::printf("closed\n");
}

// The backup file restored over its book, as the restore of the File menu does it.
void restore(const QStringList& args)
{
    UserLevel = 0;
    const QString& backup = args[0];
    // The book to overwrite is worked out from the backup and the data location before the
    // restore.
    const QString target = take(DataFiles::restoreTarget(backup, DataLocation), "find the book");
    take(DataFiles::restore(backup, target), "restore");
    std::printf("restored\n");
}

// A check printed as the check dialog's Print prints it, on the ledger's counter or the pay's.
void print(const QStringList& args)
{
    UserLevel = 0;
    const QSqlDatabase general = openGeneral();
    // A first argument of "pay" chooses the payroll numbering; anything else, or none, chooses the
    // ledger's.
    const bool pay = args.value(0) == QLatin1String("pay");
    const QSqlDatabase others = pay ? openOthers() : QSqlDatabase();
    const PrintedChecks::Numbering numbering =
        pay ? take(PayChecks::printNumbering(others, general), "number the pay check")
            : PrintedChecks::ledgerNumbering(general);
    const QString proposed = pay ? take(PayChecks::proposedForPrint(others, general), "propose the pay check")
                                 : nextCheck(general);
    // The number is proposed, taken as "Copy" and then marked printed for 2500 cents, in that
    // order. A refused take fails the step before anything is printed.
    const auto proposal = take(numbering.propose(proposed), "propose the check");
    const QString& number = proposal.number;
    const auto taken = take(numbering.take(number, "Copy", proposal.stored), "take the check number");
    if (taken.refused)
        fail("print", taken.refused->message);
    take(numbering.printed(number, Currency::fromCents(2500), "Copy"), "print the check");
    std::printf("printed %s\n", qPrintable(number));
}

} // namespace CopyStep

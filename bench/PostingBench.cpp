// Times the two heavy paths of the general ledger on a large book:
//  - posting a 20-line journal entry into a journal of 1,000,000 lines;
//  - posting 1,000 due recurring lines as the general-ledger window opens.
// Usage: posting_bench [journal lines] [rounds]

#include "bench/FlushCount.h"
#include "ledger/ChartRules.h"
#include "ledger/JournalPosting.h"
#include "ledger/RecurringEntries.h"
#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "startup/GeneralSchema.h"
#include "startup/Globals.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Every failure in this bench prints what failed and ends the process with status 1.
void fail(const char* what, const Error& error)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(error.message()));
    std::exit(1);
}

void check(const char* what, const Result<void>& r)
{
    if (!r)
        fail(what, r.error());
}

// The accounts the bench posts to, under a heading, as the Ledger tab adds them, so the book is a
// real one.
void addAccounts(const QSqlDatabase& db, const QStringList& numbers)
{
    // The heading account 0100 is saved first, in Add mode, so the numbered accounts saved after
    // it fall under a heading.
    check("chart", ChartRules::saveAccount(db, {"0100", "Bench", "H", "0"}, ChartRules::Mode::Add, false));
    for (const QString& number : numbers)
        check("chart", ChartRules::saveAccount(db, {number, "Bench " + number, "R", "0"},
                                               ChartRules::Mode::Add, false));
}

// Fills the journal with balanced two-line entries, as fast as one transaction allows.
void fillJournal(const QSqlDatabase& db, int lines)
{
    // The whole fill is one transaction, committed at the end. Without it, each of the million
    // inserts would commit on its own.
    Db::Transaction transaction(db);
    QSqlQuery insert(db);
    insert.prepare(
        "INSERT INTO [Journal] ([Entry Number], [Account Number], [Transaction Date], [Description], "
        "[Debit], [Credit], [Check Number], [Costcenter], [Module]) VALUES (?, ?, ?, ?, ?, ?, ?, ' ', 'G')");
    const QDate start(2024, 1, 1);
    for (int i = 0; i < lines; ++i) {
        const bool debit = i % 2 == 0;
        insert.bindValue(0, i / 2 + 1);
        insert.bindValue(1, debit ? "5100" : "1000");
        // The date follows the entry number, not the line, so both lines of an entry share a date
        // across a 700-day cycle.
        insert.bindValue(2, start.addDays((i / 2) % 700).toString(Qt::ISODate));
        insert.bindValue(3, "Bulk line");
        insert.bindValue(4, debit ? QVariant(qlonglong(125000)) : QVariant());
        insert.bindValue(5, debit ? QVariant() : QVariant(qlonglong(125000)));
        insert.bindValue(6, QVariant());
        // A failed insert is reported with the query text.
        if (!insert.exec())
            fail("fill journal", Error::fromText(insert.lastQuery()));
    }
    check("commit", transaction.commit());
}

// The copy is sorted and its middle element taken. For an even count the upper middle is used: of
// 20 values it returns index 10, the eleventh smallest.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Flush counting starts before any database is opened, so every later delta reads from a
    // running count.
    Bench::countFlushes();
    // Defaults are 1000000 journal lines and 20 rounds; atoi reads any given values.
    const int journalLines = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 20;

    // The book lives in a temporary folder, set as the program folder, and is removed when dir
    // leaves scope.
    QTemporaryDir dir;
    setProgramFolder(dir.path());
    const QString systemPath = QDir(dir.path()).filePath("Accsys.mdb");
    const QString generalPath = QDir(dir.path()).filePath("General.mdb");
    // The system database is copied from the template, while the general ledger is created fresh.
    if (!QFile::copy(TOLVANE_ACCSYS_TEMPLATE, systemPath))
        fail("copy Accsys.mdb", Error::fromText(TOLVANE_ACCSYS_TEMPLATE));
    check("create General.mdb", CreateGeneralDb(generalPath));

    auto general = Db::open(generalPath, "GeneralDb");
    auto system = Db::open(systemPath, SystemDbConnection);
    if (!general || !system)
        fail("open", general ? system.error() : general.error());
    // The program's fiscal year, as the first start leaves one: books without a year take no post.
    if (auto set = Db::exec(system.value(),
                            "UPDATE [System] SET [Fiscal Start] = '1900-01-01', [Fiscal End] = '1900-12-31'");
        !set)
        fail("fiscal year", set.error());

    // These three accounts are the only ones the journal, the staged entries and the recurring
    // lines post to.
    addAccounts(general.value(), {"1000", "5100", "5200"});
    QElapsedTimer timer;
    timer.start();
    fillJournal(general.value(), journalLines);
    std::printf("journal of %d lines built in %.1f s\n", journalLines, timer.elapsed() / 1000.0);

    std::vector<double> postTimes;
    std::vector<double> entryTimes;
    std::vector<long long> postFlushes;
    for (int round = 0; round < rounds; ++round) {
        // The entry timer covers starting the entry, staging twenty lines and posting. The post
        // timer below covers only the post.
        QElapsedTimer entry;
        entry.start();
        auto number = JournalPosting::startEntry(system.value(), general.value());
        if (!number)
            fail("start entry", number.error());
        // The first ten lines debit 5100 and the last ten credit 1000, each for 12.34. Each side
        // sums to 123.40, so the entry balances.
        for (int i = 0; i < 20; ++i) {
            StagedLines::Line line;
            line.entryNumber = number.value();
            line.accountNumber = i < 10 ? "5100" : "1000";
            line.accountName = line.accountNumber + " - Bench";
            line.date = QDate(2025, 3, 15);
            auto staged = JournalPosting::stageLine(
                system.value(), line, i < 10 ? StagedLines::Side::Debit : StagedLines::Side::Credit, "12.34");
            if (!staged)
                fail("stage", staged.error());
        }
        QElapsedTimer post;
        post.start();
        const long long flushesBefore = Bench::flushes();
        // Post is given the system database's path, not its open connection, together with check
        // number 1001 every round.
        auto posted = JournalPosting::post(general.value(), systemPath, "1001");
        if (!posted)
            fail("post", posted.error());
        postTimes.push_back(post.nsecsElapsed() / 1e6);
        // The flush delta spans only the post call.
        postFlushes.push_back(Bench::flushes() - flushesBefore);
        entryTimes.push_back(entry.nsecsElapsed() / 1e6);
    }
    std::printf(
        "post of a 20-line entry: median %.2f ms (keying and posting the entry: %.2f ms), %d rounds\n",
        median(postTimes), median(entryTimes), rounds);
    std::printf("post_entry_20_lines %.2f ms\n", median(postTimes));
    Bench::printFlushes("flushes_per_post", postFlushes);

    // 1,000 due recurring lines: 500 balanced two-line entries dated today.
    {
        // The recurring lines are filled in one transaction before PostMonthly runs. Their inserts
        // are not timed.
        Db::Transaction transaction(general.value());
        QSqlQuery insert(general.value());
        insert.prepare(
            "INSERT INTO [Monthly] ([Entry Number], [Account Number], [Transaction Date], [Description], "
            "[Debit], [Credit], [Costcenter], [Module]) VALUES (?, ?, ?, 'Rent', ?, ?, ' ', 'M')");
        // Every line is dated today, so all of them are dated on the day PostMonthly runs.
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        for (int i = 0; i < 1000; ++i) {
            const bool debit = i % 2 == 0;
            insert.bindValue(0, i / 2 + 1);
            insert.bindValue(1, debit ? "5200" : "1000");
            insert.bindValue(2, today);
            insert.bindValue(3, debit ? QVariant(qlonglong(5000000)) : QVariant());
            insert.bindValue(4, debit ? QVariant() : QVariant(qlonglong(5000000)));
            if (!insert.exec())
                fail("fill monthly", Error::fromText(insert.lastQuery()));
        }
        check("commit", transaction.commit());
    }
    // Only the PostMonthly call is inside this timing.
    timer.restart();
    auto run = RecurringEntries::PostMonthly(general.value());
    if (!run)
        fail("PostMonthly", run.error());
    // The counts printed come from PostMonthly's own result, not from the 1000 lines inserted.
    std::printf("PostMonthly of %d due lines (%lld entries): %.1f ms\n", run.value().lines,
                qlonglong(run.value().entries.size()), timer.nsecsElapsed() / 1e6);
    return 0;
}

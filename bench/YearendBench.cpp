// Times the year's close, the backup, the restore and the repair of a large book. Prints
// "name value unit" lines.
// Usage: yearend_bench [journal lines] [megabytes the backed-up book is padded to]
#include "BenchBook.h"
#include "PeakMemory.h"

#include "platform/Database.h"
#include "startup/Globals.h"
#include "startup/OthersSchema.h"
#include "utilities/BackupFile.h"
#include "utilities/DataFiles.h"
#include "utilities/DataRepair.h"
#include "utilities/FilePaths.h"
#include "utilities/Yearend.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <cstdio>

namespace {

// fillBook maps the indexes 0 to 999 into four blocks of 250: assets, equity, revenues and
// expenses.
constexpr int Accounts = 1000;
// The number of cost centers besides the main ledger, whose ID is a single space.
constexpr int Centers = 20;

void print(const char* name, double value, const char* unit)
{
    std::printf("%s %.2f %s\n", name, value, unit);
    // Flushing makes each result line appear before the next step starts.
    std::fflush(stdout);
}

// 1,000 accounts (assets, equity with the two earnings accounts, revenues, expenses), 20 cost
// centers with their ledgers, and `lines` lines: three quarters dated in 2025, the rest in 2026.
void fillBook(const QSqlDatabase& db, int lines)
{
    QStringList chart;
    for (int i = 0; i < Accounts; ++i) {
        // For example, i = 260 gives account 30260 of type O. The indexes 250 and 251 give 30250
        // and 30251, which are set just below as the retained and current earnings accounts.
        const int number = i < 250 ? 10000 + i : i < 500 ? 30000 + i : i < 750 ? 40000 + i : 50000 + i;
        const char* type = i < 250 ? "A" : i < 500 ? "O" : i < 750 ? "R" : "E";
        chart << QString("%1|Account %1|%2").arg(number).arg(type);
    }
    Bench::addAccounts(db, chart);
    Bench::run(db, "UPDATE [System] SET [Retained Earnings] = '30250', [Current Earnings] = '30251'",
               "settings");
    Bench::run(db, "INSERT INTO [Cost Center] ([ID], [Name]) VALUES (' ', 'Main')", "main ledger");
    for (int c = 1; c <= Centers; ++c) {
        // IDs are two digits with a leading zero, so c = 7 gives "07". Each Cost table is a copy
        // of the chart, with its structure and rows, as the chart stands at this point.
        const QString id = QString("%1").arg(c, 2, 10, QChar('0'));
        Bench::run(db, QString("INSERT INTO [Cost Center] ([ID], [Name]) VALUES ('%1', 'Center %1')").arg(id),
                   "center");
        Bench::run(db, QString("CREATE TABLE [Cost%1] AS SELECT * FROM [Chart]").arg(id), "center ledger");
    }
    // All the journal lines are inserted in one transaction. Its commit result is checked at the
    // end of the function.
    Db::Transaction transaction(db);
    QSqlQuery insert(db);
    insert.prepare(
        "INSERT INTO [Journal] ([Entry Number], [Account Number], [Transaction Date], [Description], "
        "[Debit], [Credit], [Costcenter], [Module]) VALUES (?, ?, ?, 'Bench line', ?, ?, ?, 'G')");
    const QDate start(2025, 1, 1);
    for (int i = 0; i < lines; ++i) {
        // Two lines make one entry: i = 0 and i = 1 both belong to entry 1.
        const int entry = i / 2 + 1;
        // Entries whose number is not a multiple of 4 are dated in 2025. Entry 1 gives 2025-01-02.
        // Multiples of 4 fall in the first 300 days of 2026, so entry 4 gives 2026-01-05.
        const bool inYear = (entry % 4) != 0;
        const QDate date = inYear ? start.addDays(entry % 365) : QDate(2026, 1, 1).addDays(entry % 300);
        // The debit line uses the account at entry*7 and the credit line the one 500 further on.
        // Entry 1 debits 10007 and credits 40507. Both lines carry the same amount, so every entry
        // balances.
        const int account = (entry * 7 + (i % 2) * 500) % Accounts;
        const int number = account < 250   ? 10000 + account
                           : account < 500 ? 30000 + account
                           : account < 750 ? 40000 + account
                                           : 50000 + account;
        insert.addBindValue(entry);
        insert.addBindValue(QString::number(number));
        insert.addBindValue(date.toString(Qt::ISODate));
        insert.addBindValue(i % 2 == 0 ? QVariant(qlonglong(1250000)) : QVariant());
        insert.addBindValue(i % 2 == 1 ? QVariant(qlonglong(1250000)) : QVariant());
        // The cost center is entry % 21. A result of 0 goes to the main ledger " ", and 1 to 20 go
        // to "01" through "20".
        const int center = entry % (Centers + 1);
        insert.addBindValue(center == 0 ? QString(" ") : QString("%1").arg(center, 2, 10, QChar('0')));
        Bench::exec(insert, "journal line");
    }
    Bench::check("journal", transaction.commit());
}

// Pads the file to the size the backup is timed on with rows of text, as long remarks would.
// Pads the file at `path` with rows of text until it holds `bytes`.
void padBook(const QString& path, qint64 bytes)
{
    // The file size is checked only after each committed batch of 5,000 rows, so the file can
    // exceed `bytes` by up to one batch. The fixed seed gives the same text on every run.
    Bench::withFile(path, "pad", [&](const QSqlDatabase& db) {
        Bench::run(db, "CREATE TABLE [Padding] ([Text] TEXT)", "padding");
        QSqlQuery insert(db);
        insert.prepare("INSERT INTO [Padding] ([Text]) VALUES (?)");
        Bench::run(db, "BEGIN", "padding");
        QRandomGenerator random(26);
        while (QFileInfo(path).size() < bytes) {
            for (int i = 0; i < 5000; ++i) {
                QString text;
                for (int w = 0; w < 40; ++w)
                    text += QString::number(random.bounded(100000)) + " paid for repairs ";
                insert.addBindValue(text);
                Bench::exec(insert, "padding row");
            }
            Bench::run(db, "COMMIT", "padding");
            Bench::run(db, "BEGIN", "padding");
        }
        Bench::run(db, "COMMIT", "padding");
    });
}

// The peak resident memory so far: printed after each step, it shows which step set the peak.
void printPeak(const char* step)
{
    std::printf("peak_memory_after_%s %.1f MB\n", step, peakMemoryKb() / 1024.0);
    std::fflush(stdout);
}

// Wall-clock seconds spent in `work`.
template <typename F> double seconds(F&& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Defaults are 1,000,000 journal lines and a 200 MB padded book.
    const int lines = Bench::argument(argc, argv, 1, 1'000'000);
    const qint64 bookBytes = Bench::argument(argc, argv, 2, 200) * 1024LL * 1024;
    Bench::Book book;
    Bench::check("others book", CreateOthersDb(OthersDbPath()));
    Bench::withFile(GeneralDbPath(), "general", [&](const QSqlDatabase& db) { fillBook(db, lines); });
    // The fiscal year is 2025, so the lines dated in 2026 fall after the year that is closed.
    Bench::check("fiscal start",
                 SystemRs().update({{"Fiscal Start", "2025-01-01"}, {"Fiscal End", "2025-12-31"}}));

    const QString backupCopy = FilePaths::inFolder(book.path(), "General.before");
    // The book as it stands before the close; the backup, restore and repair are timed on this
    // copy.
    QFile::copy(GeneralDbPath(), backupCopy);
    auto year = Yearend::fiscalYear();
    Bench::check("fiscal year", year ? Result<void>() : Result<void>(year.error()));
    Yearend::Options options;
    options.folder = Yearend::defaultFolder(DataLocation, year.value());
    print("yearend_close_s",
          seconds([&] { Bench::check("close", Yearend::close(options, year.value(), DataLocation)); }), "s");
    printPeak("close");

    // The backup on the book before its close, padded to its size.
    QFile::remove(GeneralDbPath());
    // Puts the copy from before the close back in place, then pads it to the requested size.
    QFile::copy(backupCopy, GeneralDbPath());
    padBook(GeneralDbPath(), bookBytes);
    const double megabytes = QFileInfo(GeneralDbPath()).size() / (1024.0 * 1024.0);
    const QString tlv = FilePaths::inFolder(DataLocation, "General.tlv");
    const double backup =
        seconds([&] { Bench::check("backup", BackupFile::compress(GeneralDbPath(), tlv)); });
    print("book_mb", megabytes, "MB");
    print("backup_mb_per_s", megabytes / backup, "MB/s");
    printPeak("backup");
    // Compresses the same file with gzip at level 6, with the output discarded, to give a
    // reference rate. The bench fails if gzip does not finish or exits nonzero.
    const double gzip = seconds([&] {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start("gzip", {"-6", "-c", GeneralDbPath()});
        if (!p.waitForFinished(-1) || p.exitCode() != 0)
            Bench::fail("gzip", p.errorString());
    });
    print("gzip_mb_per_s", megabytes / gzip, "MB/s");
    // Restores the backup just written over the padded book.
    print("restore_s", seconds([&] { Bench::check("restore", DataFiles::restore(tlv, GeneralDbPath())); }),
          "s");
    printPeak("restore");
    // Removes the file that DataFiles::keptCopy names for the book before the repair runs.
    QFile::remove(DataFiles::keptCopy(GeneralDbPath()));
    print("repair_s",
          seconds([&] { Bench::check("repair", DataRepair::repair(GeneralDbPath(), DataRepair::Ask())); }),
          "s");
    printPeak("repair");
    // The file check alone, as the restore and the repair run it on their results.
    print("file_check_s", seconds([&] { Bench::check("check", DataFiles::checkFile(GeneralDbPath(), {})); }),
          "s");
    return 0;
}

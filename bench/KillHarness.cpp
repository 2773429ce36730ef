// Kills a posting program at random moments and checks that the books hold.
//
// The parent lays out a program folder with a fresh General.mdb, then, round after round,
// starts itself as a child that posts journal entries through the ledger's posting code without
// end, and kills the child with SIGKILL after a random delay. Each entry credits the bank account
// with the next check number of General.mdb's settings row. The child notes every entry whose post
// returned success in a log file (unbuffered appends survive SIGKILL). After the last round the
// parent checks:
//  - the engine's full integrity check of Accsys.mdb and General.mdb;
//  - every entry of Journal balances (debits = credits per entry number);
//  - no check number is used by two entries, and in entry order check numbers only go up;
//  - the stored next check number is above every check number used;
//  - every entry the child saw posted is in Journal with all its lines.
// Usage: kill_harness [rounds] [longest delay in ms]
// Exit code 0 when every check holds.

#include "ledger/ChartRules.h"
#include "ledger/JournalPosting.h"
#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "startup/GeneralSchema.h"
#include "startup/Globals.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString BankAccount = QStringLiteral("1000");

QString amountText(qint64 cents)
{
    return QString("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QChar('0'));
}

[[noreturn]] void fail(const QString& what, const Error& error)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(what), qPrintable(error.message()));
    std::exit(2);
}

QString file(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name);
}

// ---- The child: posts entries until it is killed ----

int postForever(const QString& folder)
{
    setProgramFolder(folder);
    DataLocation = folder;
    const QString systemPath = file(folder, "Accsys.mdb");
    auto system = Db::open(systemPath, SystemDbConnection);
    auto general = Db::open(file(folder, "General.mdb"), "GeneralDb");
    if (!system || !general)
        fail("open", system ? general.error() : system.error());
    const int log = ::open(qPrintable(file(folder, "posted.log")), O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (log < 0)
        fail("open log", Error::fromText("posted.log"));
    QRandomGenerator random(quint32(::getpid()));
    for (;;) {
        auto number = JournalPosting::startEntry(system.value(), general.value());
        if (!number)
            fail("start entry", number.error());
        auto check = Db::scalar(general.value(), "SELECT [Check Number] FROM [System] LIMIT 1");
        if (!check)
            fail("read check number", check.error());
        const QString checkNumber = check.value().toString();
        const int debits = 1 + random.bounded(5);
        qint64 total = 0;
        for (int i = 0; i < debits; ++i) {
            const qint64 cents = 1 + random.bounded(100000);
            total += cents;
            StagedLines::Line line;
            line.entryNumber = number.value();
            line.accountNumber = "5100";
            line.date = QDate(2025, 3, 15);
            auto staged =
                JournalPosting::stageLine(system.value(), line, StagedLines::Side::Debit, amountText(cents));
            if (!staged)
                fail("stage debit", staged.error());
        }
        StagedLines::Line bank;
        bank.entryNumber = number.value();
        bank.accountNumber = BankAccount;
        bank.date = QDate(2025, 3, 15);
        bank.checkNumber = checkNumber;
        auto staged =
            JournalPosting::stageLine(system.value(), bank, StagedLines::Side::Credit, amountText(total));
        if (!staged)
            fail("stage credit", staged.error());
        auto posted = JournalPosting::post(general.value(), systemPath, checkNumber);
        if (!posted)
            fail("post", posted.error());
        const QByteArray note = QString("%1 %2 %3\n")
                                    .arg(posted.value().entryNumber)
                                    .arg(posted.value().lines)
                                    .arg(checkNumber)
                                    .toUtf8();
        if (::write(log, note.constData(), size_t(note.size())) != note.size())
            fail("write log", Error::fromText("posted.log"));
    }
}

// ---- The parent: rounds of killing, then the checks ----

struct Report {
    int failures = 0;
    void expect(bool holds, const QString& what)
    {
        std::printf("%s %s\n", holds ? "ok  " : "FAIL", qPrintable(what));
        if (!holds)
            ++failures;
    }
};

QStringList rows(const QSqlDatabase& db, const QString& sql)
{
    auto r = Db::exec(db, sql);
    if (!r)
        fail(sql, r.error());
    QStringList out;
    while (r.value().next()) {
        QStringList columns;
        for (int c = 0; c < r.value().record().count(); ++c)
            columns << r.value().value(c).toString();
        out << columns.join('|');
    }
    return out;
}

void checkBooks(const QString& folder, Report& report)
{
    // Opening read and write plays back a journal left by the last kill, as the program would.
    auto system = Db::open(file(folder, "Accsys.mdb"), "checkSystem");
    auto general = Db::open(file(folder, "General.mdb"), "checkGeneral");
    if (!system || !general)
        fail("open for checks", system ? general.error() : system.error());
    for (const auto& [name, db] : {std::pair{QString("Accsys.mdb"), system.value()},
                                   std::pair{QString("General.mdb"), general.value()}}) {
        const QStringList found = rows(db, "PRAGMA integrity_check");
        report.expect(found == QStringList{"ok"}, name + " integrity: " + found.mid(0, 3).join("; "));
    }
    const QSqlDatabase& g = general.value();

    const QStringList entries = rows(g, "SELECT count(DISTINCT [Entry Number]), count(*) FROM [Journal]");
    std::printf("     Journal holds %s entries|lines\n", qPrintable(entries.value(0)));
    const QStringList unbalanced = rows(g, "SELECT [Entry Number] FROM [Journal] GROUP BY [Entry Number] "
                                           "HAVING total([Debit]) <> total([Credit])");
    report.expect(unbalanced.isEmpty(), "every entry balances (unbalanced: " + unbalanced.join(", ") + ")");

    const QStringList shared = rows(g, "SELECT [Check Number] FROM [Journal] WHERE [Check Number] <> '' "
                                       "GROUP BY [Check Number] HAVING count(DISTINCT [Entry Number]) > 1");
    report.expect(shared.isEmpty(),
                  "no check number used by two entries (shared: " + shared.join(", ") + ")");

    const QStringList used = rows(g, "SELECT [Entry Number], [Check Number] FROM [Journal] "
                                     "WHERE [Check Number] <> '' ORDER BY [Entry Number]");
    qlonglong last = -1;
    QStringList backwards;
    for (const QString& row : used) {
        const qlonglong number = row.section('|', 1).toLongLong();
        if (number <= last)
            backwards << row;
        last = number;
    }
    report.expect(backwards.isEmpty(), "check numbers only go up in entry order (backwards: "
                                           + backwards.mid(0, 5).join(", ") + ")");
    const qlonglong next = rows(g, "SELECT [Check Number] FROM [System] LIMIT 1").value(0).toLongLong();
    report.expect(next > last,
                  QString("the next check number %1 is above the last used %2").arg(next).arg(last));

    QFile log(file(folder, "posted.log"));
    QStringList missing;
    int noted = 0;
    if (log.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : log.readAll().split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() != 3)
                continue;
            ++noted;
            auto found = Db::exec(g,
                                  "SELECT count(*), total([Check Number] = ?) FROM [Journal] "
                                  "WHERE [Entry Number] = ?",
                                  {QString(parts[2]), parts[0].toLongLong()});
            if (!found || !found.value().next())
                fail("count lines", found ? Error::fromText("no row") : found.error());
            if (found.value().value(0).toLongLong() != parts[1].toLongLong()
                || found.value().value(1).toDouble() < 1)
                missing << QString(parts[0]);
        }
    }
    report.expect(missing.isEmpty(),
                  QString("every one of the %1 entries reported posted is in Journal whole "
                          "(missing: %2)")
                      .arg(noted)
                      .arg(missing.mid(0, 5).join(", ")));
}

int killRounds(int rounds, int longestDelay)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    if (!QFile::copy(TOLVANE_ACCSYS_TEMPLATE, file(folder, "Accsys.mdb")))
        fail("copy Accsys.mdb", Error::fromText(TOLVANE_ACCSYS_TEMPLATE));
    QFile::setPermissions(file(folder, "Accsys.mdb"), QFile::ReadOwner | QFile::WriteOwner);
    // The program's fiscal year, as the first start leaves one: books without a year take no post.
    {
        auto system = Db::open(file(folder, "Accsys.mdb"), "setupSystem");
        if (!system)
            fail("open Accsys.mdb", system.error());
        if (auto set =
                Db::exec(system.value(),
                         "UPDATE [System] SET [Fiscal Start] = '1900-01-01', [Fiscal End] = '1900-12-31'");
            !set)
            fail("fiscal year", set.error());
    }
    Db::close("setupSystem");
    if (auto created = CreateGeneralDb(file(folder, "General.mdb")); !created)
        fail("create General.mdb", created.error());
    {
        auto general = Db::open(file(folder, "General.mdb"), "setup");
        if (!general)
            fail("open General.mdb", general.error());
        auto set = Db::exec(general.value(), "UPDATE [System] SET [Bank] = ?, [Check Number] = '1001'",
                            {BankAccount});
        if (!set)
            fail("settings", set.error());
        // The child posts to accounts of the chart, as a user can.
        const std::pair<QString, QString> accounts[] = {{"0100", "H"}, {BankAccount, "R"}, {"5100", "R"}};
        for (const auto& [number, code] : accounts) {
            if (auto added = ChartRules::saveAccount(
                    general.value(), {number, "Harness " + number, code, "0"}, ChartRules::Mode::Add, false);
                !added)
                fail("chart", added.error());
        }
    }
    Db::close("setup");

    QRandomGenerator random(quint32(QDateTime::currentMSecsSinceEpoch()));
    int killedWhileRunning = 0;
    for (int round = 0; round < rounds; ++round) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {"--child", folder});
        if (!child.waitForStarted())
            fail("start child", Error::fromText(child.errorString()));
        QThread::msleep(5 + random.bounded(longestDelay));
        if (child.state() == QProcess::Running) {
            ::kill(pid_t(child.processId()), SIGKILL);
            ++killedWhileRunning;
        }
        child.waitForFinished();
        if (child.exitStatus() == QProcess::NormalExit) {
            std::fprintf(stderr, "round %d: the child ended by itself (code %d)\n", round, child.exitCode());
            return 2;
        }
    }
    std::printf("     %d rounds, %d kills while posting\n", rounds, killedWhileRunning);
    Report report;
    checkBooks(folder, report);
    for (const QString& name : QSqlDatabase::connectionNames())
        Db::close(name);
    std::printf("%d failed\n", report.failures);
    return report.failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args[1] == "--child")
        return postForever(args[2]);
    const int rounds = args.size() > 1 ? args[1].toInt() : 40;
    const int longestDelay = args.size() > 2 ? args[2].toInt() : 1500;
    return killRounds(rounds, longestDelay);
}

// Another copy of the program on the data folder of a test, with a program folder of its own,
// beside which the test backs up, restores or repairs the books:
//
//   books_copy post <program folder> <data folder> <entries>
//       keys and posts journal entries one after another through the ledger's own path, as a
//       bookkeeper at the Journal tab: entry i debits 5100 and credits 4100 by i dollars, described
//       "Copy i". A refused posting is keyed again; prints "posted <n> refused <m>", or the last
//       refusal when twenty postings in a row were refused (exit 2).
//   books_copy hold <program folder> <data folder>
//       opens General.mdb as the ledger window does, prints "open", and keeps it open until its
//       input ends.
//   books_copy open <program folder> <data folder>
//       opens General.mdb once: prints "opened", or the refusal (exit 2).

#include "ledger/GeneralOpening.h"
#include "ledger/JournalPosting.h"
#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "startup/Globals.h"
#include "startup/Startup.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

const QString Connection = QStringLiteral("GeneralDb");

[[noreturn]] void fail(const QString& what, const QString& why)
{
    std::fprintf(stdout, "%s: %s\n", qPrintable(what), qPrintable(why));
    std::fflush(stdout);
    std::exit(2);
}

template <typename T> T take(Result<T> result, const QString& what)
{
    if (!result)
        fail(what, result.error().message());
    return std::move(result.value());
}

void take(const Result<void>& result, const QString& what)
{
    if (!result)
        fail(what, result.error().message());
}

// One entry keyed and posted; the refusal, if any.
Result<void> postOne(const QSqlDatabase& system, const QSqlDatabase& general, int i)
{
    auto number = JournalPosting::startEntry(system, general);
    if (!number)
        return number.error();
    const QString amount = QString::number(i);
    for (const auto& [account, side] :
         {std::pair{"5100", StagedLines::Side::Debit}, std::pair{"4100", StagedLines::Side::Credit}}) {
        StagedLines::Line line;
        line.entryNumber = number.value();
        line.accountNumber = account;
        line.date = QDate(2025, 3, 15);
        line.description = QString("Copy %1").arg(i);
        if (auto staged = JournalPosting::stageLine(system, line, side, amount); !staged)
            return staged.error();
    }
    auto posted = JournalPosting::post(general, SystemDbPath(), {});
    if (!posted)
        return posted.error();
    return {};
}

void post(int entries)
{
    const QSqlDatabase system = QSqlDatabase::database(SystemDbConnection, false);
    const QSqlDatabase general = take(openGeneralDatabase(Connection), "open General.mdb");
    int refused = 0;
    for (int i = 1; i <= entries; ++i) {
        for (int inRow = 0;; ++inRow) {
            auto done = postOne(system, general, i);
            if (done)
                break;
            ++refused;
            if (inRow == 20)
                fail("post", done.error().message());
        }
    }
    std::printf("posted %d refused %d\n", entries, refused);
}

void hold()
{
    take(openGeneralDatabase(Connection), "open General.mdb");
    std::printf("open\n");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    Db::close(Connection);
}

void openOnce()
{
    take(openGeneralDatabase(Connection), "open General.mdb");
    Db::close(Connection);
    std::printf("opened\n");
}

} // namespace

int main(int argc, char** argv)
{
    setenv("LC_ALL", "C.UTF-8", 1);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString mode = args.value(1);
    if (args.size() != (mode == "post" ? 5 : 4) || (mode != "post" && mode != "hold" && mode != "open"))
        fail("usage", "books_copy post|hold|open <program folder> <data folder> [<entries>]");
    setProgramFolder(args[2]);
    take(OpenSystemDatabase(), "open Accsys.mdb");
    DataLocation = args[3];
    if (mode == "post")
        post(args[4].toInt());
    else if (mode == "hold")
        hold();
    else
        openOnce();
    return 0;
}

// Times the bank and loans windows on a large book, offscreen: opening the bank window (every
// bank balance recomputed from the journal), entering the tabs of both windows, importing new
// journal lines of one bank account, opening the loans window (every loan and investment
// recomputed) and the past-year comparison read from a copy of General.mdb. Prints one line per
// figure: name, value, unit.
// Usage: banks_bench [journal lines] [rounds]

#include "BenchBook.h"
#include "banks/BankImport.h"
#include "banks/window/BankReportsTab.h"
#include "banks/window/PastYearForm.h"
#include "banks/window/frmBank.h"
#include "banks/window/frmLoans.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "shell/MDIForm1.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSqlQuery>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Size of the generated book: 20 bank, 50 loan and 50 investment accounts.
constexpr int Banks = 20;
constexpr int Loans = 50;
constexpr int Investments = 50;

// The three kinds come from separate ranges: banks 1001–1020, investments 1101–1150, loans
// 2001–2050. No two kinds collide, and 5100 lies outside all three.
QString bankAccount(int b)
{
    return QString::number(1001 + b);
}
QString loanAccount(int l)
{
    return QString::number(2001 + l);
}
QString investmentAccount(int v)
{
    return QString::number(1101 + v);
}

// Even lines debit the bank accounts in turn; odd lines credit an expense, a loan or an
// investment account.
QString lineAccount(int i)
{
    if (i % 2 == 0)
        return bankAccount((i / 2) % Banks);
    switch ((i / 2) % 3) {
    case 0:
        return loanAccount((i / 2) % Loans);
    case 1:
        return investmentAccount((i / 2) % Investments);
    default:
        return "5100";
    }
}

// `lines` new lines of bank account 1001 (half checks, half deposits over 30 days), balanced
// against 5100, above every entry number of the journal.
void addBankLines(const QSqlDatabase& db, int lines)
{
    // Numbering starts one above the highest existing entry, so repeated rounds never reuse a
    // number. On an empty journal MAX is NULL, which converts to 0, so numbering starts at 1.
    const qint64 first = Db::scalar(db, "SELECT MAX([Entry Number]) FROM Journal").value().toLongLong() + 1;
    // All lines go into one transaction committed at the end. A failed insert ends the process
    // through Bench::exec, before the commit.
    Db::Transaction transaction(db);
    QSqlQuery insert(db);
    insert.prepare(
        "INSERT INTO Journal ([Entry Number], [Account Number], [Transaction Date], Debit, Credit, "
        "[Check Number], Costcenter, Module) VALUES (?, ?, ?, ?, ?, ?, ' ', 'G')");
    // Writes lines/2 entries of two lines each; an odd count drops the last line. For example,
    // 10000 gives 5000 entries.
    for (int i = 0; i < lines / 2; ++i) {
        const bool deposit = i % 2 == 0;
        // Dates cycle through 30 consecutive days, all inside the fiscal year that main sets.
        const QString date = QDate(2025, 6, 1).addDays(i % 30).toString(Qt::ISODate);
        for (int side = 0; side < 2; ++side) {
            const bool bankLine = side == 0;
            // The bank side debits on a deposit and credits on a check, and 5100 takes the other
            // side, so each entry balances. Example, i = 1 is a check: it credits 1001 with check
            // number 100001 and debits 5100.
            const bool debit = bankLine == deposit;
            insert.bindValue(0, first + i);
            insert.bindValue(1, bankLine ? bankAccount(0) : QString("5100"));
            insert.bindValue(2, date);
            insert.bindValue(3, debit ? QVariant(qlonglong(50000)) : QVariant());
            insert.bindValue(4, debit ? QVariant() : QVariant(qlonglong(50000)));
            insert.bindValue(5, bankLine && !deposit ? QVariant(QString::number(100000 + i)) : QVariant());
            Bench::exec(insert, "add bank lines");
        }
    }
    Bench::check("commit bank lines", transaction.commit());
}

// Times one opening as the user waits for it: RunModule, the cast to the expected window type
// (failing ends the run), a repaint and pending events. Closing happens after the time is taken.
template <class Window> double openWindow(MDIForm1* main, int module)
{
    QElapsedTimer timer;
    timer.start();
    main->RunModule(module);
    auto* window = qobject_cast<Window*>(main->moduleWindow(module));
    if (!window)
        Bench::fail("open window", QString("module %1 did not open").arg(module));
    window->repaint();
    QApplication::processEvents();
    const double ms = timer.nsecsElapsed() / 1e6;
    Bench::closeModuleWindow(window);
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    Bench::Application app(argc, argv);
    // Defaults are 1000000 journal lines and 7 rounds.
    const int journalLines = Bench::argument(argc, argv, 1, 1000000);
    const int rounds = Bench::argument(argc, argv, 2, 7);

    Bench::Book book;
    // Replaces the fiscal year Book leaves with one that covers the dates addBankLines writes.
    Bench::check("fiscal year",
                 SystemRs().update({{"Fiscal Start", "2025-01-01"}, {"Fiscal End", "2025-12-31"}}));
    Bench::withFile(GeneralDbPath(), "general", [&](const QSqlDatabase& general) {
        QStringList accounts = {"5100|Expenses|E"};
        for (int b = 0; b < Banks; ++b)
            accounts << bankAccount(b) + "|Bank " + QString::number(b) + "|A";
        for (int l = 0; l < Loans; ++l)
            accounts << loanAccount(l) + "|Loan " + QString::number(l) + "|L";
        for (int v = 0; v < Investments; ++v)
            accounts << investmentAccount(v) + "|Investment " + QString::number(v) + "|A";
        Bench::addAccounts(general, accounts);
        // All chart accounts are added first, because fillJournal fails on any line outside the
        // chart.
        Bench::fillJournal(general, journalLines, lineAccount);
        for (int b = 0; b < Banks; ++b)
            Bench::run(general,
                       "INSERT INTO Bank ([Account Number], [GL Name], Bank) VALUES ('" + bankAccount(b)
                           + "', 'Bank " + QString::number(b) + "', 'Bank')",
                       "banks");
        for (int l = 0; l < Loans; ++l)
            Bench::run(general,
                       "INSERT INTO Loans ([Account Number], Name) VALUES ('" + loanAccount(l)
                           + "', 'Lender')",
                       "loans");
        for (int v = 0; v < Investments; ++v)
            Bench::run(general,
                       "INSERT INTO Investments ([Account Number], Name) VALUES ('" + investmentAccount(v)
                           + "', 'Broker')",
                       "investments");
        Bench::run(general, "UPDATE [System] SET [Bank] = '1001'", "settings");
        // Every account imported once, so the windows open on an imported book.
        for (int b = 0; b < Banks; ++b)
            Bench::check("first import", [&]() -> Result<void> {
                auto done = BankImport::importAccount(general, bankAccount(b));
                return done ? Result<void>() : Result<void>(done.error());
            }());
    });

    MDIForm1* main = Bench::showMainWindow();
    std::vector<double> bank;
    std::vector<double> loans;
    // Runs rounds + 1 openings of each window, alternating module 4 (cast to frmBank) and module 5
    // (cast to frmLoans). printOpenTimes keeps the first opening apart and takes the median of the
    // rest.
    for (int round = 0; round <= rounds; ++round) {
        bank.push_back(openWindow<frmBank>(main, 4));
        loans.push_back(openWindow<frmLoans>(main, 5));
    }
    Bench::timeTabEntries(main, 4, rounds, "bank_");
    Bench::timeTabEntries(main, 5, rounds, "loans_");

    std::vector<double> imports;
    Bench::withFile(GeneralDbPath(), "import", [&](const QSqlDatabase& general) {
        for (int round = 0; round < rounds; ++round) {
            // Each round adds 10000 new lines and times only the import of account 1001, not the
            // inserts. An import that finds no checks or deposits fails the run, since it timed no
            // work.
            addBankLines(general, 10000);
            QElapsedTimer timer;
            timer.start();
            auto done = BankImport::importAccount(general, bankAccount(0));
            imports.push_back(timer.nsecsElapsed() / 1e6);
            if (!done || done->checks + done->deposits == 0)
                Bench::fail("import", done ? "nothing imported" : done.error().message());
        }
    });

    // The past-year report reads a copy of the current General.mdb placed in a folder named 2024
    // under the data location.
    const QString pastFolder = QDir(DataLocation).filePath("2024");
    QDir().mkpath(pastFolder);
    QFile::copy(GeneralDbPath(), pastFolder + "/General.mdb");
    std::vector<double> pastYear;
    main->RunModule(4);
    auto* window = qobject_cast<frmBank*>(main->moduleWindow(4));
    if (!window)
        Bench::fail("open bank window", "it did not open");
    window->tabControl()->setCurrentIndex(2);
    QApplication::processEvents();
    // The prompt is answered by filling the form's PastYear and PastDir fields and returning true,
    // so no dialog waits for input.
    window->reportsTab()->setPastYearPrompt([&](PastYearForm& form) {
        form.findChild<QLineEdit*>("PastYear")->setText("2024");
        form.findChild<QLineEdit*>("PastDir")->setText(pastFolder);
        return true;
    });
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        window->reportsTab()->showOption(4);
        pastYear.push_back(timer.nsecsElapsed() / 1e6);
    }
    // Any message box shown during the report rounds fails the run, reporting the text of the last
    // one.
    if (!MessageBoxScript::calls().isEmpty())
        Bench::fail("past year", MessageBoxScript::calls().back().text);
    Bench::closeModuleWindow(window);

    Bench::printOpenTimes("bank_", bank);
    std::printf("import_ms %.1f ms\n", Bench::median(imports));
    Bench::printOpenTimes("loans_", loans);
    std::printf("past_year_report_ms %.1f ms\n", Bench::median(pastYear));
    // The disk flush time comes last, so the other figures can be read against this disk's speed.
    std::printf("disk_flush_ms %.2f ms\n", Bench::diskFlushMs(DataLocation));
    return 0;
}

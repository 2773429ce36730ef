// One copy of the program on a shared data folder, with a program folder of its own, posting as a
// bookkeeper would: it reads the next check number the way a window proposes it, takes a moment as
// if keying, then posts through the module's own posting path. When the posting answers that the
// check was used on the bank meanwhile, the bookkeeper says No and keys the number proposed now
// instead.
//
//   posting_copy ledger   <program folder> <data folder> <entries>
//       journal entries of the general ledger: a few expense debits and one bank credit with a check
//   posting_copy payables <program folder> <data folder> <payments>
//       vendor payments of vendor 7, its unpaid invoices in row order, one to three per check
//   posting_copy journal  <program folder> <data folder> <entries>
//       journal entries one after another, no check: entry i debits 5100 and credits 4100 by i
//       dollars, described "Copy i"
//
// Prints "posted <n> asked <m>" and exits 0; any refusal or error is printed and exits 2.
//
//   posting_copy plain <program folder> <data folder> <entries>
//       a writer that takes no use lock of the program (a script, the engine's shell, an older
//       program): entry i, debiting 5100 and crediting 4100 by i dollars and described "Plain i",
//       committed in a transaction of its own on a connection opened for it, which waits up to two
//       seconds for the file's write lock; a refused commit is tried again on a new connection.
//       Prints "committed <n> refused <m>"
//   posting_copy die <program folder> <data folder>
//       posts one entry of 2,000 lines through the journal writer and is killed once its lines are
//       written, part of them into General.mdb itself, before the commit; prints "dying" first
//
//   posting_copy hold <program folder> <data folder>
//       opens General.mdb as a window does, prints "open", and keeps it open until its input ends
//   posting_copy open <program folder> <data folder>
//       opens General.mdb once and prints "opened"; a refusal is printed and exits 2
//   posting_copy yearend <program folder> <data folder>
//       closes the fiscal year of its settings, the copies going to the data folder's folder of
//       that year, and prints "closed"; a refusal is printed and exits 2
//   posting_copy restore <program folder> <data folder> <backup>
//       restores the backup file over its book in the data folder and prints "restored"; a
//       refusal is printed and exits 2
//
//   posting_copy lock <program folder> <data folder>
//       takes General.mdb's write lock as a posting does, prints "locked", and once a line comes
//       on its input keeps it one second more (while the copies beside it come to wait for it),
//       then gives it back writing nothing and prints "released"
//   posting_copy import <program folder> <data folder> <bank account>
//       the bank reconciliation's journal import of the account, as entering the Reconciliation
//       tab runs it: prints "importing" first, then "imported <checks> <deposits>"
//   posting_copy clear <program folder> <data folder> <check number> <month>
//       moves the outstanding check of that number on account 1010 to the statement of the month
//       (1 to 12), as Enter in the outstanding checks does, and prints "cleared"
// The work of the subledgers, each step once, as the windows of the copy do it; a refusal is
// printed and exits 2:
//   posting_copy invoice <program folder> <data folder> <vendor id> <number> <amount> [<check>]
//       records a bill of the vendor dated 3/10/2025, posted on 3/15/2025 and charged to 5100,
//       paid later, or paid now by the check number given; the number is recorded also where the
//       vendor has it already. Prints "recorded"
//   posting_copy pay <program folder> <data folder> <vendor id> <number>
//       pays the vendor's invoice of that number in full on 3/20/2025 by the next check; prints
//       "paid"
//   posting_copy receive <program folder> <data folder> <customer id> <number> <amount>
//       applies a receipt of the amount to the customer's invoice of that number on 3/20/2025;
//       prints "received"
//   posting_copy vendor <program folder> <data folder> <vendor id> [<new name>]
//       renames the vendor, as its record saved with only the name changed; without a name
//       deletes it. Prints "saved" or "deleted"
//   posting_copy wages <program folder> <data folder> <employee ID> <pay date> <check number>
//       pays the employee as the Wages tab fills the pay from the employee's record, dated as typed
//       (12/17/2026), by the typed check (none for "-"), through the payroll's own posting, and
//       prints "paid <entry number>"; a refusal, or a check number used already, is printed and
//       exits 2
//   posting_copy opening <program folder> <data folder> <center> <account> <amount>
//       types `amount` over the opening balance of `account` that the Ledger Accounts grid of
//       the cost center `center` ("" for the main ledger) shows, and prints "stored"
//   posting_copy user <program folder> <data folder> <name> <level> <write>
//       an administrator edits the registered user `name` in the Users form to the access level
//       `level` and the permission `write` (0 read and write, 1 read only), and prints "changed";
//       run on the program folder of the copy under test, whose Accsys.mdb holds the users
//   posting_copy address <program folder> <data folder> <text>
//       vendor 1's first address line edited to <text> and saved as the Vendors tab saves it,
//       the rest of the vendor as read; prints "saved", a refusal is printed and exits 2

#include "banks/BankImport.h"
#include "banks/Statement.h"
#include "costcenters/CenterAccounts.h"
#include "costcenters/CenterTables.h"
#include "journal/CheckNumbers.h"
#include "journal/JournalWriter.h"
#include "ledger/JournalPosting.h"
#include "payables/InvoiceBatch.h"
#include "payables/InvoiceSaving.h"
#include "payables/PaymentPosting.h"
#include "payables/Vendors.h"
#include "payroll/PayPosting.h"
#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "receivables/Receipts.h"
#include "shell/UsersTable.h"
#include "startup/Globals.h"
#include "startup/Startup.h"
#include "utilities/DataFiles.h"
#include "utilities/Yearend.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

const QString Bank = QStringLiteral("1010");

[[noreturn]] void fail(const QString& what, const QString& why)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(what), qPrintable(why));
    std::exit(2);
}

template <typename T> T take(Result<T> result, const QString& what)
{
    if (!result)
        fail(what, result.error().message());
    return std::move(result.value());
}

void take(Result<void> result, const QString& what)
{
    if (!result)
        fail(what, result.error().message());
}

QString nextCheck(const QSqlDatabase& general)
{
    const QString next = take(CheckNumbers::readNext(general), "read the next check number");
    return next.isEmpty() ? QStringLiteral("1") : next;
}

// The time between reading the proposed number and posting it.
void keying(QRandomGenerator& random)
{
    QThread::usleep(random.bounded(20000));
}

struct Tally {
    int posted = 0;
    int asked = 0;
};

// Amounts up to the largest a line takes, so that the limits meet real sums.
QString amountText(QRandomGenerator& random)
{
    const qint64 cents = random.bounded(4) == 0 ? 10'000'000'000'000 + random.bounded(9'000'000)
                                                : 1 + random.bounded(1'000'000);
    return Currency::fromCents(cents).formatGeneral();
}

Tally postLedger(const QSqlDatabase& general, int entries)
{
    QRandomGenerator random(quint32(::getpid()));
    const QSqlDatabase system = QSqlDatabase::database(SystemDbConnection, false);
    Tally tally;
    while (tally.posted < entries) {
        QStringList debits;
        for (int i = 1 + int(random.bounded(4)); i > 0; --i)
            debits << amountText(random);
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
    QRandomGenerator random(quint32(::getpid()) ^ 0x5eedu);
    auto others = take(Db::open(OthersDbPath(), "OthersDb"), "open Others.mdb");
    QVector<PaymentPosting::ListedInvoice> unpaid;
    {
        auto rows = take(Db::exec(others, "SELECT rowid, [Invoice Number], [Balance] FROM [Payables] "
                                          "WHERE [Vendor ID] = 7 AND [Balance] <> 0 ORDER BY rowid"),
                         "list the unpaid invoices");
        while (rows.next())
            unpaid.append(
                {rows.value(0).toLongLong(), rows.value(1).toString(), Currency::fromVariant(rows.value(2))});
    }
    Tally tally;
    while (tally.posted < payments && !unpaid.isEmpty()) {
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
        unpaid.remove(0, count);
        ++tally.posted;
    }
    return tally;
}

// Entry i debits 5100 and credits 4100 by i dollars, described "Copy i".
Tally postJournal(const QSqlDatabase& general, int entries)
{
    const QSqlDatabase system = QSqlDatabase::database(SystemDbConnection, false);
    Tally tally;
    for (int i = 1; i <= entries; ++i) {
        const qint32 number = take(JournalPosting::startEntry(system, general), "start an entry");
        for (const auto& [account, side] :
             {std::pair{"5100", StagedLines::Side::Debit}, std::pair{"4100", StagedLines::Side::Credit}}) {
            StagedLines::Line line;
            line.entryNumber = number;
            line.accountNumber = account;
            line.date = QDate(2025, 3, 15);
            line.description = QString("Copy %1").arg(i);
            take(JournalPosting::stageLine(system, line, side, QString::number(i)), "stage a line");
        }
        take(JournalPosting::post(general, SystemDbPath(), {}), "post");
        ++tally.posted;
    }
    return tally;
}

// One plain commit of entry `i` on a connection of its own; the engine's refusal, empty when done.
QString commitPlain(const QString& general, int i)
{
    const QString connection = QStringLiteral("Plain");
    QString refusal;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
        db.setDatabaseName(general);
        db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=2000");
        QSqlQuery q(db);
        const auto run = [&](const QString& sql) {
            if (refusal.isEmpty() && !q.exec(sql))
                refusal = q.lastError().text();
        };
        if (!db.open())
            refusal = db.lastError().text();
        run("BEGIN");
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
        while (!commitPlain(general, i).isEmpty())
            ++tally.asked;
        ++tally.posted;
    }
    return tally;
}

// Posts 2,000 lines and dies once they are written, before the commit: with a page cache this
// small, most of them are already in the file, and what they replaced is in its journal.
[[noreturn]] void dieWhilePosting(const QSqlDatabase& general)
{
    take(Db::exec(general, "PRAGMA cache_size = 8"), "shrink the page cache");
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
    JournalWriter::post(JournalWriter::Books{general}, entry, [](const QSqlDatabase&, const QList<qint32>&) {
        std::printf("dying\n");
        std::fflush(stdout);
        ::raise(SIGKILL);
        return Result<void>{};
    });
    fail("die", "the posting ended");
}

// The year-end as the dialog runs it with its defaults.
void closeYear()
{
    const FiscalYear year = take(Yearend::fiscalYear(), "read the fiscal year");
    Yearend::Options options;
    options.folder = Yearend::defaultFolder(DataLocation, year);
    take(Yearend::close(options, year, DataLocation), "close the year");
    std::printf("closed\n");
}

// One pay, as the Wages tab's Post posts it.
void payWages(qint32 employeeId, const QString& payDate, const QString& check)
{
    const QSqlDatabase others = take(Db::open(OthersDbPath(), "OthersDb"), "open Others.mdb");
    const auto employee = take(Payroll::readEmployee(others, employeeId), "read the employee");
    if (!employee)
        fail("pay", QString("Employee %1 can not be found.").arg(employeeId));
    PayPosting::Request request;
    request.othersDb = others;
    request.generalDbPath = GeneralDbPath();
    request.employeeId = employeeId;
    Payroll::fillPay(request.boxes, *employee, take(Payroll::readSettings(others), "read the settings"),
                     false);
    request.boxes.text[Payroll::PayDateBox] = payDate;
    request.checkNumber = check == "-" ? QString() : check;
    request.costCenter = QStringLiteral(" ");
    const auto posted = take(PayPosting::post(request), "pay");
    if (!posted.written())
        fail("pay", "check number " + check + " was used on bank account " + posted.bankAccount);
    std::printf("paid %d\n", posted.entryNumber);
}

// The opening of `account` as the center's Ledger Accounts grid shows it, `amount` typed over it.
void storeOpening(const QString& center, const QString& account, const QString& amount)
{
    const auto general = take(Db::open(GeneralDbPath(), "GeneralDb"), "open General.mdb");
    const QString table = take(CenterTables::accountsTable(general, center), "find the center's ledger");
    auto shown =
        take(Db::scalar(general, "SELECT [Opening] FROM " + table + " WHERE [Account Number] = ?", {account}),
             "read the opening");
    take(CenterAccounts::storeOpening(general, center, account, amount, shown), "store the opening");
    std::printf("stored\n");
}

// The user `name` edited in the Users form: opened as the table holds it, its level and
// permission changed.
void changeUser(const QString& name, int level, int write)
{
    UserLevel = 0;
    const auto user = take(UsersTable::find(name), "find the user");
    if (!user)
        fail("find the user", name + " is not registered.");
    const EditedRow::Fields opened = UsersTable::userFields(*user);
    take(UsersTable::update(user->id, {opened, opened}, UsersTable::userFields(user->name, level, write)),
         "change the user");
    std::printf("changed\n");
}

// Vendor 1's first address line edited to `text` and saved as the Vendors tab saves it.
void editAddress(const QString& text)
{
    const auto others = take(Db::open(OthersDbPath(), "OthersDb"), "open Others.mdb");
    const auto read = take(Vendors::find(others, 1), "read vendor 1");
    if (!read)
        fail("address", "no vendor 1");
    Vendors::Vendor vendor = *read;
    const EditedRow::Fields held = Vendors::table().fields(vendor);
    vendor.address1 = text;
    take(Vendors::save(others, vendor, false, {held, held}), "save vendor 1");
    std::printf("saved\n");
}

void restore(const QString& backup)
{
    const QString target = take(DataFiles::restoreTarget(backup, DataLocation), "find the book");
    take(DataFiles::restore(backup, target), "restore");
    std::printf("restored\n");
}

// The write lock of the books held until a line comes on the input, and one second more.
void holdWriteLock(const QSqlDatabase& general)
{
    Db::Transaction lock(general);
    if (!lock.started())
        fail("lock", lock.startError().message());
    std::printf("locked\n");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    QThread::msleep(1000);
    lock.rollback();
    std::printf("released\n");
}

void importBank(const QSqlDatabase& general, const QString& account)
{
    std::printf("importing\n");
    std::fflush(stdout);
    const auto imported = take(BankImport::importAccount(general, account), "import");
    std::printf("imported %d %d\n", imported.checks, imported.deposits);
}

void clearCheck(const QSqlDatabase& general, const QString& check, int month)
{
    const QVariant item = take(Db::scalar(general,
                                          "SELECT rowid FROM BankEntries WHERE [Account Number] = ? AND "
                                          "[Check Number] = ? AND Month = '  ' AND Credit > 0",
                                          {Bank, check}),
                               "find the check");
    take(Statement::move(general, Statement::OutstandingChecks, item.toLongLong(), month), "clear");
    std::printf("cleared\n");
}

// The subledger's steps below work on Others.mdb and General.mdb as the windows open them.
QSqlDatabase othersDb()
{
    return take(Db::open(OthersDbPath(), "OthersDb"), "open Others.mdb");
}

QString ledgerSetting(const QSqlDatabase& general, const QString& column)
{
    return take(Db::scalar(general, "SELECT [" + column + "] FROM [System]"), "read " + column).toString();
}

void recordInvoice(const QSqlDatabase& general, const QStringList& args)
{
    const QSqlDatabase others = othersDb();
    const QSqlDatabase system = QSqlDatabase::database(SystemDbConnection, false);
    const QString check = args.value(3);
    const QString counter = ledgerSetting(general, check.isEmpty() ? "Payable" : "Bank");
    const qint32 vendor = args[0].toInt();
    const auto found = take(Vendors::find(others, vendor), "find the vendor");
    if (!found)
        fail("invoice", "no vendor " + args[0]);
    InvoiceBatch batch;
    take(batch.start(system, general), "start the invoice");
    InvoiceBatch::Charge charge;
    charge.account = "5100";
    charge.accountName = "5100";
    charge.counterAccount = counter;
    charge.counterName = counter;
    charge.postingDate = QDate(2025, 3, 15);
    charge.description = found->companyName;
    charge.amount = *Currency::parse(args[2]);
    take(batch.stageCharge(system, general, charge), "stage the charge");
    InvoiceSaving::Request request;
    request.othersDb = others;
    request.paths = {GeneralDbPath(), SystemDbPath()};
    request.batch = &batch;
    request.vendorId = vendor;
    request.invoiceNumber = args[1];
    request.invoiceDate = QDate(2025, 3, 10);
    request.postingDate = charge.postingDate;
    request.payNow = !check.isEmpty();
    request.checkNumber = check;
    request.payee = found->companyName;
    request.numberConfirmed = true;
    const auto saved = take(InvoiceSaving::save(request), "record the invoice");
    if (!saved.written())
        fail("invoice", "check " + check + " is in use");
    std::printf("recorded\n");
}

void payInvoice(const QSqlDatabase& general, const QStringList& args)
{
    PaymentPosting::Request request;
    request.othersDb = othersDb();
    request.generalDbPath = GeneralDbPath();
    request.vendorId = args[0].toInt();
    auto rows = take(Db::exec(request.othersDb,
                              "SELECT rowid, [Balance] FROM [Payables] WHERE [Vendor ID] = ? AND "
                              "[Invoice Number] = ? AND [Balance] <> 0 ORDER BY rowid",
                              {request.vendorId, args[1]}),
                     "list the invoice");
    Currency total;
    while (rows.next()) {
        const Currency balance = Currency::fromVariant(rows.value(1));
        request.invoices.append({rows.value(0).toLongLong(), args[1], balance});
        total += balance;
    }
    request.checkAmountText = total.formatGeneral();
    request.paymentDateText = "3/20/2025";
    request.payableAccount = ledgerSetting(general, "Payable");
    request.bankAccount = ledgerSetting(general, "Bank");
    request.checkNumber = nextCheck(general);
    if (!take(PaymentPosting::post(request), "pay").written())
        fail("pay", "check " + request.checkNumber + " is in use");
    std::printf("paid\n");
}

void receive(const QStringList& args)
{
    Receipts::Request request;
    request.othersDb = othersDb();
    request.generalPath = GeneralDbPath();
    request.customerId = args[0].toInt();
    const QVariant balance =
        take(Db::scalar(request.othersDb, "SELECT [Balance] FROM [Invoice] WHERE [Invoice Number] = ?",
                        {args[1].toInt()}),
             "find the invoice");
    request.invoices = {{args[1].toInt(), Currency::fromVariant(balance)}};
    request.amountText = args[2];
    request.dateText = "3/20/2025";
    take(Receipts::post(request), "receive");
    std::printf("received\n");
}

void changeVendor(const QStringList& args)
{
    const QSqlDatabase others = othersDb();
    const qint32 id = args[0].toInt();
    if (args.size() < 2) {
        take(Vendors::remove(others, id), "delete the vendor");
        std::printf("deleted\n");
        return;
    }
    const auto found = take(Vendors::find(others, id), "find the vendor");
    if (!found)
        fail("vendor", "no vendor " + args[0]);
    Vendors::Vendor renamed = *found;
    renamed.companyName = args[1];
    const EditedRow::Fields shown = Vendors::table().fields(*found);
    take(Vendors::save(others, renamed, false, {shown, shown}), "save the vendor");
    std::printf("saved\n");
}

// The subledger's steps and the least and most arguments each takes after the data folder.
struct SubledgerStep {
    const char* mode;
    int least;
    int most;
};
constexpr SubledgerStep SubledgerSteps[] = {
    {"invoice", 3, 4}, {"pay", 2, 2}, {"receive", 3, 3}, {"vendor", 1, 2}, {"wages", 3, 3}};

const SubledgerStep* subledgerStep(const QString& mode)
{
    for (const SubledgerStep& step : SubledgerSteps) {
        if (mode == QLatin1String(step.mode))
            return &step;
    }
    return nullptr;
}

void subledgerWork(const QString& mode, const QStringList& args)
{
    // Nobody is logged in to a copy's step: the administrator, as the start makes it.
    UserLevel = 0;
    const auto general = take(Db::open(GeneralDbPath(), "GeneralDb"), "open General.mdb");
    if (mode == "invoice")
        recordInvoice(general, args);
    else if (mode == "pay")
        payInvoice(general, args);
    else if (mode == "receive")
        receive(args);
    else if (mode == "wages")
        payWages(args[0].toInt(), args[1], args[2]);
    else
        changeVendor(args);
}

} // namespace

int main(int argc, char** argv)
{
    setenv("LC_ALL", "C.UTF-8", 1);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString mode = args.value(1);
    if (const SubledgerStep* step = subledgerStep(mode)) {
        const QStringList more = args.mid(4);
        if (more.size() < step->least || more.size() > step->most)
            fail("usage", "posting_copy " + mode + ": see the head of PostingCopy.cpp");
        setProgramFolder(args[2]);
        take(OpenSystemDatabase(), "open Accsys.mdb");
        DataLocation = args[3];
        subledgerWork(mode, more);
        return 0;
    }
    const bool posting = mode == "ledger" || mode == "payables" || mode == "journal" || mode == "plain";
    const bool fourth = posting || mode == "restore" || mode == "import" || mode == "address";
    const bool fifth = mode == "clear";
    const bool record = mode == "opening" || mode == "user";
    const int arguments = record ? 7 : (fifth ? 6 : (fourth ? 5 : 4));
    if (args.size() != arguments
        || (!fourth && !fifth && !record && mode != "hold" && mode != "open" && mode != "die"
            && mode != "yearend" && mode != "lock"))
        fail("usage", "posting_copy ledger|payables|journal|plain <program folder> <data folder> <count>, "
                      "posting_copy hold|open|die|yearend <program folder> <data folder>, "
                      "posting_copy restore <program folder> <data folder> <backup>, "
                      "posting_copy lock <program folder> <data folder>, "
                      "posting_copy import <program folder> <data folder> <bank account>, "
                      "posting_copy address <program folder> <data folder> <text>, "
                      "posting_copy clear <program folder> <data folder> <check number> <month>, "
                      "posting_copy opening <program folder> <data folder> <center> <account> <amount>, or "
                      "posting_copy user <program folder> <data folder> <name> <level> <write>");
    setProgramFolder(args[2]);
    take(OpenSystemDatabase(), "open Accsys.mdb");
    DataLocation = args[3];
    if (mode == "opening") {
        storeOpening(args[4], args[5], args[6]);
        return 0;
    }
    if (mode == "user") {
        changeUser(args[4], args[5].toInt(), args[6].toInt());
        return 0;
    }
    if (mode == "plain") {
        const Tally tally = postPlain(GeneralDbPath(), args[4].toInt());
        std::printf("committed %d refused %d\n", tally.posted, tally.asked);
        return 0;
    }
    if (mode == "address") {
        editAddress(args[4]);
        return 0;
    }
    if (mode == "die")
        dieWhilePosting(take(Db::open(GeneralDbPath(), "GeneralDb"), "open General.mdb"));
    if (mode == "yearend" || mode == "restore") {
        // Nobody is logged in to a copy that runs a tool: the administrator, as the start makes it.
        UserLevel = 0;
        mode == "yearend" ? closeYear() : restore(args[4]);
        return 0;
    }
    if (mode == "lock" || mode == "import" || mode == "clear") {
        const auto general = take(Db::open(GeneralDbPath(), "GeneralDb"), "open General.mdb");
        if (mode == "lock")
            holdWriteLock(general);
        else if (mode == "import")
            importBank(general, args[4]);
        else
            clearCheck(general, args[4], args[5].toInt());
        return 0;
    }
    if (!posting) {
        take(Db::open(GeneralDbPath(), "GeneralDb"), "open General.mdb");
        std::printf(mode == "hold" ? "open\n" : "opened\n");
        std::fflush(stdout);
        for (std::string line; mode == "hold" && std::getline(std::cin, line);) {
        }
        Db::close("GeneralDb");
        return 0;
    }
    const auto general = take(Db::open(GeneralDbPath(), "GeneralDb"), "open General.mdb");
    const int count = args[4].toInt();
    const Tally tally = mode == "ledger"     ? postLedger(general, count)
                        : mode == "payables" ? postPayables(general, count)
                                             : postJournal(general, count);
    std::printf("posted %d asked %d\n", tally.posted, tally.asked);
    return 0;
}

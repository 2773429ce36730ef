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
//   posting_copy recurring <program folder> <data folder> <amount>
//       one recurring entry saved as the Monthly tab saves it, under the next number: 5100
//       debited and 4100 credited by the amount on 3/15/2025, described "Copy recurring"; prints
//       "saved <number>"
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
//   posting_copy print <program folder> <data folder> [pay]
//       a check of 25.00 to "Copy" printed as the check dialog prints one: numbered from the
//       ledger's check counter, or with "pay" from the counter of the pay checks, as the dialog
//       proposes and takes its number; nothing goes to paper. Prints "printed <check number>"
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
//   posting_copy writeoff <program folder> <data folder> <customer id> <number> <account>
//       writes the customer's invoice of that number off at its whole balance on 3/20/2025,
//       debiting the revenue account, as OK in the write-off dialog does; prints "written off"
//   posting_copy vendor <program folder> <data folder> <vendor id> [<new name>]
//       renames the vendor, as its record saved with only the name changed, or adds it under that
//       ID and name as the Vendors tab saves a new one; without a name deletes it. Prints "saved",
//       "added" or "deleted"
//   posting_copy customer <program folder> <data folder> <customer id>
//       deletes the customer as the Customers tab deletes one; prints "deleted"
//   posting_copy wages <program folder> <data folder> <employee ID> <pay date> <check number>
//       pays the employee as the Wages tab fills the pay from the employee's record, dated as typed
//       (12/17/2026), by the typed check (none for "-"), through the payroll's own posting, and
//       prints "paid <entry number>"; a refusal, or a check number used already, is printed and
//       exits 2
//   posting_copy add <program folder> <data folder> <record> <name> [<first name>]
//       adds a vendor, customer or employee (<record>) of that name (an employee's last name,
//       then its first) under the next ID, as its tab saves a new one, and prints "added <ID>"
//   posting_copy fire <program folder> <data folder> <employee ID>
//       deletes the employee as the Employee tab deletes one, and prints "deleted"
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
//   posting_copy budget <program folder> <data folder> <center> <account> <column> <amount>
//       types `amount` into the budget column `column` ("Budget", "1st Qtr", "January" ...) of
//       `account` in the budget grid of the cost center `center` ("" for the main ledger), as the
//       grid stores a figure typed, and prints "stored"
//   posting_copy center <program folder> <data folder> <center>
//       deletes the cost center `center` with its ledger table, as the Records tab deletes it, and
//       prints "deleted"

#include "CopyStep.h"

#include "platform/ProgramFolder.h"
#include "startup/Globals.h"
#include "startup/Startup.h"

#include <QCoreApplication>
#include <QLocale>

using namespace CopyStep;

namespace {

// A mode, the least and most arguments it takes after the data folder, and its step.
struct Mode {
    const char* name;
    int least;
    int most;
    void (*run)(const QStringList& args);
};

constexpr Mode Modes[] = {
    {"ledger", 1, 1, ledger},       {"payables", 1, 1, payables}, {"journal", 1, 1, journal},
    {"plain", 1, 1, plain},         {"die", 0, 0, die},           {"hold", 0, 0, hold},
    {"open", 0, 0, open},           {"yearend", 0, 0, yearend},   {"restore", 1, 1, restore},
    {"lock", 0, 0, lock},           {"import", 1, 1, import},     {"clear", 2, 2, clear},
    {"invoice", 3, 4, invoice},     {"pay", 2, 2, pay},           {"receive", 3, 3, receive},
    {"writeoff", 3, 3, writeoff},   {"vendor", 1, 2, vendor},     {"customer", 1, 1, customer},
    {"address", 1, 1, address},     {"wages", 3, 3, wages},       {"opening", 3, 3, opening},
    {"user", 3, 3, user},           {"budget", 4, 4, budget},     {"print", 0, 1, print},
    {"center", 1, 1, center},       {"add", 2, 3, add},           {"fire", 1, 1, fire},
    {"recurring", 1, 1, recurring},
};

const Mode* modeNamed(const QString& name)
{
    for (const Mode& mode : Modes) {
        if (name == QLatin1String(mode.name))
            return &mode;
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("LC_ALL", "C.UTF-8", 1);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const Mode* mode = modeNamed(args.value(1));
    const QStringList more = args.mid(4);
    if (!mode || args.size() < 4 || more.size() < mode->least || more.size() > mode->most)
        fail("usage", "posting_copy <mode> <program folder> <data folder> ...: the modes and what they "
                      "take are listed at the head of PostingCopy.cpp");
    setProgramFolder(args[2]);
    take(OpenSystemDatabase(), "open Accsys.mdb");
    DataLocation = args[3];
    mode->run(more);
    return 0;
}

#include "CopyStep.h"

#include "banks/BankImport.h"
#include "banks/Statement.h"
#include "platform/Database.h"

#include <QThread>
#include <QVariant>
#include <iostream>
#include <string>

namespace CopyStep {

// The write lock of the books held until a line comes on the input, and one second more.
void lock(const QStringList&)
{
    const QSqlDatabase general = openGeneral();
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

// The journal import of the bank account `args[0]`, as entering the Reconciliation tab runs it.
void import(const QStringList& args)
{
    const QSqlDatabase general = openGeneral();
    std::printf("importing\n");
    std::fflush(stdout);
    const auto imported = take(BankImport::importAccount(general, args[0]), "import");
    std::printf("imported %d %d\n", imported.checks, imported.deposits);
}

// The outstanding check `args[0]` moved to the statement of month `args[1]`.
void clear(const QStringList& args)
{
    const QSqlDatabase general = openGeneral();
    const QVariant item = take(Db::scalar(general,
                                          "SELECT rowid FROM BankEntries WHERE [Account Number] = ? AND "
                                          "[Check Number] = ? AND Month = '  ' AND Credit > 0",
                                          {Bank, args[0]}),
                               "find the check");
    take(Statement::move(general, Statement::OutstandingChecks, item.toLongLong(), args[1].toInt()), "clear");
    std::printf("cleared\n");
}

} // namespace CopyStep

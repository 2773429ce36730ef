#include "CopyStep.h"

#include "costcenters/CenterAccounts.h"
#include "costcenters/CenterTables.h"
#include "ledger/BudgetsAndSettings.h"
#include "payables/Vendors.h"
#include "payroll/PayrollRecords.h"
#include "platform/Database.h"
#include "receivables/Customers.h"
#include "shell/UsersTable.h"
#include "startup/Globals.h"

#include <QVariant>

namespace CopyStep {

// The opening of `account` as the center's Ledger Accounts grid shows it, `amount` typed over it.
void opening(const QStringList& args)
{
    const QString& center = args[0];
    const QString& account = args[1];
    const QString& amount = args[2];
    const QSqlDatabase general = openGeneral();
    const QString table = take(CenterTables::accountsTable(general, center), "find the center's ledger");
    auto shown =
        take(Db::scalar(general, "SELECT [Opening] FROM " + table + " WHERE [Account Number] = ?", {account}),
             "read the opening");
    take(CenterAccounts::storeOpening(general, center, account, amount, shown), "store the opening");
    std::printf("stored\n");
}

// The user `name` edited in the Users form: opened as the table holds it, its level and
// permission changed.
void user(const QStringList& args)
{
    const QString& name = args[0];
    const int level = args[1].toInt();
    const int write = args[2].toInt();
    UserLevel = 0;
    const auto user = take(UsersTable::find(name), "find the user");
    if (!user)
        fail("find the user", name + " is not registered.");
    const EditedRow::Fields opened = UsersTable::userFields(*user);
    take(UsersTable::update(user->id, {opened, opened}, UsersTable::userFields(user->name, level, write)),
         "change the user");
    std::printf("changed\n");
}

// The budget figure `args[2]` (a budget column: "Budget", "1st Qtr", "January" ...) of `args[1]`
// as the budget grid of the cost center `args[0]` ("" for the main ledger) shows it, `args[3]`
// typed over it.
void budget(const QStringList& args)
{
    if (!Budgets::columns().contains(args[2]))
        fail("read the budget figure", args[2] + " is no budget column.");
    const QSqlDatabase general = openGeneral();
    const QString table = take(CenterTables::accountsTable(general, args[0]), "find the center's ledger");
    auto shown =
        take(Db::scalar(general,
                        "SELECT " + Db::bracket(args[2]) + " FROM " + table + " WHERE [Account Number] = ?",
                        {args[1]}),
             "read the budget figure");
    take(CenterAccounts::storeBudget(general, args[0], args[1], args[2], args[3], shown),
         "store the budget figure");
    std::printf("stored\n");
}

// The cost center `args[0]` deleted as the Records tab deletes it, its ledger table with it.
void center(const QStringList& args)
{
    take(CenterTables::deleteCenter(openGeneral(), args[0]), "delete the center");
    std::printf("deleted\n");
}

// A vendor, customer or employee (`args[0]`) named `args[1]` (an employee's first name
// `args[2]`), added under the next ID as its tab saves a new one.
void add(const QStringList& args)
{
    UserLevel = 0;
    const QSqlDatabase others = openOthers();
    const QString& record = args[0];
    qint32 id = 0;
    if (record == "vendor") {
        Vendors::Vendor vendor;
        vendor.id = take(Vendors::nextId(others), "number the vendor");
        vendor.companyName = args[1];
        id = take(Vendors::save(others, vendor, true), "add the vendor");
    } else if (record == "customer") {
        Customers::Customer customer;
        customer.id = take(Customers::nextId(others), "number the customer");
        customer.companyName = args[1];
        id = take(Customers::save(others, customer, true), "add the customer");
    } else if (record == "employee") {
        Payroll::Employee employee;
        employee.id = take(Payroll::nextEmployeeId(others), "number the employee");
        employee.lastName = args[1];
        employee.firstName = args.value(2);
        id = take(Payroll::saveEmployee(others, employee, true), "add the employee");
    } else {
        fail("add", "no record of the kind " + record);
    }
    std::printf("added %d\n", id);
}

// The employee of ID `args[0]` deleted, as the Employee tab deletes one.
void fire(const QStringList& args)
{
    UserLevel = 0;
    take(Payroll::deleteEmployee(openOthers(), args[0].toInt()), "delete the employee");
    std::printf("deleted\n");
}

} // namespace CopyStep

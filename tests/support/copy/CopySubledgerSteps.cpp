/*
 * The payables, receivables and payroll work of the second-copy program, one step per mode. Each
 * step fills the same request object a window fills and hands it to that module's own save or post
 * call, on the books that openGeneral and openOthers open. Each step then prints one word and
 * returns. Any failed Result goes through take, which prints it and exits 2. Every step except
 * address first sets the administrator's level. Invoice, pay and wages also exit 2 when the
 * posting reports nothing written, meaning the check number was taken.
 */
#include "CopyStep.h"

#include "payables/InvoiceBatch.h"
#include "payables/InvoiceSaving.h"
#include "payables/PaymentPosting.h"
#include "payables/Vendors.h"
#include "payroll/PayPosting.h"
#include "payroll/PayrollRecords.h"
#include "platform/Database.h"
#include "receivables/Customers.h"
#include "receivables/Receipts.h"
#include "receivables/WriteOff.h"
#include "startup/Globals.h"
#include "startup/Startup.h"

namespace CopyStep {

namespace {

// Nobody is logged in to a copy's step: the administrator, as the start makes it.
void administrator()
{
    UserLevel = 0;
}

// The balance of the sales invoice `number` as stored.
Currency invoiceBalance(const QSqlDatabase& others, const QString& number)
{
    // The number is bound as an integer through toInt(), so text that is not a number binds 0.
    return Currency::fromVariant(take(
        Db::scalar(others, "SELECT [Balance] FROM [Invoice] WHERE [Invoice Number] = ?", {number.toInt()}),
        "find the invoice"));
}

QString ledgerSetting(const QSqlDatabase& general, const QString& column)
{
    // The column name is put into the SQL in brackets rather than bound, so it must be one of the
    // fixed names the steps pass, such as "Payable" or "Bank". The value read is returned as text.
    return take(Db::scalar(general, "SELECT [" + column + "] FROM [System]"), "read " + column).toString();
}

} // namespace

void invoice(const QStringList& args)
{
    administrator();
    const QSqlDatabase general = openGeneral();
    const QSqlDatabase others = openOthers();
    // The connection is looked up by name without opening it. It is the Accsys.mdb connection that
    // main opened before running the step.
    const QSqlDatabase system = QSqlDatabase::database(SystemDbConnection, false);
    const QString check = args.value(3);
    // Without a check, the charge is credited to the ledger's payables account. With a check (paid
    // now), it is credited straight to the bank account.
    const QString counter = ledgerSetting(general, check.isEmpty() ? "Payable" : "Bank");
    const qint32 vendor = args[0].toInt();
    const auto found = take(Vendors::find(others, vendor), "find the vendor");
    if (!found)
        fail("invoice", "no vendor " + args[0]);
    // The batch is started before the charge is staged. The charge carries one debit to 5100, and
    // its account names are simply the account numbers.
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
    // Confirmed in advance, so an invoice number the vendor already has is still recorded.
    request.numberConfirmed = true;
    const auto saved = take(InvoiceSaving::save(request), "record the invoice");
    // Nothing written means the check number was found in use. This step exits 2 instead of asking
    // for another number.
    if (!saved.written())
        fail("invoice", "check " + check + " is in use");
    std::printf("recorded\n");
}

void pay(const QStringList& args)
{
    administrator();
    const QSqlDatabase general = openGeneral();
    PaymentPosting::Request request;
    request.othersDb = openOthers();
    request.generalDbPath = GeneralDbPath();
    request.vendorId = args[0].toInt();
    // Every open row of that invoice for the vendor is gathered in row order. Their total becomes
    // the check amount, so the invoice is paid in full: balances of 40.00 and 60.00 give a check
    // of 100.00.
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
    // This is the number the payment window would propose at this moment, read just before
    // posting.
    request.checkNumber = nextCheck(general);
    if (!take(PaymentPosting::post(request), "pay").written())
        fail("pay", "check " + request.checkNumber + " is in use");
    std::printf("paid\n");
}

void receive(const QStringList& args)
{
    administrator();
    // General.mdb is opened as a window opens it, although the receipt is given only its path.
    openGeneral();
    Receipts::Request request;
    request.othersDb = openOthers();
    request.generalPath = GeneralDbPath();
    request.customerId = args[0].toInt();
    // A single invoice is applied, with its stored balance as the amount outstanding.
    request.invoices = {{args[1].toInt(), invoiceBalance(request.othersDb, args[1])}};
    request.amountText = args[2];
    request.dateText = "3/20/2025";
    take(Receipts::post(request), "receive");
    std::printf("received\n");
}

void writeoff(const QStringList& args)
{
    administrator();
    openGeneral();
    WriteOff::Request request;
    request.othersDb = openOthers();
    request.generalPath = GeneralDbPath();
    request.customerId = args[0].toInt();
    request.invoiceNumberText = args[1];
    // The whole stored balance is passed as the text the dialog shows, so the invoice is written
    // off entirely.
    request.balanceText = invoiceBalance(request.othersDb, args[1]).format();
    request.account = args[2];
    request.today = QDate(2025, 3, 20);
    take(WriteOff::writeOff(request), "write off");
    std::printf("written off\n");
}

void customer(const QStringList& args)
{
    administrator();
    take(Customers::remove(openOthers(), args[0].toInt()), "delete the customer");
    std::printf("deleted\n");
}

void vendor(const QStringList& args)
{
    administrator();
    const QSqlDatabase others = openOthers();
    const qint32 id = args[0].toInt();
    // With only an ID, the vendor is deleted. With a name, the vendor is added under that ID if it
    // is not found, otherwise renamed.
    if (args.size() < 2) {
        take(Vendors::remove(others, id), "delete the vendor");
        std::printf("deleted\n");
        return;
    }
    const auto found = take(Vendors::find(others, id), "find the vendor");
    if (!found) {
        Vendors::Vendor added;
        added.id = id;
        added.companyName = args[1];
        take(Vendors::save(others, added, true), "add the vendor");
        std::printf("added\n");
        return;
    }
    Vendors::Vendor renamed = *found;
    renamed.companyName = args[1];
    // Both fields of the edit pair are the row as found. Only the company name differs in what is
    // saved.
    const EditedRow::Fields shown = Vendors::table().fields(*found);
    take(Vendors::save(others, renamed, false, {shown, shown}), "save the vendor");
    std::printf("saved\n");
}

// Vendor 1's first address line edited to `text` and saved as the Vendors tab saves it.
void address(const QStringList& args)
{
    const QSqlDatabase others = openOthers();
    const auto read = take(Vendors::find(others, 1), "read vendor 1");
    if (!read)
        fail("address", "no vendor 1");
    Vendors::Vendor vendor = *read;
    // These fields are taken before the address is changed, so they hold the row as read.
    const EditedRow::Fields held = Vendors::table().fields(vendor);
    vendor.address1 = args[0];
    take(Vendors::save(others, vendor, false, {held, held}), "save vendor 1");
    std::printf("saved\n");
}

// One pay, as the Wages tab's Post posts it.
void wages(const QStringList& args)
{
    administrator();
    openGeneral();
    const qint32 employeeId = args[0].toInt();
    const QString& payDate = args[1];
    const QString& check = args[2];
    const QSqlDatabase others = openOthers();
    const auto employee = take(Payroll::readEmployee(others, employeeId), "read the employee");
    if (!employee)
        fail("pay", QString("Employee %1 can not be found.").arg(employeeId));
    PayPosting::Request request;
    request.othersDb = others;
    request.generalDbPath = GeneralDbPath();
    request.employeeId = employeeId;
    // The pay boxes are filled from the employee's record and the payroll settings. Only the pay
    // date box is then overwritten with the typed date.
    Payroll::fillPay(request.boxes, *employee, take(Payroll::readSettings(others), "read the settings"),
                     false);
    request.boxes.text[Payroll::PayDateBox] = payDate;
    // The argument "-" stands for no check number, which is passed as an empty string.
    request.checkNumber = check == "-" ? QString() : check;
    request.costCenter = QStringLiteral(" ");
    const auto posted = take(PayPosting::post(request), "pay");
    // The posting reports which bank account already holds the check number, and the message names
    // it.
    if (!posted.written())
        fail("pay", "check number " + check + " was used on bank account " + posted.bankAccount);
    std::printf("paid %d\n", posted.entryNumber);
}

} // namespace CopyStep

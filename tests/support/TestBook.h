#pragma once

#include "support/QtPrinters.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

// The one book every test builds on: a fresh program folder in a temporary directory (the
// installed, pristine Accsys.mdb, Church.bmp, Notepad.doc, Reports/, help/ and an empty data
// folder sample/), which the program folder points at while the test runs, and the words a
// test uses to fill it: charts, entries, users, settings and the subledger rows of Others.mdb.
//
// The settings carry a fiscal year, as the first run leaves one, since books without a year take
// no posting: 1/1/1900 - 12/31/1900, before which no date lies, so that a line of any date posts.
// A test of another year, or of none, sets it (setProgramYear).
//
// General.mdb and Others.mdb are made in the data folder, with their whole schema, the first
// time a test uses them. The book writes through connections of its own (never one the
// program opens), so a window under test opens its files as it does for a user.
//
// Amounts are written as text ("1300", "12.50"; "null" for no value) and read back as
// "1300.00"; dates as ISO text.
class QProcess;
struct ReportDocument;

// Files read and written whole, as the tests of backups, restores and repairs handle them.
namespace TestFiles {
// The bytes of `path`; empty when it cannot be read.
QByteArray bytes(const QString& path);
// Writes `data` as the whole of `path`; a failure fails the test.
void write(const QString& path, const QByteArray& data);
} // namespace TestFiles

class TestBook : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The program folder and the data folder.
    QString path(const QString& name) const;
    QString programDir() const { return m_dir.path(); }
    QString sampleDir() const { return path("sample"); }

    // Opens the system database as start-up does and settles the data folder.
    void openSystem();

    // The files of the book. The data files are found in the settled data folder, or in
    // sample/ before the system is open.
    QString systemPath() const;
    QString generalPath() const;
    QString othersPath() const;
    // Connections to the files, each file made first when it is missing. `systemDb()` is the
    // program's own connection once the system is open.
    QSqlDatabase systemDb() const;
    QSqlDatabase generalDb() const;
    QSqlDatabase othersDb() const;
    void createGeneral() const;
    void createOthers() const;

    // ---- Chart and journal (General.mdb) ----

    // A chart row. An empty `type` follows the number's first digit (0 and 1 assets, 2
    // liabilities, 3 fund balances, 4 revenues, others expenses); an empty `name` is
    // "Account <number>"; `opening` "null" leaves `Opening` empty. `Balance` stays empty.
    void addAccount(const QString& number, const QString& code, const QString& type = {},
                    const QString& opening = "0", const QString& name = {});
    // Chart rows given as "number|name|code", optionally followed by "|type|opening"; the
    // opening of a row that gives none is empty, as the Ledger tab leaves a heading's.
    void addAccounts(const QStringList& rows);

    // One journal line with the amount on one side ("null" on the other).
    struct JournalLine {
        qint64 entry = 0;
        QString date{};
        QString account{};
        QString debit = "null";
        QString credit = "null";
        QString center = " ";
        QString description = "Line";
        QString checkNumber{}; // empty: none
    };
    void addJournalLine(const JournalLine& line);
    // A line in an entry of its own, the amount on the debit or the credit side.
    void debit(const QString& date, const QString& account, const QString& amount,
               const QString& center = " ");
    void credit(const QString& date, const QString& account, const QString& amount,
                const QString& center = " ");
    // A balanced entry of two lines under the next entry number.
    void postEntry(const QString& date, const QString& debitAccount, const QString& creditAccount,
                   const QString& amount);
    // `count` balanced entries under the next entry numbers, all dated `date`, their lines written
    // one after the other: entry n debits `debitAccount` and then credits `creditAccount` by n
    // dollars (entry 57: 57.00), so a line's entry tells its amount.
    void postNumberedEntries(int count, const QString& date, const QString& debitAccount,
                             const QString& creditAccount);
    // A check: a credit line of the bank account carrying its check number, in an entry of its own.
    void check(const QString& date, const QString& account, const QString& amount, const QString& checkNumber);
    // A bank row tied to the ledger account `account` ("GL Name" is its number and name).
    void addBank(const QString& account, const QString& bank = {});
    // A row of `Loans` tied to the ledger account `account`, the lender named `name`.
    void addLoan(const QString& account, const QString& name);
    // The entry number the next postEntry, debit or credit takes.
    qint64 nextEntry() const { return m_entry + 1; }

    // A column of General.mdb's settings row.
    void setLedgerSetting(const QString& column, const QVariant& value);
    // The fiscal year the books carry on that row (ISO dates); empty texts for none.
    void setBooksYear(const QString& start, const QString& end);
    // The fiscal year of the system database's settings (ISO dates); empty texts for none. The
    // book starts with 1900's.
    void setProgramYear(const QString& start, const QString& end);
    void setEarningsAccounts(const QVariant& current, const QVariant& retained);

    // A cost center and its own (empty) ledger table, named as the ledger names it; the main
    // ledger's blank ID has no table.
    void addCostCenter(const QString& id, const QString& name);
    // A cost center whose ledger table holds every account of the chart as it stands (but those
    // of `except`), with the chart's figures, so that lines of the center may name them.
    void addCostCenterWithChart(const QString& id, const QString& name, const QStringList& except = {});

    // ---- Users and settings (Accsys.mdb) ----

    // A user row; a non-empty password is stored hashed, as the program stores a typed one.
    void addUser(const QString& name, int level, bool readOnly = false, const QString& password = {});
    // A column of the system database's settings row.
    void setSetting(const QString& column, const QVariant& value);

    // ---- Subledgers (Others.mdb) ----

    void addVendor(int id, const QString& name);
    // An unpaid invoice of a vendor: its balance is its amount.
    void addPayable(int vendorId, const QString& invoice, const QString& date, const QString& amount,
                    const QString& center = {});
    void addCustomer(int id, const QString& name);
    // A saved sales invoice of a customer; its balance is its amount unless given.
    void addInvoice(int customerId, int number, const QString& date, const QString& amount,
                    const QString& balance = {}, const QString& center = {});
    // A sales item; "null" leaves the price empty.
    void addSalesItem(const QString& description, const QString& price, const QString& unit = {},
                      const QString& account = {});

    // An employee of `Payroll`. `fields` fill further columns by name; the value of a currency
    // column is given as amount text ("2400", "12.50"), any other as it is stored.
    void addEmployee(int id, const QString& lastName, const QString& firstName,
                     const QVariantHash& fields = {});
    // A column of Others.mdb's settings row (the payroll settings); a currency column's value
    // is given as amount text.
    void setPayrollSetting(const QString& column, const QVariant& value);

    // ---- Reading and writing ----

    // Runs a statement; the test fails when the database refuses it.
    void run(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) const;
    // The rows of a query, fields joined by "|", no value as "null", the amounts of the listed
    // columns as "1300.00".
    QStringList rows(const QSqlDatabase& db, const QString& sql, const QStringList& amountColumns = {}) const;
    // The same with values bound in order.
    QStringList boundRows(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
                          const QStringList& amountColumns = {}) const;
    int count(const QSqlDatabase& db, const QString& table) const;
    // The amount in `column` of the chart row `number` of General.mdb.
    QString chartAmount(const QString& number, const QString& column) const;

    static QVariant amount(const QString& text);
    static QString amountText(const QVariant& value);

    // ---- Another copy of the program ----

    // Runs another copy of the program, the program `copy` (tests/support/copy), to its end in
    // `mode`, with a program folder of its own, "second" (its Accsys.mdb a copy of this one's, made
    // the first time), on this book's data folder; `more` follows them. What it printed, or the
    // test fails with its refusal.
    QString runSecondCopy(const QString& copy, const QString& mode, const QStringList& more = {});
    // The other copy's program folder, "second", its Accsys.mdb a copy of this one's made the
    // first time.
    QString secondProgramFolder() const;
    // Starts that copy in `process` without waiting for its end, and waits for the first line it
    // prints, which it gives back (empty when none came).
    QString startSecondCopy(QProcess& process, const QString& copy, const QString& mode,
                            const QStringList& more = {});
    // The same for a copy started from this program folder: its Accsys.mdb, and so its registered
    // users and settings, are this copy's. The copy takes no lock of the program folder, as a
    // script or an older program takes none, so it runs beside the program it tests.
    QString runCopyFromThisFolder(const QString& copy, const QString& mode, const QStringList& more = {});

    // ---- Volumes ----

    // Mounts a volume of `size` bytes ("1m") in memory on `folder` (made when missing) until the
    // test ends. The system's refusal when this user may not mount; empty when it is mounted.
    QString mountVolume(const QString& folder, const QString& size);
    // Fills the volume of `folder` up to `leave` bytes of room, with a file of its own.
    static void fillVolume(const QString& folder, qint64 leave);
    // Makes the file or folder `path` read-only until the test ends (a read-only view of it is
    // mounted on it): nobody writes it, whatever the rights. The refusal, as mountVolume.
    QString mountReadOnly(const QString& path);
    // Takes away what was mounted on `path` (mountVolume, mountReadOnly) before the test ends: the
    // file or folder is as it was again.
    void unmount(const QString& path);

    // ---- Printed reports ----

    // The non-empty texts that one source of a laid-out report shows, all pages, top to bottom:
    // a column of the printed report as its reader sees it.
    static QStringList column(const ReportDocument& document, const QString& source);

    // ---- Seeds ----

    // A small parish book of 2003 (fiscal year January to December) with a chart of headings,
    // accounts, subtotals, totals and computed lines, and a few months of entries. As of
    // 30 June 2003, worked by hand:
    //
    //   1010 Checking        5000 + 1200 + 1300 + 250 + 1100 - 900 - 150.50 - 400 - 900 = 6499.50
    //   1020 Petty Cash      0               1090 Total Cash (S)         6499.50
    //   1100 Investments     2000 (its line of 2002 does not count)   1900 Total Assets (T) 8499.50
    //   2100 Roof Loan       8000 - 400 = 7600                  2900 (T) 7600
    //   3100 Retained        -1000 (its opening)                3200 Current Earnings 1899.50
    //   3800 Total Funds (T) -1000 + 1899.50 = 899.50
    //   3900 Total Liabilities and Funds (X) 7600 - 1000 + 1899.50 = 8499.50
    //   4100 Offerings 3600, 4200 Hall Rentals 250              4900 (T) 3850
    //   5100 Salaries 1800, 5200 Utilities 150.50               5900 (T) 1950.50
    //   5990 Excess of Revenues over Expenses (X)               3850 - 1950.50 = 1899.50
    void seedParishBook();
    // The parish's past year 2002 in the folder "past" of the program folder: a smaller chart of
    // the same accounts. Gives back the folder.
    QString seedParishPastYear();
    // A small parish for the year's close of fiscal 2025 (January to December), the system open:
    // cash opens at 2,000.00; offerings 900.00 (entry 12) and a repair 350.00 (entry 15), half of
    // each to center 01, whose ledger opens cash and retained earnings at 1,000.00. A line of 2024
    // (entry 3, a year never closed) and two entries of 2026 (40, 41) stay in the journal. Bank
    // items: reconciled ones of 2025 and 2026, open ones of 2025, 2026 and 2024. Settled payables
    // and invoices before and on the cut-off of 1 January 2024, and one with a balance left.
    void seedYearendParish();
    // A book that every module window opens on with a record or two on show: a bank account
    // with a deposit and check 23456789, a loan, a cost center, the payroll settings with an
    // employee, a customer with an invoice and a sales item; cost centers and receivables in use.
    void seedEveryModule();

private:
    QString runCopy(const QString& copy, const QString& mode, const QString& programFolder,
                    const QStringList& more);
    QSqlDatabase connection(const QString& name, const QString& file) const;
    QSqlDatabase ownSystem() const;

    QTemporaryDir m_dir;
    qint64 m_entry = 0;
    QStringList m_mounts; // the latest first
};

// Runs a SQL statement on a database file outside the program's connections and the book's.
void execOn(const QString& file, const QString& sql);

// Takes the fiscal year off the books `general` (General.mdb). The books the test book makes carry
// the year a test gives them (setBooksYear), none otherwise, though the program marks the books it
// makes with its own year.
void unmarkBooks(const QString& general);

// Damages a database file as a disk fault would: the first page of `table` is overwritten, so
// the file still opens but the engine's integrity check fails.
void damageTable(const QString& file, const QString& table);

// A leaf page of a table: its page number and the row ids of the first and the last row it holds.
struct LeafPage {
    qint64 page = 0;
    qint64 firstRow = 0;
    qint64 lastRow = 0;
};
// The leaf pages of `table` in `file` in row-id order, their rows read from the file's bytes.
QList<LeafPage> leafPages(const QString& file, const QString& table);
// Overwrites page `page` of `file` whole, as a disk fault that loses it. The book's connections to
// the file are to be closed first.
void losePage(const QString& file, qint64 page);

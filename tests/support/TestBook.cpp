/*
 * Builds the fixture for book tests: a throwaway program folder with the installed files, General
 * and Others books made on first use, and helpers that write chart, journal, settings and
 * subledger rows and read them back as text. Writes go through the fixture's own named
 * connections, except system settings, which use the program's system connection while it is open.
 * The fixture also mounts small or read-only volumes, damages database files page by page, runs
 * second copies of the program and collects report texts. m_entry holds the highest journal entry
 * number written, and m_mounts the folders to unmount at teardown, newest first.
 */
#include "support/TestBook.h"

#include "journal/CenterLedgerTables.h"
#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/Password.h"
#include "platform/ProgramFolder.h"
#include "platform/ReportLayout.h"
#include "startup/BooksFollow.h"
#include "startup/GeneralSchema.h"
#include "startup/Globals.h"
#include "startup/OthersSchema.h"
#include "startup/ProgramLock.h"
#include "startup/Startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>

namespace {

// Names of the fixture's own connections; connection() reuses one only while it is open on the
// requested file.
const QString GeneralConnection = "TestBook-General";
const QString OthersConnection = "TestBook-Others";
const QString SystemConnection = "TestBook-System";

// Recursive copy with hidden entries; QFile::copy leaves an existing target alone, and a failed
// copy is not reported.
void copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QFileInfo& entry :
         source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir())
            copyTree(entry.filePath(), target);
        else
            QFile::copy(entry.filePath(), target);
    }
}

// Without a data location set, data files are looked up in the given sample folder.
QString dataFile(const QString& sample, const QString& name)
{
    return QDir(DataLocation.isEmpty() ? sample : DataLocation).filePath(name);
}

// Type letter from the account number's first digit: 0 or 1 give A, 2 L, 3 O, 4 R, any other E,
// and an empty number counts as 1. Example: "2100" gives "L", "6000" gives "E".
QString typeOf(const QString& number)
{
    switch (number.isEmpty() ? '1' : number[0].toLatin1()) {
    case '0':
    case '1':
        return "A";
    case '2':
        return "L";
    case '3':
        return "O";
    case '4':
        return "R";
    default:
        return "E";
    }
}

} // namespace

// Copies the installed system template, pictures, Reports and help into the temporary folder,
// points the program at it and clears the globals and the entry counter.
void TestBook::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    const QDir installed(TOLVANE_PROGRAM_DIR);
    ASSERT_TRUE(QFile::copy(TOLVANE_ACCSYS_TEMPLATE, path("Accsys.mdb")));
    // Each test starts with the system's fiscal year at 1 January to 31 December 1900; setSetting
    // or setProgramYear replace it.
    execOn(path("Accsys.mdb"),
           "UPDATE [System] SET [Fiscal Start] = '1900-01-01', [Fiscal End] = '1900-12-31'");
    for (const char* name : {"Church.bmp", "Notepad.doc"})
        ASSERT_TRUE(QFile::copy(installed.filePath(name), path(name))) << name;
    copyTree(installed.filePath("Reports"), path("Reports"));
    copyTree(installed.filePath("help"), path("help"));
    QDir().mkpath(sampleDir());
    setProgramFolder(m_dir.path());
    // The book-file and report gates are installed only after the program folder points at the
    // copy.
    InstallBookFileGate();
    BooksFollow::installReportGate();
    DataLocation.clear();
    TextEditor.clear();
    UserLevel = 0;
    UserPermission = 0;
    m_entry = 0;
}

// Connections close before the folder is unlocked. Mounts are lazily detached newest first, so one
// mounted inside another goes first, and a busy mount does not hold teardown up.
void TestBook::TearDown()
{
    for (const QString& name : QSqlDatabase::connectionNames())
        Db::close(name);
    UnlockProgramFolder();
    setProgramFolder(QString());
    for (const QString& mounted : m_mounts)
        ::umount2(QFile::encodeName(mounted).constData(), MNT_DETACH);
    m_mounts.clear();
}

// Mounts a tmpfs of the given size over folder, which needs mount privileges. It returns the error
// text on failure and an empty string on success; a size of "1M" gives the options "size=1M".
QString TestBook::mountVolume(const QString& folder, const QString& size)
{
    QDir().mkpath(folder);
    const QByteArray options = ("size=" + size).toLatin1();
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    // Put first in the list, so TearDown detaches it before anything mounted earlier.
    m_mounts.prepend(folder);
    return {};
}

// Fills the volume with 4096-byte writes until one falls short, then gives back `leave` bytes.
// Example: a filler that stops at 1,048,576 bytes with leave 8192 is cut to 1,040,384; a leave of
// 0 or less keeps the volume full.
void TestBook::fillVolume(const QString& folder, qint64 leave)
{
    QFile filler(folder + "/filler");
    // Unbuffered, so a full volume shows at once as a short write rather than at a later flush.
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size()) {
    }
    filler.close();
    if (leave > 0) {
        // The size cannot go below zero when leave exceeds what was written.
        ASSERT_TRUE(filler.resize(std::max<qint64>(0, filler.size() - leave)));
    }
}

// Makes path read-only by binding it onto itself and then remounting that bind read-only; Linux
// ignores the read-only flag on the first bind call, so two calls are needed. The bind is recorded
// before the remount, so TearDown detaches it even if the remount fails. It returns error text, or
// empty on success.
QString TestBook::mountReadOnly(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    if (::mount(name.constData(), name.constData(), nullptr, MS_BIND, nullptr) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    m_mounts.prepend(path);
    if (::mount(nullptr, name.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return {};
}

// Detaches a mount made by this fixture before teardown; a path not in m_mounts fails the test
// without unmounting.
void TestBook::unmount(const QString& path)
{
    ASSERT_TRUE(m_mounts.removeOne(path)) << path.toStdString();
    ASSERT_EQ(::umount2(QFile::encodeName(path).constData(), MNT_DETACH), 0) << std::strerror(errno);
}

QString TestBook::path(const QString& name) const
{
    return QDir(m_dir.path()).filePath(name);
}

// Drops the fixture's own system connection before start-up opens the system database and settles
// the data location.
void TestBook::openSystem()
{
    Db::close(SystemConnection);
    ASSERT_TRUE(OpenSystemDatabase().ok());
    ASSERT_TRUE(SettleDataLocation().ok());
}

QString TestBook::systemPath() const
{
    return path("Accsys.mdb");
}

// With no data location set the books are in the sample folder; otherwise the program's own paths
// for them are used.
QString TestBook::generalPath() const
{
    return DataLocation.isEmpty() ? dataFile(sampleDir(), GeneralDbName) : GeneralDbPath();
}

QString TestBook::othersPath() const
{
    return DataLocation.isEmpty() ? dataFile(sampleDir(), OthersDbName) : OthersDbPath();
}

// Returns the named connection when it is already open on file; otherwise it opens it afresh
// through Db::open, and a failure gives an invalid database and a failed expectation.
QSqlDatabase TestBook::connection(const QString& name, const QString& file) const
{
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen() && db.databaseName() == file)
            return db;
    }
    auto opened = Db::open(file, name);
    EXPECT_TRUE(opened) << opened.error().message().toStdString();
    if (!opened)
        return QSqlDatabase();
    // The book is made and thrown away by the test: no waiting for the disk.
    EXPECT_TRUE(Db::exec(opened.value(), "PRAGMA synchronous = OFF"));
    return opened.value();
}

QSqlDatabase TestBook::ownSystem() const
{
    return connection(SystemConnection, systemPath());
}

// Uses the program's system connection while it is open, so settings written here are seen through
// the connection the program reads; otherwise it uses the fixture's own.
QSqlDatabase TestBook::systemDb() const
{
    if (QSqlDatabase::contains(SystemDbConnection) && SystemDb().isOpen())
        return SystemDb();
    return ownSystem();
}

// Makes the General book only when its file is missing, and unmarks the new one so its fiscal
// start and end are null.
void TestBook::createGeneral() const
{
    if (!QFile::exists(generalPath())) {
        auto created = CreateGeneralDb(generalPath());
        ASSERT_TRUE(created) << created.error().message().toStdString();
        unmarkBooks(generalPath());
    }
}

void TestBook::createOthers() const
{
    if (!QFile::exists(othersPath())) {
        auto created = CreateOthersDb(othersPath());
        ASSERT_TRUE(created) << created.error().message().toStdString();
    }
}

// Both getters create their book on first use, so a test that writes a row needs no setup of its
// own.
QSqlDatabase TestBook::generalDb() const
{
    createGeneral();
    return connection(GeneralConnection, generalPath());
}

QSqlDatabase TestBook::othersDb() const
{
    createOthers();
    return connection(OthersConnection, othersPath());
}

// ---- Chart and journal ----

void TestBook::addAccount(const QString& number, const QString& code, const QString& type,
                          const QString& opening, const QString& name)
{
    // An empty name becomes "Account <number>" and an empty type comes from typeOf; the opening
    // goes through amount, so "null" stores a null. Example: 1010 named Checking gets Number/Name
    // "1010 - Checking".
    const QString accountName = name.isEmpty() ? "Account " + number : name;
    run(generalDb(),
        "INSERT INTO [Chart] ([Account Number], [Account Name], [Code], [Type], [Opening], [Number/Name]) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {number, accountName, code, type.isEmpty() ? typeOf(number) : type, amount(opening),
         number + " - " + accountName});
}

// Each row is number|name|code, optionally followed by |type and |opening; a missing type is
// empty, so typeOf decides, and a missing opening is "null". A row with fewer than three fields
// fails the test and stops the rest.
void TestBook::addAccounts(const QStringList& rows)
{
    for (const QString& row : rows) {
        const QStringList f = row.split('|');
        ASSERT_GE(f.size(), 3) << row.toStdString();
        addAccount(f[0], f[2], f.value(3), f.value(4, "null"), f[1]);
    }
}

void TestBook::addJournalLine(const JournalLine& line)
{
    // m_entry never drops below an entry number written here, lines with explicit numbers
    // included.
    m_entry = std::max(m_entry, line.entry);
    // Each line is stored with module 'G'; an empty check number is stored as null, and "null"
    // debit or credit text as a null amount.
    run(generalDb(),
        "INSERT INTO [Journal] ([Entry Number], [Account Number], [Transaction Date], [Description], "
        "[Debit], [Credit], [Costcenter], [Module], [Check Number]) VALUES (?, ?, ?, ?, ?, ?, ?, 'G', ?)",
        {line.entry, line.account, line.date, line.description, amount(line.debit), amount(line.credit),
         line.center, line.checkNumber.isEmpty() ? QVariant() : QVariant(line.checkNumber)});
}

void TestBook::check(const QString& date, const QString& account, const QString& amount, const QString& checkNumber)
{
    // A check is a single line that credits account with amount and carries the check number; no
    // other line balances it.
    addJournalLine({nextEntry(), date, account, "null", amount, " ", "Check", checkNumber});
}

void TestBook::addBank(const QString& account, const QString& bank)
{
    // GL Name reads "<account> - Account <account>", e.g. "1010 - Account 1010"; an empty bank
    // name is stored as null.
    run(generalDb(), "INSERT INTO [Bank] ([Account Number], [GL Name], [Bank]) VALUES (?, ?, ?)",
        {account, account + " - Account " + account, bank.isEmpty() ? QVariant() : QVariant(bank)});
}

void TestBook::addLoan(const QString& account, const QString& name)
{
    run(generalDb(), "INSERT INTO [Loans] ([Account Number], [Name]) VALUES (?, ?)", {account, name});
}

void TestBook::debit(const QString& date, const QString& account, const QString& amount,
                     const QString& center)
{
    // debit and credit each write one line under the entry number from nextEntry, so that line
    // does not balance by itself.
    addJournalLine({nextEntry(), date, account, amount, "null", center});
}

void TestBook::credit(const QString& date, const QString& account, const QString& amount,
                      const QString& center)
{
    addJournalLine({nextEntry(), date, account, "null", amount, center});
}

void TestBook::postEntry(const QString& date, const QString& debitAccount, const QString& creditAccount,
                         const QString& amount)
{
    // Both lines share one entry number and the same amount, the debit first.
    const qint64 entry = nextEntry();
    addJournalLine({entry, date, debitAccount, amount, "null"});
    addJournalLine({entry, date, creditAccount, "null", amount});
}

void TestBook::postNumberedEntries(int count, const QString& date, const QString& debitAccount,
                                   const QString& creditAccount)
{
    // One statement writes count entries of two lines each: a recursive query yields the entry
    // numbers first to first + count - 1, joined with s = 0 for the debit line and s = 1 for the
    // credit line. Amounts are stored values of e * 10000, not passed through amount. Example:
    // first 5 and count 3 write entries 5, 6 and 7, six lines, with entry 6 described "Entry 6"
    // and 60000 on each side.
    const qint64 first = nextEntry();
    run(generalDb(),
        "INSERT INTO [Journal] ([Entry Number], [Account Number], [Transaction Date], [Description], "
        "[Debit], "
        "[Credit], [Costcenter], [Module]) "
        "WITH RECURSIVE n(e) AS (SELECT ? UNION ALL SELECT e + 1 FROM n WHERE e < ?) "
        "SELECT e, a, ?, 'Entry ' || e, CASE WHEN s = 0 THEN e * 10000 END, CASE WHEN s = 1 THEN e * 10000 "
        "END, ' ', 'G' "
        "FROM n JOIN (SELECT 0 AS s, ? AS a UNION ALL SELECT 1, ?) ORDER BY e, s",
        {first, first + count - 1, date, debitAccount, creditAccount});
    // m_entry moves to the last number written, 7 in the example above.
    m_entry = first + count - 1;
}

void TestBook::setLedgerSetting(const QString& column, const QVariant& value)
{
    // Writes to the General book's System table, with the column name bracketed and the value
    // bound.
    run(generalDb(), "UPDATE [System] SET " + Db::bracket(column) + " = ?", {value});
}

// A settings row's fiscal year: ISO dates, no value for empty texts.
static QVariantList fiscalDates(const QString& start, const QString& end)
{
    const auto date = [](const QString& iso) { return iso.isEmpty() ? QVariant() : QVariant(iso); };
    return {date(start), date(end)};
}

void TestBook::setBooksYear(const QString& start, const QString& end)
{
    // The General book's fiscal year, unlike setProgramYear, which writes the system database's.
    run(generalDb(), "UPDATE [System] SET [Fiscal Start] = ?, [Fiscal End] = ?", fiscalDates(start, end));
}

void TestBook::setProgramYear(const QString& start, const QString& end)
{
    run(systemDb(), "UPDATE [System] SET [Fiscal Start] = ?, [Fiscal End] = ?", fiscalDates(start, end));
}

void TestBook::setEarningsAccounts(const QVariant& current, const QVariant& retained)
{
    setLedgerSetting("Current Earnings", current);
    setLedgerSetting("Retained Earnings", retained);
}

void TestBook::addCostCenter(const QString& id, const QString& name)
{
    run(generalDb(), "INSERT INTO [Cost Center] ([ID], [Name]) VALUES (?, ?)", {id, name});
    // A center with a ledger table name gets an empty table with the chart's columns: WHERE 0
    // copies the structure and no rows.
    const QString table = CenterLedgerTables::tableName(id);
    if (!table.isEmpty())
        run(generalDb(), "CREATE TABLE " + Db::bracket(table) + " AS SELECT * FROM [Chart] WHERE 0");
}

void TestBook::addCostCenterWithChart(const QString& id, const QString& name, const QStringList& except)
{
    addCostCenter(id, name);
    // The center's table gets a full copy of the chart, then loses the accounts listed in except.
    run(generalDb(),
        "INSERT INTO " + Db::bracket(CenterLedgerTables::tableName(id)) + " SELECT * FROM [Chart]");
    for (const QString& account : except)
        run(generalDb(),
            "DELETE FROM " + Db::bracket(CenterLedgerTables::tableName(id)) + " WHERE [Account Number] = ?",
            {account});
}

// ---- Users and settings ----

void TestBook::addUser(const QString& name, int level, bool readOnly, const QString& password)
{
    // A password is upper-cased before hashing, and an empty one leaves the column null; [Write]
    // is 1 exactly when readOnly is true.
    run(systemDb(), "INSERT INTO [Users] ([Name], [Password], [Level], [Write]) VALUES (?, ?, ?, ?)",
        {name, password.isEmpty() ? QVariant() : QVariant(Password::hash(password.toUpper())), level,
         readOnly ? 1 : 0});
}

void TestBook::setSetting(const QString& column, const QVariant& value)
{
    run(systemDb(), "UPDATE [System] SET " + Db::bracket(column) + " = ?", {value});
}

// ---- Subledgers ----

void TestBook::addVendor(int id, const QString& name)
{
    run(othersDb(), "INSERT INTO [Vendors] ([ID], [Company Name]) VALUES (?, ?)", {id, name});
}

void TestBook::addPayable(int vendorId, const QString& invoice, const QString& date, const QString& amount,
                          const QString& center)
{
    // A payable starts with its balance equal to its amount; an empty cost center is stored as
    // null.
    run(othersDb(),
        "INSERT INTO [Payables] ([Vendor ID], [Invoice Number], [Date], [Amount], [Balance], [Costcenter]) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {vendorId, invoice, date, TestBook::amount(amount), TestBook::amount(amount),
         center.isEmpty() ? QVariant() : QVariant(center)});
}

void TestBook::addCustomer(int id, const QString& name)
{
    run(othersDb(), "INSERT INTO [Customers] ([ID], [Company Name]) VALUES (?, ?)", {id, name});
}

void TestBook::addInvoice(int customerId, int number, const QString& date, const QString& amount,
                          const QString& balance, const QString& center)
{
    // An empty balance defaults to amount, so the invoice starts fully open.
    run(othersDb(),
        "INSERT INTO [Invoice] ([Customer ID], [Invoice Number], [Date], [Amount], [Balance], [Costcenter]) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {customerId, number, date, TestBook::amount(amount),
         TestBook::amount(balance.isEmpty() ? amount : balance),
         center.isEmpty() ? QVariant() : QVariant(center)});
}

void TestBook::addSalesItem(const QString& description, const QString& price, const QString& unit,
                            const QString& account)
{
    run(othersDb(),
        "INSERT INTO [Sales Items] ([Description], [Price], [Unit], [Revenue Account]) VALUES (?, ?, ?, ?)",
        {description, amount(price), unit.isEmpty() ? QVariant() : QVariant(unit),
         account.isEmpty() ? QVariant() : QVariant(account)});
}

// ---- Reading and writing ----

void TestBook::run(const QSqlDatabase& db, const QString& sql, const QVariantList& values) const
{
    // A failed statement fails the test with the engine's message and the SQL; the fatal assertion
    // returns only from run, so the caller carries on.
    auto r = Db::exec(db, sql, values);
    ASSERT_TRUE(r) << r.error().message().toStdString() << " in " << sql.toStdString();
}

QStringList TestBook::rows(const QSqlDatabase& db, const QString& sql, const QStringList& amountColumns) const
{
    return boundRows(db, sql, QVariantList{}, amountColumns);
}

QStringList TestBook::boundRows(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
                                const QStringList& amountColumns) const
{
    // Each result row becomes one text of its fields joined with '|': null fields read "null", and
    // fields named in amountColumns are formatted by amountText. Example: a row of account 1010
    // and a null description reads "1010|null". A failed statement fails the expectation and gives
    // an empty list.
    QStringList result;
    auto r = Db::exec(db, sql, values);
    EXPECT_TRUE(r) << (r ? std::string() : r.error().message().toStdString()) << " in " << sql.toStdString();
    if (!r)
        return result;
    QSqlQuery& q = r.value();
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < q.record().count(); ++i) {
            if (amountColumns.contains(q.record().fieldName(i)))
                fields << amountText(q.value(i));
            else
                fields << (q.isNull(i) ? QString("null") : q.value(i).toString());
        }
        result << fields.join('|');
    }
    return result;
}

int TestBook::count(const QSqlDatabase& db, const QString& table) const
{
    // Gives -1 when the count cannot be read.
    auto r = Db::scalar(db, "SELECT count(*) FROM " + Db::bracket(table));
    EXPECT_TRUE(r);
    return r ? r.value().toInt() : -1;
}

QString TestBook::chartAmount(const QString& number, const QString& column) const
{
    // Formats one chart column of one account through amountText; a failed lookup gives empty
    // text.
    auto r = Db::scalar(
        generalDb(), "SELECT " + Db::bracket(column) + " FROM [Chart] WHERE [Account Number] = ?", {number});
    EXPECT_TRUE(r) << r.error().message().toStdString();
    return r ? amountText(r.value()) : QString();
}

namespace {

// Whether a text for `column` of `table` is amount text: the column is a currency column.
bool isAmountText(const QSqlDatabase& db, const QString& table, const QString& column, const QVariant& value)
{
    // table_info rows hold the column name at index 1 and its declared type at index 2, and the
    // first matching name decides. Only a text value for a column declared exactly CURRENCY
    // counts; an unknown column counts as no.
    QSqlQuery info(db);
    info.exec("PRAGMA table_info(" + Db::bracket(table) + ")");
    while (info.next()) {
        if (info.value(1).toString() == column)
            return info.value(2).toString() == "CURRENCY" && value.typeId() == QMetaType::QString;
    }
    return false;
}

} // namespace

void TestBook::addEmployee(int id, const QString& lastName, const QString& firstName,
                           const QVariantHash& fields)
{
    // Extra fields follow the three fixed columns in the hash's iteration order, with the values
    // kept in step, and text for a CURRENCY column is parsed as an amount. Example: {"Salary",
    // "2400"} stores the parsed amount when Salary is declared CURRENCY.
    QStringList columns{"[ID]", "[Last Name]", "[First Name]"};
    QVariantList values{id, lastName, firstName};
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        columns << Db::bracket(it.key());
        values << (isAmountText(othersDb(), "Payroll", it.key(), it.value()) ? amount(it.value().toString())
                                                                             : it.value());
    }
    QStringList marks;
    for (int i = 0; i < values.size(); ++i)
        marks << "?";
    run(othersDb(), "INSERT INTO [Payroll] (" + columns.join(", ") + ") VALUES (" + marks.join(", ") + ")",
        values);
}

void TestBook::setPayrollSetting(const QString& column, const QVariant& value)
{
    // Like setLedgerSetting, but on the Others book, with CURRENCY text parsed as an amount.
    run(othersDb(), "UPDATE [System] SET " + Db::bracket(column) + " = ?",
        {isAmountText(othersDb(), "System", column, value) ? amount(value.toString()) : value});
}

QVariant TestBook::amount(const QString& text)
{
    // The text "null" gives a null of long long type, so the bound value is a typed null. Any
    // other text must parse as currency; a parse failure fails the expectation and gives an
    // invalid QVariant.
    if (text == "null")
        return QVariant(QMetaType(QMetaType::LongLong));
    auto parsed = Currency::parse(text);
    EXPECT_TRUE(parsed) << text.toStdString();
    return parsed ? parsed.value().toVariant() : QVariant();
}

QString TestBook::amountText(const QVariant& value)
{
    return value.isNull() ? QString("null") : Currency::fromVariant(value).formatPlain();
}

void unmarkBooks(const QString& general)
{
    // Clears the book's fiscal year, leaving books that do not say which year they are of.
    execOn(general, "UPDATE [System] SET [Fiscal Start] = NULL, [Fiscal End] = NULL");
}

// Runs on a connection of its own, which the block ends before the connection is removed; the name
// is reused on every call.
void execOn(const QString& file, const QString& sql)
{
    const QString connection = "fixture-exec";
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
    }
    QSqlDatabase::removeDatabase(connection);
}

void damageTable(const QString& file, const QString& table)
{
    // Overwrites the first 8 bytes of the table's root page with 0xff; pages are numbered from 1,
    // hence the offset (page - 1) * pageSize.
    const QString connection = "fixture-damage";
    qint64 page = 0;
    qint64 pageSize = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("PRAGMA page_size") && q.next());
        pageSize = q.value(0).toLongLong();
        ASSERT_TRUE(q.prepare("SELECT rootpage FROM sqlite_master WHERE name = ?"));
        q.addBindValue(table);
        ASSERT_TRUE(q.exec() && q.next()) << table.toStdString();
        page = q.value(0).toLongLong();
    }
    QSqlDatabase::removeDatabase(connection);
    ASSERT_GT(page, 1);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek((page - 1) * pageSize));
    ASSERT_EQ(f.write(QByteArray(8, char(0xff))), 8);
}

namespace {

// A variable-length integer of the file format at `at`, which moves past it.
qint64 varint(const QByteArray& bytes, qsizetype& at)
{
    quint64 value = 0;
    // Big-endian, 7 bits per byte while the high bit is set, and a ninth byte adds all its 8 bits.
    // Example: bytes 0x81 0x00 give (1 << 7) | 0 = 128 and move `at` by 2, and a single 0x05 gives
    // 5.
    for (int i = 0; i < 9; ++i) {
        const quint8 byte = quint8(bytes[at++]);
        if (i == 8)
            return qint64((value << 8) | byte);
        value = (value << 7) | (byte & 0x7f);
        if (!(byte & 0x80))
            break;
    }
    return qint64(value);
}

} // namespace

// Lists the leaf pages of table with the lowest and highest row id on each. The page numbers come
// from the engine's dbstat table, ordered by their path in the tree; the file is then read as
// bytes after the connection is gone.
QList<LeafPage> leafPages(const QString& file, const QString& table)
{
    const QString connection = "fixture-leaves";
    QList<qint64> pages;
    qint64 pageSize = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
        db.setDatabaseName(file);
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec("PRAGMA page_size") && q.next());
        pageSize = q.value(0).toLongLong();
        EXPECT_TRUE(
            q.prepare("SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' ORDER BY path"));
        q.addBindValue(table);
        EXPECT_TRUE(q.exec());
        while (q.next())
            pages << q.value(0).toLongLong();
    }
    QSqlDatabase::removeDatabase(connection);
    const QByteArray bytes = TestFiles::bytes(file);
    QList<LeafPage> leaves;
    for (qint64 page : pages) {
        // A table's leaf: its header (after the file's header on page 1), the cells' offsets, and
        // each cell's payload size and row id.
        const qsizetype start = (page - 1) * pageSize;
        // Page 1 starts with the 100-byte file header, so its page header begins after it.
        const qsizetype header = start + (page == 1 ? 100 : 0);
        // Type byte 13 marks a table leaf.
        EXPECT_EQ(quint8(bytes[header]), 13) << "page " << page << " is not a table's leaf";
        // Bytes 3 and 4 of the header hold the cell count, big-endian.
        const int cells = (quint8(bytes[header + 3]) << 8) | quint8(bytes[header + 4]);
        LeafPage leaf{page, 0, 0};
        for (int i = 0; i < cells; ++i) {
            // The cell offsets follow the 8-byte leaf header, two bytes each, counted from the
            // page start. Example: offset bytes 0x0F 0xA0 put the cell at start + 4000.
            qsizetype at =
                start + ((quint8(bytes[header + 8 + 2 * i]) << 8) | quint8(bytes[header + 9 + 2 * i]));
            // The payload size comes first and is skipped; the row id follows.
            varint(bytes, at);
            const qint64 row = varint(bytes, at);
            // A leaf with no cells keeps rows 0 and 0.
            leaf.firstRow = i == 0 ? row : std::min(leaf.firstRow, row);
            leaf.lastRow = std::max(leaf.lastRow, row);
        }
        leaves << leaf;
    }
    return leaves;
}

// Inverts each byte of one page and keeps the file size. The page size is the big-endian value at
// bytes 16 and 17 of the file header, read through hex: bytes 0x10 0x00 give "1000", which is
// 4096. Example: page 3 of 4096 bytes flips bytes 8192 to 12287.
void losePage(const QString& file, qint64 page)
{
    QByteArray bytes = TestFiles::bytes(file);
    const qsizetype pageSize = QByteArray::fromRawData(bytes.constData() + 16, 2).toHex().toInt(nullptr, 16);
    // Page 1 is left alone, and the page must lie wholly inside the file.
    ASSERT_GT(page, 1);
    ASSERT_LE(page * pageSize, bytes.size());
    for (qsizetype i = (page - 1) * pageSize; i < page * pageSize; ++i)
        bytes[i] = char(bytes[i] ^ 0xff);
    TestFiles::write(file, bytes);
}

// ---- Another copy of the program ----

QString TestBook::secondProgramFolder() const
{
    // The second folder gets a copy of the system file only once; later calls reuse it, so later
    // changes to this folder's system file do not reach it.
    const QString second = path("second");
    if (!QFileInfo::exists(second + "/Accsys.mdb")) {
        EXPECT_TRUE(QDir(programDir()).mkpath("second"));
        EXPECT_TRUE(QFile::copy(systemPath(), second + "/Accsys.mdb"));
    }
    return second;
}

QString TestBook::runSecondCopy(const QString& copy, const QString& mode, const QStringList& more)
{
    return runCopy(copy, mode, secondProgramFolder(), more);
}

// Starts another copy with mode, the second folder, the current data location and more, then waits
// for its first line of output. It returns that line trimmed, or empty if the process did not
// start; the process keeps running in the caller's QProcess.
QString TestBook::startSecondCopy(QProcess& process, const QString& copy, const QString& mode,
                                  const QStringList& more)
{
    process.start(copy, QStringList{mode, secondProgramFolder(), DataLocation} + more);
    if (!process.waitForStarted())
        return {};
    // Waits, up to 60 seconds each time, until a whole line is ready, and stops early when a wait
    // ends with nothing to read.
    while (!process.canReadLine() && process.waitForReadyRead(60'000)) {
    }
    return QString::fromUtf8(process.readLine()).trimmed();
}

QString TestBook::runCopyFromThisFolder(const QString& copy, const QString& mode, const QStringList& more)
{
    return runCopy(copy, mode, programDir(), more);
}

// Runs a copy to its end for up to 60 seconds and expects a normal exit with code 0, showing its
// error output otherwise. It returns its standard output trimmed.
QString TestBook::runCopy(const QString& copy, const QString& mode, const QString& programFolder,
                          const QStringList& more)
{
    QProcess process;
    process.start(copy, QStringList{mode, programFolder, DataLocation} + more);
    const bool ended = process.waitForFinished(60'000);
    EXPECT_TRUE(ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// ---- Printed reports ----

QStringList TestBook::column(const ReportDocument& document, const QString& source)
{
    // Each non-empty text from source, page after page.
    QStringList texts;
    for (const ReportPage& page : document.pages) {
        for (const QString& text : page.textsOf(source)) {
            if (!text.isEmpty())
                texts << text;
        }
    }
    return texts;
}

void TestBook::seedYearendParish()
{
    // The program's year is set before openSystem, so start-up reads 2025.
    setSetting("Fiscal Start", "2025-01-01");
    setSetting("Fiscal End", "2025-12-31");
    openSystem();
    addAccounts({"1010|Cash|L|A|2000", "1900|Total Assets|T|A", "3100|Retained Earnings|L|O|2000",
                 "3200|Current Earnings|L|O", "3900|Total Liabilities and Funds|X|O", "4100|Offerings|L|R",
                 "4900|Total Revenues|T|R", "5100|Repairs|L|E", "5900|Total Expenses|T|E",
                 "5990|Excess of Revenues|X|E"});
    setEarningsAccounts("3200", "3100");
    addCostCenter(" ", "Main");
    addCostCenter("01", "Youth");
    run(generalDb(), "INSERT INTO [Cost01] SELECT * FROM [Chart]");
    // 1000 * 10000 is a stored value written raw into the 01 table only; the main chart keeps
    // openings of 2000.
    run(generalDb(),
        "UPDATE [Cost01] SET [Opening] = 1000 * 10000 WHERE [Account Number] IN ('1010', '3100')");
    // Entries 12 and 15 are written once for each center, both inside 2025; entry 3 falls before
    // the year, and entries 40 and 41 after it.
    for (const char* center : {" ", "01"}) {
        addJournalLine({12, "2025-03-01", "1010", "450", "null", center});
        addJournalLine({12, "2025-03-01", "4100", "null", "450", center});
        addJournalLine({15, "2025-06-01", "5100", "175", "null", center});
        addJournalLine({15, "2025-06-01", "1010", "null", "175", center});
    }
    addJournalLine({3, "2024-12-31", "1010", "20", "null"});
    addJournalLine({3, "2024-12-31", "4100", "null", "20"});
    addJournalLine({40, "2026-01-05", "5100", "30", "null"});
    addJournalLine({40, "2026-01-05", "1010", "null", "30"});
    addJournalLine({41, "2026-01-06", "5100", "5", "null"});
    addJournalLine({41, "2026-01-06", "1010", "null", "5"});
    // Bank items: reconciled (any date), open of the closed year, open of 2026 and of 2024.
    run(generalDb(), "INSERT INTO [Bank] ([Account Number], [Entry Number]) VALUES ('1010', 41)");
    for (const auto& [date, month] : {std::pair{"2025-03-01", "03"},
                                      {"2026-01-05", "01"},
                                      {"2025-06-01", ""},
                                      {"2026-01-06", ""},
                                      {"2024-12-31", " "}})
        run(generalDb(),
            "INSERT INTO [BankEntries] ([Entry Number], [Account Number], [Transaction Date], [Month]) "
            "VALUES (1, '1010', ?, ?)",
            {date, month});
    // Settled and open payables and invoices about the cut-off of 1 January 2024.
    addVendor(1, "Roofer");
    addPayable(1, "P-OLD", "2023-12-31", "100");
    addPayable(1, "P-CUT", "2024-01-01", "100");
    addPayable(1, "P-DUE", "2023-06-30", "100");
    // Only P-DUE keeps its balance; P-OLD and P-CUT are settled.
    run(othersDb(), "UPDATE [Payables] SET [Balance] = 0 WHERE [Invoice Number] <> 'P-DUE'");
    addCustomer(1, "Hall renter");
    // The invoices go in raw, both settled with balance 0, on either side of the cut-off.
    run(othersDb(), "INSERT INTO [Invoice] ([Invoice Number], [Customer ID], [Date], [Balance]) VALUES "
                    "(1, 1, '2023-05-01', 0), (2, 1, '2024-02-01', 0)");
    run(othersDb(), "INSERT INTO [Invoice Details] ([Item ID], [Invoice Number], [Description]) VALUES "
                    "(1, 1, 'Rent'), (1, 2, 'Rent')");
    // The fixture's General and Others connections close at the end; the system file's connection
    // stays open.
    for (const QString& file : {generalPath(), othersPath(), systemPath()})
        if (file != systemPath())
            Db::close(file == generalPath() ? GeneralConnection : OthersConnection);
}

namespace TestFiles {

QByteArray bytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& data)
{
    QFile f(path);
    // Replaces the file's contents; failing to open it fails the test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

} // namespace TestFiles

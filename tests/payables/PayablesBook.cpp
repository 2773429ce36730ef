/*
 * Sets up a payables book and the helpers its tests use. SetUp creates General and Others
 * databases in the test folder, opens both under the names "GeneralDb" and "OthersDb", and seeds
 * the chart and the system row. The other methods work only after SetUp, because general() and
 * others() look up those names. run, rows and count wrap Db calls and turn failures into test
 * failures. addVendor, addPayable and the check-number helpers write rows that the window and
 * reports then read.
 */
#include "PayablesBook.h"

#include "platform/Database.h"
#include "startup/GeneralSchema.h"
#include "startup/Globals.h"
#include "startup/OthersSchema.h"

#include <QSqlQuery>
#include <QSqlRecord>

void PayablesBook::SetUp()
{
    ProgramFolderTest::SetUp();
    openSystem();
    ASSERT_TRUE(CreateGeneralDb(GeneralDbPath()).ok());
    ASSERT_TRUE(CreateOthersDb(OthersDbPath()).ok());
    // These connection names are the ones general() and others() look up later; a failed open
    // stops SetUp through ASSERT.
    ASSERT_TRUE(Db::open(GeneralDbPath(), "GeneralDb").ok());
    ASSERT_TRUE(Db::open(OthersDbPath(), "OthersDb").ok());
    // Each entry is number, name and Code; the insert fixes Type to 'A' and builds Number/Name
    // from the number and name, e.g. "5100 Supplies".
    const char* accounts[][3] = {{"1010", "Bank", "L"},
                                 {"2000", "Accounts Payable", "L"},
                                 {"5100", "Supplies", "R"},
                                 {"5200", "Repairs", "R"}};
    for (const auto& a : accounts)
        run(general(),
            "INSERT INTO [Chart] ([Account Number], [Account Name], [Code], [Type], [Number/Name]) "
            "VALUES (?, ?, ?, 'A', ?)",
            {a[0], a[1], a[2], QString(a[0]) + " " + a[1]});
    // The next check number is stored as text, so nextCheckNumber() returns "1001" until a payment
    // advances it.
    run(general(), "UPDATE [System] SET [Payable] = '2000', [Bank] = '1010', [Check Number] = '1001'");
}

QSqlDatabase PayablesBook::general() const
{
    // Passing false returns the connection SetUp opened without trying to open it again.
    return QSqlDatabase::database("GeneralDb", false);
}

QSqlDatabase PayablesBook::others() const
{
    return QSqlDatabase::database("OthersDb", false);
}

QSqlDatabase PayablesBook::system() const
{
    return SystemDb();
}

void PayablesBook::run(const QSqlDatabase& db, const QString& statement, const QVariantList& values)
{
    auto r = Db::exec(db, statement, values);
    // ASSERT here returns only from run; the calling test goes on, but it is marked failed with
    // the statement that failed.
    ASSERT_TRUE(r.ok()) << r.error().message().toStdString() << " in " << statement.toStdString();
}

QStringList PayablesBook::rows(const QSqlDatabase& db, const QString& query)
{
    QStringList result;
    auto r = Db::exec(db, query);
    // A failed query records a failure and returns an empty list instead of stopping the test.
    EXPECT_TRUE(r.ok()) << (r ? std::string() : r.error().message().toStdString());
    if (!r)
        return result;
    QSqlQuery& q = r.value();
    while (q.next()) {
        QStringList values;
        for (int c = 0; c < q.record().count(); ++c)
            values << (q.value(c).isNull() ? QString() : q.value(c).toString());
        result << values.join('|');
    }
    return result;
}

int PayablesBook::count(const QSqlDatabase& db, const QString& table)
{
    auto n = Db::scalar(db, "SELECT count(*) FROM " + Db::bracket(table));
    EXPECT_TRUE(n.ok());
    // On failure the count is -1, which no real table size matches.
    return n ? n.value().toInt() : -1;
}

void PayablesBook::addVendor(int id, const QString& name)
{
    run(others(), "INSERT INTO [Vendors] ([ID], [Company Name], [Address1]) VALUES (?, ?, ?)",
        {id, name, QString("%1 Main Street").arg(id)});
}

qint64 PayablesBook::addPayable(int vendorId, const QString& number, qint64 balanceCents, const QString& date,
                                const QString& center)
{
    // An empty date is stored as NULL. Amount and Balance both start at balanceCents × 100, so
    // 10000 is stored as 1000000.
    auto r = Db::exec(others(),
                      "INSERT INTO [Payables] ([Vendor ID], [Invoice Number], [Date], [Amount], [Balance], "
                      "[Costcenter]) VALUES (?, ?, ?, ?, ?, ?)",
                      {vendorId, number, date.isEmpty() ? QVariant() : QVariant(date), balanceCents * 100,
                       balanceCents * 100, center});
    EXPECT_TRUE(r.ok());
    // Returns 0 when the insert fails.
    return r ? r.value().lastInsertId().toLongLong() : 0;
}

QString PayablesBook::nextCheckNumber()
{
    return Db::scalar(general(), "SELECT [Check Number] FROM [System]").value().toString();
}

void PayablesBook::setNextCheckNumber(const QString& number)
{
    run(general(), "UPDATE [System] SET [Check Number] = ?", {number});
}

InvoiceBatch::Charge PayablesBook::charge(const QString& account, qint64 cents, const QString& center) const
{
    InvoiceBatch::Charge c;
    c.account = account;
    c.accountName = account + " name";
    c.counterAccount = "2000";
    c.counterName = "2000 Accounts Payable";
    c.costCenter = center;
    c.postingDate = QDate(2025, 3, 15);
    c.description = "Acme Supply";
    c.amount = Currency::fromCents(cents);
    return c;
}

/*
 * Test fixture that builds a fresh program folder, opens the system database, then creates the
 * general ledger database and opens it under the connection name GeneralDb. The accessors and
 * helpers all work on those connections, so SetUp must finish before any of them is used. The
 * helpers run statements, read result rows as pipe-joined strings, count table rows, and seed
 * Chart and Journal rows. line() builds a staged journal line with fixed test values.
 */
#include "LedgerBook.h"

#include "platform/Database.h"
#include "startup/GeneralSchema.h"
#include "startup/Globals.h"

#include <QSqlQuery>
#include <QSqlRecord>

void LedgerBook::SetUp()
{
    ProgramFolderTest::SetUp();
    openSystem();
    ASSERT_TRUE(CreateGeneralDb(GeneralDbPath()).ok());
    // The connection name given here is the one general() looks up later.
    ASSERT_TRUE(Db::open(GeneralDbPath(), "GeneralDb").ok());
}

QSqlDatabase LedgerBook::general() const
{
    // Passing false means the lookup does not try to open the connection; it returns the one SetUp
    // already opened.
    return QSqlDatabase::database("GeneralDb", false);
}

QSqlDatabase LedgerBook::system() const
{
    return SystemDb();
}

QString LedgerBook::generalPath() const
{
    return GeneralDbPath();
}

QString LedgerBook::systemPath() const
{
    return SystemDbPath();
}

void LedgerBook::run(const QSqlDatabase& db, const QString& statement, const QVariantList& values)
{
    auto r = Db::exec(db, statement, values);
    // A failed ASSERT here returns only from run, not from the calling test, though it still marks
    // the test as failed.
    ASSERT_TRUE(r.ok()) << r.error().message().toStdString() << " in " << statement.toStdString();
}

QStringList LedgerBook::rows(const QSqlDatabase& db, const QString& query)
{
    QStringList result;
    auto r = Db::exec(db, query);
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

int LedgerBook::count(const QSqlDatabase& db, const QString& table)
{
    auto r = Db::scalar(db, "SELECT count(*) FROM " + Db::bracket(table));
    EXPECT_TRUE(r.ok());
    // If the query fails, the count comes back as -1, which no real count can be.
    return r ? r.value().toInt() : -1;
}

void LedgerBook::addAccount(const QString& number, const QString& name, const QString& code)
{
    run(general(),
        "INSERT INTO [Chart] ([Account Number], [Account Name], [Code], [Type], [Opening], [Balance], "
        "[Number/Name]) VALUES (?, ?, ?, 'A', 0, 0, ?)",
        {number, name, code, number + " - " + name});
}

void LedgerBook::addJournalLine(qint64 entryNumber, const QString& account, qint64 cents, const QString& date)
{
    run(general(),
        "INSERT INTO [Journal] ([Entry Number], [Account Number], [Transaction Date], [Description], "
        "[Debit], "
        "[Credit], [Costcenter], [Module]) VALUES (?, ?, ?, 'Earlier', ?, ?, ' ', 'G')",
        {entryNumber, account, date, cents > 0 ? QVariant(cents * 100) : QVariant(),
         cents < 0 ? QVariant(-cents * 100) : QVariant()});
}

StagedLines::Line LedgerBook::line(qint32 entryNumber, const QString& account,
                                   const QString& checkNumber) const
{
    StagedLines::Line l;
    l.entryNumber = entryNumber;
    l.accountNumber = account;
    // The name is built from the number, so account 4010 gets the name "4010 - Account". The date
    // and description are the same fixed values for every line.
    l.accountName = account + " - Account";
    l.date = QDate(2025, 3, 15);
    l.description = "Offering";
    l.checkNumber = checkNumber;
    return l;
}

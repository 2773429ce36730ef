/*
 * Builds a throwaway general ledger for each test. SetUp creates General.mdb in the fixture's
 * temporary folder and opens it under the connection named by Connection, which db() and every
 * helper then look up. account, debit, credit and entry insert chart and journal rows, passing
 * amount text through amount() so that "null" writes no value. chart and rows read rows back as
 * plain strings, formatting amounts with amountText so tests can compare text. TearDown closes
 * each open connection except SystemDb.
 */
#include "Book.h"

#include "platform/Currency.h"
#include "platform/Database.h"
#include "startup/GeneralSchema.h"

#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString Connection = "book";

// "null" gives a null value typed as a 64-bit integer, so the column gets no value; any other text
// is parsed as currency, so "12.5" and "12.50" store the same amount.
QVariant amount(const QString& text)
{
    if (text == "null")
        return QVariant(QMetaType(QMetaType::LongLong));
    return Currency::parse(text).value().toVariant();
}

} // namespace

void BookTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    // The file must exist before Db::open; the connection name given there is the one db() looks
    // up later.
    auto created = CreateGeneralDb(file("General.mdb"));
    ASSERT_TRUE(created) << created.error().message().toStdString();
    auto opened = Db::open(file("General.mdb"), Connection);
    ASSERT_TRUE(opened) << opened.error().message().toStdString();
    // The book is made and thrown away by the test: no waiting for the disk.
    ASSERT_TRUE(Db::exec(opened.value(), "PRAGMA synchronous = OFF"));
}

void BookTest::TearDown()
{
    // Walks every connection name in the application, so connections a test opened under other
    // names are closed too; SystemDb is left open.
    for (const QString& name : QSqlDatabase::connectionNames()) {
        if (name != "SystemDb")
            Db::close(name);
    }
}

QSqlDatabase BookTest::db() const
{
    return QSqlDatabase::database(Connection);
}

QString BookTest::file(const QString& name) const
{
    return QDir(m_dir.path()).filePath(name);
}

void BookTest::account(const QString& number, const QString& code, const QString& type,
                       const QString& opening, const QString& name)
{
    // Number 1010 with no name gives Account Name "Account 1010" and Number/Name "1010 - Account
    // 1010".
    const QString accountName = name.isEmpty() ? "Account " + number : name;
    exec("INSERT INTO [Chart] ([Account Number], [Account Name], [Code], [Type], [Opening], [Number/Name]) "
         "VALUES (?, ?, ?, ?, ?, ?)",
         {number, accountName, code, type, amount(opening), number + " - " + accountName});
}

void BookTest::line(int entry, const QString& date, const QString& number, const QString& debit,
                    const QString& credit, const QString& center)
{
    // Each line gets Description 'Line' and Module 'G'; only entry, account, date, amounts and
    // cost center vary.
    exec("INSERT INTO [Journal] ([Entry Number], [Account Number], [Transaction Date], [Description], "
         "[Debit], "
         "[Credit], [Costcenter], [Module]) VALUES (?, ?, ?, 'Line', ?, ?, ?, 'G')",
         {entry, number, date, amount(debit), amount(credit), center});
}

void BookTest::debit(const QString& date, const QString& number, const QString& amount, const QString& center)
{
    // m_entry starts at 0 and is incremented before use, so the first line gets entry 1 and each
    // debit or credit call gets its own entry number.
    line(++m_entry, date, number, amount, "null", center);
}

void BookTest::credit(const QString& date, const QString& number, const QString& amount,
                      const QString& center)
{
    line(++m_entry, date, number, "null", amount, center);
}

void BookTest::entry(const QString& date, const QString& debitAccount, const QString& creditAccount,
                     const QString& amount)
{
    // Incremented once so both lines share one number; the cost center is a single space, the same
    // default that debit and credit use.
    ++m_entry;
    line(m_entry, date, debitAccount, amount, "null", " ");
    line(m_entry, date, creditAccount, "null", amount, " ");
}

void BookTest::setEarningsAccounts(const QVariant& current, const QVariant& retained)
{
    exec("UPDATE [System] SET [Current Earnings] = ?, [Retained Earnings] = ?", {current, retained});
}

QString BookTest::amountText(const QVariant& value)
{
    return value.isNull() ? QString("null") : Currency::fromVariant(value).formatPlain();
}

QString BookTest::chart(const QString& number, const QString& column) const
{
    // The column name is bracketed into the text, not bound, because placeholders cannot name a
    // column.
    auto r = Db::scalar(db(), "SELECT " + Db::bracket(column) + " FROM [Chart] WHERE [Account Number] = ?",
                        {number});
    EXPECT_TRUE(r) << r.error().message().toStdString();
    return r ? amountText(r.value()) : QString();
}

QStringList BookTest::rows(const QString& sql, const QStringList& amountColumns) const
{
    QStringList result;
    auto r = Db::exec(db(), sql);
    EXPECT_TRUE(r) << r.error().message().toStdString();
    // When the query fails, the failure is recorded and an empty list is returned, so the test's
    // comparison fails as well.
    if (!r)
        return result;
    QSqlQuery& q = r.value();
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < q.record().count(); ++i) {
            // Matched by the field name the query returns, so an aliased amount column must be
            // listed under its alias.
            if (amountColumns.contains(q.record().fieldName(i)))
                fields << amountText(q.value(i));
            else
                fields << (q.isNull(i) ? QString("null") : q.value(i).toString());
        }
        result << fields.join('|');
    }
    return result;
}

void BookTest::exec(const QString& sql, const QVariantList& values) const
{
    auto r = Db::exec(db(), sql, values);
    ASSERT_TRUE(r) << r.error().message().toStdString();
}

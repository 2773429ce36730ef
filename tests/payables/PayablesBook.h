#pragma once

#include "payables/InvoiceBatch.h"
#include "platform/Database.h"
#include "startup/OthersSchema.h"
#include "support/TestBook.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

// A test book (`Book`: TestBook, or WindowTest for the window tests) with its system open and
// General.mdb open as "GeneralDb" and Others.mdb as "OthersDb", as the payables window has
// them; Others.mdb is brought to the latest schema the way start-up brings it. The chart holds
// the payables account 2000, the bank 1010 and the expense accounts 5100 and 5200; the settings
// name 2000 and 1010 as the integration accounts and 1001 as the next check.
template <typename Book> class PayablesBookOn : public Book {
protected:
    void SetUp() override
    {
        Book::SetUp();
        this->openSystem();
        this->addAccounts(
            {"1010|Bank|L|A", "2000|Accounts Payable|L|A", "5100|Supplies|R|A", "5200|Repairs|R|A"});
        this->setLedgerSetting("Payable", "2000");
        this->setLedgerSetting("Bank", "1010");
        this->setLedgerSetting("Check Number", "1001");
        this->createOthers();
        ASSERT_TRUE(PrepareOthersDb(this->othersPath()).ok());
        ASSERT_TRUE(Db::open(this->generalPath(), "GeneralDb").ok());
        ASSERT_TRUE(Db::open(this->othersPath(), "OthersDb").ok());
    }

    // The window's connections.
    QSqlDatabase general() const { return QSqlDatabase::database("GeneralDb", false); }
    QSqlDatabase others() const { return QSqlDatabase::database("OthersDb", false); }
    QSqlDatabase system() const { return this->systemDb(); }

    // The rows of a query, each row's values joined by "|" (no value as an empty text).
    QStringList rows(const QSqlDatabase& db, const QString& query)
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

    // A vendor with "<id> Main Street" as its first address line.
    void addVendor(int id, const QString& name)
    {
        this->run(others(), "INSERT INTO [Vendors] ([ID], [Company Name], [Address1]) VALUES (?, ?, ?)",
                  {id, name, QString("%1 Main Street").arg(id)});
    }
    // A Payables row as an existing book holds it (amounts in cents); returns its row id.
    qint64 addPayable(int vendorId, const QString& number, qint64 balanceCents,
                      const QString& date = "2025-03-01", const QString& center = QString())
    {
        auto r =
            Db::exec(others(),
                     "INSERT INTO [Payables] ([Vendor ID], [Invoice Number], [Date], [Amount], [Balance], "
                     "[Costcenter]) VALUES (?, ?, ?, ?, ?, ?)",
                     {vendorId, number, date.isEmpty() ? QVariant() : QVariant(date), balanceCents * 100,
                      balanceCents * 100, center});
        EXPECT_TRUE(r.ok());
        return r ? r.value().lastInsertId().toLongLong() : 0;
    }
    QString nextCheckNumber()
    {
        return Db::scalar(general(), "SELECT [Check Number] FROM [System]").value().toString();
    }
    void setNextCheckNumber(const QString& number) { this->setLedgerSetting("Check Number", number); }

    // A charge of an invoice dated 2025-03-15 on the payables account (pay later).
    InvoiceBatch::Charge charge(const QString& account, qint64 cents, const QString& center = QString()) const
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
};

using PayablesBook = PayablesBookOn<TestBook>;

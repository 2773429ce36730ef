#pragma once

#include "payables/InvoiceBatch.h"
#include "support/Fixtures.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// A program folder with its Accsys.mdb open as the system database, a new General.mdb open as
// "GeneralDb" and a new Others.mdb open as "PayablesDb", as the payables window has them. The
// chart holds the payables account 2000, the bank 1010 and the expense accounts 5100 and 5200;
// the settings name 2000 and 1010 as the integration accounts and 1001 as the next check.
class PayablesBook : public ProgramFolderTest {
protected:
    void SetUp() override;

    QSqlDatabase general() const;
    QSqlDatabase others() const;
    QSqlDatabase system() const;

    void run(const QSqlDatabase& db, const QString& statement, const QVariantList& values = {});
    // The rows of a query, each row's values joined by "|" (no value as an empty text).
    QStringList rows(const QSqlDatabase& db, const QString& query);
    int count(const QSqlDatabase& db, const QString& table);

    void addVendor(int id, const QString& name);
    // A Payables row as an existing book holds it (amounts in cents); returns its row id.
    qint64 addPayable(int vendorId, const QString& number, qint64 balanceCents,
                      const QString& date = "2025-03-01", const QString& center = QString());
    QString nextCheckNumber();
    void setNextCheckNumber(const QString& number);

    // A charge of an invoice dated 2025-03-15 on the payables account (pay later).
    InvoiceBatch::Charge charge(const QString& account, qint64 cents,
                                const QString& center = QString()) const;
};

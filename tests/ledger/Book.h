#pragma once

#include "support/QtPrinters.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A small general ledger book in a fresh General.mdb: chart rows and journal lines are added
// by the test, amounts are written as text ("1300", "12.50") and read back as "1300.00", or
// "null" for no value.
class BookTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QSqlDatabase db() const;
    QString folder() const { return m_dir.path(); }
    QString file(const QString& name) const;

    // A chart row; `opening` "null" leaves `Opening` empty.
    void account(const QString& number, const QString& code, const QString& type,
                 const QString& opening = "0", const QString& name = {});
    // One journal line dated `date` (ISO) with the amount on the debit or the credit side.
    void debit(const QString& date, const QString& number, const QString& amount,
               const QString& center = " ");
    void credit(const QString& date, const QString& number, const QString& amount,
                const QString& center = " ");
    // A balanced entry of two lines under one entry number.
    void entry(const QString& date, const QString& debitAccount, const QString& creditAccount,
               const QString& amount);
    void setEarningsAccounts(const QVariant& current, const QVariant& retained);

    // The amount in `column` of the chart row `number`.
    QString chart(const QString& number, const QString& column) const;
    // Rows of a query: fields joined by "|", amounts of the listed columns as "1300.00", no
    // value as "null".
    QStringList rows(const QString& sql, const QStringList& amountColumns = {}) const;
    void exec(const QString& sql, const QVariantList& values = {}) const;

    static QString amountText(const QVariant& value);

private:
    void line(int entry, const QString& date, const QString& number, const QString& debit,
              const QString& credit, const QString& center);

    QTemporaryDir m_dir;
    int m_entry = 0;
};

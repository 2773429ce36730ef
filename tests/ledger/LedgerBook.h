#pragma once

#include "ledger/StagedLines.h"
#include "support/Fixtures.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// A fresh program folder with its Accsys.mdb open as the system database and a new General.mdb
// in the data folder, open under the connection "GeneralDb" as the general-ledger window has it.
class LedgerBook : public ProgramFolderTest {
protected:
    void SetUp() override;

    QSqlDatabase general() const;
    QSqlDatabase system() const;
    QString generalPath() const;
    QString systemPath() const;

    // Runs a statement; the test fails when the database refuses it.
    void run(const QSqlDatabase& db, const QString& statement, const QVariantList& values = {});
    // The rows of a query, each row's values joined by "|" (no value as an empty text).
    QStringList rows(const QSqlDatabase& db, const QString& query);
    int count(const QSqlDatabase& db, const QString& table);

    // A chart row written directly, as an existing book holds it.
    void addAccount(const QString& number, const QString& name, const QString& code);
    // A journal line written directly: amounts in cents, positive for a debit, negative for a credit.
    void addJournalLine(qint64 entryNumber, const QString& account, qint64 cents,
                        const QString& date = "2025-03-01");

    StagedLines::Line line(qint32 entryNumber, const QString& account, const QString& checkNumber = {}) const;
};

#pragma once

#include "journal/StagedLines.h"
#include "platform/Currency.h"
#include "platform/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <QtGlobal>

// The journal lines of a vendor invoice as they are keyed, staged in Scratchpad (Accsys.mdb)
// under one entry number with module "P":
//
//  - a counter row per cost center, on the payables account (pay later) or the bank account (pay
//    now), appended before that center's first charge; it holds the net of the center's charges,
//    on the credit side when the net is positive (an invoice) and on the debit side when it is
//    negative (a credit note), with 0 on the other side;
//  - a charge row per amount charged, on the chosen account and center: a positive charge is a
//    debit, a negative one a credit.
//
// The batch remembers every row it wrote (row id and amounts), so the saving can tell whether
// Scratchpad's lines of module "P" are still this invoice's and nothing else. The batch reads,
// changes and empties the lines of module "P" only (StagedLines): the lines other windows stage
// under their own letters meanwhile stay theirs, and they stay out of the invoice. Every write is
// refused for a read-only user. A charge,
// and the net of a center's charges, stay within the journal's limit for a line (462); the net
// is added with checked arithmetic, so a counter row never wraps. A row without a cost center
// stores the empty text.
class InvoiceBatch {
public:
    static constexpr QChar Module = StagedLines::PayablesModule;

    struct Row {
        qint64 rowId = 0;
        qint32 entryNumber = 0;
        bool counter = false;
        QString account;
        QString costCenter;
        Currency debit; // as written; zero with `hasDebit` false is an empty side
        Currency credit;
        bool hasDebit = false;
        bool hasCredit = false;
    };

    // What a charge adds: the charged account and its list text, the counter account and its
    // list text, the cost center (empty for none), and the texts every row of the batch shares.
    struct Charge {
        QString account;
        QString accountName;
        QString counterAccount;
        QString counterName;
        QString costCenter;
        QDate postingDate;
        QString description;
        Currency amount;
    };

    // New on the Invoice tab: empties the lines of module "P" (other windows' lines stay) and takes
    // the next journal entry number, the one shown; the saving takes a free one inside its
    // transaction.
    Result<qint32> start(const QSqlDatabase& systemDb, const QSqlDatabase& generalDb);

    qint32 entryNumber() const { return m_entryNumber; }
    const QVector<Row>& rows() const { return m_rows; }
    bool isEmpty() const { return m_rows.isEmpty(); }
    // The sum of the charges staged so far.
    Currency charged() const;
    // The part of `invoiceAmount` not yet charged: a changed invoice amount is distributed from
    // what remains of it.
    Currency remaining(Currency invoiceAmount) const { return invoiceAmount - charged(); }

    // Leaving the charge box with `amount` while `remaining` is left: a negative amount below
    // it gives 480 "You can not enter an amount less than " R, a positive amount above it 481
    // "You can not enter an amount greater than " R (R as plain text). With nothing remaining
    // every amount but 0 is refused.
    static Result<void> checkCharge(Currency amount, Currency remaining);

    // Stages one charge (rounded to the cent): the center's counter row first when it has none,
    // else that counter row is set to the new net of the center; then the charge row. The entry
    // number is read again first, as another window may have posted meanwhile. One transaction.
    Result<void> stageCharge(const QSqlDatabase& systemDb, const QSqlDatabase& generalDb,
                             const Charge& charge);

    // Pay later or pay now chosen: every counter row moves to `account`; the charges stay.
    Result<void> moveCounterRows(const QSqlDatabase& systemDb, const QString& account,
                                 const QString& accountName);

    // The check number of an invoice paid at once: written into the first row and every counter
    // row on `bankAccount` with a credit.
    Result<void> setCheckNumber(const QSqlDatabase& systemDb, const QString& bankAccount,
                                const QString& checkNumber);

    // A changed posting date or description: every row takes them.
    Result<void> setDateAndDescription(const QSqlDatabase& systemDb, const QDate& postingDate,
                                       const QString& description);

    // The invoice is given up (its window closes on it): the rows this batch staged leave
    // Scratchpad at once rather than wait for the next New; rows other windows staged stay. The
    // batch is empty afterwards. One transaction.
    Result<void> discard(const QSqlDatabase& systemDb);

    // Whether the lines of module "P" in Scratchpad, as `schema` of `db` holds it, are exactly
    // this batch's rows with the amounts written; otherwise the refusal that the lines were
    // changed by another window. Other modules' lines are not looked at.
    Result<void> verify(const QSqlDatabase& db, const QString& schema) const;

    // The refusal of a batch that is no longer in Scratchpad as this invoice left it.
    static Error changedElsewhere();

private:
    Result<void> writeCounter(const QSqlDatabase& systemDb, Row& counter, Currency net);

    qint32 m_entryNumber = 0;
    QVector<Row> m_rows;
};

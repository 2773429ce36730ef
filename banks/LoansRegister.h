#pragma once

#include "ledger/ReportSelection.h"
#include "platform/Currency.h"
#include "platform/EditedRow.h"
#include "platform/ReportJob.h"
#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

// The registers of loans (`Loans`, tied to liability accounts) and investments (`Investments`,
// tied to asset accounts) and their four figures from the chart and the journal:
//
//   register      Additions        Payments / Withdrawals   Balance
//   Loans         Total Credits    Total Debits             Opening + Additions - Payments
//   Investments   Total Debits     Total Credits            Opening + Additions - Withdrawals
//
// The figures are computed for every user; only a user who may write stores them.
namespace LoansRegister {

enum class Register { Loans, Investments };

QString table(Register reg);
// "Payments" or "Withdrawals".
QString outgoingColumn(Register reg);

struct Figures {
    Currency opening;
    Currency additions;
    Currency outgoing; // payments or withdrawals
    Currency balance;
};

struct Row {
    qint64 rowId = 0;
    QString account;
    std::optional<Figures> figures; // none: the account is not in the chart
};

// The figures of an account by the register's rule; none when the chart lacks the account.
Result<std::optional<Figures>> figuresOf(const QSqlDatabase& generalDb, Register reg, const QString& account);
Result<QVector<Row>> compute(const QSqlDatabase& generalDb, Register reg);
// Writes the four figures of the rows that have them, in one transaction; refused for a
// read-only user.
Result<void> store(const QSqlDatabase& generalDb, Register reg, const QVector<Row>& rows);

// The missing-account message of each register ("General Ledger Account 2100", a line feed,
// "Add the account or delete the loan record."; the investment's says " does not exist!").
QString missingAccountText(Register reg, const QString& account);

// A rate with its "%": the text with a "%" appended when it holds none (an empty rate stays
// empty), as the rate box shows it once left.
QString withPercent(const QString& rate);
// The characters `Rate` holds.
constexpr int RateLength = 6;
// A rate as the register stores it, from the rate box: with its "%" where the rate and its "%"
// fit `Rate` ("5.25%"), otherwise the rate alone, every place kept ("12.375"), as older files and
// the bulk edit store a rate. A rate that does not fit even so is refused (checkRate).
QString storedRate(const QString& rate);
// A stored rate as the window shows it: with its "%" (an older file, a bulk edit or a rate of six
// characters holds "5.25" or "12.375").
QString shownRate(const QVariant& stored);
// A rate longer than `Rate` holds, without its "%", is refused, naming the register's rate box:
// "Int. Rate 12.3755% does not fit: a rate is kept in 6 characters."
Result<void> checkRate(Register reg, const QString& rate);

// The boxes of a record.
struct Record {
    QString account;
    QString principal; // as typed; empty for none
    QString rate;
    QString name;
    QString address1;
    QString address2;
    QString address3;
    QString phone;
    QString fax;
    QString email;
    QString remarks;
};

// The columns the tab edits, and their values as a row stores `record` (EditedRow): empty boxes
// as no value, the principal as an amount (a text that is no amount stays as typed), the rate
// as stored (storedRate).
QStringList editedColumns();
EditedRow::Fields fields(const Record& record);

// Saves a new record (no `rowId`), or what the user changed of the record `rowId` opened for
// editing (`opened`: the row as read when Edit started and as the boxes showed it; a box the
// user changed that another window or copy changed meanwhile refuses the save, EditedRow), with
// its figures recomputed from its account as stored; the rate is stored by storedRate. Refused: a
// read-only user; no account (426 "You must specify a GL Account."); an account not in the
// chart, or one that is not postable (AccountUse); a principal that is no amount; a record
// without a name, in either register ("Name is empty.", 148: a row is known by its name, which
// its register's navigator shows); a rate too long (checkRate); what the table refuses. Gives back the row
// id saved.
Result<qint64> save(const QSqlDatabase& generalDb, Register reg, std::optional<qint64> rowId,
                    const Record& record, const EditedRow::Opened& opened = {});
// Deletes a record; refused for a read-only user.
Result<void> remove(const QSqlDatabase& generalDb, Register reg, qint64 rowId);

// The register's report (Loans.rpt or Invest.rpt) over the whole table, with the letterhead
// and the date of printing. The report computes each row's figures by the rule above from the
// chart and the journal of the data file, for every user; a row whose account the chart lacks
// prints what it stores.
void prepareReport(ReportJob& job, Register reg, const Organisation& organisation,
                   const QString& reportsFolder, const QString& generalDbPath);

} // namespace LoansRegister

/*
 * Keeps the loan and investment registers in step with the ledger. figuresOf turns an account's
 * chart opening and journal totals into the four figures, compute does so for every row, and store
 * writes back only rows whose figures differ. save checks a typed record, then either updates an
 * opened row through change, inside a transaction with a fresh read, or inserts a new one. store,
 * save and remove first require write access; compute does not.
 */
#include "banks/LoansRegister.h"

#include "banks/BanksMessages.h"
#include "journal/AccountTotals.h"
#include "journal/JournalLimits.h"
#include "ledger/AccountUse.h"
#include "platform/Database.h"
#include "platform/EngineError.h"
#include "platform/SelectionFormula.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"

namespace LoansRegister {

namespace {

// A loan is a liability, an investment an asset: each balance by its account's own rule.
Result<Figures> figuresFrom(Register reg, Currency opening, const AccountTotals::JournalTotals& totals)
{
    // A loan's additions are its credits and its outgoing its debits; an investment swaps them.
    // For example, a loan with credits 200 and debits 50 has additions 200 and payments 50.
    const bool loan = reg == Register::Loans;
    auto balance = loan ? AccountTotals::liabilityBalance(opening, totals)
                        : AccountTotals::assetBalance(opening, totals);
    // A failure of the balance rule is passed on, and no figures are given.
    if (!balance)
        return balance.error();
    // A side with no journal amount counts as zero here.
    const Currency debits = totals.debit.value_or(Currency());
    const Currency credits = totals.credit.value_or(Currency());
    return Figures{opening, loan ? credits : debits, loan ? debits : credits, balance.value()};
}

QVariant textOrNone(const QString& text)
{
    // Empty text becomes a null value, so the column stores no value rather than an empty string.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

QString table(Register reg)
{
    return reg == Register::Loans ? "Loans" : "Investments";
}

QString outgoingColumn(Register reg)
{
    return reg == Register::Loans ? "Payments" : "Withdrawals";
}

Result<std::optional<Figures>> figuresOf(const QSqlDatabase& generalDb, Register reg, const QString& account)
{
    auto opening = AccountTotals::chartOpening(generalDb, account);
    if (!opening)
        return opening.error();
    // An account the chart lacks gives no figures, and the journal is then not read at all.
    if (!opening.value())
        return std::optional<Figures>();
    auto totals = AccountTotals::journalTotals(generalDb, account);
    if (!totals)
        return totals.error();
    auto figures = figuresFrom(reg, *opening.value(), totals.value());
    if (!figures)
        return figures.error();
    return std::optional<Figures>(figures.value());
}

Result<QVector<Row>> compute(const QSqlDatabase& generalDb, Register reg)
{
    // Only the rowid and account are read; the stored figures are ignored and recomputed.
    auto query = Db::read(generalDb, "SELECT rowid, [Account Number] FROM " + Db::bracket(table(reg))
                                         + " ORDER BY rowid");
    if (!query)
        return query.error();
    QVector<Row> rows;
    // Every row is collected before any figures are computed; the first failing account ends the
    // whole call, and no rows are given back.
    while (query.value().next())
        rows.append(
            Row{query.value().value(0).toLongLong(), query.value().value(1).toString(), std::nullopt});
    for (Row& row : rows) {
        auto figures = figuresOf(generalDb, reg, row.account);
        if (!figures)
            return figures.error();
        row.figures = figures.value();
    }
    return rows;
}

Result<void> store(const QSqlDatabase& generalDb, Register reg, const QVector<Row>& rows)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed;
    Db::Transaction transaction(generalDb);
    if (!transaction.started())
        return transaction.startError();
    // A row that holds its figures already is left alone: an opening with nothing changed
    // writes no page, so it waits for no flush of the file.
    const QString outgoing = Db::bracket(outgoingColumn(reg));
    const QString sql = "UPDATE " + Db::bracket(table(reg)) + " SET Opening = ?, Additions = ?, " + outgoing
                        + " = ?, Balance = ? WHERE rowid = ? AND (Opening IS NOT ? OR Additions IS NOT ? OR "
                        + outgoing + " IS NOT ? OR Balance IS NOT ?)";
    for (const Row& row : rows) {
        // A row whose account is not in the chart keeps whatever it stores.
        if (!row.figures)
            continue;
        const QVariantList figures = {row.figures->opening.toVariant(), row.figures->additions.toVariant(),
                                      row.figures->outgoing.toVariant(), row.figures->balance.toVariant()};
        // The four values are bound twice, first for SET and then, after the rowid, for the four
        // IS NOT tests, matching the order of the placeholders.
        auto written = Db::exec(generalDb, sql, figures + QVariantList{row.rowId} + figures);
        if (!written)
            return written.error();
    }
    // Commit is reached only when every update succeeded.
    return transaction.commit();
}

QString missingAccountText(Register reg, const QString& account)
{
    if (reg == Register::Loans)
        return "General Ledger Account " + account + "\nAdd the account or delete the loan record.";
    return "General Ledger Account " + account
           + " does not exist!\nAdd the account or delete the investment record.";
}

QString withPercent(const QString& rate)
{
    // A rate with a "%" anywhere, or an empty one, is left as it is; "5.25" becomes "5.25%".
    if (rate.isEmpty() || rate.contains('%'))
        return rate;
    return rate + "%";
}

namespace {

// The rate typed, without the "%" the box adds.
QString bareRate(const QString& rate)
{
    // Only a trailing "%" is removed.
    return rate.endsWith('%') ? rate.chopped(1) : rate;
}

} // namespace

QString storedRate(const QString& rate)
{
    const QString percent = withPercent(rate);
    // "5.25" gives "5.25%" (five characters, kept). "12.375" gives "12.375%" (seven characters,
    // too long), so the bare "12.375" is stored, as it is for a typed "12.375%".
    return percent.size() <= RateLength ? percent : bareRate(rate);
}

QStringList editedColumns()
{
    return {"Account Number", "Name",      "Address1", "Address2", "Address3", "Phone", "Fax",
            "Email",          "Principal", "Rate",     "Remarks"};
}

EditedRow::Fields fields(const Record& record)
{
    QVariant principal;
    // A blank principal stores no value; text that does not parse is kept as typed, and save
    // refuses it before any write.
    if (!record.principal.trimmed().isEmpty()) {
        const auto amount = Currency::parse(record.principal);
        principal = amount ? amount->toVariant() : QVariant(record.principal);
    }
    return {{"Account Number", record.account},
            {"Name", textOrNone(record.name)},
            {"Address1", textOrNone(record.address1)},
            {"Address2", textOrNone(record.address2)},
            {"Address3", textOrNone(record.address3)},
            {"Phone", textOrNone(record.phone)},
            {"Fax", textOrNone(record.fax)},
            {"Email", textOrNone(record.email)},
            {"Principal", principal},
            {"Rate", textOrNone(storedRate(record.rate))},
            {"Remarks", textOrNone(record.remarks)}};
}

namespace {

// The four figures of a row as its account gives them now; the chart lacking the account is
// refused.
Result<EditedRow::Fields> figureFields(const QSqlDatabase& generalDb, Register reg, const QString& account)
{
    auto figures = figuresOf(generalDb, reg, account);
    if (!figures)
        return figures.error();
    // Unlike figuresOf, a missing account is an error here, carrying the register's own message.
    if (!figures.value())
        return Error::invalid(missingAccountText(reg, account));
    const Figures& f = *figures.value();
    return EditedRow::Fields{{"Opening", f.opening.toVariant()},
                             {"Additions", f.additions.toVariant()},
                             {outgoingColumn(reg), f.outgoing.toVariant()},
                             {"Balance", f.balance.toVariant()}};
}

// The changes to row `rowId` and its figures, in one transaction with a fresh read of the row.
Result<void> change(const QSqlDatabase& generalDb, Register reg, qint64 rowId, const Record& record,
                    const EditedRow::Opened& opened)
{
    Db::Transaction transaction(generalDb);
    if (!transaction.started())
        return transaction.startError();
    const EditedRow::Key key{QStringLiteral("rowid"), rowId};
    // The row is read again inside the transaction, so toWrite compares the opened values with
    // what is stored now.
    auto now = EditedRow::read(generalDb, table(reg), key, editedColumns());
    if (!now)
        return now.error();
    // The stored name is handed on, or the typed one when the row is no longer found.
    const QString name = now.value() ? now.value()->value("Name").toString() : record.name;
    auto changes = EditedRow::toWrite(opened, fields(record), now.value(), name);
    if (!changes)
        return changes.error();
    // Figures follow the account the row will hold once the user's changes are applied, not the
    // account it holds now.
    const QString account =
        EditedRow::merged(*now.value(), changes.value()).value("Account Number").toString();
    auto figures = figureFields(generalDb, reg, account);
    if (!figures)
        return figures.error();
    // Edits and recomputed figures go out in a single update.
    if (auto written = EditedRow::update(generalDb, table(reg), key,
                                         EditedRow::merged(changes.value(), figures.value()));
        !written)
        return written.error();
    return transaction.commit();
}

} // namespace

QString shownRate(const QVariant& stored)
{
    // A null value gives empty text, which stays empty.
    return withPercent(stored.toString());
}

Result<void> checkRate(Register reg, const QString& rate)
{
    // The stored form is measured. "12.3755" is seven characters even without its "%", so it is
    // refused.
    if (storedRate(rate).size() <= RateLength)
        return {};
    const QString box = LoadResString(reg == Register::Loans ? BanksText::InterestRate : BanksText::Rate);
    return Error::invalid(QString("%1 %2 does not fit: a rate is kept in %3 characters.")
                              .arg(box, withPercent(rate))
                              .arg(RateLength));
}

Result<qint64> save(const QSqlDatabase& generalDb, Register reg, std::optional<qint64> rowId,
                    const Record& record, const EditedRow::Opened& opened)
{
    // The checks run in this order, so the first failure found is the one reported. For example, a
    // missing account is named before a missing name.
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    if (record.account.trimmed().isEmpty())
        return stringError(ErrorKind::InvalidInput, BanksText::SpecifyGlAccount);
    if (!record.principal.trimmed().isEmpty()) {
        const auto principal = Currency::parse(record.principal);
        if (!principal)
            return Error::invalid("Data type conversion error.");
        // A principal is read beside the journal's figures: it holds no more than one line may.
        if (auto fits = JournalLimits::checkLine(*principal); !fits)
            return fits.error();
    }
    if (auto fits = checkRate(reg, record.rate); !fits)
        return fits.error();
    // This also refuses an account the chart lacks. For an edit, these figures are not used,
    // because change recomputes them from the merged account.
    auto figures = figureFields(generalDb, reg, record.account);
    if (!figures)
        return figures.error();
    if (auto postable = AccountUse::checkAccount(generalDb, table(reg), "Account Number", record.account);
        !postable)
        return postable.error();
    // A row is known by its name, which its register's navigator shows: neither register takes
    // a record without one, and the refusal is worded as the engine's refusal of an empty field.
    if (record.name.trimmed().isEmpty())
        return Error{ErrorKind::InvalidInput, BanksText::IsEmpty, EngineError::emptyText("Name"), {}};
    if (rowId) {
        if (auto changed = change(generalDb, reg, *rowId, record, opened); !changed)
            return changed.error();
        // An edit gives back the id it was given.
        return *rowId;
    }
    const EditedRow::Fields values = EditedRow::merged(fields(record), figures.value());
    QStringList columns;
    QStringList marks;
    QVariantList bound;
    // Columns, placeholders and values are filled in the same pass, so each value lines up with
    // its column.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        columns << Db::bracket(it.key());
        marks << "?";
        bound << it.value();
    }
    auto added = Db::exec(generalDb,
                          "INSERT INTO " + Db::bracket(table(reg)) + " (" + columns.join(", ") + ") VALUES ("
                              + marks.join(", ") + ")",
                          bound);
    if (!added)
        return added.error();
    // A new record's id is the rowid the insert created.
    return added->lastInsertId().toLongLong();
}

Result<void> remove(const QSqlDatabase& generalDb, Register reg, qint64 rowId)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed;
    // Only the register row goes; the chart and journal are not touched.
    auto removed =
        Db::exec(generalDb, "DELETE FROM " + Db::bracket(table(reg)) + " WHERE rowid = ?", {rowId});
    if (!removed)
        return removed.error();
    return {};
}

void prepareReport(ReportJob& job, Register reg, const Organisation& organisation,
                   const QString& reportsFolder, const QString& generalDbPath)
{
    job.setFormula(0, NameFormula(true, organisation));
    job.setFormula(1, AddressFormula(true, organisation));
    job.setFormula(2, PrintingDateFormula(true));
    job.setSelectionFormula(SelectionFormula());
    // The register picks the report file, and data file 0 is the general database the report
    // reads.
    job.setReportFileName(reportsFolder + (reg == Register::Loans ? "/Loans.rpt" : "/Invest.rpt"));
    job.setDataFile(0, generalDbPath);
}

} // namespace LoansRegister

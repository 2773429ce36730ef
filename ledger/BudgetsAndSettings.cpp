/*
 * Budgets holds the budget columns of a chart and the Done step that rebuilds yearly budgets.
 * TypedBudgets records, per account, which kinds of column were typed. makeYearly turns that
 * record into a choice per account, asking through askSource only where quarters and months were
 * both typed, and then writes the sums in one transaction. storeFigure checks the column and hands
 * the edit to AccountFigures::store. IntegrationSettingsRow reads the lowest-rowid `System` row,
 * turns it into a field list, and has EditedRow::store compare held, shown and edited lists
 * against a fresh read. Both writers return early unless WriteAccess::require passes.
 */
#include "ledger/BudgetsAndSettings.h"

#include "ledger/LedgerMessages.h"
#include "platform/Database.h"
#include "platform/StringError.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"

namespace Budgets {

namespace {

// Builds an SQL sum in which a null figure counts as 0; for {"1st Qtr", "2nd Qtr"} it gives
// "(coalesce(" + bracketed "1st Qtr" + ", 0) + coalesce(" + bracketed "2nd Qtr" + ", 0))". Callers
// here pass only four or twelve names.
QString sumOf(const QStringList& names)
{
    QStringList terms;
    for (const QString& name : names)
        terms << "coalesce(" + Db::bracket(name) + ", 0)";
    return "(" + terms.join(" + ") + ")";
}

} // namespace

const QStringList& columns()
{
    static const QStringList names{"Budget",   "1st Qtr",   "2nd Qtr", "3rd Qtr",  "4th Qtr", "January",
                                   "February", "March",     "April",   "May",      "June",    "July",
                                   "August",   "September", "October", "November", "December"};
    return names;
}

void TypedBudgets::note(const QString& account, const QString& column)
{
    // The position in columns() picks the kind: 0 is the yearly figure, 1 to 4 the quarters, 5 to
    // 16 the months. For example, "March" is at 7 and counts as a month. A column outside the list
    // is ignored, so the account is not recorded.
    const qsizetype index = columns().indexOf(column);
    if (index < 0)
        return;
    // operator[] adds the account on its first note, which is what puts it into accounts() and
    // makes isEmpty() false.
    Kinds& kinds = m_accounts[account];
    if (index == 0)
        kinds.yearly = true;
    else if (index <= 4)
        kinds.quarters = true;
    else
        kinds.months = true;
}

std::optional<YearlySource> TypedBudgets::sourceOf(const QString& account) const
{
    // An account never noted reads as all false and so gets AsItStands. A typed yearly figure wins
    // even when quarters or months were typed as well.
    const Kinds kinds = m_accounts.value(account);
    if (kinds.yearly || (!kinds.quarters && !kinds.months))
        return YearlySource::AsItStands;
    if (kinds.quarters && kinds.months)
        return std::nullopt;
    return kinds.quarters ? YearlySource::Quarters : YearlySource::Months;
}

namespace {

// The account as its budget grids show it: "5100 - Rent".
Result<QString> accountTitle(const QSqlDatabase& generalDb, const QString& table, const QString& account)
{
    auto title = Db::scalar(generalDb, "SELECT [Number/Name] FROM " + table + " WHERE [Account Number] = ?",
                            {account});
    if (!title)
        return title.error();
    const QString text = title->toString().trimmed();
    // A blank `Number/Name` falls back to the bare account number, so the question still names the
    // account.
    return text.isEmpty() ? account : text;
}

// Asks which figures make the yearly budget of an account whose quarters and months were both
// typed; none for Cancel.
Result<std::optional<YearlySource>> askSource(const QSqlDatabase& generalDb, const QString& table,
                                              const QString& account, const Ask& ask)
{
    auto title = accountTitle(generalDb, table, account);
    if (!title)
        return title.error();
    // Yes on the first question settles on the quarters. Only No leads to the second question, and
    // Cancel on either one stops everything.
    const Answer quarters = ask("Budgets of " + title.value()
                                + " were typed both by quarter and by month.\n"
                                  "Shall its yearly budget be the sum of its quarters?");
    if (quarters == Answer::Cancel)
        return std::optional<YearlySource>();
    if (quarters == Answer::Yes)
        return std::optional(YearlySource::Quarters);
    const Answer months = ask("Shall the yearly budget of " + title.value()
                              + " be the sum of its months?\n"
                                "No keeps its yearly budget as it stands.");
    if (months == Answer::Cancel)
        return std::optional<YearlySource>();
    return std::optional(months == Answer::Yes ? YearlySource::Months : YearlySource::AsItStands);
}

} // namespace

Result<bool> makeYearly(const QSqlDatabase& generalDb, const TypedBudgets& typed, const Ask& ask,
                        const QString& table)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    QMap<QString, YearlySource> sources;
    // accounts() comes from the QMap keys, so the questions come in ascending key order. Every
    // question is asked before anything is written, so a cancel returns false with the books
    // untouched.
    for (const QString& account : typed.accounts()) {
        std::optional<YearlySource> source = typed.sourceOf(account);
        if (!source) {
            auto answered = askSource(generalDb, table, account, ask);
            if (!answered)
                return answered.error();
            if (!answered.value())
                return false;
            source = answered.value();
        }
        // AsItStands accounts are left out of `sources`, so only accounts that need a sum are
        // updated.
        if (*source != YearlySource::AsItStands)
            sources.insert(account, *source);
    }
    // When no account needs a sum, no transaction is opened and the result is true.
    if (sources.isEmpty())
        return true;
    const QStringList& all = columns();
    // mid(1, 4) takes "1st Qtr" to "4th Qtr" and mid(5, 12) takes "January" to "December".
    const QString quarters = sumOf(all.mid(1, 4));
    const QString months = sumOf(all.mid(5, 12));
    Db::Transaction transaction(generalDb);
    if (!transaction.started())
        return transaction.startError();
    for (auto it = sources.cbegin(); it != sources.cend(); ++it) {
        const QString& sum = it.value() == YearlySource::Quarters ? quarters : months;
        // The `<> 0` test leaves `Budget` alone when the sum is zero. For example, quarters 100,
        // empty, 50, 0 store 150, while four empty quarters store nothing. A negative sum is still
        // stored.
        auto stored = Db::exec(generalDb,
                               "UPDATE " + table + " SET [Budget] = " + sum
                                   + " WHERE [Account Number] = ? AND " + sum + " <> 0",
                               {it.key()});
        // A failed update returns before commit, so later accounts are not written.
        if (!stored)
            return stored.error();
    }
    if (auto committed = transaction.commit(); !committed)
        return committed.error();
    return true;
}

AccountFigures::TableOf chartTable()
{
    // Every call yields the same quoted table name, for the general ledger's budgets.
    return [] { return Result<QString>(QStringLiteral("[Chart]")); };
}

QString columnLabel(const QString& column)
{
    // Only the first column, `Budget`, gets a heading from the string table; the others are shown
    // by their own names.
    return column == columns().constFirst() ? LoadResString(LedgerText::Yearly) : column;
}

Result<QVariant> storeFigure(const QSqlDatabase& generalDb, const QString& accountNumber,
                             const QString& column, const QString& text, const QVariant& shown,
                             const AccountFigures::TableOf& table)
{
    // This guard keeps the column name, which is later used as a column of the table, within the
    // seventeen budget columns.
    if (!columns().contains(column))
        return Error::fromText(QString("'%1' is not a budget column.").arg(column));
    return AccountFigures::store(generalDb, table, {accountNumber, column, columnLabel(column), text, shown});
}

} // namespace Budgets

namespace IntegrationSettingsRow {

namespace {

// The settings are the `System` row with the lowest rowid, so any further rows are neither read
// nor written.
const QString FirstRow = QStringLiteral("(SELECT rowid FROM [System] ORDER BY rowid LIMIT 1)");

QVariant optionalValue(const std::optional<double>& v)
{
    return v ? QVariant(*v) : QVariant();
}

} // namespace

Result<IntegrationSettings> read(const QSqlDatabase& generalDb)
{
    auto r = Db::exec(
        generalDb,
        "SELECT [Bank], [Payable], [Receivable], [Retained Earnings], [Current Earnings], "
        "[Local Account], [Federal Account], [Print Checks], [Print Check Number], [Check Number], "
        "[Local Tax], [Federal Tax], [Invoice Number], [Preprinted Invoice] FROM [System] WHERE rowid = "
            + FirstRow);
    if (!r)
        return r.error();
    IntegrationSettings s;
    QSqlQuery& q = r.value();
    // An empty `System` gives the default settings: empty texts, false flags and no tax or invoice
    // number.
    if (!q.next())
        return s;
    s.bank = q.value(0).toString();
    s.payable = q.value(1).toString();
    s.receivable = q.value(2).toString();
    s.retainedEarnings = q.value(3).toString();
    s.currentEarnings = q.value(4).toString();
    s.localAccount = q.value(5).toString();
    s.federalAccount = q.value(6).toString();
    // Flags are stored as numbers, and any non-zero value reads as true.
    s.printChecks = q.value(7).toLongLong() != 0;
    s.printCheckNumber = q.value(8).toLongLong() != 0;
    s.checkNumber = q.value(9).toString();
    // A null tax or invoice number stays unset, which keeps it apart from a stored 0.
    if (!q.value(10).isNull())
        s.localTax = q.value(10).toDouble();
    if (!q.value(11).isNull())
        s.federalTax = q.value(11).toDouble();
    if (!q.value(12).isNull())
        s.invoiceNumber = q.value(12).toInt();
    s.preprintedInvoice = q.value(13).toLongLong() != 0;
    return s;
}

EditedRow::Fields fields(const IntegrationSettings& s)
{
    // Flags go back as 0 or 1, and an unset optional becomes a null QVariant. This lets the held,
    // shown and edited lists compare field by field.
    return {{"Bank", s.bank},
            {"Payable", s.payable},
            {"Receivable", s.receivable},
            {"Retained Earnings", s.retainedEarnings},
            {"Current Earnings", s.currentEarnings},
            {"Local Account", s.localAccount},
            {"Federal Account", s.federalAccount},
            {"Print Checks", int(s.printChecks)},
            {"Print Check Number", int(s.printCheckNumber)},
            {"Check Number", s.checkNumber},
            {"Local Tax", optionalValue(s.localTax)},
            {"Federal Tax", optionalValue(s.federalTax)},
            {"Invoice Number", s.invoiceNumber ? QVariant(*s.invoiceNumber) : QVariant()},
            {"Preprinted Invoice", int(s.preprintedInvoice)}};
}

Result<void> save(const QSqlDatabase& generalDb, const IntegrationSettings& held,
                  const IntegrationSettings& shown, const IntegrationSettings& edited,
                  const EditedRow::Labels& labels)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    // The empty list is passed as the row's key. The callback re-reads the row through read(), so
    // the comparison runs against what the books hold now rather than `held`.
    auto stored = EditedRow::store(
        generalDb, QStringLiteral("System"), {}, {fields(held), fields(shown), labels}, fields(edited),
        QStringLiteral("the settings"), [&] { return EditedRow::found(read(generalDb), fields); });
    if (!stored)
        return stored.error();
    return {};
}

} // namespace IntegrationSettingsRow

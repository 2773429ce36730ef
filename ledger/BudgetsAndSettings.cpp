#include "ledger/BudgetsAndSettings.h"

#include "ledger/LedgerMessages.h"
#include "platform/Database.h"
#include "platform/StringError.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"

namespace Budgets {

namespace {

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
    const qsizetype index = columns().indexOf(column);
    if (index == 0)
        yearly.insert(account);
    else if (index >= 1 && index <= 4)
        quarters = true;
    else if (index >= 5)
        months = true;
}

std::optional<YearlySource> yearlySource(Page shown, const TypedBudgets& typed)
{
    if (typed.quarters && typed.months)
        return std::nullopt;
    if (typed.quarters)
        return YearlySource::Quarters;
    if (typed.months)
        return YearlySource::Months;
    if (shown == Page::Yearly)
        return YearlySource::AsTheyStand;
    return shown == Page::Quarterly ? YearlySource::Quarters : YearlySource::Months;
}

Result<int> recomputeYearly(const QSqlDatabase& generalDb, YearlySource source, const QSet<QString>& keep)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    if (source == YearlySource::AsTheyStand)
        return 0;
    const QStringList& all = columns();
    const QString sum = source == YearlySource::Quarters ? sumOf(all.mid(1, 4)) : sumOf(all.mid(5, 12));
    QString sql = "UPDATE [Chart] SET [Budget] = " + sum + " WHERE " + sum + " <> 0";
    QVariantList kept;
    for (const QString& account : keep)
        kept << account;
    if (!kept.isEmpty())
        sql += " AND [Account Number] NOT IN (" + QStringList(kept.size(), "?").join(", ") + ")";
    auto r = Db::exec(generalDb, sql, kept);
    if (!r)
        return r.error();
    return r.value().numRowsAffected();
}

Result<void> storeFigure(const QSqlDatabase& generalDb, const QString& accountNumber, const QString& column,
                         const QString& text, const QString& table)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    if (!columns().contains(column))
        return Error::fromText(QString("'%1' is not a budget column.").arg(column));
    QVariant value;
    if (!text.trimmed().isEmpty()) {
        const auto amount = Currency::parse(text);
        if (!amount)
            return stringError(ErrorKind::InvalidInput, LedgerText::EnterCurrencyValue);
        value = amount->toVariant();
    }
    auto r = Db::exec(generalDb,
                      "UPDATE " + table + " SET " + Db::bracket(column) + " = ? WHERE [Account Number] = ?",
                      {value, accountNumber});
    if (!r)
        return r.error();
    return {};
}

} // namespace Budgets

namespace IntegrationSettingsRow {

namespace {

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
    if (!q.next())
        return s;
    s.bank = q.value(0).toString();
    s.payable = q.value(1).toString();
    s.receivable = q.value(2).toString();
    s.retainedEarnings = q.value(3).toString();
    s.currentEarnings = q.value(4).toString();
    s.localAccount = q.value(5).toString();
    s.federalAccount = q.value(6).toString();
    s.printChecks = q.value(7).toLongLong() != 0;
    s.printCheckNumber = q.value(8).toLongLong() != 0;
    s.checkNumber = q.value(9).toString();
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
                  const IntegrationSettings& shown, const IntegrationSettings& edited)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    auto stored = EditedRow::store(generalDb, QStringLiteral("System"), {}, {fields(held), fields(shown)},
                                   fields(edited), QStringLiteral("the settings"),
                                   [&] { return EditedRow::found(read(generalDb), fields); });
    if (!stored)
        return stored.error();
    return {};
}

} // namespace IntegrationSettingsRow

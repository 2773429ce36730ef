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

Result<int> recomputeYearly(const QSqlDatabase& generalDb, Page page)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    if (page == Page::Yearly)
        return 0;
    const QStringList& all = columns();
    const QString sum = page == Page::Quarterly ? sumOf(all.mid(1, 4)) : sumOf(all.mid(5, 12));
    auto r = Db::exec(generalDb, "UPDATE [Chart] SET [Budget] = " + sum + " WHERE " + sum + " <> 0");
    if (!r)
        return r.error();
    return r.value().numRowsAffected();
}

Result<void> storeFigure(const QSqlDatabase& generalDb, const QString& accountNumber, const QString& column,
                         const QString& text)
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
    auto r =
        Db::exec(generalDb, "UPDATE [Chart] SET " + Db::bracket(column) + " = ? WHERE [Account Number] = ?",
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

Result<void> save(const QSqlDatabase& generalDb, const IntegrationSettings& s)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    auto r =
        Db::exec(generalDb,
                 "UPDATE [System] SET [Bank] = ?, [Payable] = ?, [Receivable] = ?, [Retained Earnings] = ?, "
                 "[Current Earnings] = ?, [Local Account] = ?, [Federal Account] = ?, [Print Checks] = ?, "
                 "[Print Check Number] = ?, [Check Number] = ?, [Local Tax] = ?, [Federal Tax] = ?, "
                 "[Invoice Number] = ?, [Preprinted Invoice] = ? WHERE rowid = "
                     + FirstRow,
                 {s.bank, s.payable, s.receivable, s.retainedEarnings, s.currentEarnings, s.localAccount,
                  s.federalAccount, int(s.printChecks), int(s.printCheckNumber), s.checkNumber,
                  optionalValue(s.localTax), optionalValue(s.federalTax),
                  s.invoiceNumber ? QVariant(*s.invoiceNumber) : QVariant(), int(s.preprintedInvoice)});
    if (!r)
        return r.error();
    return {};
}

} // namespace IntegrationSettingsRow

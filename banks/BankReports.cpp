/*
 * Turns bank data into the texts, figures and rows that the bank reports show, and prepares a
 * report job. outstandingSums and yearSums read BankEntries and Journal; outstandingTexts,
 * statementFigures and comparisonCells format those sums; monthlyRows, pastYearRows and budgetRows
 * build row lists that writeMonthly puts into BankMonthly in place of its earlier contents.
 * prepare resets a ReportJob's formulas, then sets its report file, data file, selection and the
 * formulas each report needs from a PrintChoice.
 */
#include "banks/BankReports.h"

#include "banks/BanksMessages.h"
#include "banks/FiscalMonths.h"
#include "platform/Database.h"
#include "platform/SelectionFormula.h"
#include "resources/StringTable.h"

#include <QDir>

namespace BankReports {

namespace {

// A null column, such as a SUM over no rows, gives none rather than zero.
std::optional<Currency> amountOrNone(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    return Currency::fromVariant(value);
}

QVariant variantOf(const std::optional<Currency>& amount)
{
    return amount ? amount->toVariant() : QVariant();
}

bool hasNonZero(const std::optional<Currency>& amount)
{
    return amount && !amount->isZero();
}

// "###.0": one decimal, no zero before the point.
QString percentText(double value)
{
    // For example 12.34 gives "12.3" unchanged, 0.4 gives ".4" and -0.4 gives "-.4".
    QString text = QString::number(value, 'f', 1);
    if (text.startsWith("0."))
        text.remove(0, 1);
    else if (text.startsWith("-0."))
        text.remove(1, 1);
    return text;
}

// The balance after a month; none once a balance no longer fits a currency value (the rows
// after it show none rather than a figure wrapped around).
std::optional<Currency> plusOrZero(std::optional<Currency> balance, const MonthSums& sums)
{
    if (!balance)
        return std::nullopt;
    // CurrencySum totals balance + debit - credit; value() gives none when the total does not fit
    // a Currency, and the check above then carries that none through every later month.
    CurrencySum after;
    after += *balance;
    after += sums.debit.value_or(Currency());
    after -= sums.credit.value_or(Currency());
    return after.value();
}

} // namespace

std::array<QString, 4> balanceTexts(std::optional<Currency> opening, std::optional<Currency> debit,
                                    std::optional<Currency> credit, std::optional<Currency> balance)
{
    // Credit is shown negated, so a credit of 50.00 formats as its negative; the opening and the
    // balance use formatDollars, while debit and credit use plain format.
    return {opening ? opening->formatDollars() : QString(), debit ? debit->format() : QString(),
            credit ? (-*credit).format() : QString(), balance ? balance->formatDollars() : QString()};
}

Result<OutstandingSums> outstandingSums(const QSqlDatabase& generalDb, const QString& account)
{
    // Items whose Month is blank or null are outstanding; COUNT skips nulls, so depositCount
    // counts rows with a Debit and checkCount rows with a Credit.
    auto query = Db::read(generalDb,
                          "SELECT COUNT(Debit), COUNT(Credit), SUM(Debit), SUM(Credit) FROM BankEntries "
                          "WHERE [Account Number] = ? AND TRIM(IFNULL(Month, '')) = ''",
                          {account});
    if (!query)
        return query.error();
    OutstandingSums sums;
    // An aggregate without GROUP BY returns one row, so with no items the counts read 0 and the
    // sums null.
    if (query.value().next()) {
        sums.depositCount = query.value().value(0).toInt();
        sums.checkCount = query.value().value(1).toInt();
        sums.deposits = amountOrNone(query.value().value(2));
        sums.checks = amountOrNone(query.value().value(3));
    }
    return sums;
}

std::array<QString, 4> outstandingTexts(const OutstandingSums& sums)
{
    std::array<QString, 4> texts;
    const QString checks = LoadResString(BanksText::Checks);
    const QString deposits = LoadResString(BanksText::Deposits);
    // Checks show a zero count and "Amount: 0.00" when their sum is none or zero; deposits fall
    // back to zero only when their sum is none, so a zero deposit sum still shows its count.
    if (!hasNonZero(sums.checks)) {
        texts[0] = checks + ": 0";
        texts[1] = "Amount: 0.00";
    } else {
        texts[0] = checks + ": " + QString::number(sums.checkCount);
        texts[1] = sums.checks->formatDollars();
    }
    if (sums.deposits) {
        texts[2] = deposits + ": " + QString::number(sums.depositCount);
        texts[3] = sums.deposits->formatDollars();
    } else {
        texts[2] = deposits + ": 0";
        texts[3] = LoadResString(BanksText::Amount) + ": 0";
    }
    return texts;
}

StatementFigures statementFigures(Currency recordBalance, const OutstandingSums& sums)
{
    StatementFigures figures;
    figures.lines[0] = recordBalance.isZero() ? QString() : recordBalance.formatDollars();
    if (hasNonZero(sums.checks)) {
        figures.uncashed = *sums.checks;
        figures.lines[1] = figures.uncashed.format();
    }
    if (sums.deposits) {
        figures.uncredited = -*sums.deposits;
        figures.lines[3] = figures.uncredited.format();
    } else {
        figures.lines[3] = "0";
    }
    const Currency subtotal = recordBalance + figures.uncashed;
    figures.lines[2] = subtotal.format();
    // The statement balance adds the two amounts as shown, each to the cent.
    figures.lines[4] = (subtotal.roundedToCents() + figures.uncredited.roundedToCents()).formatDollars();
    return figures;
}

Result<YearSums> yearSums(const QSqlDatabase& generalDb, const QString& account, QDate fiscalStart)
{
    YearSums sums;
    // The range runs from the first day of fiscal month 0 to the last day of month 11, compared as
    // ISO date text; each group is one calendar month, keyed by the first seven characters.
    const QDate first = FiscalMonths::monthStart(fiscalStart, 0);
    const QDate last = FiscalMonths::monthEnd(fiscalStart, 11);
    auto query = Db::read(generalDb,
                          "SELECT substr([Transaction Date], 1, 7), SUM(Debit), SUM(Credit) FROM Journal "
                          "WHERE [Account Number] = ? AND [Transaction Date] BETWEEN ? AND ? "
                          "GROUP BY substr([Transaction Date], 1, 7)",
                          {account, first.toString(Qt::ISODate), last.toString(Qt::ISODate)});
    if (!query)
        return query.error();
    while (query.value().next()) {
        const QDate month = QDate::fromString(query.value().value(0).toString() + "-01", Qt::ISODate);
        if (!month.isValid())
            continue;
        // With a fiscal year starting in month 7 of year Y, month 2 of Y+1 gives 12 + 2 - 7 = 7,
        // the eighth fiscal month; any month outside 0 to 11 or any unreadable key is skipped.
        const int i = (month.year() - first.year()) * 12 + month.month() - first.month();
        if (i < 0 || i > 11)
            continue;
        sums[i].debit = amountOrNone(query.value().value(1));
        sums[i].credit = amountOrNone(query.value().value(2));
    }
    return sums;
}

MonthlyRows monthlyRows(Currency opening, const YearSums& sums, int startMonth)
{
    MonthlyRows rows;
    MonthlyRow first;
    // The first row holds only the opening as its balance; one row for each fiscal month follows.
    first.month = LoadResString(BanksText::OpeningRow);
    first.balance = opening;
    rows.append(first);
    std::optional<Currency> running = opening;
    for (int i = 0; i < 12; ++i) {
        MonthlyRow row;
        row.month = FiscalMonths::FiscalMonthName(startMonth + i);
        row.debit = sums[i].debit;
        row.credit = sums[i].credit;
        // A month with neither debit nor credit shows a zero balance but leaves the running
        // balance alone, so the next active month continues from the last active one.
        if (!sums[i].debit && !sums[i].credit) {
            row.balance = Currency();
        } else {
            running = plusOrZero(running, sums[i]);
            row.balance = running;
        }
        rows.append(row);
    }
    return rows;
}

MonthlyRows pastYearRows(Currency opening, const YearSums& sums, Currency pastOpening,
                         const YearSums& pastSums, int startMonth)
{
    MonthlyRows rows;
    std::optional<Currency> running = opening;
    std::optional<Currency> pastRunning = pastOpening;
    for (int i = 0; i < 12; ++i) {
        const QString name = FiscalMonths::FiscalMonthName(startMonth + i);
        // Each month adds three rows: type A with code i for debits, B with i + 12 for credits,
        // and C with i + 24 for running balances, the current year first and the past year second;
        // the fourth fiscal month gets codes 3, 15 and 27. Unlike monthlyRows, an empty month
        // still shows the balance carried forward.
        rows.append({name, i, sums[i].debit, pastSums[i].debit, std::nullopt, "A"});
        rows.append({name, i + 12, sums[i].credit, pastSums[i].credit, std::nullopt, "B"});
        running = plusOrZero(running, sums[i]);
        pastRunning = plusOrZero(pastRunning, pastSums[i]);
        rows.append({name, i + 24, running, pastRunning, std::nullopt, "C"});
    }
    return rows;
}

MonthlyRows budgetRows(const YearSums& sums, const std::array<std::optional<Currency>, 12>& receiptBudgets,
                       const std::array<std::optional<Currency>, 12>& expenseBudgets, int startMonth)
{
    MonthlyRows rows;
    for (int i = 0; i < 12; ++i) {
        const QString name = FiscalMonths::FiscalMonthName(startMonth + i);
        // Type D rows with code i put receipts beside their budget, and type E rows with code i +
        // 12 put expenses beside theirs.
        rows.append({name, i, sums[i].debit, receiptBudgets[i], std::nullopt, "D"});
        rows.append({name, i + 12, sums[i].credit, expenseBudgets[i], std::nullopt, "E"});
    }
    return rows;
}

Result<void> writeMonthly(const QSqlDatabase& db, const MonthlyRows& rows)
{
    Db::Transaction transaction(db);
    if (!transaction.started())
        return transaction.startError();
    // BankMonthly is emptied and refilled in one transaction; every insert must succeed before
    // commit is reached.
    if (auto emptied = Db::exec(db, "DELETE FROM BankMonthly"); !emptied)
        return emptied.error();
    for (const MonthlyRow& row : rows) {
        auto added = Db::exec(db,
                              "INSERT INTO BankMonthly (Month, Code, Debit, Credit, Balance, Type) "
                              "VALUES (?, ?, ?, ?, ?, ?)",
                              {row.month, row.code ? QVariant(*row.code) : QVariant(), variantOf(row.debit),
                               variantOf(row.credit), variantOf(row.balance),
                               row.type.isEmpty() ? QVariant() : QVariant(row.type)});
        if (!added)
            return added.error();
    }
    return transaction.commit();
}

std::array<QString, 4> comparisonCells(const std::optional<Currency>& comparison,
                                       const std::optional<Currency>& current, bool receipts)
{
    std::array<QString, 4> cells;
    // A missing or zero amount leaves its cell blank; variance and percent are filled only when
    // both amounts are nonzero.
    if (hasNonZero(comparison))
        cells[0] = comparison->format();
    if (hasNonZero(current))
        cells[1] = current->format();
    if (hasNonZero(comparison) && hasNonZero(current)) {
        const auto difference = comparison->minus(*current);
        // When the difference cannot be formed, only the two amounts are shown.
        if (!difference)
            return cells;
        const Currency variance = *difference;
        cells[2] = variance.format();
        // Receipts are measured against the comparison and expenses against the current amount:
        // receipts with a comparison of 200 and a current amount of 150 give a variance of 50 and
        // 100 × 50 / 200 = 25.0.
        const double base = receipts ? comparison->toDouble() : current->toDouble();
        cells[3] = percentText(100.0 * variance.toDouble() / base);
    }
    return cells;
}

QString reportFile(Option report)
{
    // StatementPrint and BudgetYear have fixed files; every other report is "Bank" followed by its
    // enumerator's value and ".rpt".
    switch (report) {
    case StatementPrint:
        return "Bank5.rpt";
    case BudgetYear:
        return "Bank4.rpt";
    default:
        return QString("Bank%1.rpt").arg(int(report));
    }
}

Result<void> prepare(ReportJob& job, const PrintChoice& choice)
{
    // Formulas 0 to 4 and the selection are cleared first, so nothing from a report prepared
    // earlier on the same job remains.
    for (int i = 0; i <= 4; ++i)
        job.setFormula(i, ReportFormula());
    job.setSelectionFormula(SelectionFormula());
    if (choice.letterhead) {
        job.setFormula(0, NameFormula(true, choice.organisation));
        job.setFormula(1, AddressFormula(true, choice.organisation));
    }
    if (choice.printDate)
        job.setFormula(2, PrintingDateFormula(true));
    job.setReportFileName(QDir(choice.reportsFolder).filePath(reportFile(choice.report)));
    job.setDataFile(0, choice.generalDbPath);

    // Reports not listed below keep the empty selection; a selection that fails to parse returns
    // before any formula specific to the report is set.
    Result<SelectionFormula> selection = SelectionFormula();
    switch (choice.report) {
    case Balances:
    case Reconciliation:
        selection = SelectionFormula::parse("{Bank.Account Number} = ?", {choice.account});
        break;
    case Outstanding:
        // Outstanding items are those whose Month is two blanks, the value an imported item starts
        // with.
        selection = SelectionFormula::parse("{Bank.Account Number} = ? and {BankEntries.Month} = '  '",
                                            {choice.account});
        break;
    case StatementPrint:
        // The statement month is matched as its number in text.
        selection = SelectionFormula::parse("{BankEntries.Month} = ? and {BankEntries.Account Number} = ?",
                                            {QString::number(choice.statementMonth), choice.account});
        break;
    default:
        break;
    }
    if (!selection)
        return selection.error();
    job.setSelectionFormula(selection.value());

    switch (choice.report) {
    case Reconciliation:
        job.setFormula(3, ReportFormula::number("Uncashed", choice.uncashed));
        job.setFormula(4, ReportFormula::number("Uncredited", choice.uncredited));
        break;
    case Monthly:
        // Monthly, PastYear and BudgetYear replace data file 0 with monthlyDbPath.
        job.setDataFile(0, choice.monthlyDbPath);
        job.setFormula(
            3, ReportFormula::quoted("BankName", choice.bankName + "     Account: " + choice.bankAccount));
        break;
    case PastYear:
        job.setDataFile(0, choice.monthlyDbPath);
        job.setFormula(4, ReportFormula::apostrophed("PastYear", choice.pastYear));
        break;
    case BudgetYear:
        job.setDataFile(0, choice.monthlyDbPath);
        job.setFormula(4, ReportFormula::apostrophed("PastYear", LoadResString(BanksText::Budget)));
        break;
    case StatementPrint: {
        // A month outside 1 to 12 leaves the title as " Bank Statement" with a leading space.
        const QString month = choice.statementMonth >= 1 && choice.statementMonth <= 12
                                  ? FiscalMonths::FiscalMonthName(choice.statementMonth)
                                  : QString();
        job.setFormula(3, ReportFormula::quoted("Title", month + " Bank Statement"));
        break;
    }
    default:
        break;
    }
    return {};
}

} // namespace BankReports

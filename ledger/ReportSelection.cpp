/*
 * Turns the Reports tab's choices into what the report layer takes: which frames and captions the
 * tab shows, the title, default and checked dates, the report file's number and name, the formulas
 * for letterhead, subtitle and budget period, the ledger's group and period selections, and the
 * filter on statement rows. Budget periods are counted in fiscal months from the fiscal start,
 * floored to quarters when needed, and then mapped back to `Chart`'s quarter and month column
 * names. `ChooseReport` clears formulas 0 to 8 and both selections, so it has to run before the
 * other formulas are set.
 */
#include "ledger/ReportSelection.h"

#include "journal/LedgerSql.h"
#include "journal/StatementBalances.h"
#include "ledger/LedgerMessages.h"
#include "platform/AddressLine.h"
#include "platform/Currency.h"
#include "platform/DateText.h"
#include "resources/StringTable.h"
#include "startup/Globals.h"

namespace {

// Reports that take a From and a To date; all others take a single As of date.
bool isRangeReport(int report)
{
    return report == IncomeStatementReport || report == ReceiptsExpendituresReport || report == LedgerReport
           || report == JournalReport || report == ChanceryReport;
}

QString quarterName(int quarter)
{
    static const char* const names[] = {"1st", "2nd", "3rd", "4th"};
    // The clamp keeps the index inside `names`: quarter 0 prints "1st Quarter" and quarter 7
    // prints "4th Quarter".
    return QString("%1 Quarter").arg(names[std::clamp(quarter, 1, 4) - 1]);
}

// Budget column names, indexed by fiscal quarter 0 to 3 and by calendar month less one.
const char* const QuarterColumns[] = {"1st Qtr", "2nd Qtr", "3rd Qtr", "4th Qtr"};
const char* const MonthColumns[] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};

// The months from the fiscal start's month to the month of `date` (negative before it).
int fiscalMonthOf(QDate date, QDate fiscalStart)
{
    // Example: with the fiscal start in July and `date` in February of the next year, 1 * 12 + 2 -
    // 7 = 7.
    return (date.year() - fiscalStart.year()) * 12 + date.month() - fiscalStart.month();
}

int floorDivision(int a, int b)
{
    // C++ division truncates toward zero, and this rounds toward minus infinity instead:
    // floorDivision(-1, 3) is -1, not 0, while floorDivision(7, 3) stays 2.
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

int positiveRemainder(int a, int b)
{
    // Always 0 to b-1 for a positive b: positiveRemainder(-1, 4) is 3, where -1 % 4 gives -1.
    return (a % b + b) % b;
}

// The budget periods a period touches, counted from the fiscal start: quarters or months.
struct PeriodSpan {
    // The defaults make an empty span, so a loop from `first` to `last` runs zero times.
    int first = 0;
    int last = -1;
};

// The calendar month (1 to 12) of fiscal month `p`.
int calendarMonth(int p, QDate fiscalStart)
{
    // With a July fiscal start, p = 7 gives (6 + 7) % 12 + 1 = 2, which is February, and p = -1
    // gives 6, which is June.
    return positiveRemainder(fiscalStart.month() - 1 + p, 12) + 1;
}

PeriodSpan spanOf(int budgetPeriod, QDate start, QDate end, QDate fiscalStart)
{
    // An end before the start gives the empty span, so `BudgetColumns` returns no columns.
    if (end < start)
        return {};
    const int months = budgetPeriod == QuarterlyBudget ? 3 : 1;
    // Quarterly example: fiscal month 7 floors to quarter index 2, the third fiscal quarter.
    return {floorDivision(fiscalMonthOf(start, fiscalStart), months),
            floorDivision(fiscalMonthOf(end, fiscalStart), months)};
}

} // namespace

ReportTabLayout ReportLayout(int report)
{
    ReportTabLayout layout;
    // The Show frame (current, budget or past year) is only offered for the balance sheet and the
    // income statement.
    layout.showFrame = report == BalanceSheetReport || report == IncomeStatementReport;
    layout.dateRange = isRangeReport(report);
    layout.ledgerFrame = report == LedgerReport;
    layout.dateFrameCaption = layout.dateRange ? 295 : 207;
    layout.startCaption = layout.dateRange ? 263 : 207;
    return layout;
}

QString ReportTitle(int report)
{
    static const MessageNumber titles[] = {LedgerText::BalanceSheetTitle,
                                           LedgerText::IncomeStatementTitle,
                                           LedgerText::ReceiptsAndExpendituresTitle,
                                           LedgerText::ChartOfAccountsTitle,
                                           LedgerText::LedgerReportTitle,
                                           LedgerText::JournalReportTitle,
                                           LedgerText::ChanceryReportTitle};
    // Titles are indexed by report number; any other number, including -1 when no report is
    // chosen, gives an empty title.
    if (report < 0 || report > 6)
        return {};
    return LoadResString(titles[report]);
}

ReportFormula TitleFormula(const QString& title)
{
    return ReportFormula::quoted("Title", title);
}

void ChooseReport(ReportJob& job, int report)
{
    // Clearing every formula and both selections keeps those of the previously chosen report from
    // carrying over. The title then goes into formula 3.
    for (int i = 0; i <= 8; ++i)
        job.setFormula(i, ReportFormula());
    job.setGroupSelectionFormula(SelectionFormula());
    job.setSelectionFormula(SelectionFormula());
    job.setFormula(3, TitleFormula(ReportTitle(report)));
}

void ChooseComparison(ReportJob& job)
{
    job.setFormula(5, ReportFormula());
}

ReportDates DefaultReportDates(int report, QDate today, QDate fiscalStart, QDate fiscalEnd)
{
    // The default end date is today while the fiscal year is still running, and the fiscal end
    // once it has passed.
    const QDate yearsLast = fiscalEnd > today ? today : fiscalEnd;
    if (isRangeReport(report))
        return {DateText::formatShort(fiscalStart), DateText::formatShort(yearsLast)};
    return {DateText::formatShort(yearsLast), QString()};
}

DateBoxCheck CheckReportDateBox(int box, const QString& text, const QString& fromText, QDate today,
                                QDate fiscalStart, QDate fiscalEnd)
{
    DateBoxCheck check{text, std::nullopt};
    // Unreadable text is replaced with today's date, and a notice focuses the box.
    if (!text.trimmed().isEmpty() && !DateText::parse(text)) {
        check.text = DateText::formatShort(today);
        check.message = ReportMessage{LoadResString(LedgerText::EnterValidDate), Severity::Notice,
                                      LoadResString(LedgerText::Reports), QString("txtReport(%1)").arg(box)};
        return check;
    }
    // An empty To box takes the From text, so it is checked as a one-day range.
    if (box == 1 && text.trimmed().isEmpty())
        check.text = fromText;
    const std::optional<QDate> date = DateText::parse(check.text);
    // Reached when the From box is empty, or when both boxes are empty.
    if (!date) {
        check.message = ReportMessage{"Enter a date.", Severity::Plain, QString(), QString()};
        return check;
    }
    // A readable date outside the fiscal year keeps its text but gets a notice.
    if (*date < fiscalStart || *date > fiscalEnd)
        check.message = ReportMessage{LoadResString(LedgerText::DateOutOfRange), Severity::Notice,
                                      LoadResString(LedgerText::Reports), QString()};
    return check;
}

int ReportFileNumber(int report, ShowOption show, int budgetPeriod, bool cents)
{
    // Other reports use their own number. Receipts and expenditures shares the chancery report's
    // file.
    if (report != BalanceSheetReport && report != IncomeStatementReport)
        return report == ReceiptsExpendituresReport ? ChanceryReport : report;
    // Offsets by choice: current figures add 30 with cents and 0 without; a yearly budget adds 10,
    // quarterly 40 and any other period 50; the past year adds 20.
    switch (show) {
    case ShowOption::CurrentFigures:
        return cents ? report + 30 : report;
    case ShowOption::Budget:
        if (budgetPeriod == YearlyBudget)
            return report + 10;
        return budgetPeriod == QuarterlyBudget ? report + 40 : report + 50;
    case ShowOption::PastYear:
        return report + 20;
    }
    return report;
}

QString ReportFileName(int fileNumber)
{
    // File number 13, for example, gives GENERA13.RPT.
    return QString("GENERA%1.RPT").arg(fileNumber);
}

ReportFormula NameFormula(bool letterhead, const Organisation& org)
{
    // Without the letterhead, the name and the address become empty strings, so the report prints
    // blanks.
    return letterhead ? ReportFormula::quoted("Name", org.name) : ReportFormula::apostrophed("Name", "");
}

ReportFormula AddressFormula(bool letterhead, const Organisation& org)
{
    if (!letterhead)
        return ReportFormula::apostrophed("Address", "");
    return ReportFormula::quoted("Address",
                                 AddressLine::join({org.street, org.city, org.state}, org.zipcode));
}

ReportFormula PrintingDateFormula(bool printDate)
{
    return printDate ? ReportFormula::printDate("PrintingDate")
                     : ReportFormula::apostrophed("PrintingDate", "");
}

ReportFormula SubTitleFormula(QDate from, std::optional<QDate> to)
{
    // No To date means a single-date report, which gets an As of subtitle.
    if (!to)
        return ReportFormula::quoted("SubTitle",
                                     LoadResString(LedgerText::AsOf) + DateText::formatLong(from));
    return ReportFormula::quoted("SubTitle", LoadResString(LedgerText::From) + DateText::formatLong(from)
                                                 + " " + LoadResString(LedgerText::To) + " "
                                                 + DateText::formatLong(*to));
}

int BudgetQuarter(QDate end, QDate fiscalStart)
{
    // Takes only the months into account: with a July fiscal start and `end` in January, (1 - 7 +
    // 12) % 12 = 6, 6 / 3 = 2, giving quarter 3.
    return 1 + ((end.month() - fiscalStart.month() + 12) % 12) / 3;
}

ReportFormula QuarterFormula(int quarter)
{
    return ReportFormula::apostrophed("Quarter", quarterName(quarter));
}

ReportFormula MonthFormula(QDate end)
{
    return ReportFormula::number("nMonth", qint64(end.month()));
}

QStringList BudgetColumns(int budgetPeriod, QDate start, QDate end, QDate fiscalStart)
{
    // A yearly budget reads the single `Budget` column and scales it by the factor instead of
    // summing periods.
    if (budgetPeriod == YearlyBudget)
        return {QStringLiteral("Budget")};
    const PeriodSpan span = spanOf(budgetPeriod, start, end, fiscalStart);
    QStringList columns;
    // Each quarter or month the span touches adds its column once. A span longer than a year
    // repeats a column, and `putPeriodBudget` counts every repeat.
    for (int p = span.first; p <= span.last; ++p) {
        columns << (budgetPeriod == QuarterlyBudget ? QuarterColumns[positiveRemainder(p, 4)]
                                                    : MonthColumns[calendarMonth(p, fiscalStart) - 1]);
    }
    return columns;
}

ReportFormula BudgetPeriodFormula(int budgetPeriod, QDate start, QDate end, QDate fiscalStart)
{
    if (budgetPeriod == YearlyBudget)
        return ReportFormula();
    const PeriodSpan span = spanOf(budgetPeriod, start, end, fiscalStart);
    const bool quarterly = budgetPeriod == QuarterlyBudget;
    // A span of one period, or an empty one, prints the end date's quarter or month; a longer span
    // prints a range such as "2nd Quarter to 4th Quarter" or "2 to 5".
    if (span.last <= span.first)
        return quarterly ? QuarterFormula(BudgetQuarter(end, fiscalStart)) : MonthFormula(end);
    if (quarterly)
        return ReportFormula::apostrophed("Quarter", quarterName(positiveRemainder(span.first, 4) + 1) + " to "
                                                         + quarterName(positiveRemainder(span.last, 4) + 1));
    return ReportFormula::apostrophed("nMonth", QString::number(calendarMonth(span.first, fiscalStart)) + " to "
                                                    + QString::number(calendarMonth(span.last, fiscalStart)));
}

Currency BudgetFactor(int days)
{
    // The fraction of a year's budget for `days` days: 365 gives 1 and 730 gives 2.
    return Currency::fromUnits(days).dividedBy(Currency::fromUnits(365)).value();
}

ReportFormula BudgetFactorFormula(int days)
{
    // Written with the least digits: 1, 0.5014.
    return ReportFormula::number("BudgetFactor", BudgetFactor(days));
}

ReportFormula PastYearTitleFormula(const QString& pastYear)
{
    return ReportFormula::apostrophed("PastYearTitle", pastYear);
}

std::optional<ReportMessage> LedgerRangeRefusal(const QString& first, const QString& last)
{
    // Accounts are ordered by `compareAccountNumbers`, not as plain strings. Equal accounts pass
    // as a one-account range.
    if (LedgerSql::compareAccountNumbers(first, last) <= 0)
        return std::nullopt;
    return ReportMessage{QString("The From account %1 lies after the To account %2.").arg(first, last),
                         Severity::Notice, LoadResString(LedgerText::Ledger), "dbcReport(0)"};
}

ReportFormula LedgerTitleFormula(const QString& first, const QString& last)
{
    // A single account's title names it without a To part.
    if (first == last)
        return TitleFormula(LoadResString(LedgerText::LedgerAccount) + first);
    return TitleFormula(LoadResString(LedgerText::LedgerAccount) + first + " " + LoadResString(LedgerText::To)
                        + " " + last);
}

SelectionFormula LedgerGroupSelection(const QString& first, const QString& last)
{
    if (first == last)
        return SelectionFormula::parse("{TempChart.Code} in 'RL' and {TempChart.Account Number} = ?", {first})
            .value();
    return SelectionFormula::parse("{TempChart.Code} in 'RL' and ({TempChart.Account Number} >= ? and "
                                   "{TempChart.Account Number} <= ?)",
                                   {first, last})
        .value();
}

ReportFormula DateFormula(const QString& name, QDate date)
{
    return ReportFormula::date(name, date);
}

SelectionFormula PeriodSelection(const QString& source, QDate from, QDate to)
{
    // Dates are passed as ISO text; a line is kept when its DateFrom is on or after `from` and its
    // DateTo is on or before `to`.
    return SelectionFormula::parse(QString("{%1.DateFrom} >= ? and {%1.DateTo} <= ?").arg(source),
                                   {from.toString(Qt::ISODate), to.toString(Qt::ISODate)})
        .value();
}

QString StatementRowFilter(bool rsCodes, bool lCodes, bool hCodes, bool pastYear)
{
    QStringList conditions;
    // Hiding the R and S codes drops the L, R and S rows. The L box only matters while R and S
    // rows are shown.
    if (!rsCodes)
        conditions << "[Code] <> 'L'"
                   << "[Code] <> 'R'"
                   << "[Code] <> 'S'";
    else if (!lCodes)
        conditions << "[Code] <> 'L'";
    if (!hCodes)
        conditions << "[Code] <> 'H'";
    // Zero-balance rows are dropped when H codes are hidden and always for the past year. With
    // every box on for the current year the result is empty, so all rows are kept.
    if (!hCodes || pastYear)
        conditions << "[Balance] <> 0";
    return conditions.join(" AND ");
}

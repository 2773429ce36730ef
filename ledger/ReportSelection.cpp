#include "ledger/ReportSelection.h"

#include "ledger/StatementBalances.h"
#include "platform/Currency.h"
#include "platform/DateText.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"
#include "startup/Globals.h"

namespace
{

QString quoted(const QString& text)
{
    return QString(QuoteChar) + text + QuoteChar;
}

bool isRangeReport(int report)
{
    return report == IncomeStatementReport || report == ReceiptsExpendituresReport ||
           report == LedgerReport || report == JournalReport || report == ChanceryReport;
}

} // namespace

ReportTabLayout ReportLayout(int report)
{
    ReportTabLayout layout;
    layout.showFrame = report == BalanceSheetReport || report == IncomeStatementReport;
    layout.dateRange = isRangeReport(report);
    layout.ledgerFrame = report == LedgerReport;
    layout.dateFrameCaption = layout.dateRange ? 295 : 207;
    layout.startCaption = layout.dateRange ? 263 : 207;
    return layout;
}

QString ReportTitle(int report)
{
    static const int titles[] = {253, 254, 374, 255, 375, 376, 326};
    if (report < 0 || report > 6)
        return {};
    return LoadResString(titles[report]);
}

QString TitleFormula(const QString& title)
{
    return "Title= " + quoted(title);
}

void ChooseReport(GeneralReportJob& job, int report)
{
    for (QString& formula : job.formulas)
        formula.clear();
    job.groupSelectionFormula.clear();
    job.selectionFormula.clear();
    job.formulas[3] = TitleFormula(ReportTitle(report));
}

void ChooseComparison(GeneralReportJob& job)
{
    job.formulas[5].clear();
}

ReportDates DefaultReportDates(int report, QDate today, QDate fiscalStart, QDate fiscalEnd)
{
    const QDate yearsLast = fiscalEnd > today ? today : fiscalEnd;
    if (isRangeReport(report))
        return {DateText::formatShort(fiscalStart), DateText::formatShort(yearsLast)};
    return {DateText::formatShort(yearsLast), QString()};
}

DateBoxCheck CheckReportDateBox(int box, const QString& text, const QString& fromText, QDate today,
                                QDate fiscalStart, QDate fiscalEnd)
{
    DateBoxCheck check{text, std::nullopt};
    if (!text.trimmed().isEmpty() && !DateText::parse(text)) {
        check.text = DateText::formatShort(today);
        check.message = ReportMessage{LoadResString(387), vbInformation, LoadResString(177),
                                      QString("txtReport(%1)").arg(box)};
        return check;
    }
    if (box == 1 && text.trimmed().isEmpty())
        check.text = fromText;
    const std::optional<QDate> date = DateText::parse(check.text);
    if (!date) {
        check.message = ReportMessage{"Enter a date.", vbOKOnly, QString(), QString()};
        return check;
    }
    if (*date < fiscalStart || *date > fiscalEnd)
        check.message = ReportMessage{LoadResString(296), vbInformation, LoadResString(177), QString()};
    return check;
}

int ReportFileNumber(int report, ShowOption show, int budgetPeriod, bool cents)
{
    if (report != BalanceSheetReport && report != IncomeStatementReport)
        return report == ReceiptsExpendituresReport ? ChanceryReport : report;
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
    return QString("GENERA%1.RPT").arg(fileNumber);
}

QString NameFormula(bool letterhead, const Letterhead& org)
{
    return letterhead ? "Name= " + quoted(org.name) : QString("Name= ''");
}

QString AddressFormula(bool letterhead, const Letterhead& org)
{
    if (!letterhead)
        return "Address= ''";
    const QString street = org.street.isEmpty() ? QString() : org.street + ", ";
    return "Address= " + quoted(street + org.city + ", " + org.state + "   " + org.zipcode);
}

QString PrintingDateFormula(bool printDate)
{
    return printDate ? QString("PrintingDate= PrintDate") : QString("PrintingDate= ''");
}

QString SubTitleFormula(QDate from, std::optional<QDate> to)
{
    if (!to)
        return "SubTitle= " + quoted(LoadResString(377) + DateText::formatLong(from));
    return "SubTitle= " + quoted(LoadResString(263) + DateText::formatLong(from) + " " + LoadResString(262) +
                                 " " + DateText::formatLong(*to));
}

int BudgetQuarter(QDate end, QDate fiscalStart)
{
    return 1 + ((end.month() - fiscalStart.month() + 12) % 12) / 3;
}

QString QuarterFormula(int quarter)
{
    static const char* const names[] = {"1st", "2nd", "3rd", "4th"};
    return QString("Quarter= '%1 Quarter'").arg(names[std::clamp(quarter, 1, 4) - 1]);
}

QString MonthFormula(QDate end)
{
    return QString("nMonth= %1").arg(end.month());
}

QString BudgetFactorFormula(int days)
{
    // The quotient to four places, written with the least digits and a point: 1, 0.5014.
    const Currency factor = Currency::fromUnits(days).dividedBy(Currency::fromUnits(365)).value();
    const qint64 raw = factor.raw() < 0 ? -factor.raw() : factor.raw();
    QString text = QString::number(raw / Currency::Scale);
    QString decimals = QString::number(raw % Currency::Scale).rightJustified(4, '0');
    while (decimals.endsWith('0'))
        decimals.chop(1);
    if (!decimals.isEmpty())
        text += "." + decimals;
    return "BudgetFactor= " + (factor.isNegative() ? "-" + text : text);
}

QString PastYearTitleFormula(const QString& pastYear)
{
    return "PastYearTitle= '" + pastYear + "'";
}

QString LedgerTitleFormula(const QString& first, const QString& last)
{
    if (first == last)
        return "Title= " + quoted(LoadResString(378) + first);
    return "Title= " + quoted(LoadResString(378) + first + " " + LoadResString(262) + " " + last);
}

QString LedgerGroupSelection(const QString& first, const QString& last)
{
    if (first == last)
        return "{TempChart.Code} in 'RL' and {TempChart.Account Number} = '" + first + "'";
    return "{TempChart.Code} in 'RL' and ({TempChart.Account Number} >= '" + first +
           "' and {TempChart.Account Number} <= '" + last + "')";
}

QString DateFormula(const QString& name, QDate date)
{
    return QString("%1= Date(%2, %3, %4)").arg(name).arg(date.year()).arg(date.month()).arg(date.day());
}

QString StatementRowFilter(bool rsCodes, bool lCodes, bool hCodes, bool pastYear)
{
    QStringList conditions;
    if (!rsCodes)
        conditions << "[Code] <> 'L'"
                   << "[Code] <> 'R'"
                   << "[Code] <> 'S'";
    else if (!lCodes)
        conditions << "[Code] <> 'L'";
    if (!hCodes)
        conditions << "[Code] <> 'H'";
    if (!hCodes || pastYear)
        conditions << "[Balance] <> 0";
    return conditions.join(" AND ");
}

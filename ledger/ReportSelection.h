#pragma once

#include "platform/Prompt.h"
#include "platform/ReportJob.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// The choices of the general ledger's Reports tab and what they hand to the report job (a
// ReportJob, which keeps what is set until it is changed): the formulas ("Name= value"), the
// selections, the report file numbers, the default dates and the checks of the date boxes. No
// widget here: the window reads its controls and calls these. Values from data enter formulas
// and selections as values, never as formula text.

// A message for the window to show: the text, how grave it is, the title (empty: the program's
// name) and the object name of the control that takes the focus afterwards.
struct ReportMessage {
    QString text;
    Severity severity = Severity::Plain;
    QString title;
    QString focus;
    // The report was prepared all the same: it runs once the message is answered.
    bool thenRun = false;
};

// What the Show frame of the two financial statements offers.
enum class ShowOption { CurrentFigures, Budget, PastYear };

// The budget period: the index of the chosen `optBudget` (0 yearly, 1 quarterly, else monthly).
enum BudgetPeriod : int { YearlyBudget = 0, QuarterlyBudget = 1, MonthlyBudget = 2 };

// What a report choice shows on the tab.
struct ReportTabLayout {
    bool showFrame = false;   // `frameShow` and the code and cents boxes (reports 0 and 1)
    bool dateRange = false;   // the To box, its label and calendar button (reports 1, 2, 4, 5, 6)
    bool ledgerFrame = false; // the account range (report 4)
    int dateFrameCaption = 0; // string number of `frameDate`'s caption
    int startCaption = 0;     // string number of `lblStart`'s caption
};
ReportTabLayout ReportLayout(int report);

// The title a report choice sets (a string-table text), and the title formula made of it.
QString ReportTitle(int report);
ReportFormula TitleFormula(const QString& title);

// Choosing report `report` on the tab: formulas 0 to 8 emptied, then the group selection and
// the selection formula, then formula 3 set to the report's title.
void ChooseReport(ReportJob& job, int report);
// Choosing "Budget vs. Current Year" or "Past Year vs. Current Year": formula 5 emptied.
void ChooseComparison(ReportJob& job);

// The dates a report choice puts into the boxes, as text in the short date form. `to` is empty
// for a single-date report. The year's last date is today while the fiscal year lasts, else
// the fiscal end.
struct ReportDates {
    QString from;
    QString to;
};
ReportDates DefaultReportDates(int report, QDate today, QDate fiscalStart, QDate fiscalEnd);

// Leaving a date box (`box` 0 From or As of, 1 To): a text that is no date is replaced by
// today's date with message 387 and the box keeps the focus; an empty To box takes the From
// text; a date outside the fiscal year gives the warning 296 and stays.
struct DateBoxCheck {
    QString text; // the box's text afterwards
    std::optional<ReportMessage> message;
};
DateBoxCheck CheckReportDateBox(int box, const QString& text, const QString& fromText, QDate today,
                                QDate fiscalStart, QDate fiscalEnd);

// The number of the report file: the report, plus 30 for cents, 10, 40 or 50 for the yearly,
// quarterly or monthly budget, 20 for the past year; reports 2 and 6 share 6. The Show option,
// budget period and cents count for reports 0 and 1 only.
int ReportFileNumber(int report, ShowOption show, int budgetPeriod, bool cents);
QString ReportFileName(int fileNumber);

// The letterhead formulas 0 and 1 and the printing-date formula 2.
struct Organisation {
    QString name;
    QString street;
    QString city;
    QString state;
    QString zipcode;
};
ReportFormula NameFormula(bool letterhead, const Organisation& org);
ReportFormula AddressFormula(bool letterhead, const Organisation& org);
ReportFormula PrintingDateFormula(bool printDate);

// Formula 4: "As of" the date for a single-date report, "From" .. "To" for a range.
ReportFormula SubTitleFormula(QDate from, std::optional<QDate> to);

// The budget quarter (1 to 4) of `end` in a fiscal year starting in the month of `fiscalStart`,
// and its formula 7.
int BudgetQuarter(QDate end, QDate fiscalStart);
ReportFormula QuarterFormula(int quarter);
ReportFormula MonthFormula(QDate end);

// The budget columns of `Chart` whose sum is the budget of the period from `start` to `end`, so
// that the budget covers the months the figures cover: "Budget" for the yearly budget (which the
// budget factor scales); for the quarterly and monthly budgets every fiscal quarter (from the
// month of `fiscalStart`) or every month that the period touches, as often as it does. None when
// `end` lies before `start`.
QStringList BudgetColumns(int budgetPeriod, QDate start, QDate end, QDate fiscalStart);
// Formula 7 of a budget report over that period: empty for the yearly budget; the quarter or the
// month of `end` when the period lies in one ("Quarter= '2nd Quarter'", "nMonth= 6"), else the
// first and the last it touches ("Quarter= '1st Quarter to 2nd Quarter'", "nMonth= '1 to 6'").
ReportFormula BudgetPeriodFormula(int budgetPeriod, QDate start, QDate end, QDate fiscalStart);
// The share of the year's budget of a period of `days` days (both ends counted): days over 365,
// to four places; and formula 6 of a budget report made of it.
Currency BudgetFactor(int days);
ReportFormula BudgetFactorFormula(int days);
ReportFormula PastYearTitleFormula(const QString& pastYear);

// The ledger report's range refused when its From account `first` lies after its To account
// `last` (account numbers compared as text): "The From account 2200 lies after the To account
// 1020.", title "Ledger", the From combo takes the focus. None for a range in order.
std::optional<ReportMessage> LedgerRangeRefusal(const QString& first, const QString& last);

// The ledger report's title (formula 3) and group selection for the accounts `first` to `last`.
ReportFormula LedgerTitleFormula(const QString& first, const QString& last);
SelectionFormula LedgerGroupSelection(const QString& first, const QString& last);

// Formulas 7 and 8 of the ledger and journal reports: "StartDate= Date(2003, 1, 5)".
ReportFormula DateFormula(const QString& name, QDate date);

// The lines of the ledger and journal reports from `from` to `to`: their report definitions read
// the journal through a query whose rows carry `DateFrom` and `DateTo` (a line's date twice, as
// ISO text; an account's opening row the widest pair), and this selection keeps the period.
SelectionFormula PeriodSelection(const QString& source, QDate from, QDate to);

// The condition on `Chart` rows copied into `TempChart` for a financial statement, by the code
// boxes ("R, S", "L", "H"). The past year's copy keeps only rows with a balance.
QString StatementRowFilter(bool rsCodes, bool lCodes, bool hCodes, bool pastYear);

#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The choices of the general ledger's Reports tab and the texts they hand to the report: the
// formulas ("Name= value"), the report file numbers, the default dates and the checks of the
// date boxes. No widget here: the window reads its controls and calls these.

// What the report control holds for the general ledger reports. The choices of the Reports tab
// and the Print command change it; what neither sets keeps its value from before. The printing
// hands it to the report layer as it stands.
struct GeneralReportJob {
    QString reportFile;              // "GENERA" + number + ".RPT", in the Reports folder
    std::array<QString, 9> formulas; // by index; an empty text is no formula
    QString selectionFormula;
    QString groupSelectionFormula;
    QStringList sortFields;
    QStringList dataFiles; // 0: the current General.mdb; 1: the past year's General.mdb or empty
};

// A message for the window to show: the text, the MsgBox buttons and icon, the title (empty:
// the program's name) and the object name of the control that takes the focus afterwards.
struct ReportMessage {
    QString text;
    int buttons = 0;
    QString title;
    QString focus;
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
QString TitleFormula(const QString& title);

// Choosing report `report` on the tab: formulas 0 to 8 emptied, then the group selection and
// the selection formula, then formula 3 set to the report's title.
void ChooseReport(GeneralReportJob& job, int report);
// Choosing "Budget vs. Current Year" or "Past Year vs. Current Year": formula 5 emptied.
void ChooseComparison(GeneralReportJob& job);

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
struct Letterhead {
    QString name;
    QString street;
    QString city;
    QString state;
    QString zipcode;
};
QString NameFormula(bool letterhead, const Letterhead& org);
QString AddressFormula(bool letterhead, const Letterhead& org);
QString PrintingDateFormula(bool printDate);

// Formula 4: "As of" the date for a single-date report, "From" .. "To" for a range.
QString SubTitleFormula(QDate from, std::optional<QDate> to);

// The budget quarter (1 to 4) of `end` in a fiscal year starting in the month of `fiscalStart`,
// and its formula 7.
int BudgetQuarter(QDate end, QDate fiscalStart);
QString QuarterFormula(int quarter);
QString MonthFormula(QDate end);
// Formula 6 of a budget report: the period's days (both ends counted) over 365, to four places.
QString BudgetFactorFormula(int days);
QString PastYearTitleFormula(const QString& pastYear);

// The ledger report's title (formula 3) and group selection for the accounts `first` to `last`.
QString LedgerTitleFormula(const QString& first, const QString& last);
QString LedgerGroupSelection(const QString& first, const QString& last);

// Formulas 7 and 8 of the ledger and journal reports: "StartDate= Date(2003, 1, 5)".
QString DateFormula(const QString& name, QDate date);

// The condition on `Chart` rows copied into `TempChart` for a financial statement, by the code
// boxes ("R, S", "L", "H"). The past year's copy keeps only rows with a balance.
QString StatementRowFilter(bool rsCodes, bool lCodes, bool hCodes, bool pastYear);

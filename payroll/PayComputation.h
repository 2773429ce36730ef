#pragma once

#include "payroll/PayrollRecords.h"
#include "platform/Currency.h"
#include "platform/Result.h"

#include <QString>
#include <array>

// One pay as the Wages tab holds it, and the arithmetic on it, without any window.
//
// Boxes: 0 pay date; 1 salary or hourly wage rate; 2 hours (hourly only); 3 overtime amount or
// overtime rate; 4 overtime hours (hourly only); 5 vacation pay; 6 other income; 7 taxable
// benefits; 8 tax withheld; 2n+7 and 2n+8 the employee part and the employer premium of
// deduction n (1 to 8), shown while the slot is in use.
//
// Every amount of a pay is rounded to the cent once, where it arises: a box as it is read, the
// wages (rate times hours) and the overtime; the totals add the rounded parts, so what posting
// writes balances to the cent.
namespace Payroll {

inline constexpr int BoxCount = 25;
inline constexpr int PayDateBox = 0;
inline constexpr int RateBox = 1;
inline constexpr int HoursBox = 2;
inline constexpr int OvertimeBox = 3;
inline constexpr int OvertimeHoursBox = 4;
inline constexpr int VacationPayBox = 5;
inline constexpr int OtherIncomeBox = 6;
inline constexpr int BenefitsBox = 7;
inline constexpr int TaxBox = 8;
// Deduction n of 1 to 8.
constexpr int employeeBox(int n)
{
    return 2 * n + 7;
}
constexpr int premiumBox(int n)
{
    return 2 * n + 8;
}

struct PayBoxes {
    std::array<QString, BoxCount> text;
    std::array<bool, BoxCount> shown{};

    // Hours boxes shown (an hourly employee) and the deduction rows of the slots in use.
    void setLayout(bool hourly, const Settings& settings);
    bool hourly() const { return shown[HoursBox]; }
    bool rowShown(int n) const { return shown[size_t(employeeBox(n))]; }
};

// The totals of a pay, each rounded to the cent.
struct PayTotals {
    Currency wages;      // regular pay plus overtime
    Currency gross;      // wages, vacation pay and other income
    Currency taxable;    // gross plus taxable benefits
    Currency deductions; // tax and the employee parts of the rows shown
    Currency premiums;   // employer premiums of the rows shown
    Currency net;        // gross less deductions
};

// The totals while a pay is keyed. A figure has no value when its step (a product of rate and
// hours, or a sum) or a step it rests on does not fit a currency value: the gross rests on the
// wages, the taxable income and the net pay on the gross, the net pay on the deductions too.
struct KeyedTotals {
    std::optional<Currency> wages;
    std::optional<Currency> gross;
    std::optional<Currency> taxable;
    std::optional<Currency> deductions;
    std::optional<Currency> premiums;
    std::optional<Currency> net;

    // Whether a step did not fit.
    bool outOfRange() const { return !(wages && gross && taxable && deductions && premiums && net); }
};

// A box's amount rounded to the cent; no value when the text is not a number.
std::optional<Currency> boxAmount(const QString& text);
// Whether two box texts show the same figure: the same amount however it is formatted (a figure
// reformatted as its box was left), else the same text.
bool sameFigure(const QString& a, const QString& b);

// The totals shown while a pay is keyed: a box that is not a number counts nothing in the step
// that reads it (wages, overtime, gross, taxable income, tax, a deduction, net pay); a step whose
// result does not fit leaves its figure, and those resting on it, without a value. Posting reads
// the boxes strictly (readPay).
KeyedTotals ComputePay(const PayBoxes& boxes);

// The amounts of a pay for posting: every box that counts read as a number, else refused with
// 482 "Enter a currency value." naming the box in `box`; a pay whose product of rate and hours
// or whose total does not fit a currency value is refused with lineTotalTooLargeText().
struct PayAmounts {
    std::array<Currency, BoxCount> box{};
    PayTotals totals;
};
Result<PayAmounts> readPay(const PayBoxes& boxes, int* badBox = nullptr);

QString lineTotalTooLargeText();

// The totals as the Wages tab shows them: labels 3 and 5 gross, 4 taxable income, 6 the
// deductions negated, 7 net pay with a dollar sign. A figure that was not computed shows empty.
QString totalText(std::optional<Currency> amount);
QString netPayText(std::optional<Currency> amount);

// The default value of a stored tax or deduction text: an amount as it stands, or a percentage
// ("10%", "2.5%") of `gross`, rounded to the cent. A text that is no number is 0.
Currency defaultValue(const QString& stored, Currency gross);

// Fills a pay for an employee from the record and the settings (the layout, the wage boxes, the
// income boxes, tax and deductions with percentages of the gross, the yearly maxima and the
// premiums of a capped deduction). `zeros` ("Set default values to 0") fills every box with 0.
// The yearly maxima hold for every pay filled, also the defaults put back when "Set default values
// to 0" is cleared. The pay date box is left as it is.
void fillPay(PayBoxes& boxes, const Employee& employee, const Settings& settings, bool zeros);

// Works the tax and the deductions out again of the gross the boxes hold now, as fillPay does: a
// box whose default is a percentage of the gross (a premium also
// when its employee part is one, which the premium rule zeroes with it) takes the figure of the
// new gross, unless `typed` marks it as typed over. Amounts stay as they are, and every box stays
// while a box the gross reads is not a number or the gross does not fit. True when a box changed.
bool followGross(PayBoxes& boxes, const Employee& employee, const Settings& settings,
                 const std::array<bool, BoxCount>& typed);

// What is left of deduction n's (0 to 7) yearly maximum for `amount`: the amount, or the rest
// of the maximum when the amount would pass it (never below zero). No maximum: the amount.
Currency cappedDeduction(const Employee& employee, const Settings& settings, int n, Currency amount);

} // namespace Payroll

#include "PayrollWindowTest.h"

#include "platform/MessageBox.h"

#include <QCheckBox>

// The yearly maximum of a deduction holds for every figure the Wages tab fills into a pay.
class WagesMaximaTest : public PayrollWindowTest {};

// Ada's pension (5 % of 2,400.00) has 10.00 left of its yearly maximum of 2,000.00. Ticking and
// clearing "Set default values to 0" puts the defaults back within the maximum, and once posted the
// pension's year-to-date figure is the maximum.
TEST_F(WagesMaximaTest, TheDefaultsPutBackKeepTheYearlyMaximum)
{
    run(othersDb(), "UPDATE [System] SET [Max Deduction A] = 20000000");
    run(othersDb(), "UPDATE [Payroll] SET [YTD Deduction 1] = 19900000 WHERE [ID] = 1");
    ASSERT_TRUE(open());
    toWages();
    QLineEdit* pension = pay(Payroll::employeeBox(1));
    const QString filled = pension->text();
    ASSERT_EQ(Currency::parse(filled), Currency::parse("10.00"));
    auto* defaults = control<QCheckBox>("chkDefaults");
    defaults->click();
    settle();
    ASSERT_EQ(pension->text(), "0");
    defaults->click();
    settle();
    EXPECT_EQ(pension->text(), filled);

    MessageBoxScript::clear();
    window->runButton('M');
    settle();
    EXPECT_EQ(rows(othersDb(), "SELECT [YTD Deduction 1] FROM [Payroll] WHERE [ID] = 1"), QStringList{"20000000"});
}

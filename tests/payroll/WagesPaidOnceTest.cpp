#include "PayrollWindowTest.h"

#include "platform/DateText.h"
#include "platform/MessageBox.h"

#include <QListWidget>
#include <QToolBar>

// An employee is paid once for a date, whichever copy of the program pays and in whatever order
// the pays are dated: the Wages tab shows the books' last pay and the Paid marker as it shows an
// employee, and Post and Print refuse a pay the books hold already.
class WagesPaidOnceTest : public PayrollWindowTest {
protected:
    // The pay date typed over the one shown and the box left.
    void typePayDate(const QString& date)
    {
        pay(0)->setFocus();
        pay(0)->selectAll();
        typeHere(date);
        key(Qt::Key_Tab);
    }

    // A click on the toolbar button `key`.
    void click(char key)
    {
        QTest::mouseClick(window->toolbar()->widgetForAction(window->button(key)), Qt::LeftButton);
        settle();
    }

    // Another copy of the program on the books, with a program folder of its own, pays employee `id`
    // for 12/17/2026 by check `check` (none for "-"), as its Wages tab fills the pay.
    void otherCopyPays(int id, const QString& check)
    {
        EXPECT_TRUE(runSecondCopy(TOLVANE_POSTING_COPY, "wages", {QString::number(id), "12/17/2026", check})
                        .startsWith("paid "));
    }

    void toEmployeeBelow()
    {
        control<QListWidget>("LeftCtrl")->setFocus();
        key(Qt::Key_Down);
    }

    bool shownPaid() const
    {
        return control<QLabel>("lblPaid")->isVisible() && !window->button('M')->isEnabled();
    }

    QStringList bankLines()
    {
        return rows(generalDb(),
                    "SELECT [Description], [Transaction Date], [Credit], [Check Number] FROM [Journal] "
                    "WHERE [Account Number] = '1010' ORDER BY [Entry Number]",
                    {"Credit"});
    }
    QStringList yearToDate()
    {
        return rows(othersDb(),
                    "SELECT [ID], [YTD Salary], [YTD NetPay], [Last Pay] FROM [Payroll] ORDER BY [ID]",
                    {"YTD Salary", "YTD NetPay"});
    }

    const QString lastPaid = DateText::formatShort(QDate(2026, 12, 17));
};

// The Wages tab shows Ada for 12/17/2026 when the other copy pays her by check 301, the number this
// window proposes too: Post says she is paid, and nothing else; the tab then shows her last pay and
// the marker. Carl, shown next, is paid by the other copy with check 9001: Post refuses him alike.
// Eve, paid by the other copy before the list reaches her, shows paid as soon as she is shown.
TEST_F(WagesPaidOnceTest, AnEmployeeTheOtherCopyPaidIsNotPaidAgain)
{
    ASSERT_TRUE(open());
    toWages();
    typePayDate("12/17/2026");
    ASSERT_EQ(label(0), "Ada Byron");
    ASSERT_FALSE(shownPaid());
    ASSERT_EQ(box("txtCheckNo")->text(), "301");

    otherCopyPays(1, "301");
    MessageBoxScript::clear();
    click('M');
    EXPECT_EQ(messages(),
              QStringList{"Ada Byron is paid for 12/17/2026 already. Nothing was posted. | Payroll"});
    EXPECT_EQ(label(2), lastPaid);
    EXPECT_TRUE(shownPaid());

    toEmployeeBelow();
    ASSERT_EQ(label(0), "Carl Diaz");
    ASSERT_FALSE(shownPaid());
    otherCopyPays(2, "9001");
    MessageBoxScript::clear();
    click('M');
    EXPECT_EQ(messages(),
              QStringList{"Carl Diaz is paid for 12/17/2026 already. Nothing was posted. | Payroll"});
    EXPECT_TRUE(shownPaid());

    otherCopyPays(3, "9002");
    toEmployeeBelow();
    ASSERT_EQ(label(0), "Eve Fox");
    EXPECT_EQ(label(2), lastPaid);
    EXPECT_TRUE(shownPaid());

    // The books hold each pay once, as the other copy posted it.
    EXPECT_EQ(bankLines(),
              (QStringList{"Ada Byron|2026-12-17|2028.00|301", "Carl Diaz|2026-12-17|573.48|9001",
                           "Eve Fox|2026-12-17|1694.00|9002"}));
    EXPECT_EQ(yearToDate(), (QStringList{"1|2400.00|2028.00|2026-12-17", "2|688.80|573.48|2026-12-17",
                                         "3|6000.00|1694.00|2026-12-17"}));
}

// With printed checks, Print on a pay the other copy posted while it was shown prints nothing and
// says why, in the words of the check; no number is used.
TEST_F(WagesPaidOnceTest, NoCheckIsPrintedForAPayTheOtherCopyPosted)
{
    setLedgerSetting("Print Checks", 1);
    ASSERT_TRUE(open());
    toWages();
    typePayDate("12/17/2026");
    ASSERT_FALSE(shownPaid());
    otherCopyPays(1, "-");
    MessageBoxScript::clear();
    EXPECT_EQ(whileModal([this] { click('P'); }).name, "");
    EXPECT_EQ(messages(),
              QStringList{"Ada Byron is paid for 12/17/2026 already: a check printed now could not be "
                          "posted. No check was printed. | Payroll"});
    EXPECT_TRUE(shownPaid());
    EXPECT_EQ(rows(generalDb(), "SELECT [Check Number] FROM [System]"), QStringList{"301"});
}

// Ada paid for 12/17/2026, then for 12/10/2026: her last pay stays 12/17, and both dates show her
// paid, so neither is paid twice.
TEST_F(WagesPaidOnceTest, APayDatedBackLeavesTheLastPayAndBothDatesPaid)
{
    ASSERT_TRUE(open());
    toWages();
    typePayDate("12/17/2026");
    click('M');
    ASSERT_EQ(label(0), "Carl Diaz");
    control<QListWidget>("LeftCtrl")->setFocus();
    key(Qt::Key_Up);
    ASSERT_EQ(label(0), "Ada Byron");
    typePayDate("12/10/2026");
    ASSERT_FALSE(shownPaid());
    click('M');
    control<QListWidget>("LeftCtrl")->setFocus();
    key(Qt::Key_Up);
    ASSERT_EQ(label(0), "Ada Byron");
    EXPECT_EQ(label(2), lastPaid);
    EXPECT_TRUE(shownPaid());
    typePayDate("12/17/2026");
    EXPECT_TRUE(shownPaid());
    EXPECT_EQ(bankLines(),
              (QStringList{"Ada Byron|2026-12-17|2028.00|301", "Ada Byron|2026-12-10|2028.00|302"}));
    EXPECT_EQ(rows(othersDb(), "SELECT [Last Pay] FROM [Payroll] WHERE [ID] = 1"), QStringList{"2026-12-17"});
}

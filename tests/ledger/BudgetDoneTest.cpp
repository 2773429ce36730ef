#include "GeneralWindow.h"

#include "platform/Database.h"

#include <QApplication>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

// Done on the general ledger's Budget tab, keyed: each account's yearly budget is made of what
// was typed for it on any page, not of the page that happens to be shown, and an account nothing
// was typed for keeps its yearly budget.

namespace {

class BudgetDoneTest : public GeneralWindowTest {
protected:
    void SetUp() override
    {
        GeneralWindowTest::SetUp();
        addAccounts({"1000|Cash|L", "2000|Payables|R", "4000|Collections|R"});
        onGeneral("UPDATE Chart SET Budget = 9990000 WHERE [Account Number] = '2000'");
    }
    void openBudgets()
    {
        ASSERT_NE(openGeneral(), nullptr);
        for (int i = 0; i < 4; ++i)
            press(Qt::Key_F3);
        ASSERT_EQ(tab(), 4);
    }
    // From the first figure of a page, down to the row of the `n`th account.
    static void downTo(int n)
    {
        for (int i = 0; i < n; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    }
    // Types figures into the focused grid from its current cell, one cell to the right each.
    static void typeAcross(const QStringList& figures)
    {
        for (const QString& figure : figures) {
            for (QChar c : figure)
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QApplication::processEvents();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        }
    }
    void nextPage() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier); }
    QStringList yearly()
    {
        return rows(generalDb(), "SELECT [Account Number], Budget FROM Chart ORDER BY 1", {"Budget"});
    }
};

} // namespace

// Quarters typed on the Quarterly page, then a month page shown at Done: the quarters make the
// yearly budget. Cash had its yearly figure typed as well: that figure stays.
TEST_F(BudgetDoneTest, QuartersTypedAndAMonthPageShownMakeTheYearlyBudget)
{
    openBudgets();
    press(Qt::Key_F6);
    typeAcross({"75"}); // Cash, yearly
    nextPage();
    typeAcross({"10", "20"}); // Cash, 1st and 2nd quarter
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    typeAcross({"100", "250"}); // Payables, 1st and 2nd quarter
    nextPage();
    ASSERT_EQ(control<QTabWidget>("SSTab2")->currentIndex(), 2);
    press(Qt::Key_PageDown);
    EXPECT_EQ(window->RecordMode, 0);
    EXPECT_EQ(yearly(), (QStringList{"1000|75.00", "2000|350.00", "4000|null"}));
    EXPECT_TRUE(messages().isEmpty());
}

// Quarters typed for one account and months for another in one sitting: each takes its own sum,
// and nothing is asked. An account nothing was typed for keeps its yearly budget, whatever its
// stored quarters add up to; and a yearly figure typed alone, Done on the quarter page, rewrites
// no other account.
TEST_F(BudgetDoneTest, EachAccountTakesTheFiguresTypedForIt)
{
    onGeneral("UPDATE Chart SET Budget = 50000000, [1st Qtr] = 46000000 WHERE [Account Number] = '4000'");
    onGeneral("UPDATE Chart SET [1st Qtr] = 2000000 WHERE [Account Number] = '2000'");
    openBudgets();
    press(Qt::Key_F6);
    nextPage();
    typeAcross({"100", "250"}); // Cash, 1st and 2nd quarter
    nextPage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    downTo(1);
    typeAcross({"10"}); // Payables, January
    nextPage();
    nextPage();
    downTo(1);
    typeAcross({"5"}); // Payables, September
    ASSERT_EQ(control<QTabWidget>("SSTab2")->currentIndex(), 4);
    press(Qt::Key_PageDown);
    EXPECT_EQ(window->RecordMode, 0);
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    EXPECT_EQ(yearly(), (QStringList{"1000|350.00", "2000|15.00", "4000|5000.00"}));

    press(Qt::Key_F6);
    nextPage(); // from the last page round to the yearly one
    ASSERT_EQ(control<QTabWidget>("SSTab2")->currentIndex(), 0);
    typeAcross({"75"}); // Cash, yearly
    nextPage();
    press(Qt::Key_PageDown);
    EXPECT_EQ(window->RecordMode, 0);
    EXPECT_EQ(yearly(), (QStringList{"1000|75.00", "2000|15.00", "4000|5000.00"}));
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
}

#include "GeneralWindow.h"

#include "platform/Database.h"

#include <QApplication>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

// Done on the general ledger's Budget tab, keyed: the yearly budgets are made of what was typed
// on any page, not of the page that happens to be shown.

namespace {

class BudgetDoneTest : public GeneralWindowTest {
protected:
    void SetUp() override
    {
        GeneralWindowTest::SetUp();
        addAccounts({"1000|Cash|L", "2000|Payables|R", "4000|Collections|R"});
        onGeneral("UPDATE Chart SET Budget = 9990000 WHERE [Account Number] = '2000'");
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
    ASSERT_NE(openGeneral(), nullptr);
    for (int i = 0; i < 4; ++i)
        press(Qt::Key_F3);
    ASSERT_EQ(tab(), 4);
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

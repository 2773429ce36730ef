#include "ReceivablesWindowFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QTest>

namespace {

// The Items tab of a book whose revenue accounts are 4100 and 4200, the item Hymnal on 4200.
class RevenueAccountListTest : public ReceivablesWindowFixture {
protected:
    void SetUp() override
    {
        ReceivablesBookOn::SetUp();
        showWindowsWithHymnal();
    }
};

} // namespace

// A revenue account typed that no listed account carries leaves the item on none, not on 4200
// it was on nor on 4100 its first digit found.
TEST_F(RevenueAccountListTest, AnAccountTypedIsThatAccountOrNone)
{
    ASSERT_TRUE(open());
    window->tabControl()->setCurrentIndex(4);
    QApplication::processEvents();
    window->DataKeyPress(VbKey::PageDown, 0);
    window->DataKeyPress(VbKey::F6, 0);
    auto* accounts = control<QComboBox>("dbcRevenueGL");
    ASSERT_EQ(accounts->currentData().toString(), "4200");
    accounts->setFocus();
    QTest::keyClicks(accounts, "4300");
    EXPECT_EQ(accounts->currentIndex(), -1) << accounts->currentText().toStdString();
    // Backspace takes the keys back one by one: "43" is no account yet, "4" finds 4100, and
    // "4200" typed on is 4200.
    struct Step {
        const char* keys;
        const char* chosen;
    };
    for (const Step& step : {Step{"\b\b", ""}, Step{"\b", "4100"}, Step{"200", "4200"}}) {
        for (const char c : QByteArray(step.keys)) {
            if (c == '\b')
                QTest::keyClick(accounts, Qt::Key_Backspace);
            else
                QTest::keyClick(accounts, c);
        }
        EXPECT_EQ(accounts->currentData().toString(), step.chosen) << step.keys;
    }
}

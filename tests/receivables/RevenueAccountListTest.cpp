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

// A revenue account typed that no listed account carries is refused in words as its keys begin
// none, and leaves the item on 4100 its first digit found.
TEST_F(RevenueAccountListTest, AnAccountTypedIsThatAccountOrRefused)
{
    ASSERT_TRUE(open());
    window->tabControl()->setCurrentIndex(4);
    QApplication::processEvents();
    window->DataKeyPress(VbKey::PageDown, 0);
    window->DataKeyPress(VbKey::F6, 0);
    auto* accounts = control<QComboBox>("dbcRevenueGL");
    ASSERT_EQ(accounts->currentData().toString(), "4200");
    accounts->setFocus();
    MessageBoxScript::clear();
    QTest::keyClicks(accounts, "43");
    EXPECT_EQ(accounts->currentData().toString(), "4100") << accounts->currentText().toStdString();
    EXPECT_EQ(messages(), QStringList{"Nothing in the list begins with \"43\". | "});
    // Backspace takes the keys back one by one: "4" finds 4100, and "4200" typed on is 4200.
    struct Step {
        const char* keys;
        const char* chosen;
    };
    for (const Step& step : {Step{"41", "4100"}, Step{"\b", "4100"}, Step{"2", "4200"}, Step{"\b", "4100"},
                             Step{"200", "4200"}}) {
        for (const char c : QByteArray(step.keys)) {
            if (c == '\b')
                QTest::keyClick(accounts, Qt::Key_Backspace);
            else
                QTest::keyClick(accounts, c);
        }
        EXPECT_EQ(accounts->currentData().toString(), step.chosen) << step.keys;
    }
}

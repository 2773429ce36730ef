#include "costcenters/frmCostcenter.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "shell/ModuleKeys.h"
#include "startup/Globals.h"
#include "support/ui/WindowTest.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// The window on a data folder without General.mdb: it makes the file and opens on Records.
class CostCenterWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        openSystem();
    }
    void TearDown() override
    {
        UserPermission = 0;
        WindowTest::TearDown();
    }
    QLineEdit* box(int i) const { return window->findChild<QLineEdit*>(QString("txtCostCent(%1)").arg(i)); }

    frmCostcenter* window = nullptr;
};

} // namespace

TEST_F(CostCenterWindowTest, NewCenterIsCheckedThenSavedWithItsTable)
{
    window = frmCostcenter::open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->currentTab(), 0);
    window->DataKeyPress(VbKey::F4, 0);
    ASSERT_EQ(window->RecordMode, ModuleMode::Add);
    EXPECT_EQ(box(2)->text(), "C");
    box(0)->setText("001");
    window->DataKeyPress(VbKey::PageDown, 0);
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_EQ(MessageBoxScript::calls()[0].text, "Enter a name.");
    EXPECT_EQ(MessageBoxScript::calls()[0].title, "");
    EXPECT_EQ(MessageBoxScript::calls()[0].buttons, vbInformation);
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);

    box(1)->setText("Youth Group");
    window->DataKeyPress(VbKey::PageDown, 0);
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_TRUE(Db::hasTable(window->database(), "Cost001"));

    window->DataKeyPress(VbKey::F6, 0);
    EXPECT_TRUE(box(0)->isReadOnly()); // the ID names the table
    EXPECT_FALSE(box(1)->isReadOnly());
}

TEST_F(CostCenterWindowTest, ReadOnlyUserCannotAddOrTransfer)
{
    UserPermission = 1;
    window = frmCostcenter::open();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->button('A')->isEnabled());
    EXPECT_FALSE(window->tabControl()->isTabEnabled(3));
    window->DataKeyPress(VbKey::F4, 0);
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
}

#include "app/ModuleRegistration.h"
#include "costcenters/window/frmCostcenter.h"
#include "ledger/window/frmGeneral.h"
#include "platform/DataCombo.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
#include "shell/ChurchInfoForm.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleKeys.h"
#include "shell/ModuleTab.h"
#include "startup/Globals.h"
#include "support/ui/WindowTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

namespace {

// The general-ledger window and the cost-center window open side by side, as the user opens
// them from the main window, on a book with the cost-center option on and one center.
class CenterHandOffTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        openSystem();
        registerModuleWindows();
        createGeneral();
        setSetting("CostCenter", 1);
        addAccount("1010", "L");
        addCostCenter("001", "Youth Group");
        showMainWindow();
        UserLevel = 0;
        main->RunModule(0);
        QApplication::processEvents();
        general = qobject_cast<frmGeneral*>(main->moduleWindow(0));
        ASSERT_NE(general, nullptr);
        main->RunModule(1);
        QApplication::processEvents();
        centers = qobject_cast<frmCostcenter*>(main->moduleWindow(1));
        ASSERT_NE(centers, nullptr);
    }

    DataCombo* picker(int i) const { return general->findChild<DataCombo*>(QString("DBCombo1(%1)").arg(i)); }
    // The names the journal's center picker offers.
    QStringList offered(int i = 1) const
    {
        QStringList names;
        for (int row = 0; row < picker(i)->count(); ++row)
            names << picker(i)->itemText(row);
        return names;
    }
    QLineEdit* box(int i) const { return centers->findChild<QLineEdit*>(QString("txtCostCent(%1)").arg(i)); }
    void newCenter(const QString& id, const QString& name)
    {
        centers->DataKeyPress(VbKey::F4, 0);
        box(0)->setText(id);
        box(1)->setText(name);
        centers->DataKeyPress(VbKey::PageDown, 0);
    }

    frmGeneral* general = nullptr;
    frmCostcenter* centers = nullptr;
};

} // namespace

TEST_F(CenterHandOffTest, JournalPickersFollowTheCentersKeepingTheirChoice)
{
    ASSERT_EQ(offered(), QStringList{"Youth Group"});
    picker(1)->setBoundText("001");

    newCenter("002", "Building");
    EXPECT_EQ(offered(), (QStringList{"Building", "Youth Group"}));
    EXPECT_EQ(offered(3), (QStringList{"Building", "Youth Group"}));
    EXPECT_EQ(picker(1)->boundText().toString(), "001");
    EXPECT_EQ(picker(1)->shownText(), "Youth Group");

    centers->tab(0)->showRecord(0); // 001
    centers->DataKeyPress(VbKey::F6, 0);
    box(1)->setText("Youth and Families");
    box(2)->setText("C"); // the book's center has no type
    centers->DataKeyPress(VbKey::PageDown, 0);
    EXPECT_EQ(offered(), (QStringList{"Building", "Youth and Families"}));
    EXPECT_EQ(picker(1)->shownText(), "Youth and Families");
    EXPECT_TRUE(MessageBoxScript::calls().isEmpty());
}

TEST_F(CenterHandOffTest, DeletedCenterLeavesTheJournalPickersAndTheEntry)
{
    picker(1)->setBoundText("001");
    general->EntryCostCenter = "001";
    MessageBoxScript::answer(vbYes);
    centers->runButton('D');
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_EQ(MessageBoxScript::calls()[0].text, "Delete 001 - Youth Group?");
    EXPECT_TRUE(offered().isEmpty());
    EXPECT_TRUE(picker(1)->boundText().isNull());
    EXPECT_EQ(general->EntryCostCenter, " ");
}

TEST_F(CenterHandOffTest, SwitchingTheOptionShowsOrHidesTheJournalPickers)
{
    EXPECT_TRUE(picker(1)->isVisibleTo(general));
    // The books carry the year the settings show, which the form keeps.
    setBooksYear("1900-01-01", "1900-12-31");
    auto* form = new ChurchInfoForm(main);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    form->findChild<QCheckBox*>("chkCostCenter")->setChecked(false);
    form->acceptChanges();
    EXPECT_EQ(messages(), QStringList());
    EXPECT_FALSE(picker(1)->isVisibleTo(general));
    EXPECT_FALSE(picker(3)->isVisibleTo(general));
}

// The user clicks the journal's center picker and picks a center from its list with the mouse:
// the entry's lines go to that center, though the focus went on to the entry's date box.
TEST_F(CenterHandOffTest, CenterPickedWithTheMouseBelongsToTheEntry)
{
    general->DataKeyPress(VbKey::F4, 0);
    ASSERT_NE(general->RecordMode, 0);
    const int row = picker(1)->findText("Youth Group");
    picker(1)->setCurrentIndex(row);
    emit picker(1)->activated(row);
    EXPECT_EQ(general->EntryCostCenter, "001");
}

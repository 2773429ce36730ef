#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleLaunch.h"
#include "shell/ModuleWindows.h"
#include "startup/Globals.h"
#include "support/ui/WindowTest.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <algorithm>

namespace {

// A stand-in module window with the tab control the main window hands the Configure tab to.
QWidget* moduleStandIn()
{
    auto* window = new QWidget;
    auto* tabs = new QTabWidget(window);
    tabs->setObjectName("SSTab1");
    for (int i = 0; i < 6; ++i)
        tabs->addTab(new QWidget, QString::number(i));
    return window;
}

class RunModuleTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        setSetting("Name", "St. Anne");
        setSetting("Receivable", 1);
        openSystem();
        for (int i = 0; i < 7; ++i)
            ModuleWindows::registerWindow(i, moduleStandIn);
        showMainWindow();
        UserLevel = 0;
    }
    QString general() const { return QDir(DataLocation).filePath("General.mdb"); }
};

} // namespace

TEST_F(RunModuleTest, MissingGeneralDatabaseIsCreatedBeforeTheModuleOpens)
{
    ASSERT_FALSE(QFile::exists(general()));
    main->RunModule(0);
    EXPECT_TRUE(QFile::exists(general()));
    EXPECT_NE(main->moduleWindow(0), nullptr);
    EXPECT_FALSE(main->PictureMain()->isVisibleTo(main));
    EXPECT_TRUE(MessageBoxScript::calls().isEmpty());
}

TEST_F(RunModuleTest, MissingIntegrationAccountOpensTheLedgerOnItsConfigureTab)
{
    struct Case {
        int index;
        const char* text;
        const char* title;
    };
    const Case cases[] = {
        {2,
         "The Payable Integration Account is not set.\nEnter it first in the General module's System "
         "section.",
         "Accounts Payable"},
        {4,
         "The Bank Integration Account is not set.\nEnter it first in the General module's System section.",
         "Bank"},
        {6,
         "The Receivable Integration Account is not set.\nEnter it first in the General module's System "
         "section.",
         "Receivables"},
    };
    main->RunModule(0); // creates the books
    execOn(general(), "UPDATE [System] SET [Payable] = '   '");
    for (const Case& c : cases) {
        MessageBoxScript::clear();
        main->RunModule(c.index);
        ASSERT_EQ(MessageBoxScript::calls().size(), 1) << c.index;
        EXPECT_EQ(MessageBoxScript::calls()[0].text, c.text);
        EXPECT_EQ(MessageBoxScript::calls()[0].title, c.title);
        EXPECT_EQ(MessageBoxScript::calls()[0].buttons, vbInformation);
        EXPECT_EQ(main->moduleWindow(c.index), nullptr);
        ASSERT_NE(main->moduleWindow(0), nullptr);
        EXPECT_EQ(main->moduleWindow(0)->findChild<QTabWidget*>("SSTab1")->currentIndex(), ConfigureTab);
    }
}

// With every integration account blank: C the general ledger opens on its Configure tab, A the
// message asks for an administrator and nothing opens, R the level does not open the module.
TEST_F(RunModuleTest, AnAccountNotSetOpensTheLedgerOnlyForALevelThatOpensTheLedger)
{
    const char* const expected[11] = {"CCC", "CCC", "ARR", "RRA", "RRR", "RAR",
                                      "ARA", "ARA", "AAA", "AAA", "RAR"};
    const int modules[3] = {2, 4, 6};
    for (int level = 0; level <= 10; ++level) {
        for (int i = 0; i < 3; ++i) {
            auto decision = decideModuleLaunch(modules[i], level, true, true);
            ASSERT_TRUE(decision);
            const char got = decision->action == LaunchDecision::OpenGeneralConfigure ? 'C'
                             : decision->action == LaunchDecision::AccountNotSet      ? 'A'
                             : decision->action == LaunchDecision::Refuse             ? 'R'
                                                                                      : '?';
            EXPECT_EQ(got, expected[level][i]) << "level " << level << " module " << modules[i];
        }
    }

    UserLevel = 2;
    main->RunModule(2);
    EXPECT_EQ(messages(),
              QStringList{"The Payable Integration Account is not set.\nEnter it first in the General "
                          "module's System section.\nAsk an administrator to set it. | Accounts Payable"});
    EXPECT_EQ(MessageBoxScript::calls()[0].buttons, vbInformation);
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
}

TEST_F(RunModuleTest, SetAccountOpensTheModuleOnceAndBringsItBack)
{
    main->RunModule(0);
    execOn(general(), "UPDATE [System] SET [Bank] = '10100'");
    main->RunModule(4);
    QWidget* bank = main->moduleWindow(4);
    ASSERT_NE(bank, nullptr);
    main->RunModule(4);
    EXPECT_EQ(main->moduleWindow(4), bank);
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 2);
}

TEST_F(RunModuleTest, ModulesOutsideTheLevelAreRefusedWhateverReachesThem)
{
    UserLevel = 2;
    main->RunModule(0);
    main->RunModule(6);
    ASSERT_EQ(MessageBoxScript::calls().size(), 2);
    EXPECT_EQ(MessageBoxScript::calls()[1].text,
              QString("You are not authorized to run ") + QChar(13) + "Receivables Module.");
    EXPECT_EQ(MessageBoxScript::calls()[1].title, "Unauthorized User");
    EXPECT_EQ(MessageBoxScript::calls()[1].buttons, vbExclamation);
    EXPECT_EQ(main->moduleWindow(0), nullptr);
    EXPECT_EQ(main->moduleWindow(6), nullptr);
}

TEST_F(RunModuleTest, ExitAsksAndNoKeepsEverything)
{
    main->RunModule(0);
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbNo);
    main->RunModule(7);
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_EQ(MessageBoxScript::calls()[0].text, "Do you wish to exit Tolvane?");
    EXPECT_EQ(MessageBoxScript::calls()[0].title, "Exit Tolvane");
    EXPECT_EQ(MessageBoxScript::calls()[0].buttons, vbYesNo + vbQuestion);
    EXPECT_TRUE(main->isVisible());
    EXPECT_NE(main->moduleWindow(0), nullptr);

    MessageBoxScript::answer(vbYes);
    main->RunModule(7);
    EXPECT_FALSE(main->isVisible());
}

TEST_F(RunModuleTest, TileLaysTheModuleWindowsOneAboveTheOther)
{
    for (int i : {0, 3, 5})
        main->RunModule(i);
    MessageBoxScript::clear();
    main->menuCommand("Tile")->trigger();
    QList<QMdiSubWindow*> windows = main->mdiArea()->subWindowList();
    ASSERT_EQ(windows.size(), 3);
    std::sort(windows.begin(), windows.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
    const QRect area = main->mdiArea()->viewport()->rect();
    int top = 0;
    for (QMdiSubWindow* w : windows) {
        EXPECT_FALSE(w->isMaximized());
        EXPECT_EQ(w->x(), 0);
        EXPECT_EQ(w->width(), area.width());
        EXPECT_EQ(w->y(), top);
        top = w->geometry().bottom() + 1;
    }
    EXPECT_EQ(top, area.height());
}

// The main screen is hidden by the windows that cover it and comes back when the last of them
// goes, whichever window is active then: a message shown before the ledger opens leaves it in
// place, and a utility that closes the module windows while its own dialog is in front gets it
// back as soon as that dialog goes too.
TEST_F(RunModuleTest, MainScreenStaysBehindAMessageAndReturnsWhenTheLastWindowOverItGoes)
{
    QWidget* picture = main->PictureMain();
    main->RunModule(0); // creates the books
    main->mdiArea()->closeAllSubWindows();
    settle();
    ASSERT_TRUE(picture->isVisible());

    execOn(general(), "UPDATE [System] SET [Payable] = ''");
    bool shownBehindTheMessage = false;
    MessageBoxScript::onNextBox([&] { shownBehindTheMessage = picture->isVisible(); });
    main->RunModule(2);
    EXPECT_TRUE(shownBehindTheMessage);
    ASSERT_NE(main->moduleWindow(0), nullptr);
    EXPECT_FALSE(picture->isVisible());

    // A utility's dialog in front hides the screen too; closing the module windows from it
    // leaves the screen to the dialog, and the dialog's close brings it back.
    auto* utility = new QDialog(main);
    utility->setAttribute(Qt::WA_DeleteOnClose);
    utility->show();
    main->hidePictureWhile(utility);
    QApplication::setActiveWindow(utility);
    main->mdiArea()->closeAllSubWindows();
    settle();
    EXPECT_EQ(main->moduleWindow(0), nullptr);
    EXPECT_FALSE(picture->isVisible());
    utility->close();
    settle();
    EXPECT_TRUE(picture->isVisible());

    // With the dialog in front, the module window's close alone brings the screen back.
    main->RunModule(1);
    auto* backup = new QDialog(main);
    backup->setAttribute(Qt::WA_DeleteOnClose);
    backup->show();
    QApplication::setActiveWindow(backup);
    main->mdiArea()->closeAllSubWindows();
    settle();
    EXPECT_TRUE(picture->isVisible());
    backup->close();
    settle();
    EXPECT_TRUE(picture->isVisible());
}

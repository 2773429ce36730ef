#include "support/ui/DesktopTest.h"

#include "shell/FirstRun.h"
#include "shell/ModuleWindow.h"

#include <QApplication>
#include <QLineEdit>

// The first run's form left without a fiscal year, by Esc or by its close box: the main window
// goes on with the settings as they were, and the books take no entry until the year is set. The
// Journal's Post says where the year is set, and nothing is posted.

namespace {

class FirstRunLeftTest : public EveryModuleDesktopTest {
protected:
    void SetUp() override
    {
        EveryModuleDesktopTest::SetUp();
        setSetting("Name", "");
        setProgramYear({}, {});
        setBooksYear({}, {});
    }
    QStringList settings() const
    {
        return rows(systemDb(), "SELECT [Name], [Fiscal Start], [Fiscal End] FROM [System]");
    }
};

} // namespace

TEST_F(FirstRunLeftTest, WithoutAYearTheJournalPostsNothing)
{
    for (const bool byEsc : {true, false}) {
        SCOPED_TRACE(byEsc ? "Esc" : "close box");
        const QString left = answerDialog([&] { ShowFirstRunDialog(main); },
                                          [&](QWidget* form) {
                                              if (byEsc)
                                                  input.send(Qt::Key_Escape);
                                              else
                                                  input.sendCloseRequest(form);
                                          });
        EXPECT_EQ(left, "ChurchInfoForm");
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(settings(), QStringList{"|null|null"});
    }

    const int lines = count(generalDb(), "Journal");
    ModuleWindow* ledger = openModule(0);
    ASSERT_NE(ledger, nullptr);
    pressFromTab(ledger, 0, {Qt::Key_F4});
    ASSERT_EQ(focusName(), "txtJournal(1)");
    input.type("3/1/2025");
    // 5100 debited and 4100 credited by 10, by the keys of each box.
    for (int key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_5, Qt::Key_Return})
        input.key(key);
    input.type("10\n");
    if (QApplication::activePopupWidget())
        input.key(Qt::Key_Escape);
    input.key(Qt::Key_4);
    input.key(Qt::Key_Return);
    input.key(Qt::Key_Return);
    ASSERT_EQ(focusName(), "cmdAccept");

    EXPECT_EQ(answerMessage([&] { input.key(Qt::Key_P, Qt::AltModifier); }, Qt::Key_Return),
              "The books have no fiscal year: enter its Fiscal Year Start and Fiscal Year End in the Main "
              "System Information. Nothing was posted.");
    EXPECT_EQ(count(generalDb(), "Journal"), lines);
    EXPECT_EQ(settings(), QStringList{"|null|null"});
    closeEveryWindow();
}

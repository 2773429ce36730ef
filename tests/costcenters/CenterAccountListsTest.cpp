#include "costcenters/CenterTables.h"
#include "costcenters/window/frmCostcenter.h"
#include "platform/MessageBox.h"
#include "shell/ModuleTab.h"
#include "startup/Globals.h"
#include "support/ui/WindowTest.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

// The cost center window on a book of one center whose ledger holds 1010, 5100 and 5300.
class CenterAccountListsTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        openSystem();
        createGeneral();
        for (const char* number : {"1010", "5100", "5300"})
            addAccount(number, "L");
        ASSERT_TRUE(CenterTables::createCenter(generalDb(), {"001", "Youth Group", "C"}, QDate(2003, 1, 1)));
        window = frmCostcenter::open();
        ASSERT_NE(window, nullptr);
        window->show();
        QApplication::setActiveWindow(window);
        settle();
    }
    void TearDown() override
    {
        UserPermission = 0;
        WindowTest::TearDown();
    }
    QComboBox* list(const QString& name) const { return window->findChild<QComboBox*>(name); }

    frmCostcenter* window = nullptr;
};

} // namespace

// An account typed into an account list of the window that no listed account carries is refused
// in words as its keys begin none: the list holds 5100 its first digit found, and Backspace goes
// on from that digit.
TEST_F(CenterAccountListsTest, AnAccountTypedThatNoAccountCarriesIsRefused)
{
    struct Case {
        int tab;
        const char* list;
        const char* center; // the list its accounts follow
    };
    for (const Case& c :
         {Case{3, "dbcTransfer(1)", "dbcTransfer(0)"}, Case{3, "dbcTransfer(3)", "dbcTransfer(2)"},
          Case{2, "dbcReport(0)", "dbcCostCenter(2)"}, Case{2, "dbcReport(1)", "dbcCostCenter(2)"}}) {
        SCOPED_TRACE(c.list);
        window->tabControl()->setCurrentIndex(c.tab);
        settle();
        QComboBox* center = list(c.center);
        center->setCurrentIndex(center->findData("001"));
        emit center->activated(center->currentIndex());
        if (c.tab == 2)
            window->findChild<QRadioButton*>("optReport(4)")->click();
        settle();
        QComboBox* accounts = list(c.list);
        accounts->setCurrentIndex(accounts->findText("5300", Qt::MatchStartsWith));
        ASSERT_GE(accounts->currentIndex(), 0);
        MessageBoxScript::clear();
        QTest::keyClicks(accounts, "52");
        EXPECT_EQ(accounts->currentText().left(4), "5100");
        EXPECT_EQ(messages(), QStringList{"Nothing in the list begins with \"52\". | "});
        QTest::keyClick(accounts, Qt::Key_Backspace);
        EXPECT_EQ(accounts->currentText().left(4), "5300");
    }
}

// Every box that names a center, its list closed: "Ya" finds YARD CREW, a center added since the
// window read its list; "z" is refused in words, the box keeping YARD CREW; Backspace takes back
// one key at a time, "Y" finding YOUTH GROUP again and no key the center held before; "M" then goes
// on to MUSIC.
TEST_F(CenterAccountListsTest, BackspaceTakesBackOneKeyInEveryCenterBox)
{
    ASSERT_TRUE(CenterTables::createCenter(generalDb(), {"002", "Yard Crew", "C"}, QDate(2003, 1, 1)));
    ASSERT_TRUE(CenterTables::createCenter(generalDb(), {"003", "Music", "C"}, QDate(2003, 1, 1)));
    struct Box {
        int tab;
        const char* name;
    };
    for (const Box& box : {Box{1, "dbcCostCenter(1)"}, Box{2, "dbcCostCenter(2)"}, Box{4, "dbcCostCenter(3)"},
                           Box{3, "dbcTransfer(0)"}, Box{3, "dbcTransfer(2)"}}) {
        SCOPED_TRACE(box.name);
        window->tabControl()->setCurrentIndex(box.tab);
        settle();
        QComboBox* centers = list(box.name);
        ASSERT_NE(centers, nullptr);
        const QString heldText = centers->currentText();
        centers->setFocus();
        MessageBoxScript::clear();
        struct Step {
            const char* keys; // '<' is Backspace
            const char* shown;
            const char* said;
        };
        for (const Step& step :
             {Step{"Ya", "Yard Crew", ""}, Step{"z", "Yard Crew", "Yaz"}, Step{"<", "Youth Group", ""},
              Step{"<", nullptr, ""}, Step{"M", "Music", ""}}) {
            for (const char* key = step.keys; *key; ++key) {
                if (*key == '<')
                    QTest::keyClick(centers, Qt::Key_Backspace);
                else
                    QTest::keyClicks(centers, QString(QChar(*key)));
            }
            EXPECT_EQ(centers->currentText(), step.shown ? QString(step.shown) : heldText) << step.keys;
            const QString said = QString(step.said);
            EXPECT_EQ(messages(), said.isEmpty()
                                      ? QStringList()
                                      : QStringList{"Nothing in the list begins with \"" + said + "\". | "})
                << step.keys;
            MessageBoxScript::clear();
        }
    }
}

#include "GeneralWindow.h"

#include "platform/MessageBox.h"
#include "platform/OpenList.h"
#include "platform/PickerCombo.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleWindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

// The lists of every module window stay in their window: none drops while its window is not the
// active one, whoever asks, and a window activated again does not drop its list by itself.

namespace {

const char* const ModuleNames[7] = {"general ledger", "cost centers", "payables",   "payroll",
                                    "banks",          "loans",        "receivables"};

class ListsInActiveWindowTest : public GeneralWindowTest {
protected:
    void SetUp() override
    {
        GeneralWindowTest::SetUp();
        seedEveryModule();
        main->applySystemOptions();
    }

    ModuleWindow* module(int index)
    {
        main->RunModule(index);
        settle();
        return qobject_cast<ModuleWindow*>(main->moduleWindow(index));
    }
    QMdiSubWindow* activeSubWindow() const { return main->mdiArea()->activeSubWindow(); }
    static QMdiSubWindow* subWindowOf(QWidget* window)
    {
        return qobject_cast<QMdiSubWindow*>(window->parentWidget());
    }
    static bool dropped(const QComboBox* picker) { return picker->view()->isVisible(); }
    // The module windows' lists that are shown as the window stands now.
    static QList<QComboBox*> shownLists(ModuleWindow* window)
    {
        QList<QComboBox*> lists;
        for (QComboBox* list : window->findChildren<QComboBox*>()) {
            if (list->isVisibleTo(window))
                lists << list;
        }
        return lists;
    }
};

} // namespace

// Every list of every module window is one that keeps to its window. Each tab shown in browse
// and add mode with another module window in front: each shown list is asked to drop, as
// the program and the window's own rules ask, and none drops.
TEST_F(ListsInActiveWindowTest, NoListDropsWhileItsWindowIsNotActive)
{
    bool sawConfigurePicker = false;
    for (int index = 0; index < 7; ++index) {
        SCOPED_TRACE(ModuleNames[index]);
        ModuleWindow* window = module(index);
        ASSERT_NE(window, nullptr) << messages().join("\n").toStdString();
        for (QComboBox* list : window->findChildren<QComboBox*>())
            EXPECT_NE(qobject_cast<PickerCombo*>(list), nullptr) << list->objectName().toStdString();
        ModuleWindow* front = module(index == 2 ? 0 : 2);
        ASSERT_NE(front, nullptr);
        for (int t = 0; t < window->tabCount(); ++t) {
            if (!window->tabControl()->isTabEnabled(t))
                continue;
            main->mdiArea()->setActiveSubWindow(subWindowOf(window));
            window->tabControl()->setCurrentIndex(t);
            settle();
            for (const QChar mode : {QChar('B'), QChar('A')}) {
                main->mdiArea()->setActiveSubWindow(subWindowOf(window));
                settle();
                if (mode != 'B') {
                    QAction* button = window->button(mode);
                    if (!button || !button->isVisible() || !button->isEnabled()
                        || window->RecordMode != ModuleMode::Browse)
                        continue;
                    whileModal([&] { window->runButton(mode); });
                    if (QWidget* list = QApplication::activePopupWidget())
                        list->close();
                    settle();
                    QApplication::setActiveWindow(main); // as the desktop gives it back when a list closes
                    if (window->RecordMode == ModuleMode::Browse)
                        continue;
                }
                const std::string where =
                    QString("tab %1, mode %2").arg(window->tabControl()->tabText(t)).arg(mode).toStdString();
                main->mdiArea()->setActiveSubWindow(subWindowOf(front));
                settle();
                for (QComboBox* list : shownLists(window)) {
                    sawConfigurePicker = sawConfigurePicker || list->objectName() == "DBComboSys(1)";
                    list->showPopup();
                    EXPECT_FALSE(dropped(list)) << where << ", " << list->objectName().toStdString();
                    OpenList::dropDown(list);
                    EXPECT_FALSE(dropped(list)) << where << ", " << list->objectName().toStdString();
                    list->hidePopup();
                }
                EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << where;
                if (window->RecordMode != ModuleMode::Browse) {
                    MessageBoxScript::answer(vbYes);
                    whileModal([&] { window->cancelButton()->click(); });
                    MessageBoxScript::clear();
                    settle();
                }
            }
        }
    }
    EXPECT_TRUE(sawConfigurePicker);
}

// The ledger's Configure tab opened for editing, its list closed by Esc, and the payables window
// called forward by its shortcut: no list of the ledger drops over the payables window, the keys
// typed next are the payables window's, and the ledger stores the integration accounts as they
// were.
TEST_F(ListsInActiveWindowTest, TheLedgersListsStayBehindThePayablesWindow)
{
    ModuleWindow* ledger = module(0);
    ASSERT_NE(ledger, nullptr);
    ledger->tabControl()->setCurrentIndex(5);
    settle();
    keyHere(Qt::Key_F6);
    ASSERT_EQ(ledger->RecordMode, 1);
    keyHere(Qt::Key_Escape);
    closeList(ledger->findChild<QComboBox*>("DBComboSys(0)"));
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);

    keyHere(Qt::Key_A, Qt::ControlModifier);
    ModuleWindow* payables = qobject_cast<ModuleWindow*>(main->moduleWindow(2));
    ASSERT_NE(payables, nullptr);
    EXPECT_EQ(activeSubWindow(), subWindowOf(payables));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    keyHere(Qt::Key_Down);
    keyHere(Qt::Key_Return);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    QWidget* focus = focused();
    EXPECT_TRUE(focus && !ledger->isAncestorOf(focus));

    main->mdiArea()->setActiveSubWindow(subWindowOf(ledger));
    settle();
    if (QWidget* list = QApplication::activePopupWidget())
        list->close();
    ASSERT_EQ(ledger->RecordMode, 1);
    ledger->findChild<QPushButton*>("cmdAccept")->click();
    settle();
    EXPECT_EQ(ledger->RecordMode, 0);
    EXPECT_EQ(rows(generalDb(), "SELECT Payable, Bank FROM [System]"), QStringList{"2000|1010"});
}

// A list entered by keys and closed by Esc, the payables window called forward by Ctrl+A and the
// ledger by Ctrl+G: the ledger gives the keys back to that list without entering it anew, so the
// list stays closed and the next Ctrl+A calls the payables window forward again.
TEST_F(ListsInActiveWindowTest, AWindowActivatedAgainGivesTheKeysBackWithoutDroppingTheList)
{
    struct Case {
        const char* where;
        int tab;
        // Keys from the hidden box that reach the list with it dropped.
        QVector<std::pair<int, Qt::KeyboardModifiers>> keys;
        const char* list;
    };
    const Case cases[] = {
        {"Journal, Account",
         0,
         {{Qt::Key_F4, {}}, {Qt::Key_Tab, {}}, {Qt::Key_Tab, {}}, {Qt::Key_Tab, {}}},
         "DBCombo1(0)"},
        {"Configure, first account", 5, {{Qt::Key_F6, {}}}, "DBComboSys(0)"},
        {"Configure, second account", 5, {{Qt::Key_F6, {}}, {Qt::Key_Tab, {}}}, "DBComboSys(1)"},
    };
    ModuleWindow* ledger = module(0);
    ASSERT_NE(ledger, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        main->mdiArea()->setActiveSubWindow(subWindowOf(ledger));
        settle();
        if (ledger->RecordMode != ModuleMode::Browse) {
            MessageBoxScript::answer(vbYes);
            whileModal([&] { ledger->cancelButton()->click(); });
            MessageBoxScript::clear();
        }
        ledger->tabControl()->setCurrentIndex(c.tab);
        settle();
        auto* list = ledger->findChild<QComboBox*>(c.list);
        ASSERT_NE(list, nullptr);
        for (const auto& [key, modifiers] : c.keys)
            keyHere(key, modifiers);
        ASSERT_TRUE(dropped(list));
        keyHere(Qt::Key_Escape);
        QApplication::setActiveWindow(main); // as the desktop gives it back when a list closes
        ASSERT_EQ(focused(), list);
        const QString typed = list->currentText();

        keyHere(Qt::Key_A, Qt::ControlModifier);
        ModuleWindow* payables = qobject_cast<ModuleWindow*>(main->moduleWindow(2));
        ASSERT_NE(payables, nullptr);
        EXPECT_EQ(activeSubWindow(), subWindowOf(payables));
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

        keyHere(Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(activeSubWindow(), subWindowOf(ledger));
        EXPECT_EQ(focused(), list) << (focused() ? focused()->objectName().toStdString() : "none");
        EXPECT_FALSE(dropped(list));
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(list->currentText(), typed);

        keyHere(Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(activeSubWindow(), subWindowOf(payables));
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_FALSE(dropped(list));
        EXPECT_NE(ledger->RecordMode, ModuleMode::Browse);
    }
}

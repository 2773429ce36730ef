#include "app/CommandRegistration.h"
#include "app/ModuleRegistration.h"
#include "platform/Help.h"
#include "shell/MDIForm1.h"
#include "startup/Globals.h"
#include "support/ui/WindowTest.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWindow>

namespace {

QWidget* helpWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == "HelpWindow")
            return w;
    }
    return nullptr;
}

// The main window logged in as the administrator, with the utilities' commands and the module
// windows it opens.
class HelpReturnTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        registerMenuCommands();
        registerModuleWindows();
        seedYearendParish();
        showMainWindow();
        UserLevel = 0;
        main->openToAdministrator();
    }

    // A key where a user's keys go: the open list, the control with the focus in the active
    // window, or that window itself while none of its controls has the focus.
    static void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* window = QApplication::activePopupWidget();
        if (!window)
            window = QApplication::activeWindow();
        ASSERT_NE(window, nullptr);
        QWidget* focus = window->focusWidget();
        QTest::keyClick(focus ? focus : window, key, modifiers);
        settle();
    }
};

} // namespace

// F1 in a window that is not modal opens the help; Esc there closes it and the keys are back in
// that window, on the control that had them, with no window manager to hand them on. Each
// window is opened by its key from the main window.
TEST_F(HelpReturnTest, EscInTheHelpGivesTheKeysBackToTheWindowItWasOpenedFrom)
{
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* window;
    } cases[] = {
        {"quick keys", Qt::Key_F1, Qt::ShiftModifier, "QuickKeysForm"},
        {"system information", Qt::Key_Q, Qt::ControlModifier, "ChurchInfoForm"},
        {"registered users", Qt::Key_U, Qt::ControlModifier, "UsersForm"},
        {"year-end", Qt::Key_Y, Qt::ControlModifier, "YearendForm"},
        {"repair", Qt::Key_H, Qt::ControlModifier, "FixData"},
        {"general ledger window", Qt::Key_G, Qt::ControlModifier, "frmGeneral"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QApplication::setActiveWindow(main);
        settle();
        pressKey(c.key, c.modifiers);
        const QPointer<QWidget> opened = main->findChild<QWidget*>(c.window);
        ASSERT_TRUE(opened && opened->isVisible());
        // A module window stands inside the main window, which has the keys for it.
        const QPointer<QWidget> window = QApplication::activeWindow();
        ASSERT_EQ(window.data(), opened->window());
        // The repair window opens with its list of files dropped; the help closes the list and
        // the keys come back to the box it belongs to.
        const QPointer<QWidget> focus = window->focusWidget();
        if (window == main) {
            EXPECT_TRUE(focus && opened->isAncestorOf(focus));
        }

        pressKey(Qt::Key_F1);
        const QPointer<QWidget> help = helpWindow();
        ASSERT_TRUE(help && help->isVisible());
        ASSERT_EQ(QApplication::activeWindow(), help.data());
        pressKey(Qt::Key_Escape);
        EXPECT_TRUE(!help || !help->isVisible());
        EXPECT_EQ(QApplication::activeWindow(), window.data());
        EXPECT_EQ(QApplication::focusWidget(), focus.data());
        opened->close();
        settle();
    }
}

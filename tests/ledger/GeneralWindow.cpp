/*
 * Fixture helpers that open the general-ledger window the way the user does and then query and
 * drive it. SetUp prepares the book and shows the main window before each test. openGeneral keeps
 * the window it opened, so control lookups, toolbar-button queries and key presses all aim at that
 * window.
 */
#include "GeneralWindow.h"

#include "app/ModuleRegistration.h"
#include "shell/MDIForm1.h"
#include "startup/Globals.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QToolBar>

void GeneralWindowTest::SetUp()
{
    WindowTest::SetUp();
    openSystem();
    registerModuleWindows();
    createGeneral();
    showMainWindow();
    // Set after the setup steps so that nothing they do can leave a user level behind.
    UserLevel = 0; // the main window starts with nobody logged in
}

frmGeneral* GeneralWindowTest::openGeneral()
{
    main->RunModule(0);
    // Lets the module window finish opening before it is looked up. The qobject_cast leaves the
    // result null when no general window is there.
    QApplication::processEvents();
    window = qobject_cast<frmGeneral*>(main->moduleWindow(0));
    return window;
}

QAction* GeneralWindowTest::button(const char* key) const
{
    return control<QToolBar>("Toolbar1")->findChild<QAction*>(key);
}

QString GeneralWindowTest::shownButtons() const
{
    QString keys;
    // The fixed order A, D, E, P, S lets the result be compared directly with strings such as
    // "ADE".
    for (const char* key : {"A", "D", "E", "P", "S"}) {
        if (button(key)->isVisible())
            keys += key;
    }
    return keys;
}

void GeneralWindowTest::press(int qtKey, QWidget* target)
{
    WindowTest::press(qtKey, target ? target : focused() ? focused() : window);
}

int GeneralWindowTest::tab() const
{
    return control<QTabWidget>("SSTab1")->currentIndex();
}

#pragma once

#include "ReceivablesBook.h"

#include "app/ModuleRegistration.h"
#include "platform/MessageBox.h"
#include "platform/UserRights.h"
#include "receivables/window/frmReceivables.h"
#include "support/ui/ModuleWindowTest.h"
#include "support/ui/WindowTest.h"

#include <QApplication>
#include <QStringList>
#include <QTest>

// The receivables window on a receivables book: the fixtures of the window tests derive from it,
// fill their book in SetUp and then call showWindows().
class ReceivablesWindowFixture : public ModuleWindowTest<ReceivablesBookOn<WindowTest>, frmReceivables, 6> {
protected:
    // Registers the module windows and shows the main window for an administrator.
    void showWindows()
    {
        registerModuleWindows();
        showMainWindow();
        UserLevel = 0;
    }
    // Types over what the focused box holds, as the user does once the box selected its text.
    void typeHere(const QString& text)
    {
        QApplication::processEvents();
        QTest::keyClicks(QApplication::focusWidget(), text);
        QApplication::processEvents();
    }
    // The message boxes shown so far, each as "text | title".
    QStringList said() const
    {
        QStringList texts;
        for (const MessageBoxCall& call : MessageBoxScript::calls())
            texts << call.text + " | " + call.title;
        return texts;
    }
};

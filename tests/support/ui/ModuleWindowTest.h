#pragma once

#include "shell/MDIForm1.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QToolBar>
#include <QWidget>

// A fixture for one module window, opened as module `Module` of the main window: its controls by
// object name, keys pressed where the focus is, and the record buttons its toolbar shows.
template <class Base, class Window, int Module> class ModuleWindowTest : public Base {
protected:
    Window* open()
    {
        this->main->RunModule(Module);
        QApplication::processEvents();
        window = qobject_cast<Window*>(this->main->moduleWindow(Module));
        return window;
    }

    template <typename T> T* control(const QString& name) const
    {
        return window->template findChild<T*>(name);
    }
    QLineEdit* box(const QString& name) const { return control<QLineEdit>(name); }

    void key(int qtKey)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window->hideCursor();
        QTest::keyClick(target, Qt::Key(qtKey));
        QApplication::processEvents();
    }

    // The keys of the shown toolbar buttons among A D E F S P M, in toolbar order.
    QString shownButtons() const
    {
        QString keys;
        for (QAction* a : window->toolbar()->actions()) {
            if (a->isVisible() && QString("ADEFSPM").contains(a->objectName()))
                keys += a->objectName();
        }
        return keys;
    }

    Window* window = nullptr;
};

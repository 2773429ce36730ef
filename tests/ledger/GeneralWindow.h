#pragma once

#include "ledger/window/frmGeneral.h"
#include "support/ui/WindowTest.h"

#include <QString>
#include <QStringList>

class QAction;

// The test book with its General.mdb, a shown main window, and the general-ledger window
// opened as the user opens it.
class GeneralWindowTest : public WindowTest {
protected:
    void SetUp() override;

    // The data folder's General.mdb.
    QString general() const { return generalPath(); }
    // Runs SQL on General.mdb through the book.
    void onGeneral(const QString& sql) { run(generalDb(), sql); }

    // Opens the window through the main window; null when it did not open.
    frmGeneral* openGeneral();
    QAction* button(const char* key) const;
    // The shown toolbar buttons 1 to 5 as their keys, in order ("AS" for New and Sort).
    QString shownButtons() const;
    // Presses a key on `target`, or on the control that has the focus, or on the window.
    void press(int qtKey, QWidget* target = nullptr);
    int tab() const;

    template <typename T> T* control(const QString& name) const
    {
        return window ? window->findChild<T*>(name) : nullptr;
    }

    frmGeneral* window = nullptr;
};

#pragma once

#include "ledger/frmGeneral.h"
#include "support/Fixtures.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class MDIForm1;
class QAction;
class QComboBox;

// A program folder with its General.mdb, a shown main window, and the general-ledger window
// opened as the user opens it.
class GeneralWindowTest : public ProgramFolderTest {
protected:
    void SetUp() override;

    QString general() const;
    // Runs SQL on General.mdb outside the program's connections.
    void onGeneral(const QString& sql) const;
    // Chart rows: "number|name|code" each.
    void addAccounts(const QStringList& rows) const;

    // Opens the window through the main window; null when it did not open.
    frmGeneral* openGeneral();
    QAction* button(const char* key) const;
    // The shown toolbar buttons 1 to 5 as their keys, in order ("AS" for New and Sort).
    QString shownButtons() const;
    void press(int qtKey, QWidget* target = nullptr);
    QWidget* focused() const;
    // Closes a picker's list and gives the main window back its activation, as the desktop does
    // when a list closes.
    void closeList(QComboBox* picker) const;
    // Runs `action`, which may open a modal dialog; `answer` gets the dialog as soon as it shows
    // and must close it (the dialog is closed when no answer is given). The main window is then
    // active again, as the desktop makes it. Gives back the dialog's object name and its place on
    // the screen, or an empty name when no dialog opened.
    struct Modal {
        QString name;
        QRect geometry;
    };
    Modal whileModal(const std::function<void()>& action, const std::function<void(QWidget*)>& answer = {});
    // Runs the events and the deletions the closed windows asked for.
    static void settle();
    int tab() const;

    template <typename T> T* control(const QString& name) const
    {
        return window ? window->findChild<T*>(name) : nullptr;
    }

    MDIForm1* main = nullptr;
    frmGeneral* window = nullptr;
};

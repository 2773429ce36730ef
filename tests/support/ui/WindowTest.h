#pragma once

#include "support/TestBook.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class MDIForm1;
class ModuleWindow;
class QComboBox;
class QWidget;

// The test book with the program's windows: message boxes are answered by the script, which
// starts empty; no program is started and no folder is picked by a person; every window still
// open is closed when the test ends.
class WindowTest : public TestBook {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the main window, shows it and makes it the active window.
    MDIForm1* showMainWindow();
    // The module window `module` opened from the main window, on its tab `tab`; null when it did
    // not open.
    ModuleWindow* openOn(int module, int tab);

    // Runs `action`, which may open a modal dialog; `answer` gets the dialog as soon as it shows
    // and must close it (the dialog is closed when no answer is given). The main window is then
    // active again, as the desktop makes it. Gives back the dialog's object name and its place on
    // the screen, or an empty name when no dialog opened.
    struct Modal {
        QString name;
        QRect geometry;
    };
    Modal whileModal(const std::function<void()>& action, const std::function<void(QWidget*)>& answer = {});
    // As whileModal, for an action that opens the dialog named `name` (its object name): the
    // dialog the action runs in, when it runs in one, is left alone, and only the named dialog
    // is answered. Another dialog opening instead, or none, fails the test (the other one is
    // closed unanswered).
    Modal answerDialog(const QString& name, const std::function<void()>& action,
                       const std::function<void(QWidget*)>& answer = {});
    // Runs `action`, which opens the check dialog: `before` looks at the dialog or types into it,
    // then the second copy `copy` (runSecondCopy) closes the year of the books, Print is pressed
    // twice and the dialog cancelled, as a bookkeeper tries a check the other copy's year-end
    // caught. Gives back the messages shown from the time the dialog opened; the test fails when
    // the dialog does not open or does not stay open.
    QStringList printCheckAcrossYearEnd(const QString& copy, const std::function<void()>& action,
                                        const std::function<void(QWidget*)>& before = {});
    // Runs `action`, which opens the check dialog showing check `shown`; the second copy `copy` then
    // prints a check under that number (its step "print", with `print`), as the other copy's
    // bookkeeper prints one meanwhile. Print here is refused in words and the dialog offers
    // `offered`, which a second Print prints, `answers` queued for the questions that follow it. The
    // test fails where the dialog or the report (with its check number printed) differ.
    void printCheckBesideOtherCopy(const QString& copy, const std::function<void()>& action,
                                   const QString& shown, const QString& offered,
                                   const QStringList& print = {}, const QVector<int>& answers = {});
    // Runs the events and the deletions the closed windows asked for.
    static void settle();
    // Presses a key on `target`, or on the control that has the focus.
    static void press(int qtKey, QWidget* target = nullptr);
    // Presses a key where the user's keys go: the open list, when one is dropped, else the control
    // with the focus; then runs the events.
    static void keyHere(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    static QWidget* focused();
    // Closes a picker's list and gives the main window back its activation, as the desktop does
    // when a list closes.
    void closeList(QComboBox* picker) const;
    // The message boxes shown so far, "text | title" each.
    static QStringList messages();

    MDIForm1* main = nullptr;

private:
    Modal runModal(const QString& name, const std::function<void()>& action,
                   const std::function<void(QWidget*)>& answer);
};

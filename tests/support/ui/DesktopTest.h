#pragma once

#include "support/ui/RealDisplay.h"
#include "support/ui/WindowTest.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVector>
#include <functional>

class ModuleWindow;
class QLineEdit;
class QMdiSubWindow;
class QMessageBox;

// The test book with the program's windows on a real X server (RealDisplay.h): the main window
// shown and active there, the pointer over it, every module window registered. Message boxes are
// real ones, answered by a key as a user answers them; a dialog nobody answers is closed after a
// while and fails the test, so that no test waits for ever.
class DesktopTest : public WindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens module window `index` (0 general ledger .. 6 receivables), the active one of the
    // main window once it has come up; null when it did not open.
    ModuleWindow* openModule(int index);
    static QMdiSubWindow* subWindowOf(QWidget* window);
    // A click on the middle of the title bar of `window`'s subwindow.
    void clickTitleBar(QWidget* window);
    // Closes every module window, Yes to each question about work it would drop, so that the
    // next case opens them anew.
    void closeEveryWindow();

    // Runs `action`, which opens a modal dialog, and `answer` with the dialog as soon as the
    // dialog has the keys: `answer` sends the keys that close it (XInput::send), since the action
    // returns only once it is closed. Gives back the dialog's object name, or an empty name when
    // none opened.
    QString answerDialog(const std::function<void()>& action, const std::function<void(QWidget*)>& answer);
    // The same for a message box, answered with `answerKey` (Qt::Key_Y, Qt::Key_N, Qt::Key_Return)
    // once `whileShown` has looked at what stands behind it. Gives back the box's text, or an
    // empty text when none opened.
    QString answerMessage(const std::function<void()>& action, int answerKey,
                          const std::function<void()>& whileShown = {});
    // The same for message boxes that follow one another, each asked after the one before was
    // answered: the n-th box shown is answered with `answerKeys`[n]. Gives back their texts.
    QStringList answerMessages(const std::function<void()>& action, const QList<int>& answerKeys);
    // The texts of the message boxes shown since the test started, answered or not.
    QStringList shownMessages() const { return m_shown; }

    // Shows tab `tab` of `window` and presses `keys` from its hidden box (or from where the tab
    // puts the keys).
    void pressFromTab(ModuleWindow* window, int tab, const QVector<int>& keys);
    // The same, then types `typed` into the box the keys reach, which must be named `box`. Gives
    // back the box, or null (with a failure added) when the keys or the text went elsewhere.
    QLineEdit* typeInto(ModuleWindow* window, int tab, const QVector<int>& keys, const QString& box,
                        const QString& typed);
    // A new entry on tab `tab` of the ledger `window` (the Journal or the Monthly tab) dated
    // 3/1/2025, balanced by keys: 5100 debited and 4100 credited by 10 (accounts seedEveryModule
    // keeps), the Post button with the keys. Gives back the tab's Date box, or null (with a failure
    // added) when the keys went elsewhere.
    QLineEdit* balancedEntry(ModuleWindow* window, int tab);
    // The bank window opened on the tab F-key `tabKey` shows (F3: Reconciliation), the keys in it;
    // null when the window did not open.
    ModuleWindow* openBankTab(int tabKey);
    // The Help window opened by F1 and closed by Esc, which gives the keys back to the main window.
    void throughHelp();
    // Ctrl+V (Tools > Notepad) where no text editor opens the note file: its Open Error answered by
    // Enter. Gives back the error's text.
    QString throughNoteFileError();

    // The box or editable picker field with the keys, null for another control.
    static QLineEdit* focusedBox();
    static QString focusName();

    XInput input;

private:
    void watchMessages();
    void noteShown(QMessageBox* box);

    QTimer m_watch;
    QStringList m_shown;
    QPointer<QMessageBox> m_noted;
    int m_openTicks = 0;
};

// The desk most cases start from: the books of every module (seedEveryModule), vendor 1 "Beta
// Printing" beside them, and the main window showing the options they set.
class EveryModuleDesktopTest : public DesktopTest {
protected:
    void SetUp() override;

    // The receivables Invoice tab with a new invoice for Acme Church Supply, its number in
    // `number`, and its first line keyed (2 x "Hall rental, evening" at its price), the keys still
    // in the price box: nothing of the line is written yet. Null (with a failure added) when it is
    // not so.
    ModuleWindow* invoiceKeyedToPrice(QString& number);
    // The same with that line written by Enter from the price box, the keys in the remarks.
    ModuleWindow* invoiceWithALine(QString& number);
    // The lines written of invoice `number`.
    int invoiceLines(const QString& number);
};

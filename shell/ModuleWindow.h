#pragma once

#include "shell/ModuleFocus.h"
#include "shell/ModuleKeys.h"

#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>
#include <optional>

class EntryWatch;
class ModuleTab;
class QAbstractButton;
class QAction;
class QFocusEvent;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolBar;

// What every module window shares: the tab control `SSTab1` whose pages are `ModuleTab`s, the
// toolbar `Toolbar1` whose per-tab buttons follow the shown tab, browse, edit and add mode with
// the Accept/Cancel panel, the hidden focus box `HideCursor` that holds the focus in browse mode
// and passes its keys to `DataKeyPress`, the status-bar texts, help by tab, the note file, and
// closing, which shows the main window's picture area again when no other module window is left.
//
// A window is made as: the base with its toolbar keys and help context, `addTab` for each tab,
// its own load, then `startTabs`. For a read-only user (`UserPermission` 1) New, Delete and Edit
// are disabled and tabs that are not open to such a user cannot be chosen.
class ModuleWindow : public QWidget {
    Q_OBJECT

public:
    // A toolbar button: its one-letter key (its object name) and the string number of its
    // tooltip (its Tag).
    struct ToolbarButton {
        QChar key;
        int tooltip = 0;
    };

    // `buttons`: the window's toolbar buttons in order. `helpContext`: the help context of the
    // first tab; each later tab adds its index, unless the window keeps one context for all
    // (keepOneHelpContext).
    ModuleWindow(const QVector<ToolbarButton>& buttons, int helpContext, QWidget* parent = nullptr);
    ~ModuleWindow() override;

    // The full toolbar of a window that keeps, finds, sorts and prints records: the keys
    // A D E F S P M H N X in that order.
    static const QVector<ToolbarButton>& recordToolbar();

    qint16 RecordMode = ModuleMode::Browse;
    // The text status panel 1 showed before the window wrote its own; put back at close.
    QString SavedStatusText;

    // Adds `tab` as the next page of the tab control, its caption string number as Tag.
    void addTab(ModuleTab* tab, int captionString);
    // From here on a change of tab prepares the new tab and shows its toolbar buttons; the
    // current tab's buttons are shown at once (it is not prepared again).
    void startTabs();

    int currentTab() const;
    int tabCount() const;
    ModuleTab* tab(int index) const;
    ModuleTab* shownTab() const;
    // The tab the user works on: the shown tab, and while a change of tab is being decided the
    // tab being left.
    ModuleTab* settledTab() const;
    // Whether a change of tab is under way: the tab control shows another tab than the one the
    // last switch prepared, and is not being set back to it.
    bool switchingTab() const { return currentTab() != m_shownTab && !m_keepingTab; }
    QTabWidget* tabControl() const { return m_tabs; }
    QToolBar* toolbar() const { return m_toolbar; }
    // The toolbar button of `key`, null when the window has none.
    QAction* button(QChar key) const;
    QPushButton* acceptButton() const { return m_cmdAccept; }
    QPushButton* cancelButton() const { return m_cmdCancel; }
    // A Cancel button of the window, the Accept/Cancel panel's or a tab's own (a transfer's): it
    // runs `cancelEntry`. Clicked or pressed by its Alt key it takes the keys without the control
    // that had them being left (ModuleFocus), so that no rule of a box runs before the question,
    // and where the work is kept the control has them back as it was.
    QPushButton* makeCancelButton(QWidget* parent, const QString& name);
    bool isCancelButton(const QObject* object) const;
    QWidget* acceptCancelPanel() const { return m_acceptCancel; }
    QLineEdit* hideCursor() const { return m_hideCursor; }

    // The key dispatcher of browse, add and edit mode.
    void DataKeyPress(int KeyCode, int Shift);
    // The add-and-edit look of the shown tab, its Accept button enabled; the caller has set
    // `RecordMode`.
    void AddEditMode();
    // Back to browse mode; `RecordMode` becomes 0. The focus is left to the caller.
    void AcceptCancelMode();
    // The user's Cancel of the record open (the Cancel button, Esc) or of the work keyed on a tab
    // without a mode (its own Cancel button): where lines staged or boxes typed would be dropped
    // it asks first, and No keeps the record as it is, the keys where they were; an untouched
    // record is cancelled at once.
    void cancelEntry();
    // Whether the record `tab` holds open would lose work if it were dropped now: something keyed
    // into it since it was opened, or lines it staged. An untouched record (opened by New or Edit
    // and left as the program filled it) holds none. Cancel and every close of the window ask
    // by this one rule.
    bool entryHoldsWork(const ModuleTab* tab) const;

    // The shown tab shows the numbers and figures other windows and copies move on as they stand
    // now (ModuleTab::showCurrentNumbers): run when the window becomes active again, when the
    // program has followed the books into another year, and by a window whose tabs show such
    // figures whenever an entry is posted anywhere in the program.
    void showCurrentNumbers();

    // Runs the command of toolbar button `key`, as a click on it does.
    void runButton(QChar key);
    void focusHideCursor();
    // Closes the window (its subwindow, when it has one).
    void unload();

    // Status panel 1 is saved and shows `title`; panel 2 shows a blank.
    void showStatusTitle(const QString& title);
    // Status panel 2: the record count text of the shown list.
    void showRecordCount(const QString& text);

protected:
    // Every tab opens the help at the window's one context.
    void keepOneHelpContext() { m_helpPerTab = false; }
    // The help context of the tab shown.
    int shownHelpContext() const { return m_helpContext + (m_helpPerTab ? currentTab() : 0); }

    // For a window's `open`: `window` when `loaded`; otherwise the window is closed and deleted
    // at once (not left to close-on-delete) and the result is null.
    template <class Window> static Window* loadedOrNone(Window* window, bool loaded)
    {
        if (loaded)
            return window;
        discardUnloaded(window);
        return nullptr;
    }

    // Asks before work not saved is dropped (`mayClose`); a window that is kept open keeps
    // everything it holds. Windows release their own resources in `closing`, not here.
    void closeEvent(QCloseEvent* event) override;
    // Runs once, when the close is decided: the window releases its connections and gives up
    // the work it holds.
    virtual void closing() {}
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void discardUnloaded(ModuleWindow* window);
    void removeTabFilters();
    void createFrame(const QVector<ToolbarButton>& buttons);
    void tabChanged(int index);
    bool mayLeaveTab();
    void keepTab();
    bool controlKeyPress(QWidget* control, QKeyEvent* key);
    bool openListKeyPress(QWidget* control, QKeyEvent* key);
    bool claimMnemonic(QObject* watched, QKeyEvent* key);
    bool pressMnemonic(QKeyEvent* key);
    ModuleKeyContext keyContext() const;
    // The shown tab's own handling of a key that reached the dispatcher; true when it took it.
    bool tabKeyPress(ModuleTab* tab, int keyCode, int shift);
    bool mayClose();
    // The Accept button's click: the tab's Accept; a record refused with the keys left on the
    // button gives them back to the control the button took them from.
    void acceptClicked();
    // Drops the work of `tab` the user chose to drop: its Cancel, or its discard as the window
    // closes or the tab is left.
    void dropWork(ModuleTab* tab, bool cancelling);
    void showButtonsForTab(int index);
    void showToolbarForTab();
    void placeToolbarLast();
    void moveRecord(int step);
    // F3: the next tab that may be opened; false when there is none to go to.
    bool goToNextTab();

    QTabWidget* m_tabs = nullptr;
    QToolBar* m_toolbar = nullptr;
    QWidget* m_acceptCancel = nullptr;
    QPushButton* m_cmdAccept = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QVector<QPointer<QPushButton>> m_cancelButtons;
    QLineEdit* m_hideCursor = nullptr;
    // What the user keyed into the record open.
    EntryWatch* m_entryWatch = nullptr;
    int m_helpContext = 0;
    bool m_helpPerTab = true;
    bool m_started = false;
    // Set while what the load read is what the window shows: up to the return to the event loop
    // after the start, so that an activation coming with the opening reads nothing again.
    bool m_justLoaded = false;
    bool m_closed = false;
    // The window's own status texts, shown again whenever it becomes the active window.
    QString m_statusTitle;
    QString m_statusCount;
    bool m_followsActivation = false;
    // The tab the last switch prepared; another current tab means a switch is under way.
    int m_shownTab = 0;
    // The last key press a control of the window received, as far as it tells one key press from
    // another: the same press reaching the window afterwards was passed up by the control and is
    // not the window's own key. Forgotten as the next key starts.
    struct KeySeen {
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        QString text;
        quint64 timestamp = 0;
        bool autoRepeat = false;
        bool operator==(const KeySeen&) const = default;
    };
    static KeySeen seen(const QKeyEvent* key);
    std::optional<KeySeen> m_controlKey;
    bool m_passedUp = false;
    // Whether the key being dispatched came from a control, which keeps the focus.
    bool m_keyFromControl = false;
    // The button whose underlined letter was pressed with Alt, pressed when the key arrives.
    QPointer<QAbstractButton> m_mnemonicButton;
    // Whether the tab strip is being set back to the tab the user kept.
    bool m_keepingTab = false;
    // The focus the window moves itself: tab switches, the keys lost and given back.
    ModuleFocus m_focus{*this};
};

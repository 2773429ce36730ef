#pragma once

#include <QString>
#include <QWidget>

class ModuleWindow;

// One tab of a module window: a page that owns its controls and their keys. The window calls
// the tab's commands when the user picks a toolbar button, presses its key or uses the
// Accept/Cancel panel while the tab is shown; every command does nothing unless a tab offers it.
class ModuleTab : public QWidget {
    Q_OBJECT

public:
    explicit ModuleTab(QWidget* parent = nullptr) : QWidget(parent) {}

    // The window the tab was added to; null before that.
    ModuleWindow* moduleWindow() const;

    // The keys of the per-tab toolbar buttons the tab shows, out of "ADEFSPM" (A new, D delete,
    // E edit, F find, S sort, P print, M post); help, note file and close are always shown.
    virtual QString toolbarButtons() const { return {}; }
    // Whether the window shows its toolbar in browse mode while this tab is shown; a tab with
    // buttons of its own (Print, Help, Close) shows none.
    virtual bool showsToolbar() const { return true; }

    // Makes the tab ready once the user switched to it; false ends the switch there (the tab
    // has shown whatever message the failure needs).
    virtual bool prepare() { return true; }

    // A tab showing a stored row for editing (settings and the counters postings move on) shows
    // the row as stored now, in browse mode: the window calls it when it becomes active again, the
    // tab itself when it is shown and when Edit starts. OK then stores only what the user changed
    // (EditedRow).
    virtual void showStoredRow() {}
    // The numbers and figures other windows and copies of the program move on (the number an
    // entry being keyed will be posted under, a balance shown beside a record) shown as they stand
    // now, in any mode: the window calls it when it becomes active again and when an entry is
    // posted anywhere in the program (ModuleWindow::showCurrentNumbers). Nothing keyed changes and
    // nothing is asked.
    virtual void showCurrentNumbers() {}

    // The toolbar commands. New and Edit set `RecordMode` and call the window's `AddEditMode`
    // themselves when they open a record.
    virtual void newRecord() {}
    virtual void editRecord() {}
    virtual void deleteRecord() {}
    virtual void findRecord() {}
    virtual void sortRecords() {}
    virtual void printRecords() {}
    virtual void postRecords() {}

    // Accept and Cancel of add and edit mode; each ends with the window's `AcceptCancelMode`
    // when it closes the record.
    virtual void accept() {}
    virtual void cancel() {}
    // Lines the record open has staged, which its Cancel drops: the window asks before the user's
    // Cancel drops them, as it asks before it drops what was typed into the tab's boxes.
    virtual bool holdsStagedLines() const { return false; }

    // The records PageUp and PageDown move through, wrapping at either end: how many there are,
    // the row shown (-1 for none) and showing another. A tab that lists no records keeps 0.
    virtual int recordCount() const { return 0; }
    virtual int currentRecord() const { return -1; }
    virtual void showRecord(int /*row*/) {}

    // A key that reached the window's dispatcher while this tab is shown, before the window's
    // own rules; true when the tab handled it. Keys typed into the tab's own controls are the
    // tab's to catch on those controls.
    virtual bool keyPress(int /*keyCode*/, int /*shift*/) { return false; }

    // Add and edit mode on this tab: the string number of the Accept button's caption, whether
    // Cancel is offered, and what the tab unlocks on entering the mode and locks again on leaving.
    virtual int acceptCaption() const { return 108; }
    virtual bool offersCancel() const { return true; }
    virtual void addEditMode() {}
    virtual void acceptCancelMode() {}

    // A Reports tab: in browse mode F9 prints the chosen report (printRecords) from whichever of
    // its controls has the keys; the window runs it before any rule of the tab or of a control
    // sees the key.
    virtual bool isReportsTab() const { return false; }

    // A tab without add and edit mode whose boxes are keyed whenever it is shown (a transfer):
    // PageDown from any of its controls, an open list included, runs `accept`, as in add mode.
    virtual bool keyedWithoutMode() const { return false; }

    // Work keyed on this tab and not yet posted or saved, which closing the window or showing
    // another tab would drop: the window asks before it closes on it or leaves the tab, and only
    // then. By default a record the tab holds open in add or edit mode with something keyed into
    // it or lines staged (ModuleWindow::entryHoldsWork, the rule Cancel asks by): a record opened
    // and left untouched holds none, so the window closes on it at once. A tab whose grids store
    // each figure as it is typed holds none in any mode; a tab keyed outside the modes (a
    // transfer, a payment gathered, a pay typed) says when it holds some.
    virtual bool holdsUnsavedWork() const;
    // The question asked before that work is dropped as the window closes, naming it: by default
    // the lines keyed (850 "Lines keyed in this window have not been posted or saved." and "Close
    // the window and discard them?").
    virtual QString unsavedWorkQuestion() const;
    // Drops the tab's unsaved work once the user chose to close or leave the tab all the same,
    // without a further question: by default the Cancel of add and edit mode.
    virtual void discardUnsavedWork() { cancel(); }
    // Checks printed for the work the tab holds that no journal line carries yet: dropping the work
    // leaves them to be voided. A record holding any holds work (ModuleWindow::entryHoldsWork), and
    // every question before the work is dropped names them first (namingUnpostedChecks).
    virtual QStringList unpostedChecks() const { return {}; }
    // What the work is called as the checks are named: "entry", "invoice", "payment", "pay".
    virtual QString unpostedWork() const { return QStringLiteral("entry"); }
    // `question` with the notice of the tab's unposted checks before it, when it holds any.
    QString namingUnpostedChecks(const QString& question) const;
    // Whether a focus event on one of the tab's controls is a move within its window: not to or
    // from a list or menu that pops up, nor away with the window (another window taking the
    // focus, by a click or by a shortcut that opens one). A box's leaving rules (its checks, a
    // line staged) run on such a move only; a box left with the window runs them when the user
    // leaves it within the window.
    bool focusMovedWithin(const QEvent* event) const;
    // Whether the tab is the one its window shows; while a change of tab is being decided, the
    // tab being left.
    bool isShownTab() const;
    // The tab's caption in its window, without its accelerator mark; empty before it was added.
    QString tabCaption() const;
    // The question of a tab that holds one record open (an account, a center, an employee, the
    // settings): "The record on the <caption> tab has not been saved." and "Close the window and
    // discard it?".
    QString recordNotSavedQuestion() const;

    // Whether a read-only user may open the tab; the window disables it otherwise.
    virtual bool openToReadOnlyUser() const { return true; }
};

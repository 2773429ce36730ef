/*
 * Shared helpers for the program's forms. LocalizeForm replaces numeric tags, action texts and
 * tooltips with string-table texts; CenterForm centres a window on its screen's free area through
 * CenterPosition in twips. The status bar helpers and SetStatusText find the main window by its
 * object name. The rest open a folder picker (with a test hook), Notepad.doc in a text editor, and
 * follow the books' year with its messages and question.
 */
#include "startup/CommonRoutines.h"

#include "platform/Launcher.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "resources/StringTable.h"
#include "startup/BooksFollow.h"
#include "startup/FiscalYear.h"
#include "startup/Globals.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

namespace {

// A whole 16-bit number with blanks allowed around the digits; no value otherwise.
std::optional<int> wholeNumber(const QString& text)
{
    // " 206 " gives 206; "206a" and "40000" give no value.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < -32768 || n > 32767)
        return std::nullopt;
    return n;
}

// The value of the text's leading digits (leading blanks skipped); 0 when there are none.
int leadingNumber(const QString& text)
{
    // "264 Print" gives 264; "abc" and "-5" give 0, as no digit leads; a value over 32767 also
    // gives 0.
    const QString s = text.trimmed();
    qsizetype end = 0;
    while (end < s.size() && s[end].isDigit())
        ++end;
    bool ok = false;
    const int n = s.left(end).toInt(&ok);
    return ok && n <= 32767 ? n : 0;
}

std::optional<QString> textFor(std::optional<int> number)
{
    // Zero, a negative number or no number looks nothing up, so an empty tag leaves the control as
    // it is.
    if (!number || *number <= 0)
        return std::nullopt;
    return StringTable::find(*number);
}

QString tagOf(const QObject* object)
{
    return object->property("Tag").toString();
}

// A label shows an accelerator only when it has a buddy to move to.
QString labelText(const QLabel* label, const QString& text)
{
    // Without a buddy each '&' drops and the character after it is kept: "&Name" becomes "Name",
    // "A&&B" becomes "A&B"; a trailing '&' stays.
    if (label->buddy())
        return text;
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return plain;
}

void localizeMenuActions(const QList<QAction*>& actions)
{
    for (QAction* action : actions) {
        if (action->isSeparator())
            continue;
        // A menu action carries its number in its text rather than a tag; submenus are walked the
        // same way.
        if (auto text = textFor(wholeNumber(action->text())))
            action->setText(*text);
        if (QMenu* menu = action->menu())
            localizeMenuActions(menu->actions());
    }
}

void localizeControl(QWidget* control)
{
    // Labels need a whole-number tag; buttons and group boxes below accept a tag that only starts
    // with digits.
    if (auto* label = qobject_cast<QLabel*>(control)) {
        if (auto text = textFor(wholeNumber(tagOf(label))))
            label->setText(labelText(label, *text));
        return;
    }
    if (qobject_cast<QTabWidget*>(control))
        return;
    if (auto* toolbar = qobject_cast<QToolBar*>(control)) {
        for (QAction* action : toolbar->actions()) {
            if (auto text = textFor(wholeNumber(tagOf(action))))
                action->setToolTip(*text);
        }
        return;
    }
    if (auto* menuBar = qobject_cast<QMenuBar*>(control)) {
        localizeMenuActions(menuBar->actions());
        return;
    }
    if (qobject_cast<QMenu*>(control))
        return; // its actions are visited from the menu bar
    // Other controls with a numbered tag are left untouched.
    if (auto text = textFor(leadingNumber(tagOf(control)))) {
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setText(*text);
        else if (auto* box = qobject_cast<QGroupBox*>(control))
            box->setTitle(*text);
    }
    // A tooltip that starts with a number is replaced by that number's text.
    if (auto text = textFor(leadingNumber(control->toolTip())))
        control->setToolTip(*text);
}

std::function<QString(const QString&)>& folderPickerScript()
{
    static std::function<QString(const QString&)> script;
    return script;
}

} // namespace

// Null when no top-level widget is named "MDIForm1"; callers then do nothing.
QWidget* mainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == "MDIForm1")
            return w;
    }
    return nullptr;
}

void LocalizeForm(QWidget* form)
{
    if (!form)
        return;
    // The form's own tag sets its title; every child widget, however deep, is then visited.
    if (auto text = textFor(wholeNumber(tagOf(form))))
        form->setWindowTitle(*text);
    for (QWidget* control : form->findChildren<QWidget*>())
        localizeControl(control);
}

// For a free area of 1920 by 1040 pixels at 15 twips per pixel (28800 by 15600 twips) and a 9015
// by 4485 window, this gives left 9892.5 and top 5557.5.
QPointF CenterPosition(const QRect& freeAreaPixels, const QSizeF& windowTwips, double twipsPerPixel)
{
    const double left = freeAreaPixels.left() * twipsPerPixel;
    const double top = freeAreaPixels.top() * twipsPerPixel;
    const double width = freeAreaPixels.width() * twipsPerPixel;
    const double height = freeAreaPixels.height() * twipsPerPixel;
    return {left + (width - windowTwips.width()) / 2, top + (height - windowTwips.height()) / 2};
}

void CenterForm(QWidget* form)
{
    if (!form)
        return;
    // A form not yet on a screen uses the primary one; with no screen at all it is not moved.
    QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    const QSize frame = form->frameGeometry().size();
    // The frame size, border and title included, is converted at 15 twips per pixel, and the
    // result is converted back the same way.
    const QPointF twips = CenterPosition(free, QSizeF(frame.width() * 15.0, frame.height() * 15.0));
    form->move(qRound(twips.x() / 15.0), qRound(twips.y() / 15.0));
}

QString BrowseForFolder(const QString& title)
{
    // A set script answers in place of the dialog, so tests need no user.
    if (folderPickerScript())
        return folderPickerScript()(title);
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title);
}

void setFolderPickerScript(std::function<QString(const QString&)> script)
{
    folderPickerScript() = std::move(script);
}

QString StatusPanelName(int index)
{
    // Panel 1 is named "sbStatusBar.Panels(1)".
    return QString("sbStatusBar.Panels(%1)").arg(index);
}

void SetStatusText(const QString& panel1, const QString& panel2)
{
    QWidget* main = mainWindow();
    if (!main)
        return;
    // A panel that is missing is skipped.
    if (auto* label = main->findChild<QLabel*>(StatusPanelName(1)))
        label->setText(panel1);
    if (auto* label = main->findChild<QLabel*>(StatusPanelName(2)))
        label->setText(panel2);
}

QString StatusText(int index)
{
    QWidget* main = mainWindow();
    if (!main)
        return {};
    auto* label = main->findChild<QLabel*>(StatusPanelName(index));
    return label ? label->text() : QString();
}

void unloadWidget(QWidget* form)
{
    // The pointer is dangling afterwards; callers must not use it.
    form->close();
    delete form;
}

void OpenNotepad()
{
    const QString note = programFile("Notepad.doc");
    const QString editor = TextEditor.trimmed();
    // No editor chosen: the settings' default "Write.exe" is no program of this desktop, whose
    // own text editor opens the note instead.
    if (editor.isEmpty() || editor.compare("Write.exe", Qt::CaseInsensitive) == 0) {
        const Launcher::Opening opened = Launcher::openInTextEditor(note);
        if (opened.result == Launcher::Opening::NotStarted)
            MsgBox(opened.editor + " could not be started.", vbExclamation, "Open Error");
        else if (opened.result == Launcher::Opening::NoEditor)
            MsgBox("No text editor was found to open " + note + ".", vbExclamation, "Open Error");
        return;
    }
    // The chosen editor is started with the note as its one argument, never through a shell. An
    // editor that is found but does not start is reported as well as one that is missing:
    // otherwise the command would silently do nothing.
    const QString program = Launcher::findProgram(editor);
    if (program.isEmpty()) {
        MsgBox(TextEditor + " not found.", vbExclamation, "Open Error");
        return;
    }
    if (!Launcher::startProgram(program, {note}))
        MsgBox(TextEditor + " could not be started.", vbExclamation, "Open Error");
}

void FollowBooksYear(const QString& general, const QString& named, FiscalYears::Unmarked unmarked,
                     const QString& errorTitle)
{
    // Settling errors are shown under the caller's title and end the work.
    auto settled = FiscalYears::settleWithBooks(general, named, unmarked);
    if (!settled) {
        MsgBox(settled.error().message(), vbExclamation, errorTitle);
        return;
    }
    if (!settled.value().told.isEmpty())
        MsgBox(settled.value().told, vbInformation);
    if (settled.value().question.isEmpty())
        return;
    // vbDefaultButton2 makes No the default answer.
    const bool yes = MsgBox(settled.value().question, vbYesNo + vbQuestion + vbDefaultButton2) == vbYes;
    if (auto answered = FiscalYears::answer(general, settled.value(), yes); !answered)
        MsgBox(answered.error().message(), vbExclamation, errorTitle);
}

void FollowBooksYear(FiscalYears::Unmarked unmarked)
{
    FollowBooksYear(GeneralDbPath(), FiscalYears::booksIn(GeneralDbPath()), unmarked);
}

void FollowBooks()
{
    // An error and a change found are both shown; nothing appears when the copy was following
    // already.
    auto said = BooksFollow::check();
    if (!said)
        MsgBox(said.error().message(), vbExclamation);
    else if (!said.value().isEmpty())
        MsgBox(said.value(), vbInformation);
}

#pragma once

#include "startup/FiscalYear.h"

#include <QPointF>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <functional>

class QWidget;
class QLabel;

// Routines that every window calls.

// Replaces the window's caption and its controls' captions and tooltips by string-table texts
// whose numbers they carry: the "Tag" property of the window and of its controls, the text of a
// menu action, the "Tag" of a toolbar action, and a control's tooltip text. A number the
// table lacks leaves the design text in place; nothing is reported.
void LocalizeForm(QWidget* form);

// Moves the window, keeping its size, to the centre of the screen area the desktop's panels
// leave free.
void CenterForm(QWidget* form);
// The top-left corner, in twips, that centres a window of `windowTwips` in the free area given
// in pixels. A window larger than the area gets a negative offset from the area's edge.
QPointF CenterPosition(const QRect& freeAreaPixels, const QSizeF& windowTwips, double twipsPerPixel = 15.0);

// The folder picker: the chosen folder's path, or the empty text when cancelled.
QString BrowseForFolder(const QString& title);
// In tests, answers the folder picker (an empty function restores the real dialog).
void setFolderPickerScript(std::function<QString(const QString& title)> script);

// The program's main window (the top-level window named "MDIForm1"); none before it is made.
QWidget* mainWindow();

// Panel 1 and panel 2 of the main window's status bar.
void SetStatusText(const QString& panel1, const QString& panel2);
// The object name of status panel `index` (from 1) of the main window's status bar.
QString StatusPanelName(int index);
// The text of status panel `index`, or the empty text without a main window.
QString StatusText(int index);

// Closes the window (its close handling runs), deletes it and clears the caller's reference.
template <typename W>
void UnloadForm(W*& form);
void unloadWidget(QWidget* form);

// Opens the note file "Notepad.doc" of the program folder in the configured text editor.
void OpenNotepad();

// Sets the program to the fiscal year of the books at `general` (named so in the texts), saying so
// when it differed; about books that carry no year the bookkeeper is asked, or told which year
// they now carry, unless `unmarked` leaves them (FiscalYears::settleWithBooks). A failure is shown
// titled `errorTitle`.
void FollowBooksYear(const QString& general, const QString& named,
                     FiscalYears::Unmarked unmarked = FiscalYears::Unmarked::Settle,
                     const QString& errorTitle = {});
// The same for the books of the data folder.
void FollowBooksYear(FiscalYears::Unmarked unmarked = FiscalYears::Unmarked::Settle);
// A running copy follows the books before it shows a figure: what it found is told, in the words
// of the start (BooksFollow::check).
void FollowBooks();

template <typename W>
void UnloadForm(W*& form)
{
    if (!form)
        return;
    unloadWidget(form);
    form = nullptr;
}

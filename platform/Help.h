#pragma once

#include <QString>
#include <QStringList>

// The help: our own pages in the program folder's help/, one page a topic, shown in a help
// window. The page of context number N is hN.html; the contents are index.html.
void ShowHelp(int context);
void ShowHelpContents();
void ShowHelpSearch();
class QWidget;

// F1: the help at the context of the window that holds the focus. A window gives its context
// here (a module window follows its shown tab); F1 pressed on any of its controls opens that
// context, F1 elsewhere opens the contents.
void setHelpContext(QWidget* window, int context);
// The context of the nearest window around `control` that gave one; 0 for none.
int helpContextOf(const QWidget* control);

// In tests: the last context asked for (-1 none, 0 the contents, -2 the search).
int lastHelpContext();

// The file names of the help pages whose text holds `words` (letter case ignored), contents
// first and then in name order; empty when no page does.
QStringList searchHelp(const QString& words);
// The file name of the page that context number `context` opens: its own page, or the
// contents when it has none.
QString helpPageFor(int context);

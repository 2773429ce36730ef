#pragma once

#include <QString>
#include <QStringList>

// The help: our own pages in the program folder's help/, one page a topic, shown in a help
// window. The page of context number N is hN.html; the contents are index.html. The help window
// is never held by a modal dialog: opened from one, it is read, scrolled and closed while the
// dialog stays open.
void ShowHelp(int context);
// The page `page` (a file name of help/), for a dialog whose page has no context number.
void ShowHelpPage(const QString& page);
void ShowHelpContents();
void ShowHelpSearch();
class QWidget;

// F1: the help at the context of the window that holds the focus. A window gives its context
// here (a module window follows its shown tab), or its page when the page has no context
// number; F1 pressed on any of its controls, or on the window itself while none of its
// controls has the focus, opens that page. F1 elsewhere opens the contents.
void setHelpContext(QWidget* window, int context);
void setHelpPage(QWidget* window, const QString& page);
// The context of the nearest window around `control` that gave one; 0 for none.
int helpContextOf(const QWidget* control);

// In tests: the last context asked for (-1 none or a page by its name, 0 the contents, -2 the
// search), and the file name of the page last opened (empty for none).
int lastHelpContext();
QString lastHelpPage();

// The file names of the help pages whose text holds `words` (letter case ignored), contents
// first and then in name order; empty when no page does.
QStringList searchHelp(const QString& words);
// The file name of the page that context number `context` opens: its own page, or the
// contents when it has none.
QString helpPageFor(int context);

#pragma once

#include <QString>
#include <QStringList>

// The help: our own pages in the program folder's help/, one page a topic, shown in a help
// window. The page of context number N is hN.html; the contents are index.html.
void ShowHelp(int context);
void ShowHelpContents();
void ShowHelpSearch();
// In tests: the last context asked for (-1 none, 0 the contents, -2 the search).
int lastHelpContext();

// The file names of the help pages whose text holds `words` (letter case ignored), contents
// first and then in name order; empty when no page does.
QStringList searchHelp(const QString& words);
// The file name of the page that context number `context` opens: its own page, or the
// contents when it has none.
QString helpPageFor(int context);

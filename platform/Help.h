#pragma once

// The help: our own pages, shown in a help window. Context numbers are anchors of the pages.
void ShowHelp(int context);
void ShowHelpContents();
void ShowHelpSearch();
// In tests: the last context asked for (-1 none, 0 the contents, -2 the search).
int lastHelpContext();

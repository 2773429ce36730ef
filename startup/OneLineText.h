#pragma once

#include <QString>

// One-line text boxes take no control characters (TextRules): a tab, escape or a bidirectional
// embedding, override or isolate pasted or dropped into a QLineEdit is dropped, so it is neither
// stored nor drawn as a box, and the lines of a text of several are joined by a blank. One filter
// on the application covers every line edit of every window, those made later included; a box's
// own validator still judges what is left.

// The text without the characters a one-line box does not take.
QString withoutControlCharacters(const QString& text);

// Installs the filter on the application; a second call does nothing.
void installOneLineTextFilter();

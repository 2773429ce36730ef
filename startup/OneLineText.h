#pragma once

#include <QString>

// One-line text boxes take no control characters (TextRules): a tab, line break, escape or a bidirectional
// embedding, override or isolate pasted, dropped or set into a QLineEdit is dropped, so it is
// neither stored nor drawn as a box. One filter on the application covers every line edit of
// every window, those made later included; a box's own validator still judges what is left.

// The text without the characters a one-line box does not take.
QString withoutControlCharacters(const QString& text);

// Installs the filter on the application; a second call does nothing.
void installOneLineTextFilter();

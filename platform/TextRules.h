#pragma once

#include <QChar>
#include <QString>

// The characters no one-line text of the books holds: C0 and C1 controls (tab, line feed,
// escape), DEL, the line and paragraph separators, and the invisible bidirectional marks,
// embeddings, overrides and isolates. A pasted right-to-left mark or override would make an
// account or a description read differently from what is stored, so they are dropped by the
// boxes as they are typed and by every core writer before a text is stored.
namespace TextRules {

bool isControlCharacter(QChar c);

// Line feed, carriage return, vertical tab, form feed, next line and the line and paragraph
// separators.
bool isLineBreak(QChar c);

// The text without those characters, on one line: the lines of a text of several are joined by
// one blank, as they read ("12 Main St" and "Springfield" give "12 Main St Springfield"). A run
// of line breaks (an empty line, a carriage return and line feed) gives one blank; breaks before
// the first character kept or after the last give none. `position`, when given, is a place in
// `text` and becomes the same place in the result.
QString withoutControlCharacters(const QString& text, int* position = nullptr);

} // namespace TextRules

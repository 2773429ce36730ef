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

// The text without those characters.
QString withoutControlCharacters(const QString& text);

} // namespace TextRules

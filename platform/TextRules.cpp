#include "platform/TextRules.h"

#include <utility>

namespace TextRules {

bool isControlCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7f && u <= 0x9f) // C0 controls (tab, line feed, escape), DEL, C1
           || u == 0x061c                       // Arabic letter mark
           || u == 0x200e || u == 0x200f        // left-to-right and right-to-left marks
           || u == 0x2028 || u == 0x2029        // line and paragraph separators
           || (u >= 0x202a && u <= 0x202e)      // bidirectional embeddings and overrides
           || (u >= 0x2066 && u <= 0x2069);     // bidirectional isolates
}

bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0a && u <= 0x0d) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

QString withoutControlCharacters(const QString& text, int* position)
{
    if (text.isNull())
        return text;
    QString kept = QStringLiteral("");
    kept.reserve(text.size());
    const qsizetype place = position ? *position : -1;
    // A line break seen since the last character kept: a blank once another is kept.
    bool broken = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i == place)
            *position = int(kept.size());
        const QChar c = text[i];
        if (isLineBreak(c)) {
            broken = !kept.isEmpty();
            continue;
        }
        if (isControlCharacter(c))
            continue;
        if (std::exchange(broken, false))
            kept += QLatin1Char(' ');
        kept += c;
    }
    if (position && place >= text.size())
        *position = int(kept.size());
    return kept;
}

} // namespace TextRules

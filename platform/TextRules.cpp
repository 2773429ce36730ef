#include "platform/TextRules.h"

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

QString withoutControlCharacters(const QString& text)
{
    if (text.isNull())
        return text;
    QString kept = QStringLiteral("");
    kept.reserve(text.size());
    for (QChar c : text) {
        if (!isControlCharacter(c))
            kept += c;
    }
    return kept;
}

} // namespace TextRules

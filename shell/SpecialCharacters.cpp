/*
 * Builds the special-character picker's sixty cell characters and puts one character into a box's
 * text at a chosen position.
 */
#include "shell/SpecialCharacters.h"

namespace SpecialCharacters
{

QString cells()
{
    QString characters;
    int code = 191;
    for (int cell = 0; cell < CellCount; ++cell) {
        characters += QChar(code);
        ++code;
        // The skip follows the increment, so 214 is followed by 216; the 254 test only moves the
        // code past the last cell.
        if (code == 215 || code == 222 || code == 247 || code == 254)
            ++code;
    }
    return characters;
}

int insertionPosition(int selectionStart, int textLength)
{
    return selectionStart > 0 ? selectionStart : textLength;
}

QString insertAt(const QString& text, int position, const QString& character)
{
    if (character.isEmpty())
        return text;
    return text.left(position) + character + text.mid(position);
}

} // namespace SpecialCharacters

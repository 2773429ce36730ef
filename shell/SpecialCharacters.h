#pragma once

#include <QString>

// The special-character picker's characters and its insertion rule.
namespace SpecialCharacters
{

inline constexpr int CellCount = 60;

// The characters of the cells SC(0) to SC(59): the codes 191 to 253 of the Western code page
// (the same code points in Unicode) in ascending order, without 215 (multiplication sign),
// 222 (capital thorn) and 247 (division sign).
QString cells();

// Where the character goes: the box's selection start when it is greater than 0, otherwise the
// end of its text (a box just entered has all its text selected from 0, so the character is
// appended).
int insertionPosition(int selectionStart, int textLength);

// `text` with `character` put in after its first `position` characters; an empty character
// leaves the text as it is.
QString insertAt(const QString& text, int position, const QString& character);

} // namespace SpecialCharacters

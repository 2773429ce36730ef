#pragma once

#include "resources/MessageNumber.h"

#include <QString>
#include <optional>
#include <stdexcept>

// The numbered texts of the program: captions, labels, tooltips, headings and messages.
namespace StringTable {
// The text of `number`, or no value when the table has none.
std::optional<QString> find(int number);
// How many entries the table holds.
int size();
} // namespace StringTable

// A number that the string table lacks: an error of the caller.
class MissingString : public std::runtime_error {
public:
    explicit MissingString(int number);
    int number() const { return m_number; }

private:
    int m_number;
};

// The text of `number`; throws MissingString when the table has none.
QString LoadResString(int number);
inline QString LoadResString(MessageNumber number)
{
    return LoadResString(number.value);
}

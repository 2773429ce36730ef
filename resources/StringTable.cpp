/*
 * Parses the embedded UTF-8 string table on first use into a hash from number to text and answers
 * every lookup from it; LoadResString turns an absent number into a MissingString exception that
 * carries that number.
 */
#include "resources/StringTable.h"

#include <QHash>
#include <QStringList>
#include <cstddef>

extern const unsigned char stringTableData[];
extern const std::size_t stringTableData_size;

namespace {

// Undoes backslash escapes: "\n" becomes a newline and any other escaped character stands for
// itself, so a backslash before a quote gives a quote; a lone backslash at the end is kept.
QString unescape(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const QChar next = text[++i];
            result += next == 'n' ? QChar('\n') : next;
        } else {
            result += text[i];
        }
    }
    return result;
}

// Lines of the form: number, one blank, the text between double quotes.
QHash<int, QString> parseTable()
{
    QHash<int, QString> table;
    const QString data = QString::fromUtf8(reinterpret_cast<const char*>(stringTableData),
                                           qsizetype(stringTableData_size));
    for (const QString& line : data.split('\n')) {
        const qsizetype open = line.indexOf('"');
        // Skipped: comment lines starting with '#', lines with no quote or not ending in one, and
        // lines whose only quote is the last character.
        if (line.startsWith('#') || open < 0 || !line.endsWith('"') || open == line.size() - 1)
            continue;
        bool ok = false;
        const int number = line.left(open).trimmed().toInt(&ok);
        // The text lies between the first and the last quote: for `12 "Hi"` open is 3 and the size
        // 7, so mid(4, 2) gives "Hi". A repeated number keeps the later line's text.
        if (ok)
            table.insert(number, unescape(QStringView(line).mid(open + 1, line.size() - open - 2)));
    }
    return table;
}

const QHash<int, QString>& table()
{
    static const QHash<int, QString> t = parseTable();
    return t;
}

} // namespace

namespace StringTable {

std::optional<QString> find(int number)
{
    const auto it = table().constFind(number);
    if (it == table().constEnd())
        return std::nullopt;
    return *it;
}

int size()
{
    return int(table().size());
}

} // namespace StringTable

MissingString::MissingString(int number)
    : std::runtime_error("Resource with identifier '" + std::to_string(number) + "' not found"), m_number(number)
{
}

QString LoadResString(int number)
{
    if (auto text = StringTable::find(number))
        return *text;
    throw MissingString(number);
}

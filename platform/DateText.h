#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

// Dates at the edge of the program: text typed by the user, text shown, values stored.
namespace DateText {

// The locale's short date form with a four-digit year ("M/d/yyyy" in the United States).
QString shortDateFormat();
// The dates the books hold: 1 January 1900 to 31 December 2100. A date outside is a typing
// slip ("1/1/205" for 2025), so it is refused where it is typed and where it is written.
inline const QDate Earliest(1900, 1, 1);
inline const QDate Latest(2100, 12, 31);
bool inRange(const QDate& date);

// Reads the locale's short date form (two- or four-digit year) or ISO "yyyy-MM-dd".
// A two-digit year falls in 1930-2029. Anything else, and a date outside Earliest to Latest,
// has no value.
std::optional<QDate> parse(const QString& text);

QString formatShort(const QDate& date);
QString formatLong(const QDate& date);   // "mmmm d, yyyy": "January 5, 2026"
QString formatMedium(const QDate& date); // "mmm d, yyyy": "Jan 5, 2026"

// The stored form: ISO text; null for an invalid date.
QVariant toStored(const QDate& date);
// A stored value: ISO text, or text in the short date form for older rows. Null gives an invalid date.
QDate fromStored(const QVariant& value);

} // namespace DateText

#pragma once

#include <QString>
#include <QStringList>

// The organisation's address on one line, as every letterhead prints it: the places that hold
// text (street, city, state) joined by ", ", and the zip code after `zipGap` blanks. A part left
// empty (or blank) leaves no comma and no blanks behind, so an organisation without a city and
// a state prints its street and zip code alone, and one with nothing prints nothing.
namespace AddressLine {

QString join(const QStringList& places, const QString& zipcode, int zipGap = 3);

} // namespace AddressLine

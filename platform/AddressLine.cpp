/*
 * Joins the trimmed non-blank places with ", " and appends the trimmed zip. For example, {"Main
 * St", "", ""} with "123" gives "Main St   123".
 */
#include "platform/AddressLine.h"

namespace AddressLine {

QString join(const QStringList& places, const QString& zipcode, int zipGap)
{
    QStringList held;
    for (const QString& place : places) {
        if (!place.trimmed().isEmpty())
            held << place.trimmed();
    }
    QString line = held.join(QStringLiteral(", "));
    const QString zip = zipcode.trimmed();
    if (!zip.isEmpty())
        line += (line.isEmpty() ? QString() : QString(zipGap, QLatin1Char(' '))) + zip;
    return line;
}

} // namespace AddressLine

/*
 * Converts dates between the locale's short form (typed or shown), ISO text (stored) and QDate,
 * and refuses any date outside Earliest to Latest. Text that is not ISO goes through parse, from
 * both the user and fromStored, so both keep the same range and century rule.
 */
#include "platform/DateText.h"

#include <QLocale>
#include <QRegularExpression>

namespace DateText {

QString shortDateFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // A form with a two-digit year such as "M/d/yy" becomes "M/d/yyyy"; a form that already has
    // "yyyy" is left alone.
    if (!format.contains("yyyy"))
        format.replace("yy", "yyyy");
    return format;
}

std::optional<QDate> parse(const QString& text)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    static const QRegularExpression iso("^\\d{4}-\\d{1,2}-\\d{1,2}$");
    if (iso.match(s).hasMatch()) {
        const QStringList parts = s.split('-');
        // ISO-shaped text that names no real day, such as 2025-02-30, makes an invalid QDate,
        // which inRange then refuses.
        const QDate date(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
        return inRange(date) ? std::optional(date) : std::nullopt;
    }
    const QLocale locale;
    QDate date = locale.toDate(s, shortDateFormat());
    if (!date.isValid()) {
        QString twoDigit = shortDateFormat();
        twoDigit.replace("yyyy", "yy");
        date = locale.toDate(s, twoDigit);
        // Whatever century toDate gives two digits, the year is moved into 1930-2029: 25 read as
        // 1925 becomes 2025, and 30 ends as 1930.
        if (date.isValid() && date.year() < 1930)
            date = date.addYears(100);
        else if (date.isValid() && date.year() >= 2030)
            date = date.addYears(-100);
    }
    return inRange(date) ? std::optional(date) : std::nullopt;
}

bool inRange(const QDate& date)
{
    return date.isValid() && date >= Earliest && date <= Latest;
}

QString formatShort(const QDate& date)
{
    return date.isValid() ? QLocale().toString(date, shortDateFormat()) : QString();
}

QString formatLong(const QDate& date)
{
    return date.isValid() ? QLocale().toString(date, "MMMM d, yyyy") : QString();
}

QString formatMedium(const QDate& date)
{
    return date.isValid() ? QLocale().toString(date, "MMM d, yyyy") : QString();
}

QVariant toStored(const QDate& date)
{
    return date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant(QMetaType(QMetaType::QString));
}

QDate fromStored(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    const QString text = value.toString().trimmed();
    // Taking the first ten characters lets a stored date-time text such as "2026-01-05T10:00:00"
    // give its date.
    const QDate iso = QDate::fromString(text.left(10), Qt::ISODate);
    if (iso.isValid())
        return iso;
    return parse(text).value_or(QDate());
}

} // namespace DateText

/*
 * Turns the loosely typed values the check dialog holds into a check's shown date, amount and
 * amount in words. It builds the messages about checks already in use or not yet posted, reads
 * whether check numbers print, and fills a report job's formulas from a CheckFields. Amounts pass
 * through amountOf and Currency, so currencies, numbers and numeric texts round and format alike.
 * readPrintCheckNumber opens and closes its own named connection. setCheckReport writes formulas
 * at fixed indices that depend on the check type.
 */
#include "shell/CheckPrint.h"

#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/ProgramFolder.h"
#include "resources/StringTable.h"
#include "shell/ShellMessages.h"
#include "startup/Globals.h"

#include <QLocale>
#include <optional>

namespace {

// A loosely typed amount as a currency value: a currency, a number, or a numeric text.
std::optional<Currency> amountOf(const QVariant& value)
{
    // Null and invalid values have no amount, so callers fall back to showing the value's own
    // text.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    // A Currency is tested by meta type before the switch, because its custom type id would
    // otherwise reach the text parse in the default case.
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return Currency::fromDouble(value.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return Currency::fromUnits(value.toLongLong());
    default:
        return Currency::parse(value.toString());
    }
}

// "#,###,##0": whole units, grouped, rounded half away from zero.
QString wholeAmountText(const QString& text)
{
    const auto amount = Currency::parse(text);
    if (!amount)
        return text;
    return amount->formatWhole();
}

QString itemText(const QVector<QVariantList>& items, int first, int second)
{
    const QVariant v = items.value(first).value(second);
    // items.value gives an empty list, and then a null variant, for a missing row or column, so
    // out-of-range indices read as empty text.
    return v.isNull() ? QString() : v.toString();
}

} // namespace

QString checkDateText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return DateText::formatMedium(value.toDate());
    if (value.typeId() == QMetaType::QDateTime)
        return DateText::formatMedium(value.toDateTime().date());
    const QString text = value.isNull() ? QString() : value.toString();
    const auto date = DateText::parse(text);
    return date ? DateText::formatMedium(*date) : text;
}

std::optional<QDate> checkDate(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().isValid() ? std::optional(value.toDate()) : std::nullopt;
    if (value.typeId() == QMetaType::QDateTime)
        return checkDate(value.toDateTime().date());
    const QString text = value.isNull() ? QString() : value.toString().trimmed();
    // The dialog's own shown form is tried first in the current locale; a text that fails it, or
    // gives a date outside DateText's range, falls through to the general parse.
    const QDate shown = QLocale().toDate(text, "MMM d, yyyy");
    if (DateText::inRange(shown))
        return shown;
    return DateText::parse(text);
}

QString checkDateRefusal(const QString& date)
{
    return QStringLiteral("The check is dated %1, the date its payment is posted on. To date it otherwise, "
                          "change that date in the window it is printed from. Nothing was printed.")
        .arg(date);
}

std::optional<Currency> checkAmount(const QVariant& value)
{
    const auto amount = amountOf(value);
    if (!amount)
        return std::nullopt;
    return amount->roundedToCents();
}

QString checkAmountText(const QVariant& value)
{
    const auto amount = checkAmount(value);
    if (!amount)
        return value.isNull() ? QString() : value.toString();
    return amount->formatDollars();
}

QString amountInWords(const QString& amountText)
{
    // Only the two characters after the first point are taken, so "1234.5" gives "5 cents" and
    // "1234.256" gives "25 cents".
    const qsizetype point = amountText.indexOf('.');
    if (point < 0)
        return "*** " + wholeAmountText(amountText) + " dollars ***";
    return "*** " + wholeAmountText(amountText.left(point)) + " dollars and " + amountText.mid(point + 1, 2)
           + " cents ***";
}

QString checkValueText(const QVariantList& values, int index)
{
    const QVariant v = values.value(index);
    return v.isNull() ? QString() : v.toString();
}

QString checkInUseQuestion(const QString& bank, const QStringList& numbers)
{
    // A single number takes the singular: ["2001"] gives "Check number 2001 has", while ["2001",
    // "2002"] gives "Check numbers 2001, 2002 have".
    const QString what =
        numbers.size() == 1 ? QStringLiteral("Check number %1 has") : QStringLiteral("Check numbers %1 have");
    return what.arg(numbers.join(", "))
           + QStringLiteral(" already been used on bank account %1.\nPost this entry anyway?").arg(bank);
}

QString unpostedChecksNotice(const QStringList& numbers, const QString& work)
{
    const bool one = numbers.size() == 1;
    const QString listed =
        one ? numbers.first() : numbers.mid(0, numbers.size() - 1).join(", ") + " and " + numbers.last();
    return QStringLiteral("%1 %2 %3 printed for this %4 and %5 not in the books yet: unless %6 posted with "
                          "the %4, %7 must be voided.")
        .arg(one ? "Check" : "Checks", listed, one ? "was" : "were", work, one ? "is" : "are",
             one ? "it is" : "they are", one ? "it" : "they");
}

Result<bool> readPrintCheckNumber()
{
    const QString connection = "frmPrintCheck-General";
    Result<bool> result = false;
    {
        auto db = Db::open(GeneralDbPath(), connection);
        if (!db)
            return db.error();
        auto q = Db::exec(db.value(), "SELECT [Print Check Number] FROM [System] ORDER BY rowid LIMIT 1");
        if (!q)
            result = q.error();
        else if (!q.value().next())
            result = Error::fromText("No current record.");
        else
            result = q.value().value(0).toLongLong() != 0;
    }
    Db::close(connection);
    return result;
}

Result<void> setCheckReport(ReportJob& job, const CheckFields& f)
{
    job.setReportFileName(Files::findNoCase(programFolder(), "Reports")
                          + QString("/check%1.rpt").arg(f.type));
    // When numbers are not printed, the number formula gets a single blank.
    job.setFormula(0, ReportFormula::apostrophed("CheckNum", f.printNumber ? f.checkNumber : " "));
    job.setFormula(1, ReportFormula::apostrophed("CheckAmount", f.amount));
    job.setFormula(2, ReportFormula::apostrophed("CheckDate", f.date));
    job.setFormula(3, ReportFormula::apostrophed("TextAmount", f.words));
    job.setFormula(4, ReportFormula::quoted("CheckName", f.payee));
    for (int i = 0; i < 3; ++i)
        job.setFormula(5 + i, ReportFormula::quoted(QString("CheckAddress%1").arg(i + 1), f.address[i]));

    if (f.type == 1) {
        job.setFormula(
            8, ReportFormula::quoted("Remarks", LoadResString(ShellText::Reference) + ": " + f.reference));
    } else if (f.type == 2) {
        // Starting n at 1 and stopping before items.size() leaves the last row, the spare,
        // unprinted. Row n-1 fills Invoice n at 2n+6, so the first invoice lands at 8, right after
        // the address formulas at 5 to 7.
        for (int n = 1; n < f.items.size(); ++n) {
            job.setFormula(2 * n + 6,
                           ReportFormula::quoted(QString("Invoice%1").arg(n), itemText(f.items, n - 1, 0)));
            job.setFormula(2 * n + 7,
                           ReportFormula::quoted(QString("Amount%1").arg(n), itemText(f.items, n - 1, 1)));
        }
    } else if (f.type == 3) {
        // The item count is the width of the name column, less its spare last entry.
        const int count = f.items.value(0).size() - 1;
        for (int w = 0; w < count; ++w) {
            const QString name = itemText(f.items, 0, w);
            if (name.isEmpty())
                continue;
            const QVariant amountValue = f.items.value(1).value(w);
            const QVariant ytdValue = f.items.value(2).value(w);
            // A null amount counts as zero and a null year-to-date takes the amount, so only a
            // value that is present but is no number stops the report.
            const auto amount = amountValue.isNull() ? std::optional(Currency()) : amountOf(amountValue);
            const auto ytd = ytdValue.isNull() ? amount : amountOf(ytdValue);
            if (!amount || !ytd)
                return Error::fromText(QString("The amount of the pay item %1 is not a number.").arg(name));
            job.setFormula(3 * w + 8, ReportFormula::quoted(QString("Item%1").arg(w), name));
            // A zero amount prints as a blank text formula rather than a number. Item 0 uses
            // formulas 8, 9 and 10; item 1 uses 11, 12 and 13.
            job.setFormula(3 * w + 9, amount->isZero()
                                          ? ReportFormula::apostrophed(QString("Amount%1").arg(w), "")
                                          : ReportFormula::number(QString("Amount%1").arg(w), *amount));
            job.setFormula(3 * w + 10, ReportFormula::number(QString("YTD%1").arg(w), *ytd));
        }
    }
    return {};
}

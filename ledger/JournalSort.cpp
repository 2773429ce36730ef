/*
 * Builds the SELECT texts of the posted-journal and recurring-entry lists. Each is a fixed head
 * joining the line table to Chart for the account name, followed by an ORDER BY made only from the
 * known column names and ASC or DESC. A clicked column goes through listed, which maps it in any
 * letter case to the table's spelling or refuses it through cannotSort.
 */
#include "ledger/JournalSort.h"

#include "ledger/LedgerMessages.h"
#include "platform/Database.h"
#include "platform/StringError.h"
#include "resources/StringTable.h"

#include <QStringList>

namespace JournalSort {

namespace {

// Both heads end in "ORDER BY ", so each function only appends the sort terms; the inner join
// leaves out lines whose account is not in Chart.
const QString JournalSelect =
    QStringLiteral("Select Journal.*, Chart.[Account Name] FROM Journal INNER JOIN Chart ON "
                   "Journal.[Account Number] = Chart.[Account Number] ORDER BY ");
const QString RecurringSelect =
    QStringLiteral("Select Monthly.*, Chart.[Account Name] FROM Monthly INNER JOIN Chart ON "
                   "Monthly.[Account Number] = Chart.[Account Number] ORDER BY ");

// The columns of `Journal` and `Monthly`, spelt as the tables spell them.
const QStringList& lineColumns()
{
    static const QStringList names{"Entry Number", "Account Number", "Transaction Date",
                                   "Description",  "Debit",          "Credit",
                                   "Check Number", "Costcenter",     "Module"};
    return names;
}

// The table's own spelling of a listed column, found in any letter case; empty when not listed.
QString listed(const QString& field)
{
    for (const QString& name : lineColumns()) {
        // The field is trimmed and compared without case, so " debit " gives "Debit".
        if (name.compare(field.trimmed(), Qt::CaseInsensitive) == 0)
            return name;
    }
    return QString();
}

Error cannotSort(const QString& field)
{
    // The message is the string-table text followed by the field exactly as it was passed,
    // untrimmed.
    return stringError(ErrorKind::InvalidInput, LedgerText::CannotSortOnField,
                       LoadResString(LedgerText::CannotSortOnField) + field);
}

} // namespace

QString directionText(Direction direction)
{
    return direction == Direction::Ascending ? QStringLiteral("ASC") : QStringLiteral("DESC");
}

Direction directionFromText(const QString& text)
{
    // Only "ASC" after trimming is ascending: "asc " is ascending, while "" or "up" fall to
    // descending.
    return text.trimmed().compare("ASC", Qt::CaseInsensitive) == 0 ? Direction::Ascending
                                                                   : Direction::Descending;
}

Choice fromDialog(bool optionSort1, bool optionOrder1)
{
    return Choice{optionSort1 ? Key::TransactionDate : Key::EntryNumber,
                  optionOrder1 ? Direction::Ascending : Direction::Descending};
}

QString journalList(const Choice& choice)
{
    const QString direction = directionText(choice.direction);
    if (choice.key == Key::EntryNumber)
        return JournalSelect + "Journal.[Entry Number] " + direction;
    // Ties on the date are broken by entry number in the same direction, so descending lists the
    // latest date with its highest entry first.
    return JournalSelect + "Journal.[Transaction Date] " + direction + ", Journal.[Entry Number] " + direction;
}

Result<QString> journalListByColumn(const QString& field, Direction direction)
{
    const QString column = listed(field);
    if (column.isEmpty())
        return cannotSort(field);
    // Only a name that listed returned reaches Db::bracket, so the clicked text never enters the
    // query as typed.
    return JournalSelect + "Journal." + Db::bracket(column) + " " + directionText(direction);
}

Result<QString> recurringListByColumn(const QString& field, Direction direction)
{
    QString column = listed(field);
    if (!column.isEmpty())
        column = "Monthly." + Db::bracket(column);
    else if (field.trimmed().compare("Account Name", Qt::CaseInsensitive) == 0)
        column = QStringLiteral("Chart.[Account Name]");
    else
        return cannotSort(field);
    return RecurringSelect + column + " " + directionText(direction);
}

QString recurringList()
{
    // The recurring list's first order is fixed, not taken from a Choice.
    return RecurringSelect + QStringLiteral("Monthly.[Entry Number] DESC");
}

} // namespace JournalSort

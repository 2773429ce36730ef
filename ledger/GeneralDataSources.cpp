#include "ledger/GeneralDataSources.h"

#include "platform/Database.h"

namespace GeneralSources {

namespace {

const SortKey AccountNumber{"[Account Number]", false, true};

ListQuery chart(const QString& where)
{
    ListQuery q;
    q.from = "[Chart]";
    q.where = where;
    q.order = {AccountNumber};
    q.rowKey = "[Chart].rowid";
    return q;
}

// The list fields that never hold Null, so that a page can start on the field's index.
bool notNull(const QString& field)
{
    return field == "Entry Number" || field == "Transaction Date" || field == "Account Number";
}

QString checkedField(const QString& field, const QStringList& fields)
{
    for (const QString& f : fields) {
        if (f.compare(field, Qt::CaseInsensitive) == 0)
            return f;
    }
    return fields.first();
}

// The list fields an index of the journal orders: the entry number and the account number.
bool indexed(const QString& field)
{
    return field == "Entry Number" || field == "Account Number";
}

// A list joined with the chart for the accounts' names. The table comes first in the join, so
// that the list is read in its own order and each line finds its account by the chart's index
// on the account number. A field that an index orders is read through that index, each page from
// where the last one ended; for any other field the table is read straight through (an index on
// another column would only make the scan jump about the file), in bigger pages.
ListQuery joinedList(const QString& table, const QString& field, const QString& direction,
                     const QStringList& fields)
{
    const QString f = checkedField(field, fields);
    const QString t = Db::bracket(table);
    ListQuery q;
    q.columns = t + ".*, [Chart].[Account Name]";
    q.from = t + (indexed(f) ? QString() : QString(" NOT INDEXED")) + " CROSS JOIN [Chart] ON " + t
             + ".[Account Number] = [Chart].[Account Number]";
    q.order = {
        SortKey{t + "." + Db::bracket(f), direction.compare("ASC", Qt::CaseInsensitive) != 0, notNull(f)}};
    q.rowKey = t + ".rowid";
    q.paged = true;
    q.pageSize = indexed(f) ? 0 : 1024;
    return q;
}

} // namespace

ListQuery postableChartRows()
{
    return chart("[Code] = 'L' OR [Code] = 'R'");
}

ListQuery postableAccounts()
{
    ListQuery q;
    q.from = "[PostableAccounts]";
    q.order = {AccountNumber};
    return q;
}

ListQuery wholeChart()
{
    return chart(QString());
}

ListQuery chartTable()
{
    ListQuery q;
    q.from = "[Chart]";
    q.rowKey = "[Chart].rowid";
    return q;
}

ListQuery assetAccounts()
{
    return chart("[Account Number] < '2' AND ([Code] = 'R' OR [Code] = 'L')");
}

ListQuery liabilityAccounts()
{
    return chart("[Account Number] >= '2' AND [Account Number] < '3' AND ([Code] = 'R' OR [Code] = 'L')");
}

ListQuery equityAccounts()
{
    return chart("[Account Number] >= '3' AND [Account Number] < '4' AND ([Code] = 'R' OR [Code] = 'L')");
}

Result<ListQuery> costCenterAccounts(const QSqlDatabase& db, const QString& id)
{
    auto table = Db::quoteTable(db, "Cost" + id.trimmed());
    if (!table)
        return table.error();
    ListQuery q;
    q.from = table.value();
    q.where = "[Code] = 'R' OR [Code] = 'L'";
    q.order = {AccountNumber};
    q.rowKey = table.value() + ".rowid";
    return q;
}

ListQuery costCenters()
{
    ListQuery q;
    q.from = "[Cost Center]";
    q.order = {SortKey{"[Name]", false, true}};
    q.rowKey = "[Cost Center].rowid";
    return q;
}

ListQuery stagedLines(QChar module)
{
    ListQuery q;
    q.from = "[Scratchpad]";
    q.where = "[Module] = ?";
    q.values = {QString(module)};
    q.rowKey = "[Scratchpad].rowid";
    q.order = {SortKey{"[Scratchpad].rowid", false, true}};
    return q;
}

ListQuery settingsRow()
{
    ListQuery q;
    q.from = "[System]";
    q.rowKey = "[System].rowid";
    return q;
}

ListQuery monthlyTable()
{
    ListQuery q;
    q.from = "[Monthly]";
    q.rowKey = "[Monthly].rowid";
    q.order = {SortKey{"[Monthly].rowid", false, true}};
    q.paged = true;
    return q;
}

QStringList journalListFields()
{
    return {"Entry Number", "Transaction Date", "Description", "Account Number",
            "Debit",        "Credit",           "Costcenter",  "Module"};
}

QStringList monthlyListFields()
{
    return journalListFields();
}

ListQuery journalList(const QString& field, const QString& direction)
{
    return joinedList("Journal", field, direction, journalListFields());
}

ListQuery journalList(const JournalSort::Choice& choice)
{
    const QString direction = JournalSort::directionText(choice.direction);
    if (choice.key == JournalSort::Key::EntryNumber)
        return joinedList("Journal", "Entry Number", direction, journalListFields());
    ListQuery q = joinedList("Journal", "Transaction Date", direction, journalListFields());
    q.order << SortKey{"[Journal].[Entry Number]", choice.direction == JournalSort::Direction::Descending, true};
    return q;
}

ListQuery monthlyList(const QString& field, const QString& direction)
{
    return joinedList("Monthly", field, direction, monthlyListFields());
}

} // namespace GeneralSources

#pragma once

#include "platform/Result.h"

#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

// A row of the books opened for editing in a record form (an account of a chart, a vendor, a
// customer, an employee, a bank, loan, investment or sales item, a cost center, a settings row
// with its counters), and what OK may write back of it.
//
// Edit starts from the row as the books hold it: the form reads the row again, shows it, and
// keeps it twice, both times in the values its columns store: as read (`held`) and as its
// controls show it (`shown`, read back from the controls right after showing, so that a value
// shown in another form than stored, a rounded amount or a rate, counts as unchanged). OK reads
// the controls once more (`edited`) and, in one transaction with a fresh read of the row (`now`):
//  1. writes only the fields the user changed (`edited` differs from `shown`): every other field
//     keeps what the books hold now, whoever wrote it since (another window, another copy of the
//     program, a post that moved a counter or a balance, a year-end's carried openings);
//  2. writes nothing when a field the user changed was changed in the books meanwhile (`now`
//     differs from `held` there and from what the user typed): the error names the fields by the
//     labels of their boxes, each once, and the form shows the row again as the books hold it
//     now, to be edited again;
//  3. writes nothing when the row is gone meanwhile.
// The refusals of 2 and 3 are conflicts (isChangedMeanwhile), worded here once for every form.
namespace EditedRow {

// Column name to value, in the values the columns store (an amount as its Currency count, a date
// as ISO text, no value as null).
using Fields = QVariantMap;

// Column name to the label of the box that shows it ("Address1" to "Address"): what a refusal
// calls the field. A column without one is called by its name.
using Labels = QMap<QString, QString>;

// A row as it was opened: read from the books, and as the form's controls showed it, with the
// labels of the boxes that show its columns.
struct Opened {
    Fields held;
    Fields shown;
    Labels labels{};
};

// Whether two values of a field are the same: both without a value (null or an empty text),
// equal numbers whatever their type, or equal texts once blanks at either end are set aside.
bool same(const QVariant& a, const QVariant& b);

// The fields of `edited` whose value is not the same as in `shown`; a field missing from `shown`
// counts as changed, one missing from `edited` as unchanged.
Fields changes(const Fields& shown, const Fields& edited);

// The changes of rule 1, checked by rules 2 and 3 against `now`, the row as the books hold it
// now (none: the row is gone). `record` names the row in the refusal ("1010 - Cash", "the
// settings").
Result<Fields> toWrite(const Opened& opened, const Fields& edited, const std::optional<Fields>& now,
                       const QString& record);

// `now` with `changes` laid over it: what the row holds once the changes are written.
Fields merged(Fields now, const Fields& changes);

// Where a row is: the column that keys it and the key's value; "rowid" for a table without a key
// of its own; an empty column for the first row of a table that holds one (a settings row).
struct Key {
    QString column;
    QVariant value;
};

// Reads the `columns` of the row; none when there is no such row. Table and column names are
// checked against the database and quoted; the key's value is bound.
Result<std::optional<Fields>> read(const QSqlDatabase& db, const QString& table, const Key& key,
                                   const QStringList& columns);

// Writes `fields` into the row in one statement; nothing for no fields. Names checked and quoted
// as for read, values bound. The caller checks the user's rights.
Result<void> update(const QSqlDatabase& db, const QString& table, const Key& key, const Fields& fields);

// Rules 1 to 3 for a row whose fields are stored as the form gives them, with nothing derived
// from them: in one transaction the row is read again (the columns of `opened.held` and of
// `edited`), checked and written. Gives back the fields written. The caller checks the user's
// rights.
Result<Fields> store(const QSqlDatabase& db, const QString& table, const Key& key, const Opened& opened,
                     const Fields& edited, const QString& record);
// The same for a row the form reads through a reader of its own, `readNow` (none: the row is
// gone), which gives it in the values the form's `held` has; it runs inside the transaction.
using Reader = std::function<Result<std::optional<Fields>>()>;
Result<Fields> store(const QSqlDatabase& db, const QString& table, const Key& key, const Opened& opened,
                     const Fields& edited, const QString& record, const Reader& readNow);
// What a form's reader found, as `toFields` gives it; none when it found no row.
template <class T, class ToFields>
Result<std::optional<Fields>> found(const Result<std::optional<T>>& read, ToFields toFields)
{
    if (!read)
        return read.error();
    if (!read.value())
        return std::optional<Fields>();
    return std::optional<Fields>(toFields(*read.value()));
}
template <class T, class ToFields>
Result<std::optional<Fields>> found(const Result<T>& read, ToFields toFields)
{
    if (!read)
        return read.error();
    return std::optional<Fields>(toFields(read.value()));
}

// The refusals of rules 2 and 3: `fields` are the labels of the fields changed on both sides.
Error changedMeanwhile(const QString& record, const QStringList& fields);
Error deletedMeanwhile(const QString& record);
// Whether `error` is one of them: the form shows it and the row again as the books hold it now.
bool isChangedMeanwhile(const Error& error);

} // namespace EditedRow

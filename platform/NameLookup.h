#pragma once

#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <QtGlobal>

// Find over a table of names (vendors, customers): the order of the record list and the lookup
// list for a field the user chose. The field is checked against the table's own columns
// (Db::quoteColumn) before it reaches SQL; a refused field gives 475 "You can not sort on field "
// and the field.
namespace NameLookup {

enum class SortOrder { Ascending, Descending };
// "ASC" or "DESC".
QString orderWord(SortOrder order);

// The order of the list for Find on `field`: "[Company Name] ASC" for the company name, else the
// field in `order` and then the company name ascending.
Result<QString> findOrder(const QSqlDatabase& db, const QString& table, const QString& field,
                          SortOrder order);

// One entry of the lookup list: for the company name the name itself, else the field's value as
// text, " - " and the company name; with the row's ID.
struct Entry {
    QString name;
    qint32 id = 0;
};

// The lookup list of Find on `field`, in the order of `findOrder`; rows whose field is empty are
// left out. Numbers and dates are written by the column's declared type, whatever row comes last.
Result<QVector<Entry>> lookup(const QSqlDatabase& db, const QString& table, const QString& field,
                              SortOrder order);

} // namespace NameLookup

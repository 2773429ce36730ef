#pragma once

#include "platform/Result.h"

#include <QString>
#include <QStringList>
#include <optional>

// What the sort dialog lists and what its caller reads from it.

// The fields of `table` in the database file `databasePath` that a record list can be ordered
// by, in the table's order: every field but the Memo and Yes/No ones. The file is opened
// read-only for the call and released before it returns.
Result<QStringList> sortableFields(const QString& databasePath, const QString& table);

// A sort chosen in the sort dialog.
struct SortChoice {
    int option = 0;    // 0 the name field, 1 the second fixed field, 2 "Other Field"
    QString direction; // "ASC" or "DESC"
    QString field;     // for option 2: the field chosen in the list (empty when none is)
};

// The caller's reading of the dialog: the first sort option set (none set: cancelled), "ASC"
// when Ascending is set and "DESC" otherwise, and the list's field for "Other Field".
std::optional<SortChoice> readSortChoice(const bool sortOptions[3], bool ascending,
                                         const QString& listedField);

#include "shell/SortFields.h"

#include "platform/Database.h"
#include "startup/Startup.h"

namespace {

// Memo columns are declared "MEMO TEXT" and Yes/No columns "BOOLEAN".
bool isMemoOrYesNo(const QString& declaredType)
{
    const QString type = declaredType.toUpper();
    return type.contains("MEMO") || type.contains("BOOL");
}

Result<QStringList> readFields(const QSqlDatabase& db, const QString& table)
{
    const Result<QString> quoted = Db::quoteTable(db, table);
    if (!quoted)
        return quoted.error();
    const QString name = quoted->mid(1, quoted->size() - 2);
    Result<QSqlQuery> columns =
        Db::exec(db, "SELECT name, type FROM pragma_table_info(?) ORDER BY cid", {name});
    if (!columns)
        return columns.error();
    QStringList fields;
    QSqlQuery& q = columns.value();
    while (q.next()) {
        if (!isMemoOrYesNo(q.value(1).toString()))
            fields << q.value(0).toString();
    }
    return fields;
}

} // namespace

Result<QStringList> sortableFields(const QString& databasePath, const QString& table)
{
    const QString connection = QStringLiteral("SortForm.fields");
    if (auto prepared = PrepareBookFile(databasePath); !prepared)
        return prepared.error();
    // The handle lives in the inner block so it is destroyed before Db::close drops the
    // connection; Qt's connection removal expects no open handles.
    Result<QStringList> fields = QStringList();
    {
        const Result<QSqlDatabase> db = Db::open(databasePath, connection, Db::Access::ReadOnly);
        if (!db)
            return db.error();
        fields = readFields(*db, table);
    }
    Db::close(connection);
    return fields;
}

std::optional<SortChoice> readSortChoice(const bool sortOptions[3], bool ascending,
                                         const QString& listedField)
{
    // The first set option wins: {false, true, false} with ascending false gives {1, "DESC", ""};
    // the listed field is kept only for option 2.
    for (int option = 0; option < 3; ++option) {
        if (sortOptions[option])
            return SortChoice{option, ascending ? "ASC" : "DESC", option == 2 ? listedField : QString()};
    }
    return std::nullopt;
}

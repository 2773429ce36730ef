/*
 * Turns a statement the engine refused into an Error worded for the user. `fromStatement` first
 * asks FileError whether the failure concerns the database file; if so, it names the files
 * involved, taken from the caller or from the connection's attached schemas. Otherwise `refusalOf`
 * parses the engine's text into a rule and its columns. For UNIQUE and CHECK, the refused values
 * are then recovered in one of two ways: by running again the SELECT source of an INSERT ...
 * SELECT to find the first breaking row, or by locating the placeholder bound to each field in the
 * statement text. Texts that match no rule become an unexpected error that keeps the engine's
 * text.
 */
#include "platform/EngineError.h"

#include "platform/Database.h"
#include "platform/FileError.h"
#include "resources/StringTable.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <optional>

namespace EngineError {

namespace {

// String-table texts of the refusals.
constexpr MessageNumber AlreadyInUse{283}; // " is already in use."
constexpr MessageNumber IsEmpty{148};      // " is empty."

// Other is the default of Refusal, so a text no pattern matches falls through to the unexpected
// error.
enum class Rule { Other, Unique, NotNull, Check, ForeignKey };

struct Refusal {
    Rule rule = Rule::Other;
    QStringList fields; // the columns the rule names, without their table
    QString check;      // the expression of a CHECK
};

QString unbracketed(QString name)
{
    name = name.trimmed();
    // Strips one pair of square brackets or double quotes, so "[Name]" gives Name. Other quoting
    // is left as it is.
    if ((name.startsWith('[') && name.endsWith(']')) || (name.startsWith('"') && name.endsWith('"')))
        name = name.mid(1, name.size() - 2);
    return name;
}

// The columns of "Table.Column, Table.Column".
QStringList columnsOf(const QString& list)
{
    QStringList fields;
    // Splits only at ", " exactly, as the engine lists the columns.
    for (const QString& item : list.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        const qsizetype dot = item.indexOf('.');
        // With no dot, indexOf gives -1 and mid(0) keeps the whole item, so a bare column passes
        // through.
        fields << item.mid(dot + 1).trimmed();
    }
    return fields;
}

Refusal refusalOf(const QString& engineText)
{
    // Anchored patterns whose capture is the column list after the colon: "Vendors.ID,
    // Vendors.Name" gives ID and Name.
    static const QRegularExpression unique("^UNIQUE constraint failed: (.+)$");
    static const QRegularExpression notNull("^NOT NULL constraint failed: (.+)$");
    static const QRegularExpression check("^CHECK constraint failed: (.+)$");
    if (const auto m = unique.match(engineText); m.hasMatch())
        return {Rule::Unique, columnsOf(m.captured(1)), {}};
    if (const auto m = notNull.match(engineText); m.hasMatch())
        return {Rule::NotNull, columnsOf(m.captured(1)), {}};
    if (const auto m = check.match(engineText); m.hasMatch()) {
        // A CHECK names its columns only inside square brackets. "length([Terms]) <= 30" gives the
        // field Terms, and the whole expression is kept for checkError.
        static const QRegularExpression column("\\[([^\\]]+)\\]");
        QStringList fields;
        for (auto it = column.globalMatch(m.captured(1)); it.hasNext();)
            fields << it.next().captured(1);
        fields.removeDuplicates();
        return {Rule::Check, fields, m.captured(1).trimmed()};
    }
    // Prefix match, as this text carries no columns.
    if (engineText.startsWith(QLatin1String("FOREIGN KEY constraint failed")))
        return {Rule::ForeignKey, {}, {}};
    return {};
}

// The parts of the list between the outer parentheses that start at `open`, split at the commas
// of that level, each with the offset where it starts; `end` is set past the closing parenthesis.
QList<std::pair<qsizetype, QString>> listAt(const QString& sql, qsizetype open, qsizetype* end)
{
    QList<std::pair<qsizetype, QString>> items;
    int depth = 0;
    bool quoted = false;
    qsizetype start = open + 1;
    // The scan starts on the opening parenthesis itself, so depth becomes 1 at once. Commas split
    // only at depth 1, and anything inside single quotes is skipped. "(a, f(b, c), 'x,y')" yields
    // "a", " f(b, c)" and " 'x,y'", each with its offset and any leading space.
    for (qsizetype i = open; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == '\'') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            items.append({start, sql.mid(start, i - start)});
            *end = i + 1;
            return items;
        } else if (c == ',' && depth == 1) {
            items.append({start, sql.mid(start, i - start)});
            start = i + 1;
        }
    }
    *end = sql.size();
    return {};
}

// The number of placeholders before `position`: the index of the bound value a placeholder
// there takes.
int placeholdersBefore(const QString& sql, qsizetype position)
{
    // Counts every ? before the position. In "UPDATE T SET [A] = ?, [B] = ?", the second ? has one
    // before it, so it takes values[1].
    return int(sql.left(position).count('?'));
}

std::optional<QVariant> valueAt(const QVariantList& values, int index)
{
    // An index out of range gives none, so a miscount never reads past the list.
    if (index < 0 || index >= values.size())
        return std::nullopt;
    return values[index];
}

// The statement's insert: its target, its columns, and where its rows come from.
struct Insert {
    QString target;
    QStringList columns;
    qsizetype sourceAt = -1; // where VALUES or SELECT begins
};

std::optional<Insert> insertOf(const QString& sql)
{
    // Takes the target lazily up to the first parenthesis after INTO, allowing an OR clause.
    // capturedEnd()-1 is that parenthesis, where listAt starts.
    static const QRegularExpression head("^\\s*INSERT\\s+(?:OR\\s+\\w+\\s+)?INTO\\s+(.+?)\\s*\\(",
                                         QRegularExpression::CaseInsensitiveOption
                                             | QRegularExpression::DotMatchesEverythingOption);
    const auto m = head.match(sql);
    if (!m.hasMatch())
        return std::nullopt;
    qsizetype end = 0;
    Insert insert;
    insert.target = m.captured(1);
    for (const auto& [at, column] : listAt(sql, m.capturedEnd() - 1, &end))
        insert.columns << unbracketed(column);
    // An empty column list gives none.
    if (insert.columns.isEmpty())
        return std::nullopt;
    // Just past the column list's closing parenthesis, where VALUES or SELECT is looked for.
    insert.sourceAt = end;
    return insert;
}

// The value the statement binds to `field`: INSERT ... (columns) VALUES (?, ...) or
// UPDATE ... SET [field] = ?.
std::optional<QVariant> boundValue(const QString& sql, const QVariantList& values, const QString& field)
{
    if (const auto insert = insertOf(sql)) {
        // The field must match a whole column name, without regard to case.
        const int column = int(insert->columns.indexOf(QRegularExpression(
            "^" + QRegularExpression::escape(field) + "$", QRegularExpression::CaseInsensitiveOption)));
        static const QRegularExpression valuesWord("^\\s*VALUES\\s*\\(", QRegularExpression::CaseInsensitiveOption);
        const auto v = valuesWord.match(sql.mid(insert->sourceAt));
        if (column < 0 || !v.hasMatch())
            return std::nullopt;
        qsizetype end = 0;
        const auto items = listAt(sql, insert->sourceAt + v.capturedEnd() - 1, &end);
        // Only a column whose item is a bare ? has a known bound value. A literal or expression
        // there gives none.
        if (column >= items.size() || items[column].second.trimmed() != QLatin1String("?"))
            return std::nullopt;
        // "VALUES (?, 'x', ?)": for the third column one ? comes before its item, so it takes
        // values[1].
        return valueAt(values, placeholdersBefore(sql, items[column].first));
    }
    // For an UPDATE, finds the first assignment of the field (bracketed, or as a whole word) to ?
    // after SET. capturedEnd()-1 is that ?.
    const QRegularExpression set("\\bSET\\b.*?(?:\\[" + QRegularExpression::escape(field) + "\\]|\\b"
                                     + QRegularExpression::escape(field) + "\\b)\\s*=\\s*\\?",
                                 QRegularExpression::CaseInsensitiveOption
                                     | QRegularExpression::DotMatchesEverythingOption);
    if (const auto m = set.match(sql); m.hasMatch())
        return valueAt(values, placeholdersBefore(sql, m.capturedEnd() - 1));
    return std::nullopt;
}

// The first row an INSERT ... SELECT copies that breaks the rule, as the values of the rule's
// fields; none when the statement copies no rows or the row cannot be found.
std::optional<QVariantList> copiedRow(const QString& sql, const QVariantList& values, const QSqlDatabase& db,
                                      const Refusal& refusal)
{
    const auto insert = insertOf(sql);
    // The copy is run again, so a live connection is needed.
    if (!insert || !db.isValid() || !db.isOpen())
        return std::nullopt;
    static const QRegularExpression selectWord("^\\s*SELECT\\b", QRegularExpression::CaseInsensitiveOption);
    if (!selectWord.match(sql.mid(insert->sourceAt)).hasMatch())
        return std::nullopt;
    QStringList incoming;
    QStringList picked;
    for (int i = 0; i < insert->columns.size(); ++i)
        incoming << QString("c%1").arg(i);
    QList<int> fieldColumns;
    for (const QString& field : refusal.fields) {
        const int column = int(insert->columns.indexOf(QRegularExpression(
            "^" + QRegularExpression::escape(field) + "$", QRegularExpression::CaseInsensitiveOption)));
        // A rule field that the insert does not fill cannot be traced, so no row is reported.
        if (column < 0)
            return std::nullopt;
        fieldColumns << column;
        picked << "i." + incoming[column];
    }
    if (picked.isEmpty())
        return std::nullopt;
    QString where;
    // For UNIQUE, a copied row breaks the rule when its values already exist in the target, or
    // occur more than once within the copy, compared without case there.
    if (refusal.rule == Rule::Unique) {
        QStringList inTarget;
        QStringList inCopy;
        for (int k = 0; k < refusal.fields.size(); ++k) {
            inTarget << "t.[" + refusal.fields[k] + "] = i." + incoming[fieldColumns[k]];
            inCopy << "o." + incoming[fieldColumns[k]] + " = i." + incoming[fieldColumns[k]] + " COLLATE NOCASE";
        }
        where = "EXISTS (SELECT 1 FROM " + insert->target + " AS t WHERE " + inTarget.join(" AND ")
                + ") OR (SELECT count(*) FROM incoming AS o WHERE " + inCopy.join(" AND ") + ") > 1";
    } else if (refusal.rule == Rule::Check) {
        // For CHECK, the expression is rewritten over the copied columns, and the first row where
        // it fails is picked. With Terms as the third column, "length([Terms]) <= 30" becomes "NOT
        // (length(i.c2) <= 30)".
        QString expression = refusal.check;
        for (int k = 0; k < refusal.fields.size(); ++k)
            expression.replace("[" + refusal.fields[k] + "]", "i." + incoming[fieldColumns[k]]);
        where = "NOT (" + expression + ")";
    } else {
        return std::nullopt;
    }
    QSqlQuery q(db);
    // The source, with its own placeholders, becomes the CTE body, so the statement's values are
    // bound again in their order.
    if (!q.prepare("WITH incoming(" + incoming.join(", ") + ") AS (" + sql.mid(insert->sourceAt) + ") SELECT "
                   + picked.join(", ") + " FROM incoming AS i WHERE " + where + " LIMIT 1"))
        return std::nullopt;
    for (const QVariant& v : values)
        q.addBindValue(v);
    // A failure, or no breaking row, gives none, and the caller falls back to the bound values.
    if (!q.exec() || !q.next())
        return std::nullopt;
    QVariantList row;
    for (int k = 0; k < picked.size(); ++k)
        row << q.value(k);
    return row;
}

// The values of the rule's fields in the row refused, each null when not known.
QVariantList refusedValues(const QString& sql, const QVariantList& values, const QSqlDatabase& db,
                           const Refusal& refusal)
{
    // Without a SELECT source, each field takes the value bound to it, or null where that is not
    // known.
    if (const auto copied = copiedRow(sql, values, db, refusal))
        return *copied;
    QVariantList found;
    for (const QString& field : refusal.fields)
        found << boundValue(sql, values, field).value_or(QVariant());
    return found;
}

QString shown(const QVariant& value)
{
    // Null shows as empty text, so the messages can leave the value out.
    return value.isNull() ? QString() : value.toString();
}

Error uniqueError(const Refusal& refusal, const QVariantList& found)
{
    QStringList parts;
    for (int k = 0; k < refusal.fields.size(); ++k) {
        const QString value = shown(found.value(k));
        // A field with no value is named alone. ID with "V01" gives "ID V01", followed by the
        // in-use text.
        parts << (value.isEmpty() ? refusal.fields[k] : refusal.fields[k] + " " + value);
    }
    return Error{ErrorKind::Conflict, AlreadyInUse, parts.join(", ") + LoadResString(AlreadyInUse), {}};
}

Error checkError(const Refusal& refusal, const QVariantList& found)
{
    // Three CHECK shapes get their own wording: a maximum length, a length range, and a 0-or-1
    // flag. Only the first field's value is used.
    static const QRegularExpression atMost("^length\\(\\[([^\\]]+)\\]\\)\\s*<=\\s*(\\d+)$");
    static const QRegularExpression between("^length\\(\\[([^\\]]+)\\]\\)\\s+BETWEEN\\s+(\\d+)\\s+AND\\s+(\\d+)$",
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression yesNo("^\\[([^\\]]+)\\]\\s+IN\\s*\\(\\s*0\\s*,\\s*1\\s*\\)$",
                                          QRegularExpression::CaseInsensitiveOption);
    const QString value = shown(found.value(0));
    if (const auto m = atMost.match(refusal.check); m.hasMatch())
        return Error::invalid(tooLongText(m.captured(1), m.captured(2).toInt(), value));
    if (const auto m = between.match(refusal.check); m.hasMatch()) {
        // For a range, a value that is too long is told first, then an empty value when the
        // minimum is 1, else the range itself. BETWEEN 1 AND 30 with "" gives the empty text.
        if (value.size() > m.captured(3).toInt())
            return Error::invalid(tooLongText(m.captured(1), m.captured(3).toInt(), value));
        if (m.captured(2).toInt() == 1 && value.isEmpty())
            return Error::invalid(emptyText(m.captured(1)));
        return Error::invalid(QString("%1 holds %2 to %3 characters.")
                                  .arg(m.captured(1), m.captured(2), m.captured(3)));
    }
    if (const auto m = yesNo.match(refusal.check); m.hasMatch())
        return Error::invalid(QString("%1 takes only True or False.").arg(m.captured(1)));
    // Any other CHECK names its first field, with the value when one is known.
    if (!refusal.fields.isEmpty())
        return Error::invalid(value.isEmpty() ? QString("%1 does not take this value.").arg(refusal.fields[0])
                                              : QString("%1 does not take %2.").arg(refusal.fields[0], value));
    return Error::invalid(QStringLiteral("A value does not suit its field."));
}

// The files of the connection `db` by schema name, in the engine's order.
QList<std::pair<QString, QString>> filesOf(const QSqlDatabase& db)
{
    QList<std::pair<QString, QString>> found;
    if (!db.isValid() || !db.isOpen())
        return found;
    QSqlQuery q(db);
    // Each row gives the schema name in column 1 and its file in column 2. Schemas without a file
    // are skipped.
    if (q.exec("PRAGMA database_list")) {
        while (q.next()) {
            if (!q.value(2).toString().isEmpty())
                found.append({q.value(1).toString(), q.value(2).toString()});
        }
    }
    if (found.isEmpty() && !db.databaseName().isEmpty())
        found.append({QStringLiteral("main"), db.databaseName()});
    return found;
}

// Whether the program may not write `file`: the file, or the folder where its journal goes.
bool unwritable(const QString& file)
{
    const QFileInfo info(file);
    return !info.isWritable() || !QFileInfo(info.absolutePath()).isWritable();
}

// The files of `db` that an error of `kind` is about: a table missing from a schema named in
// "schema.table" is that schema's file (`table` keeps the table alone); a file refusing writes is
// the one of them that is read-only, where that can be told; otherwise all of them, since the
// engine does not say which.
QStringList filesAbout(FileError::Kind kind, const QSqlDatabase& db, QString* table)
{
    const auto files = filesOf(db);
    QStringList all;
    for (const auto& file : files)
        all << file.second;
    if (kind == FileError::Kind::MissingTable) {
        // For "acct.Vendors", `table` becomes Vendors and only the file of schema acct is named.
        // An unknown schema names all files.
        const qsizetype dot = table->indexOf('.');
        if (dot < 0)
            return all;
        const QString schema = table->left(dot);
        *table = table->mid(dot + 1);
        for (const auto& [name, path] : files) {
            if (name.compare(schema, Qt::CaseInsensitive) == 0)
                return {path};
        }
        return all;
    }
    if (kind == FileError::Kind::Replaced) {
        // When Db names no replaced file, the search falls through and all files are returned.
        if (const QStringList replaced = Db::replacedFiles(db); !replaced.isEmpty())
            return replaced;
    }
    if (kind == FileError::Kind::ReadOnly) {
        QStringList readOnly;
        for (const QString& file : all) {
            if (unwritable(file))
                readOnly << file;
        }
        // When no file can be seen to be unwritable, all of them are named.
        if (!readOnly.isEmpty())
            return readOnly;
    }
    return all;
}

} // namespace

Error fromStatement(const QSqlError& error, const QString& statement, const QVariantList& values,
                    const QSqlDatabase& db, const QStringList& files)
{
    // The engine's own text is preferred; the driver's text is used only when it is empty.
    const QString engineText =
        (error.databaseText().isEmpty() ? error.text() : error.databaseText()).trimmed();
    if (const FileError::Kind kind = FileError::kindOf(error); kind != FileError::Kind::None) {
        QString table = FileError::missingTable(error);
        QStringList named = files;
        // Files given by the caller are used as they are, and `table` then keeps any schema
        // prefix.
        if (named.isEmpty())
            named = filesAbout(kind, db, &table);
        return Error::fromText(FileError::message(kind, named, table), engineText);
    }
    // Reached only when FileError finds no file failure.
    const Refusal refusal = refusalOf(engineText);
    switch (refusal.rule) {
    case Rule::Unique:
        return uniqueError(refusal, refusedValues(statement, values, db, refusal));
    case Rule::Check:
        return checkError(refusal, refusedValues(statement, values, db, refusal));
    case Rule::NotNull:
        // Names only the first column, with no value lookup; an empty list gives an empty name.
        return Error::invalid(emptyText(refusal.fields.value(0)));
    case Rule::ForeignKey:
        return Error{ErrorKind::Conflict,
                     {},
                     QStringLiteral("Other records refer to this record, or it refers to a record that does "
                                    "not exist."),
                     {}};
    case Rule::Other:
        break;
    }
    // Marked unexpected, with the engine's text kept as the detail.
    Error unexpected = Error::fromText(unexpectedText(), engineText);
    unexpected.unexpected = true;
    return unexpected;
}

QString tooLongText(const QString& field, int width, const QString& text)
{
    // Without a text, the quoted part is dropped: Terms, 30 and "" give "Terms holds at most 30
    // characters."
    if (text.isEmpty())
        return QString("%1 holds at most %2 characters.").arg(field).arg(width);
    return QString("%1 holds at most %2 characters; \"%3\" is longer.").arg(field).arg(width).arg(text);
}

QString emptyText(const QString& field)
{
    return field + LoadResString(IsEmpty);
}

QString unexpectedText()
{
    return QStringLiteral("The database could not do what was asked.");
}

} // namespace EngineError

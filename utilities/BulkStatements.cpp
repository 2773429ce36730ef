#include "utilities/BulkStatements.h"

#include "journal/CenterLedgerTables.h"
#include "journal/JournalChanges.h"
#include "journal/JournalWriter.h"
#include "journal/PostableAccounts.h"
#include "ledger/AccountUse.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/ProgramFolder.h"
#include "platform/WriteAccess.h"
#include "startup/GeneralSchema.h"
#include "startup/Globals.h"
#include "startup/OthersSchema.h"
#include "startup/SchemaUpgrade.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <functional>

namespace BulkStatements {

namespace {

const QString SourceAlias = QStringLiteral("BulkSource");
const QString SourceConnection = QStringLiteral("BulkSourceCheck");

// The table as the file spells it, when it is one of `offered`.
Result<QString> offeredTable(const QStringList& offered, const QString& table)
{
    for (const QString& name : offered) {
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            return name;
    }
    return Error::invalid(QString("'%1' is not a table that can be changed here.").arg(table));
}

// `table` as the file `db` spells it, when `offered` lists it there, for a user who may run
// `command`: an administrator who may write.
Result<QString> tableToChange(const QSqlDatabase& db, const QString& command, const QString& table,
                              QStringList (*offered)(const QSqlDatabase&) = tables)
{
    if (auto admin = WriteAccess::requireAdministrator(command); !admin)
        return admin.error();
    if (auto write = WriteAccess::require(); !write)
        return write.error();
    return offeredTable(offered(db), table);
}

// SQL with its values, bound in order: the " WHERE …" clause of the rows a change selects (empty
// for every row), or a whole query.
struct Statement {
    QString sql;
    QVariantList values;
};

Result<Statement> whereOf(const QSqlDatabase& db, const QString& table, const Scope& scope)
{
    if (!scope)
        return Statement{};
    auto clause = where(db, table, *scope);
    if (!clause)
        return clause.error();
    return Statement{" WHERE " + clause->sql, clause->values};
}

Statement oneRow(qint64 rowid)
{
    return Statement{" WHERE rowid = ?", {rowid}};
}

// The rows `statement` selects that also meet `condition`.
Statement narrowed(const Statement& statement, const QString& condition)
{
    static const QString Where = QStringLiteral(" WHERE ");
    if (statement.sql.isEmpty())
        return Statement{Where + condition, statement.values};
    return Statement{Where + "(" + statement.sql.mid(Where.size()) + ") AND " + condition, statement.values};
}

bool isSystemTable(const QString& table)
{
    return table.compare("System", Qt::CaseInsensitive) == 0;
}

bool same(const QString& name, const char* other)
{
    return name.compare(QLatin1String(other), Qt::CaseInsensitive) == 0;
}

// `table` of `db` when it is a chart of General.mdb: `Chart` or a cost center's ledger table.
std::optional<AccountUse::ChartTable> chartOf(const QSqlDatabase& db, const QString& table)
{
    if (AccountUse::dataFileOf(db) != AccountUse::DataFile::General)
        return std::nullopt;
    return AccountUse::chartTable(db, table);
}

// The first column of the rows `sql` reads, in their order.
Result<QVariantList> firstColumn(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    auto read = Db::read(db, sql, values);
    if (!read)
        return read.error();
    QVariantList column;
    while (read.value().next())
        column << read.value().value(0);
    read.value().finish();
    return column;
}

// The same, as texts.
Result<QStringList> firstColumnTexts(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    auto column = firstColumn(db, sql, values);
    if (!column)
        return column.error();
    QStringList texts;
    for (const QVariant& value : column.value())
        texts << value.toString();
    return texts;
}

// `table` of `db` is the cost centers' `Cost Center` of General.mdb.
bool isCenters(const QSqlDatabase& db, const QString& table)
{
    return AccountUse::dataFileOf(db) == AccountUse::DataFile::General && same(table, "Cost Center");
}

// Rule 8: the IDs of the centers `selected` that must be free to go (to be deleted, or to take
// the ID `newId`), as they are stored; a center that holds figures or lines is refused with
// `refusal`.
Result<QStringList> centersThatGo(const QSqlDatabase& db, const QString& selected, const QVariantList& values,
                                  const QString& refusal, const std::optional<QString>& newId = std::nullopt)
{
    auto read = firstColumnTexts(db, "SELECT [ID] FROM [Cost Center]" + selected, values);
    if (!read)
        return read.error();
    QStringList ids = read.value();
    if (newId)
        ids.removeIf([&](const QString& id) { return id.trimmed() == newId->trimmed(); });
    for (const QString& id : ids) {
        if (auto kept = AccountUse::checkCenterStays(db, id, refusal); !kept)
            return kept.error();
    }
    return ids;
}

// A data file opened read-only on a connection of its own, closed with this object.
class SideFile {
public:
    SideFile(const QString& path, const QString& connection)
        : m_connection(connection), m_db(Db::open(path, connection, Db::Access::ReadOnly))
    {
    }
    ~SideFile()
    {
        if (m_db) {
            m_db = Error{}; // the last handle goes before the connection is removed
            Db::close(m_connection);
        }
    }
    const Result<QSqlDatabase>& db() const { return m_db; }

private:
    QString m_connection;
    Result<QSqlDatabase> m_db;
};

// The file beside `db` (in its folder) named `name`, in any letter case.
QString beside(const QSqlDatabase& db, const QString& name)
{
    return Files::findNoCase(QFileInfo(db.databaseName()).absolutePath(), name);
}

// The accounts of the rows `selected` of the chart `chart`.
Result<QStringList> chartAccounts(const QSqlDatabase& db, const AccountUse::ChartTable& chart,
                                  const Statement& selected)
{
    return firstColumnTexts(
        db, "SELECT [Account Number] FROM " + Db::bracket(chart.table) + selected.sql + " ORDER BY 1",
        selected.values);
}

// Rule 1: the accounts of the rows `selected` of the chart `chart` must stay as they are
// (AccountUse), `refusal` saying what is refused.
Result<void> checkAccountsStay(const QSqlDatabase& db, const AccountUse::ChartTable& chart,
                               const Statement& selected, const QString& refusal)
{
    auto accounts = chartAccounts(db, chart, selected);
    if (!accounts)
        return accounts.error();
    return AccountUse::checkAccountsStay(db, beside(db, OthersDbName), chart, accounts.value(), refusal);
}

// Rule 2: the values given to `column`, a column of `db` that names an account, are accounts of
// the chart of General.mdb: `db` itself, or the General.mdb beside Others.mdb.
Result<void> checkInChart(const QSqlDatabase& db, const AccountUse::AccountColumn& column,
                          const QVariantList& values)
{
    if (column.file == AccountUse::DataFile::General)
        return AccountUse::checkValues(db, "main", column, values);
    SideFile general(beside(db, GeneralDbName), QStringLiteral("BulkChart"));
    if (!general.db())
        return general.db().error();
    return AccountUse::checkValues(*general.db(), "main", column, values);
}

Error intoAnotherEntry(const QString& table)
{
    return Error::invalid(JournalChanges::isJournal(table)
                              ? QStringLiteral("Journal lines cannot be moved into another entry.")
                              : QStringLiteral("Recurring entry lines cannot be moved into another entry."));
}

// Rule 3: the lines `selected` of `table` (Journal or Monthly) may take the entry number `entry`
// only when they are all lines of one entry, and `entry` is that entry's number or one no line
// holds yet.
Result<void> checkEntryKept(const QSqlDatabase& db, const QString& table, const Statement& selected,
                            const QVariant& entry)
{
    const QString lines = Db::bracket(table);
    auto entries = firstColumn(db, "SELECT DISTINCT [Entry Number] FROM " + lines + selected.sql + " LIMIT 2",
                               selected.values);
    if (!entries)
        return entries.error();
    const QVariantList& numbers = entries.value();
    if (numbers.size() > 1)
        return intoAnotherEntry(table);
    if (numbers.isEmpty() || numbers.first().toLongLong() == entry.toLongLong())
        return {};
    auto taken = Db::scalar(db, "SELECT 1 FROM " + lines + " WHERE [Entry Number] = ? LIMIT 1", {entry});
    if (!taken)
        return taken.error();
    if (!taken->isNull())
        return intoAnotherEntry(table);
    return {};
}

// The query of the entry numbers of the rows of `journal` that `statement` selects.
Statement entriesOf(const QString& journal, const Statement& statement)
{
    return Statement{"SELECT [Entry Number] FROM " + journal + statement.sql, statement.values};
}

// Runs `change` in one transaction on `db`. The entries of `table` (Journal or Monthly) the
// queries `entries` give are noted before the change and must still balance after it; with no
// query, no entry is looked at.
Result<qint64> inTransaction(const QSqlDatabase& db, const QString& table, const QList<Statement>& entries,
                             const std::function<Result<qint64>()>& change)
{
    Db::Transaction transaction(db);
    if (!transaction.started())
        return transaction.startError();
    if (!entries.isEmpty()) {
        JournalChanges::clearNoted(db);
        for (const Statement& query : entries) {
            if (auto noted = JournalChanges::noteEntries(db, query.sql, query.values); !noted)
                return noted.error();
        }
    }
    auto changed = change();
    if (!changed)
        return changed.error();
    if (!entries.isEmpty()) {
        if (auto kept = JournalChanges::checkNoted(db, table); !kept)
            return kept.error();
    }
    if (auto committed = transaction.commit(); !committed)
        return committed.error();
    return changed;
}

Result<qint64> countWhere(const QSqlDatabase& db, const QString& table, const Statement& statement)
{
    auto n = Db::scalar(db, "SELECT count(*) FROM " + Db::bracket(table) + statement.sql, statement.values);
    if (!n)
        return n.error();
    return n->toLongLong();
}

// Deletes the rows of `table` that `statement` selects, refusing to leave the System table
// without its row.
Result<qint64> deleteWhere(const QSqlDatabase& db, const QString& table, const Statement& statement)
{
    const QString quoted = Db::bracket(table);
    QList<Statement> entries;
    if (JournalChanges::holdsEntries(table))
        entries << entriesOf(quoted, statement);
    return inTransaction(db, table, entries, [&]() -> Result<qint64> {
        if (const auto chart = chartOf(db, table)) {
            if (auto kept = checkAccountsStay(db, *chart, statement, AccountUse::cannotBeDeleted()); !kept)
                return kept.error();
        }
        QStringList centers;
        if (isCenters(db, table)) {
            auto going = centersThatGo(db, statement.sql, statement.values, AccountUse::cannotBeDeleted());
            if (!going)
                return going.error();
            centers = going.value();
        }
        auto deleted = Db::exec(db, "DELETE FROM " + quoted + statement.sql, statement.values);
        if (!deleted)
            return deleted.error();
        const qint64 changed = deleted->numRowsAffected();
        for (const QString& center : centers) {
            if (auto dropped = CenterLedgerTables::drop(db, center); !dropped)
                return dropped.error();
        }
        if (isSystemTable(table)) {
            auto left = Db::scalar(db, "SELECT count(*) FROM " + quoted);
            if (!left)
                return left.error();
            if (left->toLongLong() == 0)
                return Error{ErrorKind::Conflict, {}, systemRowText(), {}};
        }
        return changed;
    });
}

// A field of a table and the typed text converted by its type, ready to be stored.
struct FieldValue {
    QString column;
    QVariant value;
};

Result<FieldValue> fieldValue(const QSqlDatabase& db, const QString& table, const QString& field,
                              const QString& typed)
{
    const auto column = FieldConversion::field(db, table, field);
    if (!column)
        return Error::invalid(QString("The field '%1' does not exist in '%2'.").arg(field, table));
    auto value = FieldConversion::toStored(column->type, typed);
    if (!value)
        return value.error();
    return FieldValue{column->name, *value};
}

// Rule 7: the lines `selected` of `from` (Journal or Monthly, or the source of an append), as they
// will stand, `field` set to its value when given: a line of a cost center names an account of the
// center's ledger table that carries figures.
Result<void> checkCenterLines(const QSqlDatabase& db, const QString& from, const Statement& selected,
                              const std::optional<FieldValue>& field = std::nullopt)
{
    auto pairs = Db::read(db, "SELECT DISTINCT [Costcenter], [Account Number] FROM " + from + selected.sql,
                          selected.values);
    if (!pairs)
        return pairs.error();
    QList<PostableAccounts::CenterLine> lines;
    while (pairs.value().next()) {
        PostableAccounts::CenterLine line{pairs.value().value(0).toString(),
                                          pairs.value().value(1).toString()};
        if (field && same(field->column, "Costcenter"))
            line.center = field->value.toString();
        else if (field)
            line.account = field->value.toString();
        lines << line;
    }
    pairs.value().finish();
    auto refused = PostableAccounts::firstCenterRefusal(db, QStringLiteral("main"), lines);
    if (!refused)
        return refused.error();
    if (!refused.value().text.isEmpty())
        return Error::invalid(refused.value().text);
    return {};
}

// Rule 9: the dates `values` (as stored) that lines of `Journal` would carry lie in the books'
// fiscal year, as the journal writer asks. What is no date is left to the column's own rules.
Result<void> checkInYear(const QSqlDatabase& db, const QVariantList& values)
{
    QList<QDate> dates;
    for (const QVariant& value : values)
        if (const QDate date = DateText::fromStored(value); date.isValid())
            dates << date;
    std::sort(dates.begin(), dates.end());
    return JournalWriter::checkInYear(db, QStringLiteral("main"), dates);
}

// Rules 1 and 5 for a change of `field` of the rows `statement` selects of the chart `chart`.
Result<void> checkChartChange(const QSqlDatabase& db, const AccountUse::ChartTable& chart,
                              const FieldValue& field, const Statement& statement)
{
    if (same(field.column, "Account Number"))
        return checkAccountsStay(db, chart, statement, AccountUse::numberCannotChange());
    // Only rows that carry figures (R or L) can have them hidden by a code: the Balance a
    // statement stores on a heading or total row is the statement's computation.
    if (same(field.column, "Code") && !AccountUse::carriesFigures(field.value.toString()))
        return checkAccountsStay(db, chart, narrowed(statement, "upper(trim([Code])) IN ('R', 'L')"),
                                 AccountUse::codeStaysRorL());
    if (AccountUse::isTypeColumn(field.column))
        return AccountUse::checkTypes({field.value});
    return {};
}

// Sets the field of the rows of `table` that `statement` selects to the value. A change of the
// journal's entry numbers or amounts must leave both the entries it takes rows from and the
// entry it moves them to balanced.
Result<qint64> updateWhere(const QSqlDatabase& db, const QString& table, const FieldValue& field,
                           const Statement& statement)
{
    QList<Statement> entries;
    if (JournalChanges::affectsEntries(table, field.column)) {
        entries << entriesOf(Db::bracket(table), statement);
        if (field.column.compare("Entry Number", Qt::CaseInsensitive) == 0)
            entries << Statement{"SELECT ?", {field.value}};
    }
    return inTransaction(db, table, entries, [&]() -> Result<qint64> {
        if (const auto chart = chartOf(db, table)) {
            if (auto kept = checkChartChange(db, *chart, field, statement); !kept)
                return kept.error();
        }
        if (const auto column = AccountUse::accountColumn(db, table, field.column)) {
            if (auto known = checkInChart(db, *column, {field.value}); !known)
                return known.error();
        }
        if (JournalChanges::holdsEntries(table)
            && (same(field.column, "Account Number") || same(field.column, "Costcenter"))) {
            if (auto kept = checkCenterLines(db, Db::bracket(table), statement, field); !kept)
                return kept.error();
        }
        if (JournalChanges::holdsEntries(table) && same(field.column, "Entry Number")) {
            if (auto kept = checkEntryKept(db, table, statement, field.value); !kept)
                return kept.error();
        }
        if (JournalChanges::isJournal(table)) {
            auto inYear = same(field.column, "Transaction Date")
                              ? checkInYear(db, {field.value})
                              : JournalWriter::checkYearSet(db, QStringLiteral("main"));
            if (!inYear)
                return inYear.error();
        }
        QStringList centers;
        if (isCenters(db, table) && same(field.column, "ID")) {
            auto going = centersThatGo(db, statement.sql, statement.values, AccountUse::idCannotChange(),
                                       field.value.toString());
            if (!going)
                return going.error();
            centers = going.value();
        }
        auto updated = Db::exec(
            db, "UPDATE " + Db::bracket(table) + " SET " + Db::bracket(field.column) + " = ?" + statement.sql,
            QVariantList{field.value} + statement.values);
        if (!updated)
            return updated.error();
        for (const QString& center : centers) {
            if (auto moved = CenterLedgerTables::rename(db, center, field.value.toString()); !moved)
                return moved.error();
        }
        if (JournalChanges::holdsEntries(table) && same(field.column, "Transaction Date")) {
            if (auto dated = JournalChanges::checkNotedDates(db, table); !dated)
                return dated.error();
        }
        return updated->numRowsAffected();
    });
}

// The columns of `columns` that `other` holds (`held`) or lacks, in the order of `columns`.
QStringList columnsAgainst(const QStringList& columns, const QStringList& other, bool held)
{
    QStringList chosen;
    for (const QString& column : columns) {
        if (other.contains(column, Qt::CaseInsensitive) == held)
            chosen << column;
    }
    return chosen;
}

} // namespace

QStringList tables(const QSqlDatabase& db)
{
    QStringList names;
    auto rows =
        Db::exec(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                     "ESCAPE '\\' ORDER BY rowid");
    if (!rows)
        return names;
    while (rows.value().next())
        names << rows.value().value(0).toString();
    return names;
}

QStringList appendTables(const QSqlDatabase& db)
{
    QStringList names = tables(db);
    names.removeIf([](const QString& name) {
        return isSystemTable(name) || name.compare("Users", Qt::CaseInsensitive) == 0;
    });
    return names;
}

Result<qint64> count(const QSqlDatabase& db, const QString& table, const Scope& scope)
{
    auto name = offeredTable(tables(db), table);
    if (!name)
        return name.error();
    auto statement = whereOf(db, *name, scope);
    if (!statement)
        return statement.error();
    return countWhere(db, *name, *statement);
}

Result<qint64> deleteRows(const QSqlDatabase& db, const QString& table, const Scope& scope)
{
    auto name = tableToChange(db, "Delete records", table);
    if (!name)
        return name.error();
    auto statement = whereOf(db, *name, scope);
    if (!statement)
        return statement.error();
    return deleteWhere(db, *name, *statement);
}

Result<qint64> updateField(const QSqlDatabase& db, const QString& table, const QString& field,
                           const QString& newValue, const Scope& scope)
{
    auto name = tableToChange(db, "Edit Field Content", table);
    if (!name)
        return name.error();
    auto value = fieldValue(db, *name, field, newValue);
    if (!value)
        return value.error();
    auto statement = whereOf(db, *name, scope);
    if (!statement)
        return statement.error();
    return updateWhere(db, *name, *value, *statement);
}

Result<void> checkAppendSource(const QString& path)
{
    const QFileInfo source(path);
    const QFileInfo system(programFile("Accsys.mdb"));
    if (source.fileName().compare("Accsys.mdb", Qt::CaseInsensitive) == 0
        && source.absoluteDir().canonicalPath() == system.absoluteDir().canonicalPath())
        return Error::invalid(
            QString("%1 holds the program's settings and users: its records are not appended.")
                .arg(source.fileName()));
    return {};
}

namespace {

// The source file is opened read-only on a connection of its own while its table, columns and
// criterion are checked.
class SourceFile : public SideFile {
public:
    explicit SourceFile(const QString& path) : SideFile(path, SourceConnection) {}
};

struct SourceCheck {
    QString table;
    Statement statement;
    QStringList columns;
};

bool defines(const DataFileSchema& schema, const QString& table)
{
    for (const TableDefinition& t : schema.tables) {
        if (table.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The data file whose table `table` is: the target file's when it holds a table of that name,
// else the one data file that does; none for a table of neither.
const DataFileSchema* schemaOf(const QString& table, const QString& targetFile)
{
    const DataFileSchema* general = &GeneralSchema();
    const DataFileSchema* others = &OthersSchema();
    if (targetFile.compare(GeneralDbName, Qt::CaseInsensitive) == 0 && defines(*general, table))
        return general;
    if (targetFile.compare(OthersDbName, Qt::CaseInsensitive) == 0 && defines(*others, table))
        return others;
    if (defines(*general, table) != defines(*others, table))
        return defines(*general, table) ? general : others;
    return nullptr;
}

// A source written by a newer version of the program may hold its rows in a form this version
// does not know: it is refused.
Result<void> checkSourceVersion(const QSqlDatabase& db, const QString& sourcePath, const QString& table,
                                const QString& targetFile)
{
    const DataFileSchema* schema = schemaOf(table, targetFile);
    if (!schema)
        return {};
    auto version = Db::userVersion(db);
    if (!version)
        return version.error();
    if (version.value() > schema->latestVersion())
        return Error::invalid(QString("%1 was written by a newer version of the program: its records are "
                                      "not appended.")
                                  .arg(QDir::toNativeSeparators(sourcePath)));
    return {};
}

Result<SourceCheck> checkSource(const QString& sourcePath, const QString& source, const Scope& scope,
                                const QString& targetFile)
{
    if (auto allowed = checkAppendSource(sourcePath); !allowed)
        return allowed.error();
    SourceFile file(sourcePath);
    if (!file.db())
        return file.db().error();
    const QSqlDatabase& db = *file.db();
    auto name = offeredTable(appendTables(db), source);
    if (!name)
        return name.error();
    if (auto current = checkSourceVersion(db, sourcePath, *name, targetFile); !current)
        return current.error();
    auto statement = whereOf(db, *name, scope);
    if (!statement)
        return statement.error();
    return SourceCheck{*name, *statement, Db::columns(db, *name)};
}

// Rules 2, 4, 6, 7 and 9 for the rows `from` (the attached source table) that `statement` selects,
// about to be appended to `target` of the main file with the bracketed columns `shared`.
Result<void> checkAppendedLines(const QSqlDatabase& db, const QString& target, const QStringList& shared,
                                const QString& from, const Statement& statement)
{
    const auto copies = [&](const char* column) {
        return shared.contains(Db::bracket(column), Qt::CaseInsensitive);
    };
    if (JournalChanges::isJournal(target)) {
        if (auto set = JournalWriter::checkYearSet(db, QStringLiteral("main")); !set)
            return set.error();
    }
    const bool chart = chartOf(db, target).has_value();
    for (const QString& quoted : shared) {
        const QString name = quoted.mid(1, quoted.size() - 2);
        const auto column = AccountUse::accountColumn(db, target, name);
        const bool types = chart && AccountUse::isTypeColumn(name);
        if (!column && !types)
            continue;
        auto named = firstColumn(db, "SELECT DISTINCT " + quoted + " FROM " + from + statement.sql,
                                 statement.values);
        if (!named)
            return named.error();
        if (auto known = types ? AccountUse::checkTypes(named.value()) : checkInChart(db, *column, named.value()); !known)
            return known.error();
    }
    if (JournalChanges::isJournal(target) && copies("Transaction Date")) {
        auto dates = firstColumn(db, "SELECT DISTINCT [Transaction Date] FROM " + from + statement.sql,
                                 statement.values);
        if (!dates)
            return dates.error();
        if (auto inYear = checkInYear(db, dates.value()); !inYear)
            return inYear.error();
    }
    if (JournalChanges::holdsEntries(target) && copies("Account Number") && copies("Costcenter")) {
        if (auto kept = checkCenterLines(db, from, statement); !kept)
            return kept.error();
    }
    if (JournalChanges::holdsEntries(target) && copies("Entry Number")) {
        const bool journal = JournalChanges::isJournal(target);
        const Statement taken = narrowed(statement, "[Entry Number] IN (SELECT [Entry Number] FROM main."
                                                        + QString(journal ? "[Journal]" : "[Monthly]") + ")");
        auto found =
            Db::scalar(db, "SELECT [Entry Number] FROM " + from + taken.sql + " LIMIT 1", taken.values);
        if (!found)
            return found.error();
        if (!found->isNull())
            return Error::invalid(
                QString(journal ? "Entry %1 is already in the journal: lines cannot be appended to it."
                                : "Recurring entry %1 already exists: lines cannot be appended to it.")
                    .arg(found->toString()));
    }
    return {};
}

// Rule 10: the centers appended to `Cost Center` after its row `last` get their ledger tables,
// as the Cost Center window's New makes them; the main ledger's blank ID has none.
Result<void> makeCenterLedgers(const QSqlDatabase& db, qint64 last)
{
    auto ids = firstColumnTexts(db, "SELECT [ID] FROM main.[Cost Center] WHERE rowid > ? ORDER BY rowid", {last});
    if (!ids)
        return ids.error();
    for (const QString& id : ids.value()) {
        if (id.trimmed().isEmpty())
            continue;
        if (auto made = CenterLedgerTables::create(db, id); !made)
            return made;
    }
    return {};
}

} // namespace

Result<QStringList> sharedColumns(const QSqlDatabase& db, const QString& target, const QString& sourcePath,
                                  const QString& source)
{
    auto checked = checkSource(sourcePath, source, std::nullopt, QFileInfo(db.databaseName()).fileName());
    if (!checked)
        return checked.error();
    return columnsAgainst(Db::columns(db, target), checked->columns, true);
}

Result<QStringList> leftOutColumns(const QSqlDatabase& db, const QString& target, const QString& sourcePath,
                                   const QString& source)
{
    auto checked = checkSource(sourcePath, source, std::nullopt, QFileInfo(db.databaseName()).fileName());
    if (!checked)
        return checked.error();
    return columnsAgainst(checked->columns, Db::columns(db, target), false);
}

Result<qint64> countSource(const QString& sourcePath, const QString& source, const Scope& scope,
                           const QString& targetFile)
{
    auto checked = checkSource(sourcePath, source, scope, targetFile);
    if (!checked)
        return checked.error();
    SourceFile file(sourcePath);
    if (!file.db())
        return file.db().error();
    return countWhere(*file.db(), checked->table, checked->statement);
}

Result<qint64> appendRows(const QSqlDatabase& db, const QString& target, const QString& sourcePath,
                          const QString& source, const Scope& scope)
{
    auto into = tableToChange(db, "Add Records", target, appendTables);
    if (!into)
        return into.error();
    auto checked = checkSource(sourcePath, source, scope, QFileInfo(db.databaseName()).fileName());
    if (!checked)
        return checked.error();
    QStringList shared = columnsAgainst(Db::columns(db, *into), checked->columns, true);
    if (shared.isEmpty())
        return Error::invalid(QString("%1 and %2 have no field in common.").arg(checked->table, *into));
    for (QString& column : shared)
        column = Db::bracket(column);
    const QString columns = shared.join(", ");
    const Statement& statement = checked->statement;
    const QString from = SourceAlias + "." + Db::bracket(checked->table);

    QSqlDatabase connection = db;
    if (auto attached = Db::attach(connection, sourcePath, SourceAlias, Db::Access::ReadOnly); !attached)
        return attached.error();
    // Appending many rows updates every index of the target: a page cache that holds the indexes
    // of a large journal keeps that from going to the disk page by page.
    Db::exec(connection, "PRAGMA main.cache_size = -131072");
    QList<Statement> entries;
    if (JournalChanges::holdsEntries(*into))
        entries << entriesOf(from, statement);
    const auto appended = inTransaction(connection, *into, entries, [&]() -> Result<qint64> {
        if (auto kept = checkAppendedLines(connection, *into, shared, from, statement); !kept)
            return kept.error();
        auto last = Db::scalar(connection, "SELECT ifnull(max(rowid), 0) FROM main." + Db::bracket(*into));
        if (!last)
            return last.error();
        auto inserted = Db::exec(connection,
                                 "INSERT INTO main." + Db::bracket(*into) + " (" + columns + ") SELECT "
                                     + columns + " FROM " + from + statement.sql,
                                 statement.values);
        if (!inserted)
            return inserted.error();
        const qint64 added = inserted->numRowsAffected();
        if (JournalChanges::holdsEntries(*into))
            if (auto dated = JournalChanges::checkNotedDates(connection, *into); !dated)
                return dated.error();
        if (isCenters(connection, *into))
            if (auto made = makeCenterLedgers(connection, last->toLongLong()); !made)
                return made.error();
        return added;
    });
    Db::detach(connection, SourceAlias);
    return appended;
}

Result<QVariant> writeCell(const QSqlDatabase& db, const QString& table, qint64 rowid, const QString& field,
                           const QString& typed)
{
    auto name = tableToChange(db, "Browse a Table", table);
    if (!name)
        return name.error();
    auto value = fieldValue(db, *name, field, typed);
    if (!value)
        return value.error();
    if (auto updated = updateWhere(db, *name, *value, oneRow(rowid)); !updated)
        return updated.error();
    return value->value;
}

Result<void> deleteRow(const QSqlDatabase& db, const QString& table, qint64 rowid)
{
    auto name = tableToChange(db, "Browse a Table", table);
    if (!name)
        return name.error();
    if (auto deleted = deleteWhere(db, *name, oneRow(rowid)); !deleted)
        return deleted.error();
    return {};
}

QString systemRowText()
{
    return QStringLiteral("The System table keeps its one row: it cannot be deleted.");
}

} // namespace BulkStatements

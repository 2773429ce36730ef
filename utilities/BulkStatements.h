#pragma once

#include "platform/Result.h"
#include "utilities/Criterion.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// The statements of the bulk tools. Each runs only for an administrator who may write, in one
// transaction: a row the engine refuses (a text too long, a key in use) rolls the whole change
// back, and so does a change that would leave a `Journal` entry unbalanced or a data file's
// one-row `System` table empty. Each gives back the number of rows of the table it changed.
// The scope is every row (no criterion) or the rows a non-empty criterion selects.
//
// The charts and the journal stay whole; a change that breaks one of these rules is refused
// before anything is written:
//  1. An account of a chart (`Chart`, or a cost center's ledger table) that has an opening
//     balance or a balance there, or that a row or a setting of General.mdb or of the Others.mdb
//     beside it still names (of a center: its own lines), is neither deleted, renumbered nor
//     given a code other than R or L: "Account 1010 is still used in Journal: it cannot be
//     deleted." ("… its number cannot be changed.", "… its code can only be R or L."); an account
//     of `Chart` also stays while a center's ledger gives it a figure (AccountUse). The code rule
//     holds for rows that carry figures (R or L): the Balance a statement stores on a heading or
//     total row is the statement's computation, and such a row takes any code.
//  2. A column that names an account, in either file (the lines', the banks', loans' and
//     investments', the settings', the sales items', the invoice lines', the employees', the
//     payroll settings', a center's ledger's), takes only an account of the chart of
//     General.mdb, by an edit or an append: "Account 9999 is not in the chart of accounts."
//     (AccountUse).
//  3. Lines of `Journal`, and of the recurring entries' `Monthly`, are not moved into another
//     entry: an edit of `Entry Number` takes the lines of one entry only, to that entry's number
//     or to one no line holds: "Journal lines cannot be moved into another entry." ("Recurring
//     entry lines …"). Every entry a change touches still balances: 349.
//  4. Appended lines do not join an entry already there: "Entry 12 is already in the journal:
//     lines cannot be appended to it." ("Recurring entry 12 already exists: …").
//  5. The lines of an entry of `Journal` or `Monthly` that an edit of `Transaction Date` touches
//     keep sharing one date, and the lines of an appended entry share one (JournalChanges): a
//     statement counts the whole of an entry or none, and a recurring entry is posted only whole.
//     "The lines of entry 12 would carry different dates: an entry stands on one date, so that a
//     statement counts the whole of it or none."
//  6. `Type` of a chart takes only A, L, O, R or E, by an edit or an append (AccountUse).
//  7. A line of `Journal` or `Monthly` that an edit or an append leaves on a cost center names
//     an account that the center's ledger table holds under R or L, as the journal writer asks:
//     "Account 4100 is not in the ledger of cost center 01." (PostableAccounts).
//  8. A row of `Cost Center` is neither deleted nor given another ID while its center's ledger
//     table holds figures of its own or lines carry its ID (AccountUse): "Cost center 001 has an
//     opening balance on account 1010: it cannot be deleted." A center that goes takes its ledger
//     table with it, and one whose ID changes keeps its table under the new ID
//     (CenterLedgerTables).
//  9. A line of `Journal` that an edit or an append dates is dated in the books' fiscal year or
//     later, as the journal writer asks: "The date 12/28/2025 lies before the fiscal year
//     1/1/2026 - 12/31/2026." (JournalWriter::checkInYear). Books with no fiscal year, or one
//     longer than 18 months, take no edit or append of `Journal` at all: "The books have no
//     fiscal year: enter its Fiscal Year Start and Fiscal Year End in the Main System
//     Information." (JournalWriter::checkYearSet).
// 10. A center appended to `Cost Center` gets its ledger table, made as the Cost Center window
//     makes a new center's; an ID that cannot name one, or whose table name the file already
//     holds, is refused (CenterLedgerTables::create).
namespace BulkStatements {

using Scope = std::optional<Criterion>;

// The tables of a data file a bulk tool offers, in the order the file lists them: no views and
// none of the engine's own tables.
QStringList tables(const QSqlDatabase& db);
// The tables an append may copy from or into: the same, without `System` in any letter case and
// without `Users`, whose passwords never move between files.
QStringList appendTables(const QSqlDatabase& db);

// The rows of `table` the scope selects.
Result<qint64> count(const QSqlDatabase& db, const QString& table, const Scope& scope);

// Deletes the rows of the scope (with their detail rows, by the schema's cascades).
Result<qint64> deleteRows(const QSqlDatabase& db, const QString& table, const Scope& scope);

// Sets `field` of the rows of the scope to the typed `newValue`, converted by the field's type;
// an empty text stores no value.
Result<qint64> updateField(const QSqlDatabase& db, const QString& table, const QString& field,
                           const QString& newValue, const Scope& scope);

// Whether `path` may be a source of an append: not the program folder's Accsys.mdb, in any
// letter case; refused with a text otherwise.
Result<void> checkAppendSource(const QString& path);

// The columns `target` of `db` shares with `source` of the file `sourcePath`, in the target's
// order: the columns an append copies, by name.
Result<QStringList> sharedColumns(const QSqlDatabase& db, const QString& target, const QString& sourcePath,
                                  const QString& source);

// The columns of `source` of the file `sourcePath` that `target` of `db` lacks, in the source's
// order: what an append leaves out.
Result<QStringList> leftOutColumns(const QSqlDatabase& db, const QString& target, const QString& sourcePath,
                                   const QString& source);

// The rows of `source` in the file `sourcePath` that the scope selects, for an append into the
// data file named `targetFile`. Here and in the other calls of an append, a source written by a
// newer version of the program than this one (its table of General.mdb or Others.mdb at a later
// data version) is refused.
Result<qint64> countSource(const QString& sourcePath, const QString& source, const Scope& scope,
                           const QString& targetFile);

// Copies the rows of the scope from `source` of the file `sourcePath` (attached read-only)
// into `target` of `db`, column by column of the same name.
Result<qint64> appendRows(const QSqlDatabase& db, const QString& target, const QString& sourcePath,
                          const QString& source, const Scope& scope);

// The table browser's edits in place, for the row of `table` whose rowid is `rowid`: a cell set
// to the typed text converted by its field's type (the value stored comes back), and the row
// deleted with its detail rows. The same rules as the bulk changes hold.
Result<QVariant> writeCell(const QSqlDatabase& db, const QString& table, qint64 rowid, const QString& field,
                           const QString& typed);
Result<void> deleteRow(const QSqlDatabase& db, const QString& table, qint64 rowid);

// The text of the refusal of a change that would leave the System table without its row.
QString systemRowText();

} // namespace BulkStatements

#pragma once

#include "platform/Currency.h"
#include "platform/Result.h"

#include <QChar>
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <QtGlobal>
#include <optional>

// The staging table `Scratchpad` of Accsys.mdb, where a journal entry, a recurring entry or a
// vendor invoice is keyed line by line before it is posted or saved.
//
// Every window stages in the one table, each under its module letter, and the letter says whose
// line it is: every read, total, change, removal and emptying here is given a module and touches
// that module's lines alone. So one window's batch can wait while another window starts, keys,
// cancels or posts its own; a line without a letter is nobody's and no window touches it.
namespace StagedLines {

enum class Side { Debit, Credit };

// Module letters of the staged lines: the ledger's Journal and Monthly tabs and the payables'
// Invoice tab.
inline constexpr QChar JournalModule = QLatin1Char('G');
inline constexpr QChar RecurringModule = QLatin1Char('M');
inline constexpr QChar PayablesModule = QLatin1Char('P');

// One line as the window keys it. Texts are taken as they stand; the description and the
// cost center are one blank when there is none (the main ledger).
struct Line {
    qint32 entryNumber = 0;
    QString accountNumber;
    QString accountName; // the account's Number/Name text, shown in the grid of staged lines only
    QDate date;
    QString description = QStringLiteral(" ");
    QString costCenter = QStringLiteral(" ");
    QString checkNumber; // credit lines of a journal entry only
    QChar module = JournalModule;
};

// The debit and credit sums of the staged lines, each line rounded to the cent as it will be
// posted, their difference (debits minus credits) and the number of lines.
struct Totals {
    Currency debit;
    Currency credit;
    int lines = 0;
    Currency difference() const { return debit - credit; }
    bool balanced() const { return debit == credit; }
};

// The entry a window shows: its number, and its lines as the window last totalled them. Lines
// staged, removed or changed by another window or another copy of the program make Scratchpad
// differ from it.
struct ShownEntry {
    qint32 number = 0;
    Totals totals;
};

// One line as it is stored: its row id and the nine journal columns (JournalLineColumns.h),
// amounts as they are stored.
struct StoredLine {
    qint64 rowId = 0;
    QVariantList values;
};

// Empties `module`'s lines (a new entry, Cancel, the window's opening); the lines of every other
// module stay.
Result<void> clear(const QSqlDatabase& systemDb, QChar module);

// A typed amount as a line stores it: thousands separators accepted, rounded to the cent (half
// away from zero). Empty or unreadable text: error 237 "Enter a currency value."; an amount past
// the largest a line takes (JournalLimits): error 462.
Result<Currency> readAmount(const QString& text);

// Appends one line of `line.module` with the amount on its side; the other side stays empty, and
// only a credit line of a journal entry keeps the check number (an empty text when it has none).
// Returns the amount stored, rounded to the cent. An amount that is not a currency value gives
// error 237 and stages nothing; one that takes the module's lines of its side past the largest an
// entry holds gives error 462 with what the side can still take. Nothing is checked about its
// sign: the journal's rule for that is JournalPosting::checkLineAmount.
Result<Currency> stage(const QSqlDatabase& systemDb, const Line& line, Side side, const QString& amountText);

// Appends one line of `line.module` holding `debit` and `credit` as given (none leaves a side
// empty; a line that nets several amounts holds both), each rounded to the cent, with the line's
// check number (none when empty), inside the caller's transaction when it has one. The texts and
// the date pass the rules of `stage`; an amount past the largest a line takes gives error 462.
// Gives the row id of the line.
Result<qint64> stageLine(const QSqlDatabase& systemDb, const Line& line, const std::optional<Currency>& debit,
                         const std::optional<Currency>& credit);

// Removes one staged line of `module` (the grid's delete), by its row id; a row of another
// module is left as it is.
Result<void> remove(const QSqlDatabase& systemDb, QChar module, qint64 rowId);

// Changes the debit or the credit of one line of `module` (the grid's edit) to `amount`, rounded
// to the cent; none empties the side. A read-only user changes nothing. Gives the value stored.
Result<QVariant> setAmount(const QSqlDatabase& systemDb, QChar module, qint64 rowId, Side side,
                           const std::optional<Currency>& amount);

// Sets `columns` (among the account number and name, the date, the description, the amounts
// and the check number) to `values` on the lines `rowIds` of `module`, inside the caller's
// transaction when it has one. Gives how many lines were changed: a row id that is not a line of
// `module` (another window's, or gone) is not counted and nothing of it changes.
Result<int> update(const QSqlDatabase& systemDb, QChar module, const QVector<qint64>& rowIds,
                   const QStringList& columns, const QVariantList& values);

// The lines of `module` in the order they were staged, from Scratchpad in `schema` of `db`
// ("main" on a connection of Accsys.mdb, or the alias it is attached under).
Result<QVector<StoredLine>> read(const QSqlDatabase& db, const QString& schema, QChar module);

// Removes the lines `rowIds` of `module` from Scratchpad in `schema` of `db`, inside the caller's
// transaction (the lines a posting moved).
Result<void> removeMoved(const QSqlDatabase& db, const QString& schema, QChar module,
                         const QVector<qint64>& rowIds);

// The sums of `module`'s lines in Scratchpad as it stands; no line gives zero sums. Sums too
// large for a currency value are refused with JournalLimits::entryTooLargeText().
Result<Totals> totals(const QSqlDatabase& systemDb, QChar module);

// What `module`'s lines take from account `account` (a bank): their credits less their debits
// on it, each rounded to the cent.
Result<Currency> takenFrom(const QSqlDatabase& systemDb, QChar module, const QString& account);
// The amount an amount box proposes when it gets the focus: on the debit side what the credits
// exceed the debits by, on the credit side what the debits exceed the credits by; none when the
// entry does not call for it. As a plain number text, without separators ("100", "12.5").
std::optional<QString> balancingAmount(const Totals& totals, Side side);

// The amount box an account sends the focus to once it is chosen: the debit box while the debits
// are below the credits, the credit box while they are above, and when they are equal the side
// on which the account increases (credit for a number beginning with 2, 3 or 4).
Side sideForAccount(const Totals& totals, const QString& accountText);

} // namespace StagedLines

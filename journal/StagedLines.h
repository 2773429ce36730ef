#pragma once

#include "platform/Currency.h"
#include "platform/Result.h"

#include <QChar>
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>
#include <optional>

// The staging table `Scratchpad` of Accsys.mdb, where a journal entry or a recurring entry is
// keyed line by line before it is posted or saved. One batch is in it at a time.
namespace StagedLines {

enum class Side { Debit, Credit };

// Module letters of the staged lines.
inline constexpr QChar JournalModule = QLatin1Char('G');
inline constexpr QChar RecurringModule = QLatin1Char('M');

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

// Empties Scratchpad, whoever filled it (a new entry, Cancel, the window's opening).
Result<void> clear(const QSqlDatabase& systemDb);

// A typed amount as a line stores it: thousands separators accepted, rounded to the cent (half
// away from zero). Empty or unreadable text: error 237 "Enter a currency value"; an amount past
// the largest a line takes (JournalLimits): error 462.
Result<Currency> readAmount(const QString& text);

// Appends one line with the amount on its side; the other side stays empty, and only a credit
// line of a journal entry keeps the check number (an empty text when it has none). Returns the
// amount stored, rounded to the cent. An amount that is not a currency value gives error 237 and
// stages nothing; one that takes the lines of its side past the largest an entry holds gives
// error 462 with what the side can still take. Nothing is checked about its sign: the journal's
// rule for that is
// JournalPosting::checkLineAmount.
Result<Currency> stage(const QSqlDatabase& systemDb, const Line& line, Side side, const QString& amountText);

// Removes one staged line (the grid's delete), by its row id.
Result<void> remove(const QSqlDatabase& systemDb, qint64 rowId);

// The sums of every line in Scratchpad as it stands; no line gives zero sums. Sums too large for
// a currency value are refused with JournalLimits::entryTooLargeText().
Result<Totals> totals(const QSqlDatabase& systemDb);

// The amount an amount box proposes when it gets the focus: on the debit side what the credits
// exceed the debits by, on the credit side what the debits exceed the credits by; none when the
// entry does not call for it. As a plain number text, without separators ("100", "12.5").
std::optional<QString> balancingAmount(const Totals& totals, Side side);

// The amount box an account sends the focus to once it is chosen: the debit box while the debits
// are below the credits, the credit box while they are above, and when they are equal the side
// on which the account increases (credit for a number beginning with 2, 3 or 4).
Side sideForAccount(const Totals& totals, const QString& accountText);

} // namespace StagedLines

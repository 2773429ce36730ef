#pragma once

#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The next check number of the bank integration account: `Check Number` of General.mdb's
// System row, text of at most 10 characters. It is read each time a check line is keyed, so
// that two windows or two copies of the program on one data folder propose the number the other
// left, and it is advanced inside the posting transaction, never backwards.
namespace CheckNumbers {

// The width of the stored next check number.
inline constexpr int Width = 10;

// The number after a check number: its leading number plus 1, in plain decimal ("1001" gives
// "1002", "00125" gives "126", "A12" gives "1").
QString following(const QString& used);

// A check number whose following number is wider than the stored one can be: refused with a
// message, so that it is corrected where it is keyed.
Result<void> checkFollowingFits(const QString& used);

// The next check number as stored now; empty when the field holds none. `schema` is the schema
// of General.mdb on the connection ("main" on its own connection).
Result<QString> readNext(const QSqlDatabase& db, const QString& schema = QStringLiteral("main"));

// The next check number once check `used` is written: the stored number when it is not below
// following(used) (by leading number; the stored text is kept as it stands), else following(used).
QString advanced(const QString& stored, const QString& used);

// Stores advanced(stored, used) as the next check number and returns it. Runs inside the
// caller's transaction, so another posting cannot move the number in between.
Result<QString> advance(const QSqlDatabase& db, const QString& schema, const QString& used);

// A check that took its number by advance did not come out: the stored next number goes back
// from `after`, where the taking left it, to `before`, in a transaction of its own on `db`
// (General.mdb or Others.mdb on its own connection, in no transaction). When another posting or
// print moved it since, it stays: the number is then left unused, which no check misses.
Result<void> giveBack(const QSqlDatabase& db, const QString& before, const QString& after);

// A check came out of the printer numbered `printed`: the stored next check number moves past it
// at once, never backwards (advance), in a transaction of its own on `db` (General.mdb on its
// own connection, in no transaction), so that the number is not proposed again whether or not
// the check's entry is posted. Refused for a read-only user. Returns the stored next number;
// an empty `printed` changes nothing.
Result<QString> advancePrinted(const QSqlDatabase& db, const QString& printed);

// The bank integration account of the settings row; empty when none is set.
Result<QString> bankAccount(const QSqlDatabase& db, const QString& schema = QStringLiteral("main"));

// Of `numbers`, those that lines of `Journal` on account `bank` already carry, in the order
// given and each once.
Result<QStringList> usedOnAccount(const QSqlDatabase& db, const QString& schema, const QString& bank,
                                  const QStringList& numbers);

// The number to give the next check on account `bank` from `from` on: `from` itself as it
// stands when no line of `Journal` on that account carries it, else the first of the following
// numbers (plain decimal) that none carries. The empty text stays empty.
Result<QString> firstUnused(const QSqlDatabase& db, const QString& schema, const QString& bank,
                            const QString& from);

// Told when a check is about to be printed with a number that lines on account `bank` already
// carry: the check is not printed and `proposed` is offered instead.
QString usedNotice(const QString& bank, const QString& number, const QString& proposed);

} // namespace CheckNumbers

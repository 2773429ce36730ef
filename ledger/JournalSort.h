#pragma once

#include "platform/Result.h"

#include <QString>

// The order of the posted-journal list and of the recurring-entry list. Every ORDER BY is built
// from a fixed set of column names and the two direction words: no text from a control reaches
// SQL as it stands.
namespace JournalSort {

enum class Key { EntryNumber, TransactionDate };
enum class Direction { Ascending, Descending };

// "ASC" or "DESC", the window's SortDirection.
QString directionText(Direction direction);
// "ASC" (in any letter case) is ascending; anything else descending, the window's first order.
Direction directionFromText(const QString& text);

struct Choice {
    Key key = Key::EntryNumber;
    Direction direction = Direction::Descending;
};

// What the journal sort dialog's options come to: by transaction date when `OptionSort(1)` is
// set, else by entry number (also after Cancel, which clears both sort options); ascending when
// `OptionOrder(1)` is set, else descending.
Choice fromDialog(bool optionSort1, bool optionOrder1);

// The journal list with each line's account name, by entry number in the direction, or by
// transaction date and then entry number, both in the direction: ascending lists the oldest date
// first. The list as the window opens is journalList({Key::EntryNumber, Direction::Descending}).
QString journalList(const Choice& choice);

// A click on a column heading of the journal list: ordered by that column of `Journal`. A field
// that is not one of the journal's columns gives error 475 "You can not sort on field " and the
// field (title 380 "Sort", critical icon).
Result<QString> journalListByColumn(const QString& field, Direction direction);

// The same for the recurring-entry list; its account-name column sorts too.
Result<QString> recurringListByColumn(const QString& field, Direction direction);

// The recurring-entry list as the Monthly tab shows it: by entry number, latest first.
QString recurringList();

} // namespace JournalSort

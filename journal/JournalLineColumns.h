#pragma once

#include <QString>

// The nine columns a journal line has in `Journal`, `Monthly` and `Scratchpad`, in this order.
// Lines move between those tables by these names.
namespace JournalLine {

inline const QString Columns = QStringLiteral("[Entry Number], [Account Number], [Transaction Date], [Description], "
                                              "[Debit], [Credit], [Check Number], [Costcenter], [Module]");

enum Column { EntryNumber, AccountNumber, TransactionDate, Description, Debit, Credit, CheckNumber, Costcenter, Module };

constexpr int ColumnCount = 9;

} // namespace JournalLine

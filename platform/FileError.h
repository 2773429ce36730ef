#pragma once

#include <QSqlError>
#include <QString>
#include <QStringList>

// Engine errors that are about a database file rather than about the data: the file cannot be
// opened, cannot be written, is held by another program or is damaged. Each becomes a message
// that names the file and says what the user can do.
namespace FileError {

enum class Kind { None, CannotOpen, ReadOnly, Locked, Damaged };

// What an engine error says about its file; None for any other error (a refused value, a
// mistake in a statement), which keeps the engine's own text.
Kind kindOf(const QSqlError& error);

// The message for an error of `kind` met on `files` (the database file and the files attached
// to it; the error does not tell which of them it was). Empty for Kind::None.
QString message(Kind kind, const QStringList& files);

} // namespace FileError

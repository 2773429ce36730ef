#pragma once

#include <QSqlError>
#include <QString>
#include <QStringList>

// Engine errors that are about a database file rather than about the data: the file cannot be
// opened, cannot be written, is held by another program, is damaged, has no room left on its
// disk, lacks a table the books need, or was replaced by another file while it was open. Each
// becomes a message that names the file and says what the user can do.
namespace FileError {

enum class Kind { None, CannotOpen, ReadOnly, Locked, Damaged, Full, MissingTable, Replaced };

// What an engine error says about its file; None for any other error (a refused value, a
// mistake in a statement), which keeps the engine's own text.
Kind kindOf(const QSqlError& error);

// The table an error of Kind::MissingTable names, as the engine wrote it: "Journal", or with the
// schema it was sought in, "general.Journal". Empty for any other error.
QString missingTable(const QSqlError& error);

// The message for an error of `kind` met on `files` (the database file and the files attached
// to it, or those of them the error is known to be about). `table` is the table missing, without
// its schema, for Kind::MissingTable. Empty for Kind::None.
QString message(Kind kind, const QStringList& files, const QString& table = {});

// What a write is told when `files` were replaced while its connection had them open and the
// connection has been opened again on the files now in place (Db::Transaction).
QString reopenedText(const QStringList& files);
// What a copy is told before it shows or prints a figure when `files` were replaced while its
// connections had them open (Db::reopenReplaced): they are open again as they are now, or, when
// a connection is `stuck` with a file as it was, the windows that show it must be opened again.
QString reopenedToReadText(const QStringList& files, bool stuck);

} // namespace FileError

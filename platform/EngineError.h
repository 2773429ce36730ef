#pragma once

#include "platform/Result.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariantList>

// How a failure of the database engine is told. The engine's own texts ("CHECK constraint
// failed: length([Terms]) <= 30", "UNIQUE constraint failed: Vendors.ID") are never the message:
//
// - A refusal that what the user typed or chose can cause is told in the system's words: a text
//   too long names the field, its width and the text; a key in use names the field and the value
//   followed by " is already in use." (283); a required field left empty names the field followed
//   by " is empty." (148); a reference to a record that does not exist, or a record others refer
//   to, says so. The value comes from the values bound to the statement, or, for rows copied by
//   INSERT ... SELECT, from the first row of the copy that the rule refuses.
// - A failure of the file itself names the file and says what the user can do (FileError), with
//   the engine's text as the detail.
// - Any other failure, which no input causes, is told by the system's message with the engine's
//   text as the detail, which Error::message() shows below it.
//
// The statement itself is never part of what is shown.
namespace EngineError {

// The error of `statement`, run with `values` bound in order, that the engine refused with
// `error`. `db` (when valid) is the connection it ran on: the files of a file error, and the
// rows an INSERT ... SELECT copies, are read there. `files` overrides the files named.
Error fromStatement(const QSqlError& error, const QString& statement, const QVariantList& values,
                    const QSqlDatabase& db = {}, const QStringList& files = {});

// `field` holds at most `width` characters; "`text`" is longer. (The text is left out when
// not known.)
QString tooLongText(const QString& field, int width, const QString& text = {});

// `field` left empty: the field's name followed by " is empty." (148). A core rule that keeps
// a field from being empty tells it in these words too.
QString emptyText(const QString& field);

// The message of a failure no input causes, above the engine's text.
QString unexpectedText();

} // namespace EngineError

#include "platform/FileError.h"

#include <QDir>

namespace FileError {

namespace {

// The engine's primary result codes (an extended code carries its primary one in the low byte).
enum EngineCode {
    Busy = 5,
    TableLocked = 6,
    ReadOnlyFile = 8,
    Corrupt = 11,
    CannotOpenFile = 14,
    NotADatabase = 26,
};

QString fileNames(const QStringList& files)
{
    QStringList quoted;
    for (const QString& file : files)
        quoted << "'" + QDir::toNativeSeparators(file) + "'";
    if (quoted.size() <= 1)
        return "The file " + quoted.value(0);
    const QString last = quoted.takeLast();
    return "One of the files " + quoted.join(", ") + " and " + last;
}

} // namespace

Kind kindOf(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    if (!ok)
        return Kind::None;
    switch (code & 0xff) {
    case Busy:
    case TableLocked:
        return Kind::Locked;
    case ReadOnlyFile:
        return Kind::ReadOnly;
    case Corrupt:
    case NotADatabase:
        return Kind::Damaged;
    case CannotOpenFile:
        return Kind::CannotOpen;
    default:
        return Kind::None;
    }
}

QString message(Kind kind, const QStringList& files)
{
    const QString subject = fileNames(files);
    switch (kind) {
    case Kind::CannotOpen:
        return subject
               + " could not be opened. Check that its folder exists and that you may read and write in "
                 "it, then try again.";
    case Kind::ReadOnly:
        return subject
               + " cannot be changed: the file or its folder is read-only. Check your rights on the "
                 "folder, then try again.";
    case Kind::Locked:
        return subject + " is in use by another program. Close the other program, then try again.";
    case Kind::Damaged:
        return subject + " is damaged. Restore it from a backup.";
    case Kind::None:
        break;
    }
    return {};
}

} // namespace FileError

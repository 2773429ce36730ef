#include "platform/FileError.h"

#include "resources/StringTable.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace FileError {

namespace {

// The engine's primary result codes (an extended code carries its primary one in the low byte).
enum EngineCode {
    Generic = 1,
    Busy = 5,
    TableLocked = 6,
    ReadOnlyFile = 8,
    Corrupt = 11,
    DiskFull = 13,
    CannotOpenFile = 14,
    NotADatabase = 26,
    ReadOnlyMoved = ReadOnlyFile | (4 << 8),
};

// "There is not sufficient space in " (804), the start of the message of a full disk.
constexpr MessageNumber NotSufficientSpace{804};

QString quoted(const QString& path)
{
    return "'" + QDir::toNativeSeparators(path) + "'";
}

// "'a'", "'a' and 'b'", "'a', 'b' and 'c'".
QString listed(const QStringList& items)
{
    QStringList all;
    for (const QString& item : items)
        all << quoted(item);
    if (all.size() <= 1)
        return all.value(0);
    const QString last = all.takeLast();
    return all.join(", ") + " and " + last;
}

// The subject of a message: the one file, or one of several. A message that knows no file at
// all speaks of the books' files, never of a file without a name.
QString fileNames(const QStringList& files)
{
    if (files.isEmpty())
        return QStringLiteral("One of the books' files");
    if (files.size() == 1)
        return "The file " + listed(files);
    return "One of the files " + listed(files);
}

QString fullText(const QStringList& files)
{
    QStringList folders;
    for (const QString& file : files) {
        const QString folder = QFileInfo(file).absolutePath();
        if (!folders.contains(folder))
            folders << folder;
    }
    QString where;
    for (const QString& folder : folders)
        where += (where.isEmpty() ? "" : " or ") + quoted(folder);
    const QString what = files.isEmpty()     ? QStringLiteral("the books' files")
                         : files.size() == 1 ? "the file " + listed(files)
                                             : "the files " + listed(files);
    return LoadResString(NotSufficientSpace) + (where.isEmpty() ? QStringLiteral("the data folder") : where)
           + " for " + what + ". Make room on the disk, then try again.";
}

QString missingTableText(const QStringList& files, const QString& table)
{
    const QString subject = files.size() == 1 ? "The file " + listed(files) + " has no table "
                            : files.isEmpty() ? QStringLiteral("The books' files have no table ")
                                              : "None of the files " + listed(files) + " has a table ";
    return subject + table + ": " + (files.size() == 1 ? "it" : "one of them")
           + " is damaged or is another kind of file. Restore it from a backup.";
}

// "The file 'a' was replaced by another file of that name (...) while it was open here".
QString replacedText(const QStringList& files)
{
    const bool one = files.size() == 1;
    return fileNames(files)
           + (one ? " was replaced by another file of that name" : " was replaced by another file")
           + " (restored or repaired elsewhere) while it was open here";
}

} // namespace

Kind kindOf(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    if (!ok)
        return Kind::None;
    // A read-only refusal of its own: the file was renamed over or removed since it was opened.
    if (code == ReadOnlyMoved)
        return Kind::Replaced;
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
    case DiskFull:
        return Kind::Full;
    case Generic:
        return missingTable(error).isEmpty() ? Kind::None : Kind::MissingTable;
    default:
        return Kind::None;
    }
}

QString missingTable(const QSqlError& error)
{
    static const QRegularExpression noSuchTable("^no such table: (\\S+)$");
    const auto m = noSuchTable.match(error.databaseText().trimmed());
    return m.hasMatch() ? m.captured(1) : QString();
}

QString message(Kind kind, const QStringList& files, const QString& table)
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
    case Kind::Full:
        return fullText(files);
    case Kind::MissingTable:
        return missingTableText(files, table);
    case Kind::Replaced:
        return replacedText(files)
               + ": nothing was written to it. Close the window and open it again, then "
                 "try again.";
    case Kind::None:
        break;
    }
    return {};
}

QString reopenedText(const QStringList& files)
{
    return replacedText(files)
           + ": nothing was written to it, and what you keyed is kept. It is open again as it is now: try "
             "again.";
}

QString reopenedToReadText(const QStringList& files, bool stuck)
{
    return replacedText(files)
           + (stuck ? QStringLiteral(": close the windows that show it and open them again.")
                    : QStringLiteral(". It is open again as it is now."));
}

} // namespace FileError

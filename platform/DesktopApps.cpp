/*
 * Finds the desktop's application for a MIME type by following the XDG folder variables.
 * candidates gathers desktop ids in rank order from the mimeapps lists, defaults.list and
 * mimeinfo.cache, and desktopFile locates the entry file of each id. forFile takes the first entry
 * that is neither for a terminal nor hidden and whose Exec line, turned into arguments by words
 * and expandCommand, starts a program found here. readGroup reads every one of these ini-like
 * files, and nothing is cached: each call reads the environment and the files again.
 */
#include "platform/DesktopApps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

namespace DesktopApps {

namespace {

QString environment(const char* name, const QString& fallback)
{
    const QString value = qEnvironmentVariable(name);
    // A variable that is set but empty counts as unset, so an empty XDG_DATA_DIRS still gives the
    // system folders.
    return value.isEmpty() ? fallback : value;
}

QStringList folders(const char* name, const QString& fallback)
{
    return environment(name, fallback).split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

QString configHome()
{
    return environment("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config"));
}

QString dataHome()
{
    return environment("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"));
}

// The folders that hold applications, the user's first.
QStringList applicationFolders()
{
    QStringList result{dataHome() + QStringLiteral("/applications")};
    // The user's folder stays first, so the user's entry for an id hides a system entry of the
    // same name.
    for (const QString& folder : folders("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share")))
        result << folder + QStringLiteral("/applications");
    return result;
}

// The entries of `group` in an ini-like desktop file, key to value.
QHash<QString, QString> readGroup(const QString& file, const QString& group)
{
    QHash<QString, QString> entries;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return entries;
    QTextStream in(&f);
    bool inGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // Only a header matching exactly "[group]" after trimming opens the group; any other
            // header closes it until the group's header comes again.
            inGroup = line == QLatin1Char('[') + group + QLatin1Char(']');
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // A line whose "=" is its first character has no key and is passed over.
        if (inGroup && equals > 0) {
            const QString key = line.left(equals).trimmed();
            // The first value of a key wins, so a key repeated later in the file, or in a second
            // copy of the group, does not replace it.
            if (!entries.contains(key))
                entries.insert(key, line.mid(equals + 1).trimmed());
        }
    }
    return entries;
}

QStringList desktopIds(const QString& list)
{
    QStringList ids;
    for (const QString& id : list.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        ids << id.trimmed();
    return ids;
}

// The applications the lists name for `mimeType`, most wanted first.
QStringList candidates(const QString& mimeType)
{
    QStringList desktops;
    for (const QString& desktop : environment("XDG_CURRENT_DESKTOP", {}).split(QLatin1Char(':'), Qt::SkipEmptyParts))
        desktops << desktop.toLower();
    QStringList lists;
    QStringList listFolders{configHome()};
    listFolders << folders("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    listFolders << dataHome() + QStringLiteral("/applications");
    // The user's applications folder was already added after the config folders, so mid(1) keeps
    // it from being listed twice.
    for (const QString& folder : applicationFolders().mid(1))
        listFolders << folder;
    for (const QString& folder : listFolders) {
        for (const QString& desktop : desktops)
            lists << folder + QLatin1Char('/') + desktop + QStringLiteral("-mimeapps.list");
        lists << folder + QStringLiteral("/mimeapps.list");
    }
    QStringList ids;
    // Every list's defaults come before any list's added associations, and those before
    // defaults.list and the cache, so a default in a system list outranks an association the user
    // added.
    for (const QString& list : lists)
        ids << desktopIds(readGroup(list, QStringLiteral("Default Applications")).value(mimeType));
    for (const QString& list : lists)
        ids << desktopIds(readGroup(list, QStringLiteral("Added Associations")).value(mimeType));
    for (const QString& folder : applicationFolders())
        ids << desktopIds(readGroup(folder + QStringLiteral("/defaults.list"), QStringLiteral("Default Applications"))
                              .value(mimeType));
    for (const QString& folder : applicationFolders())
        ids << desktopIds(readGroup(folder + QStringLiteral("/mimeinfo.cache"), QStringLiteral("MIME Cache"))
                              .value(mimeType));
    // removeDuplicates keeps the first occurrence, so an id keeps its highest rank.
    ids.removeDuplicates();
    return ids;
}

// The desktop file of an application id: "a-b.desktop" may stand in the folder "a".
QString desktopFile(const QString& id)
{
    for (const QString& folder : applicationFolders()) {
        const QString direct = folder + QLatin1Char('/') + id;
        if (QFileInfo(direct).isFile())
            return direct;
        QString nested = id;
        // Dashes become slashes one at a time from the left and stay replaced: "a-b-c.desktop"
        // tries "a/b-c.desktop", then "a/b/c.desktop". A dash at the start stops the search, since
        // indexOf gives 0.
        for (qsizetype dash = nested.indexOf(QLatin1Char('-')); dash > 0; dash = nested.indexOf(QLatin1Char('-'), dash + 1)) {
            nested[dash] = QLatin1Char('/');
            if (QFileInfo(folder + QLatin1Char('/') + nested).isFile())
                return folder + QLatin1Char('/') + nested;
        }
    }
    return {};
}

bool isTrue(const QString& value)
{
    return value.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

QString executable(const QString& program)
{
    // A name with a slash must itself be an executable file; a bare name is looked up on PATH, and
    // either way an empty result means not found.
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

// The words of a command line: blanks separate them, double quotes keep blanks and take the
// escapes \", \`, \$ and \\.
QStringList words(const QString& line)
{
    QStringList result;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            // Inside quotes a backslash takes any next character literally, not only the four
            // listed; a backslash that ends the line is kept as it is.
            if (c == QLatin1Char('\\') && i + 1 < line.size()) {
                word += line[++i];
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            // Setting inWord here makes "" an empty word; expandCommand later drops it because it
            // expands to nothing.
            inWord = true;
        } else if (c.isSpace()) {
            if (inWord)
                result << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        result << word;
    return result;
}

} // namespace

QStringList expandCommand(const QString& commandLine, const QString& path)
{
    QStringList arguments;
    bool placed = false;
    for (const QString& word : words(commandLine)) {
        QString expanded;
        for (qsizetype i = 0; i < word.size(); ++i) {
            // A "%" that ends a word is copied as it is, since no code follows it.
            if (word[i] != QLatin1Char('%') || i + 1 >= word.size()) {
                expanded += word[i];
                continue;
            }
            const QChar code = word[++i];
            if (code == QLatin1Char('%')) {
                expanded += code;
            } else if (QStringLiteral("fFuU").contains(code) && !placed) {
                expanded += path;
                placed = true;
            }
        }
        // A word made only of dropped codes, such as "%i", disappears instead of becoming an empty
        // argument.
        if (!expanded.isEmpty())
            arguments << expanded;
    }
    if (!placed)
        arguments << path;
    return arguments;
}

Command forFile(const QString& mimeType, const QString& path)
{
    for (const QString& id : candidates(mimeType)) {
        const QString file = desktopFile(id);
        if (file.isEmpty())
            continue;
        const auto entry = readGroup(file, QStringLiteral("Desktop Entry"));
        if (isTrue(entry.value(QStringLiteral("Terminal"))) || isTrue(entry.value(QStringLiteral("Hidden"))))
            continue;
        QStringList arguments = expandCommand(entry.value(QStringLiteral("Exec")), path);
        // Fewer than two arguments means the Exec line named no program: an empty line expands to
        // the path alone.
        if (arguments.size() < 2)
            continue;
        const QString program = executable(arguments.takeFirst());
        if (program.isEmpty())
            continue;
        // Without a Name key the application is named after its program's file name.
        const QString name = entry.value(QStringLiteral("Name"), QFileInfo(program).fileName());
        return Command{name, program, arguments};
    }
    return {};
}

} // namespace DesktopApps

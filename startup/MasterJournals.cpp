#include "startup/MasterJournals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>

namespace MasterJournals {

namespace {

// The eight bytes that close a journal's record of its master journal.
constexpr unsigned char JournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
// The longest path the engine records (its path limit on this system).
constexpr quint32 LongestName = 512;
// The most of a master journal read: its list names one journal per data file of the commit.
constexpr qint64 LongestListing = 64 * 1024;

quint32 bigEndian32(const QByteArray& bytes, qint64 at)
{
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(bytes.constData() + at));
}

// The same file whatever path names it; a path to nothing stays as it reads.
QString samePath(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool isMasterJournal(const QString& fileName)
{
    static const QRegularExpression name("-mj[0-9A-F]{9}$", QRegularExpression::CaseInsensitiveOption);
    return name.match(fileName).hasMatch();
}

// A journal the engine would roll back: it has a header, and the header was not zeroed.
bool mayBeHot(const QString& journalPath)
{
    QFile file(journalPath);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    char first = 0;
    return file.getChar(&first) && first != 0;
}

// Written so recently that its commit may still be under way; a time ahead of `now` (another
// desktop's clock) counts as recent.
bool isYoung(const QString& master, const QDateTime& now)
{
    const QDateTime written = QFileInfo(master).lastModified().toUTC();
    return !written.isValid() || written.secsTo(now) < LeastAgeSeconds;
}

// Whether a journal the master journal lists still exists, where it lists it or, for a folder
// another desktop reaches by another path, beside the master journal under its own name.
bool listsAJournalThatExists(const QString& master)
{
    const QDir beside = QFileInfo(master).absoluteDir();
    for (const QString& journal : listedIn(master))
        if (QFileInfo::exists(journal) || beside.exists(QFileInfo(journal).fileName()))
            return true;
    return false;
}

} // namespace

QString namedBy(const QString& journalPath)
{
    QFile file(journalPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qint64 size = file.size();
    if (size < 16)
        return {};
    // The record closes the journal: the name, its length, the sum of its bytes, the magic bytes.
    const qint64 tailSize = qMin<qint64>(size, 16 + LongestName);
    if (!file.seek(size - tailSize))
        return {};
    const QByteArray tail = file.read(tailSize);
    if (tail.size() != tailSize)
        return {};
    if (memcmp(tail.constData() + tailSize - 8, JournalMagic, 8) != 0)
        return {};
    const quint32 length = bigEndian32(tail, tailSize - 16);
    if (length == 0 || length > LongestName || length > quint32(tailSize - 16))
        return {};
    const QByteArray name = tail.mid(tailSize - 16 - length, length);
    // The engine sums the bytes as `char`, as here.
    quint32 sum = 0;
    for (const char c : name)
        sum += quint32(c);
    if (sum != bigEndian32(tail, tailSize - 12))
        return {};
    return QFile::decodeName(name);
}

QStringList listedIn(const QString& masterPath)
{
    QFile file(masterPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList journals;
    // A name cut short by a kill while the list was written has no closing zero byte.
    const QList<QByteArray> names = file.read(LongestListing).split('\0');
    for (qsizetype i = 0; i + 1 < names.size(); ++i)
        if (!names[i].isEmpty())
            journals << QFile::decodeName(names[i]);
    return journals;
}

QStringList removeOrphans(const QStringList& folders, const QDateTime& now)
{
    QStringList masters;
    QSet<QString> named;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        if (folder.isEmpty() || !dir.exists())
            continue;
        for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden)) {
            if (isMasterJournal(entry.fileName()))
                masters << samePath(entry.absoluteFilePath());
            else if (entry.fileName().endsWith("-journal") && entry.size() > 0 && mayBeHot(entry.filePath()))
                if (const QString master = namedBy(entry.filePath()); !master.isEmpty())
                    named.insert(samePath(master));
        }
    }
    QStringList removed;
    masters.removeDuplicates();
    for (const QString& master : masters) {
        if (named.contains(master) || isYoung(master, now) || listsAJournalThatExists(master))
            continue;
        if (QFile::remove(master))
            removed << master;
    }
    return removed;
}

} // namespace MasterJournals

#include "utilities/YearendCopies.h"

#include "platform/Database.h"
#include "startup/Globals.h"
#include "utilities/CheckedFile.h"
#include "utilities/FilePaths.h"
#include "utilities/WorkFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace YearendCopies {
namespace {

const QString WorkSuffix = QStringLiteral(".yearend");

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The change counter of a database file's header (bytes 24 to 27); -1 when it cannot be read.
qint64 changeCounter(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray head = file.read(28);
    if (head.size() < 28)
        return -1;
    quint32 value = 0;
    for (int i = 24; i < 28; ++i)
        value = (value << 8) | quint8(head[i]);
    return value;
}

// Opens the file once, so that a journal a killed close left beside it is played back.
void playBack(const QString& path)
{
    if (!QFileInfo::exists(path))
        return;
    const QString connection = QStringLiteral("YearendSettle");
    {
        auto db = Db::open(path, connection);
        if (db)
            (void)Db::scalar(db.value(), "SELECT count(*) FROM sqlite_master");
    }
    Db::close(connection);
}

// Removes the empty folders from `leaf` up to `top`; rmdir leaves a folder that holds anything.
void removeFolders(const QString& leaf, const QString& top)
{
    if (top.isEmpty())
        return;
    for (QString dir = leaf; QDir().rmdir(dir) && dir != top;)
        dir = QFileInfo(dir).absolutePath();
}

// Only copies of the two data files are ever made: a record naming anything else is not obeyed.
bool isBookName(const QString& path)
{
    const QString name = FilePaths::fileName(path);
    return name.compare(GeneralDbName, Qt::CaseInsensitive) == 0
           || name.compare(OthersDbName, Qt::CaseInsensitive) == 0;
}

struct Record {
    QList<std::pair<QString, qint64>> books;   // path, change counter before the close
    QList<std::pair<QString, QString>> copies; // work copy, final name
    QString leaf, top;                         // the folders made, when any

    QByteArray text() const
    {
        QStringList lines;
        for (const auto& [path, counter] : books)
            lines << "book\t" + path + "\t" + QString::number(counter);
        for (const auto& [work, target] : copies)
            lines << "copy\t" + work + "\t" + target;
        if (!top.isEmpty())
            lines << "folder\t" + leaf + "\t" + top;
        return (lines.join('\n') + '\n').toUtf8();
    }
    static Record read(const QString& path)
    {
        Record record;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return record;
        for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
            const QStringList parts = line.split('\t');
            if (parts.size() != 3)
                continue;
            if (parts[0] == "book")
                record.books << std::pair{parts[1], parts[2].toLongLong()};
            else if (parts[0] == "copy" && parts[1] == parts[2] + WorkSuffix && isBookName(parts[2]))
                record.copies << std::pair{parts[1], parts[2]};
            else if (parts[0] == "folder") {
                record.leaf = parts[1];
                record.top = parts[2];
            }
        }
        return record;
    }
    bool write(const QString& path) const
    {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        const QByteArray written = text();
        if (file.write(written) != written.size()) {
            file.cancelWriting();
            return false;
        }
        return file.commit();
    }
};

} // namespace

QString recordFile(const QString& dataFolder)
{
    return FilePaths::inFolder(dataFolder, QStringLiteral("Yearend.work"));
}

struct Run::State {
    QString record;
    WorkFiles::Lock lock;
    QStringList books;
    Record written;
    bool started = false;
    bool finished = false;

    State(const QString& dataFolder, const QStringList& bookFiles)
        : record(recordFile(dataFolder)), lock(record), books(bookFiles)
    {
    }
};

Run::Run(const QString& dataFolder, const QStringList& books)
    : m_state(std::make_unique<State>(dataFolder, books))
{
}

Run::~Run()
{
    if (m_state->finished || !m_state->lock.held())
        return;
    for (const auto& [work, target] : m_state->written.copies)
        QFile::remove(work);
    removeFolders(m_state->written.leaf, m_state->written.top);
    QFile::remove(m_state->record);
}

Result<void> Run::makeFolder(const QString& folder)
{
    if (!m_state->lock.held())
        return m_state->lock.refusal(QStringLiteral("Another year-end is running on these books."));
    const QString leaf = QDir::cleanPath(QDir(folder).absolutePath());
    QString missing;
    for (QString dir = leaf; !QFileInfo::exists(dir) && dir != QFileInfo(dir).absolutePath();
         dir = QFileInfo(dir).absolutePath())
        missing = dir;
    // The record names the folders before they are made, so a close killed before its first
    // copy leaves no empty folder behind.
    if (!missing.isEmpty()) {
        m_state->written.leaf = leaf;
        m_state->written.top = missing;
        if (!m_state->written.write(m_state->record))
            return CheckedFile::writeFailure(m_state->record);
    }
    if (!QDir().mkpath(leaf))
        return Error::fromText(QString("Could not make the folder %1.").arg(shown(folder)));
    return {};
}

Result<void> Run::copy(const QString& file, const QString& folder)
{
    if (!m_state->lock.held())
        return m_state->lock.refusal(QStringLiteral("Another year-end is running on these books."));
    const QString target = FilePaths::inFolder(folder, FilePaths::fileName(file));
    const QString work = target + WorkSuffix;
    Record& record = m_state->written;
    if (!m_state->started) {
        // Read under the close's write lock: nobody changes the books until its commit.
        for (const QString& book : m_state->books)
            record.books << std::pair{book, changeCounter(book)};
        m_state->started = true;
    }
    record.copies << std::pair{work, target};
    if (!record.write(m_state->record))
        return CheckedFile::writeFailure(m_state->record);
    if (auto copied = CheckedFile::copy(file, work, target); !copied) {
        // A full volume is told as such, naming the folder.
        if (CheckedFile::isNoRoom(copied.error()))
            return copied.error();
        return Error::fromText(QString("Could not copy %1 to %2.").arg(shown(file), shown(folder)),
                               copied.error().detail);
    }
    if (QFileInfo(work).size() != QFileInfo(file).size())
        return Error::fromText(QString("The copy of %1 in %2 is not whole.").arg(shown(file), shown(folder)));
    return {};
}

Result<void> Run::finish()
{
    m_state->finished = true;
    Result<void> result;
    for (const auto& [work, target] : m_state->written.copies)
        if (result && FilePaths::putInPlace(work, target) != FilePaths::Placing::Done)
            result = CheckedFile::writeFailure(target);
    if (result)
        QFile::remove(m_state->record);
    return result;
}

void settle(const QString& dataFolder)
{
    const QString path = recordFile(dataFolder);
    // Taken even without a record: the lock file a killed close left goes when it is released.
    WorkFiles::Lock lock(path);
    if (!lock.held() || !QFileInfo::exists(path))
        return;
    const Record record = Record::read(path);
    bool committed = false;
    for (const auto& [book, counter] : record.books) {
        playBack(book);
        if (counter >= 0 && changeCounter(book) != counter)
            committed = true;
    }
    for (const auto& [work, target] : record.copies) {
        if (!QFileInfo::exists(work))
            continue;
        // A copy of a close that committed but could not take its name stays as it is.
        if (!committed)
            QFile::remove(work);
        else
            FilePaths::putInPlace(work, target);
    }
    if (!committed)
        removeFolders(record.leaf, record.top);
    QFile::remove(path);
}

} // namespace YearendCopies

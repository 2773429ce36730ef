#include "startup/MasterJournals.h"

#include "platform/Database.h"
#include "support/CommitHooks.h"
#include "support/TestBook.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <sqlite3.h>

namespace {

// The engine's own files as a kill at the commit point of a commit across two files leaves them:
// both files written, both journals naming the master journal, the master journal not yet
// deleted. The files of `folders` are kept as they stand at the commit point and put back once
// the commit has ended.
void killAtCommitPoint(const QString& main, const QString& attached, const QStringList& statements,
                       const QStringList& folders)
{
    QMap<QString, QByteArray> kept;
    CommitHooks hooks;
    hooks.atCommitPoint = [&](const QString&) {
        for (const QString& folder : folders)
            for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
                kept.insert(file.absoluteFilePath(), TestFiles::bytes(file.absoluteFilePath()));
    };
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(main.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const QString sql =
        "ATTACH DATABASE '" + attached + "' AS others; BEGIN; " + statements.join("; ") + "; COMMIT;";
    char* error = nullptr;
    const int done = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    EXPECT_EQ(done, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_TRUE(hooks.reachedCommitPoint()) << "the commit wrote no master journal";
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        TestFiles::write(it.key(), it.value());
}

// A master journal listing `journals`, each ended by a zero byte.
QByteArray listing(const QStringList& journals)
{
    QByteArray bytes;
    for (const QString& journal : journals)
        bytes += QFile::encodeName(journal) + '\0';
    return bytes;
}

// Two minutes on: what a master journal written now is when the next copy starts after a kill.
QDateTime later()
{
    return QDateTime::currentDateTimeUtc().addSecs(2 * MasterJournals::LeastAgeSeconds);
}

class MasterJournalsTest : public TestBook {
protected:
    QString stored(const QString& file, const QString& sql)
    {
        QString value;
        {
            auto db = Db::open(file, "opened book");
            EXPECT_TRUE(db.ok());
            if (db)
                value = Db::scalar(db.value(), sql).value().toString();
        }
        Db::close("opened book");
        return value;
    }
    QStringList leftovers() const
    {
        return QDir(sampleDir()).entryList({"*-mj*", "*-journal"}, QDir::Files, QDir::Name);
    }
};

} // namespace

// Copy Y, started from a program folder of its own on the same data folder, is killed at the
// commit point of a post across General.mdb and its own Accsys.mdb; this copy starts twice. The
// master journal stays while Y's journal names it, so each half of the commit is rolled back by
// whichever copy opens its file; an old master journal whose journals are all gone goes.
TEST_F(MasterJournalsTest, AMasterJournalStaysWhileAJournalInAnotherProgramFolderNamesIt)
{
    setLedgerSetting("Check Number", "1001");
    Db::close(generalDb().connectionName());
    const QString otherProgram = path("other");
    ASSERT_TRUE(QDir().mkpath(otherProgram));
    const QString otherSystem = otherProgram + "/Accsys.mdb";
    ASSERT_TRUE(QFile::copy(systemPath(), otherSystem));
    execOn(otherSystem, "UPDATE [System] SET [Name] = 'St. Anne'");
    killAtCommitPoint(generalPath(), otherSystem,
                      {"UPDATE main.[System] SET [Check Number] = '1104'",
                       "UPDATE others.[System] SET [Name] = 'Half posted'"},
                      {sampleDir(), otherProgram});
    const QStringList masters = QDir(sampleDir()).entryList({"*-mj*"}, QDir::Files);
    ASSERT_EQ(masters.size(), 1);
    const QString master = QDir(sampleDir()).filePath(masters.first());
    ASSERT_EQ(MasterJournals::namedBy(otherSystem + "-journal"), master);
    const QString orphan = generalPath() + "-mj0A1B2C9D3";
    TestFiles::write(orphan, listing({generalPath() + "-journal.gone", path("gone/Accsys.mdb-journal")}));

    EXPECT_EQ(MasterJournals::removeOrphans({programDir(), sampleDir()}, later()), QStringList{orphan});
    EXPECT_EQ(stored(generalPath(), "SELECT [Check Number] FROM [System]"), "1001");
    EXPECT_EQ(MasterJournals::removeOrphans({programDir(), sampleDir()}, later()), QStringList());
    EXPECT_TRUE(QFile::exists(master));

    // Y starts again: its half is rolled back, and the engine then removes the master journal.
    EXPECT_EQ(stored(otherSystem, "SELECT [Name] FROM [System]"), "St. Anne");
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(",").toStdString();
}

// Which master journals a start removes: only one old enough to be no commit's under way, none
// of whose listed journals exists.
TEST_F(MasterJournalsTest, AMasterJournalGoesWhenOldAndNoJournalItListsExists)
{
    const QString elsewhere = path("desktop2");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    TestFiles::write(elsewhere + "/Accsys.mdb-journal", QByteArray(512, '\x01'));
    const QString gone = sampleDir() + "/General.mdb-journal";
    const struct {
        const char* what;
        QByteArray listing;
        bool young;
        bool kept;
    } cases[] = {
        {"lists a journal in another program folder", listing({gone, elsewhere + "/Accsys.mdb-journal"}),
         false, true},
        {"lists only journals that are gone", listing({gone, path("gone/Accsys.mdb-journal")}), false, false},
        {"just written", listing({gone, path("gone/Accsys.mdb-journal")}), true, true},
        {"just made, nothing listed yet", QByteArray(), true, true},
        {"left empty by a kill", QByteArray(), false, false},
        {"a name cut short by a kill", QFile::encodeName(elsewhere + "/Accsys.mdb-jour"), false, false},
    };
    const QString master = sampleDir() + "/General.mdb-mj5D0C1E2F7";
    for (const auto& c : cases) {
        TestFiles::write(master, c.listing);
        const QDateTime start = c.young ? QDateTime::currentDateTimeUtc() : later();
        EXPECT_EQ(MasterJournals::removeOrphans({programDir(), sampleDir()}, start).isEmpty(), c.kept)
            << c.what;
        EXPECT_EQ(QFile::exists(master), c.kept) << c.what;
    }
}

TEST_F(MasterJournalsTest, AJournalWhoseRecordDoesNotHoldNamesNone)
{
    const QByteArray name = QDir(sampleDir()).filePath("General.mdb-mj0A1B2C9D3").toUtf8();
    quint32 sum = 0;
    for (const char c : name)
        sum += quint32(c);
    auto record = [&](quint32 length, quint32 checksum, const QByteArray& magic) {
        QByteArray bytes(512, '\x01');
        bytes += name;
        for (const quint32 v : {length, checksum})
            for (int shift = 24; shift >= 0; shift -= 8)
                bytes += char((v >> shift) & 0xff);
        return bytes + magic;
    };
    const QByteArray magic = QByteArray::fromHex("d9d505f920a163d7");
    const struct {
        const char* what;
        QByteArray journal;
        bool names;
    } cases[] = {
        {"whole record", record(quint32(name.size()), sum, magic), true},
        {"checksum off", record(quint32(name.size()), sum + 1, magic), false},
        {"length beyond the file", record(0x7fffffff, sum, magic), false},
        {"no magic", record(quint32(name.size()), sum, QByteArray(8, '\0')), false},
        {"shorter than a record", magic, false},
    };
    const QString journal = sampleDir() + "/General.mdb-journal";
    for (const auto& c : cases) {
        TestFiles::write(journal, c.journal);
        EXPECT_EQ(MasterJournals::namedBy(journal), c.names ? QString::fromUtf8(name) : QString()) << c.what;
    }
}

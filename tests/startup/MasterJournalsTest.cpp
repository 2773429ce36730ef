#include "startup/MasterJournals.h"

#include "platform/Database.h"
#include "support/TestBook.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <sqlite3.h>

namespace {

// The engine's own files as a kill at the commit point of a commit across General.mdb and
// Others.mdb leaves them: both files written, both journals naming the master journal, the master
// journal not yet deleted. A file system under the engine keeps the folder's files as they stand
// when the master journal is about to go, and puts them back once the commit has ended.
struct KilledCommit {
    static inline sqlite3_vfs* base = nullptr;
    static inline sqlite3_vfs vfs{};
    static inline QString folder;
    static inline QMap<QString, QByteArray> kept;

    static int deleteFile(sqlite3_vfs*, const char* path, int syncDir)
    {
        if (QString::fromUtf8(path).contains("-mj") && kept.isEmpty())
            for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
                kept.insert(file.absoluteFilePath(), TestFiles::bytes(file.absoluteFilePath()));
        return base->xDelete(base, path, syncDir);
    }

    static const char* name()
    {
        if (!base) {
            base = sqlite3_vfs_find(nullptr);
            vfs = *base;
            vfs.zName = "killed-commit";
            vfs.pNext = nullptr;
            vfs.xDelete = deleteFile;
            sqlite3_vfs_register(&vfs, 0);
        }
        return vfs.zName;
    }

    // Runs `statements` in one transaction on `main` with `attached` attached as "others", then
    // leaves the folder as the kill left it.
    static void run(const QString& main, const QString& attached, const QStringList& statements)
    {
        folder = QFileInfo(main).absolutePath();
        kept.clear();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(main.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, name()), SQLITE_OK);
        const QString sql =
            "ATTACH DATABASE '" + attached + "' AS others; BEGIN; " + statements.join("; ") + "; COMMIT;";
        char* error = nullptr;
        const int done = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
        EXPECT_EQ(done, SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_FALSE(kept.isEmpty()) << "the commit wrote no master journal";
        for (auto it = kept.cbegin(); it != kept.cend(); ++it)
            TestFiles::write(it.key(), it.value());
    }
};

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

TEST_F(MasterJournalsTest, OnlyTheOrphanGoesAndTheNamedOneStillRollsBack)
{
    setLedgerSetting("Check Number", "1001");
    setPayrollSetting("Check Number", "501");
    const QString connections[2] = {generalDb().connectionName(), othersDb().connectionName()};
    for (const QString& connection : connections)
        Db::close(connection);
    KilledCommit::run(generalPath(), othersPath(),
                      {"UPDATE main.[System] SET [Check Number] = '1104'",
                       "UPDATE others.[System] SET [Check Number] = '604'"});
    const QStringList killed = leftovers();
    ASSERT_EQ(killed.size(), 3) << killed.join(",").toStdString();
    const QString named = QDir(sampleDir()).filePath(killed.filter("-mj").value(0));
    ASSERT_TRUE(MasterJournals::namedBy(generalPath() + "-journal") == named);
    // A kill before any journal recorded it leaves a master journal that none names.
    const QString orphan = generalPath() + "-mj0A1B2C9D3";
    TestFiles::write(orphan, TestFiles::bytes(named));

    EXPECT_EQ(MasterJournals::removeOrphans({sampleDir(), programDir()}), QStringList{orphan});
    EXPECT_FALSE(QFile::exists(orphan));
    EXPECT_TRUE(QFile::exists(named));

    // Opening the books rolls both files back; the engine then removes the master journal itself.
    EXPECT_EQ(stored(generalPath(), "SELECT [Check Number] FROM [System]"), "1001");
    EXPECT_EQ(stored(othersPath(), "SELECT [Check Number] FROM [System]"), "501");
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(",").toStdString();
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

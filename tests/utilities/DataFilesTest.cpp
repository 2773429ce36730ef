#include "utilities/DataFiles.h"
#include "platform/Database.h"
#include "startup/DataFileCheck.h"
#include "startup/GeneralSchema.h"
#include "support/TestBook.h"
#include "utilities/BackupFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

QByteArray bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

class DataFilesTest : public TestBook {
protected:
    // A General.mdb with a few entries, its connections closed so its bytes are final.
    void smallBook()
    {
        addAccount("1010", "L", "A", "2000");
        addAccount("4100", "L", "R");
        for (int i = 0; i < 50; ++i)
            postEntry("2025-03-01", "1010", "4100", "10");
        DataFiles::closeConnectionsTo(generalPath());
    }
    QString backups() const
    {
        QDir(programDir()).mkpath("backups");
        return path("backups");
    }
};

TEST_F(DataFilesTest, BackupRestoresByteForByteAndIsPlainGzip)
{
    smallBook();
    const QByteArray before = bytes(generalPath());
    const QString tlv = backups() + "/General.tlv";
    ASSERT_TRUE(BackupFile::compress(generalPath(), tlv));
    EXPECT_FALSE(QFileInfo::exists(tlv + ".part"));
    if (!QStandardPaths::findExecutable("gzip").isEmpty())
        EXPECT_EQ(QProcess::execute("gzip", {"-t", tlv}), 0);

    postEntry("2025-04-01", "1010", "4100", "99");
    DataFiles::closeConnectionsTo(generalPath());
    auto restored = DataFiles::restore(tlv, generalPath());
    ASSERT_TRUE(restored) << restored.error().message().toStdString();
    EXPECT_EQ(bytes(generalPath()), before);
    EXPECT_EQ(count(generalDb(), "Journal"), 100);
    EXPECT_TRUE(QFileInfo::exists(DataFiles::keptCopy(generalPath())));
}

TEST_F(DataFilesTest, RefusesBadBackupsAndChangesNothing)
{
    smallBook();
    const QString good = backups() + "/General.tlv";
    ASSERT_TRUE(BackupFile::compress(generalPath(), good));
    const QByteArray whole = bytes(good);

    // A newer file: the same book carrying a schema version above the program's.
    const QString newer = path("newer.mdb");
    QFile::copy(generalPath(), newer);
    execOn(newer, QString("PRAGMA user_version = %1").arg(GeneralSchema().latestVersion() + 1));
    ASSERT_TRUE(BackupFile::compress(newer, backups() + "/newer.gz"));
    // A foreign file: a whole gzip stream of something that is no database, and one of Others.mdb.
    write(path("notes.txt"), "not a database");
    ASSERT_TRUE(BackupFile::compress(path("notes.txt"), backups() + "/text.gz"));
    createOthers();
    DataFiles::closeConnectionsTo(othersPath());
    ASSERT_TRUE(BackupFile::compress(othersPath(), backups() + "/others.gz"));
    QByteArray flipped = whole;
    flipped[flipped.size() - 6] = flipped[flipped.size() - 6] ^ 0x55; // inside the CRC-32

    const struct {
        const char* name;
        QByteArray data;
    } cases[] = {
        {"truncated", whole.left(whole.size() / 2)},
        {"no trailer", whole.left(whole.size() - 4)},
        {"wrong CRC", flipped},
        {"not gzip", "SQLite format 3"},
        {"empty", {}},
        {"trailing bytes", whole + "x"},
        {"newer schema", bytes(backups() + "/newer.gz")},
        {"not a database", bytes(backups() + "/text.gz")},
        {"another file's tables", bytes(backups() + "/others.gz")},
    };
    const QByteArray before = bytes(generalPath());
    for (const auto& c : cases) {
        write(good, c.data);
        auto restored = DataFiles::restore(good, generalPath());
        EXPECT_FALSE(restored) << c.name;
        EXPECT_EQ(bytes(generalPath()), before) << c.name;
        EXPECT_FALSE(QFileInfo::exists(DataFiles::keptCopy(generalPath()))) << c.name;
        EXPECT_EQ(QDir(sampleDir()).entryList(QDir::Files), (QStringList{"General.mdb", "Others.mdb"}))
            << c.name;
    }
}

TEST_F(DataFilesTest, RestoreTargetIsGeneralOrOthersInAnyCase)
{
    write(path("sample/GENERAL.MDB"), {});
    struct {
        const char* backup;
        QString target;
    } cases[] = {
        {"/media/usb/General.tlv", path("sample/GENERAL.MDB")},
        {"/media/usb/general.TLV", path("sample/GENERAL.MDB")},
        {"/media/usb/Others.tlv", path("sample/Others.mdb")},
        {"/media/usb/Old.tlv", {}},
        {"/media/usb/tlv", {}},
    };
    for (const auto& c : cases) {
        auto target = DataFiles::restoreTarget(c.backup, sampleDir());
        EXPECT_EQ(target ? target.value() : QString(), c.target) << c.backup;
    }
}

TEST_F(DataFilesTest, RestoreWritesTheFileOfAnotherCaseAndClearsItsDamage)
{
    smallBook();
    const QString tlv = backups() + "/General.tlv";
    ASSERT_TRUE(BackupFile::compress(generalPath(), tlv));
    const QByteArray before = bytes(generalPath());
    const QString upper = path("sample/GENERAL.MDB");
    ASSERT_TRUE(QFile::rename(generalPath(), upper));
    damageTable(upper, "Journal");
    DataFileCheck::markDamaged(upper);

    auto target = DataFiles::restoreTarget(tlv, sampleDir());
    ASSERT_TRUE(target);
    ASSERT_TRUE(DataFiles::restore(tlv, target.value()));
    EXPECT_EQ(bytes(upper), before);
    EXPECT_FALSE(QFileInfo::exists(path("sample/General.mdb")));
    EXPECT_FALSE(DataFileCheck::isDamaged(upper));
}

TEST_F(DataFilesTest, CompactionDropsFreePagesAndKeepsEveryRow)
{
    smallBook();
    run(generalDb(), "CREATE TABLE Filler (x BLOB)");
    run(generalDb(), "INSERT INTO Filler WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                     "WHERE i < 200) SELECT zeroblob(4096) FROM n");
    run(generalDb(), "DROP TABLE Filler");
    const QStringList journal = rows(generalDb(), "SELECT * FROM Journal ORDER BY rowid");
    const qint64 size = QFileInfo(generalPath()).size();

    auto compacted = DataFiles::compact(generalPath());
    ASSERT_TRUE(compacted) << compacted.error().message().toStdString();
    EXPECT_LT(QFileInfo(generalPath()).size(), size - 500 * 1024);
    EXPECT_EQ(rows(generalDb(), "SELECT * FROM Journal ORDER BY rowid"), journal);
    EXPECT_FALSE(QFileInfo::exists(DataFiles::workFile(sampleDir())));
}

TEST_F(DataFilesTest, LeftoverWorkFileIsNeitherListedNorDeleted)
{
    smallBook();
    createOthers();
    write(path("sample/temp.mdb"), "earlier data");
    write(path("sample/ACCSYS.MDB"), {});
    EXPECT_EQ(DataFiles::repairable(sampleDir()), (QStringList{"General.mdb", "Others.mdb"}));
    const QByteArray before = bytes(generalPath());
    EXPECT_FALSE(DataFiles::compact(generalPath()));
    EXPECT_EQ(bytes(path("sample/temp.mdb")), "earlier data");
    EXPECT_EQ(bytes(generalPath()), before);
}

} // namespace

#include "utilities/DataFiles.h"
#include "platform/Database.h"
#include "platform/UserRights.h"
#include "resources/StringTable.h"
#include "startup/DataFileCheck.h"
#include "startup/GeneralSchema.h"
#include "support/TestBook.h"
#include "utilities/BackupCopy.h"
#include "utilities/BackupFile.h"
#include "utilities/DataRepair.h"
#include "utilities/UtilitiesMessages.h"
#include "utilities/Volumes.h"
#include "utilities/WorkFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

namespace {

using TestFiles::bytes;
using TestFiles::write;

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

TEST_F(DataFilesTest, RestoreAndRepairRefuseAUserWhoMayNotRunThem)
{
    smallBook();
    const QString tlv = backups() + "/General.tlv";
    ASSERT_TRUE(BackupFile::compress(generalPath(), tlv));
    postEntry("2025-04-01", "1010", "4100", "99");
    DataFiles::closeConnectionsTo(generalPath());
    const QByteArray before = bytes(generalPath());
    for (const auto& [level, permission] : {std::pair<qint16, qint16>{1, 0}, {0, 1}, {-1, 0}}) {
        UserLevel = level;
        UserPermission = permission;
        for (const auto& [what, result] : {std::pair{"restore", DataFiles::restore(tlv, generalPath())},
                                           {"repair", DataRepair::repair(generalPath(), {})}}) {
            ASSERT_FALSE(result) << what << " " << level << "/" << permission;
            EXPECT_EQ(result.error().kind, ErrorKind::ReadOnly) << what;
        }
        EXPECT_EQ(bytes(generalPath()), before);
    }
    // The backup's copy writes nothing of the book: it asks only for a login.
    UserLevel = -1;
    EXPECT_FALSE(DataFiles::snapshot(generalPath(), true));
    UserLevel = 3;
    UserPermission = 1;
    EXPECT_TRUE(DataFiles::snapshot(generalPath(), true));
    EXPECT_EQ(bytes(generalPath()), before);
    UserPermission = 0;
    // An administrator repairs.
    UserLevel = 0;
    EXPECT_TRUE(DataRepair::repair(generalPath(), {}));
}

TEST_F(DataFilesTest, BackupRestoresByteForByteAndIsPlainGzip)
{
    smallBook();
    const QByteArray before = bytes(generalPath());
    const QString tlv = backups() + "/General.tlv";
    ASSERT_TRUE(BackupFile::compress(generalPath(), tlv));
    EXPECT_FALSE(QFileInfo::exists(tlv + ".part"));
    if (!QStandardPaths::findExecutable("gzip").isEmpty()) {
        EXPECT_EQ(QProcess::execute("gzip", {"-t", tlv}), 0);
    }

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

    // The refusals of a backup that inflates whole name the file chosen, never the work file.
    const QString chosen = QDir::toNativeSeparators(good);
    const struct {
        const char* name;
        QByteArray data;
        QString message; // how it starts
    } cases[] = {
        {"truncated", whole.left(whole.size() / 2), {}},
        {"no trailer", whole.left(whole.size() - 4), {}},
        // Told in the program's words, never the compression library's ("incorrect data check").
        {"wrong CRC", flipped, chosen + " is not a whole backup file: its compressed data is damaged."},
        {"not gzip", "SQLite format 3", {}},
        {"empty", {}, {}},
        {"trailing bytes", whole + "x", {}},
        {"newer schema", bytes(backups() + "/newer.gz"),
         chosen + " was written by a newer version of the program."},
        {"not a database", bytes(backups() + "/text.gz"), chosen + " is not a whole backup file"},
        {"another file's tables", bytes(backups() + "/others.gz"), chosen + " does not hold the table "},
    };
    const QByteArray before = bytes(generalPath());
    for (const auto& c : cases) {
        write(good, c.data);
        auto restored = DataFiles::restore(good, generalPath());
        ASSERT_FALSE(restored) << c.name;
        EXPECT_TRUE(restored.error().message().startsWith(c.message))
            << restored.error().message().toStdString();
        EXPECT_FALSE(restored.error().message().contains("Restore.tmp")) << c.name;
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

// The last key of the one-page index `index` in `file` changed from `from` to `to` (both the
// highest keys): the index stays in order but no longer matches its table's row.
void changeLastIndexKey(const QString& file, const QString& index, const QByteArray& from,
                        const QByteArray& to)
{
    qint64 page = 0;
    {
        auto db = Db::open(file, "fixture-index", Db::Access::ReadOnly);
        ASSERT_TRUE(db);
        page = Db::scalar(db.value(), "SELECT rootpage FROM sqlite_master WHERE name = ?", {index})
                   .value()
                   .toLongLong();
    }
    Db::close("fixture-index");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek((page - 1) * 4096));
    QByteArray data = f.read(4096);
    const qsizetype at = data.lastIndexOf(from);
    ASSERT_GE(at, 0);
    data.replace(at, from.size(), to);
    ASSERT_TRUE(f.seek((page - 1) * 4096));
    ASSERT_EQ(f.write(data), 4096);
}

// Runs `statements` on `file` over one connection of their own, the schema writable: a way to
// give a file index damage that only the comparison of a table with its indexes finds.
void execAll(const QString& file, const QStringList& statements)
{
    const QString connection = "fixture-schema";
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        for (const QString& sql : QStringList{"PRAGMA writable_schema = ON"} + statements) {
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
        }
    }
    QSqlDatabase::removeDatabase(connection);
}

class IndexCheckTest : public DataFilesTest {
protected:
    void TearDown() override
    {
        DataFiles::setSplitCheckRows(50000);
        DataFilesTest::TearDown();
    }
    // What the restore and the repair of General.mdb found: both refuse it as damaged and leave
    // it as it was; the engine's findings of the restore.
    QString refusedFindings()
    {
        DataFiles::closeConnectionsTo(generalPath());
        const QByteArray before = bytes(generalPath());
        const QString tlv = backups() + "/General.tlv";
        [&] { ASSERT_TRUE(BackupFile::compress(generalPath(), tlv)); }();
        auto restored = DataFiles::restore(tlv, generalPath());
        EXPECT_FALSE(restored);
        EXPECT_EQ(restored ? QString() : restored.error().message(),
                  QDir::toNativeSeparators(tlv) + " is damaged.");
        EXPECT_FALSE(QFileInfo::exists(path("sample/Restore.tmp")));

        auto compacted = DataFiles::snapshot(generalPath(), true);
        EXPECT_FALSE(compacted);
        EXPECT_EQ(compacted ? QString() : compacted.error().message(),
                  QDir::toNativeSeparators(path("sample/Temp.MDB")) + " is damaged.");
        EXPECT_FALSE(QFileInfo::exists(DataFiles::workFile(sampleDir())));
        EXPECT_EQ(bytes(generalPath()), before);
        return restored ? QString() : restored.error().detail;
    }
};

// The large tables' indexes are compared one by one, each comparison reading the index alone
// and the table once, never searching the index row by row; a sound book passes.
TEST_F(IndexCheckTest, ALargeTableIsComparedWithEachIndexByDigests)
{
    smallBook();
    DataFiles::setSplitCheckRows(100);
    const QStringList checks = DataFiles::integrityChecks(generalDb());
    EXPECT_EQ(checks.value(0), "PRAGMA quick_check");
    EXPECT_FALSE(checks.contains("PRAGMA integrity_check([Journal])"));
    EXPECT_TRUE(checks.contains("PRAGMA integrity_check([Chart])"));
    QStringList scanned;
    for (const QString& check : checks) {
        if (!check.contains("does not match table"))
            continue;
        const QStringList plan = rows(generalDb(), "EXPLAIN QUERY PLAN " + check);
        ASSERT_EQ(plan.size(), 5) << plan.join('\n').toStdString();
        EXPECT_TRUE(plan[4].endsWith("SCAN t")) << plan[4].toStdString();
        const qsizetype at = plan[2].indexOf("SCAN u USING COVERING INDEX ");
        ASSERT_GE(at, 0) << plan[2].toStdString();
        scanned << plan[2].mid(at + 28);
    }
    scanned.sort();
    EXPECT_EQ(scanned, (QStringList{"AccountDate", "AccountID", "CenterAccountDate", "CheckNumber",
                                    "Journal Entry Number", "ModuleNameDate"}));

    DataFiles::closeConnectionsTo(generalPath());
    auto compacted = DataFiles::snapshot(generalPath(), true);
    EXPECT_TRUE(compacted) << compacted.error().message().toStdString();
}

// A table with an index the digests cannot serve is checked whole, never left unchecked.
TEST_F(IndexCheckTest, ATableWithAnIndexTheLookUpsCannotServeIsCheckedWhole)
{
    smallBook();
    execAll(generalPath(),
            {"CREATE TABLE [Cased] (a TEXT COLLATE NOCASE)",
             "CREATE INDEX [Cased A] ON [Cased] (a COLLATE BINARY)", "CREATE TABLE [Part] (a TEXT)",
             "CREATE INDEX [Part A] ON [Part] (a) WHERE a > 'm'", "CREATE TABLE [Sum] (a INTEGER, b INTEGER)",
             "CREATE INDEX [Sum A] ON [Sum] (a + b)", "CREATE TABLE [Odd] (a TEXT)",
             "CREATE INDEX \"Odd]A\" ON [Odd] (a)", "CREATE TABLE [Plain] (a TEXT COLLATE NOCASE)",
             "CREATE INDEX [Plain A] ON [Plain] (a)", "INSERT INTO [Cased] VALUES ('x')",
             "INSERT INTO [Part] VALUES ('x')", "INSERT INTO [Sum] VALUES (1, 2)",
             "INSERT INTO [Odd] VALUES ('x')", "CREATE TABLE [Own] (RowID TEXT)",
             "CREATE INDEX [Own A] ON [Own] (RowID)", "INSERT INTO [Own] VALUES ('x')",
             "INSERT INTO [Plain] VALUES ('x')"});
    DataFiles::setSplitCheckRows(1);
    const QStringList checks = DataFiles::integrityChecks(generalDb());
    for (const char* table : {"Part", "Sum", "Odd", "Own"})
        EXPECT_TRUE(checks.contains(QString("PRAGMA integrity_check([%1])").arg(table))) << table;
    // A collation of its own changes the index's order, which the page checks see, not its values.
    for (const char* table : {"Plain", "Cased"})
        EXPECT_FALSE(checks.contains(QString("PRAGMA integrity_check([%1])").arg(table))) << table;
    EXPECT_EQ(checks.filter("index ' || 'Plain A'").size(), 1);
}

// Damage that only the comparison of a table with its indexes finds: the restore and the repair
// refuse the file and leave everything as it was, whether the table is compared whole or index
// by index.
TEST_F(IndexCheckTest, AnIndexThatMissesARowIsRefusedByRestoreAndRepair)
{
    smallBook();
    changeLastIndexKey(generalPath(), "AccountID", "4100", "4109");
    EXPECT_EQ(rows(generalDb(), "PRAGMA quick_check"), QStringList{"ok"});
    EXPECT_NE(rows(generalDb(), "PRAGMA integrity_check"), QStringList{"ok"});
    for (qint64 split : {100, 50000}) {
        DataFiles::setSplitCheckRows(split);
        const QString found = refusedFindings();
        EXPECT_EQ(found, "row 2 missing from index AccountID\nrow 4 missing from index AccountID") << split;
    }
}

// An index holding an entry of no row, and a unique index holding one key twice (keys with a
// NULL may repeat): two tables whose indexes were swapped, and an index made unique afterwards.
TEST_F(IndexCheckTest, AnIndexEntryTooManyOrTwiceIsRefusedByRestoreAndRepair)
{
    smallBook();
    execAll(generalPath(),
            {"CREATE TABLE [Few] (a TEXT, b TEXT)", "CREATE INDEX [Few A] ON [Few] (a, b)",
             "CREATE TABLE [More] (a TEXT, b TEXT)", "CREATE INDEX [More A] ON [More] (a, b)",
             "CREATE TABLE [Twice] (a TEXT, b TEXT)", "CREATE INDEX [Twice's A] ON [Twice] (a, b)",
             "INSERT INTO [Few] VALUES ('x', 'y'), ('x', NULL)",
             "INSERT INTO [More] VALUES ('x', 'y'), ('x', NULL), ('z', NULL)",
             "INSERT INTO [Twice] VALUES ('x', 'y'), ('x', NULL), ('x', NULL), ('x', 'y')",
             "UPDATE sqlite_master SET rootpage = (SELECT sum(rootpage) FROM sqlite_master WHERE name IN "
             "('Few A', 'More A')) - rootpage WHERE name IN ('Few A', 'More A')",
             "UPDATE sqlite_master SET sql = 'CREATE UNIQUE INDEX [Twice''s A] ON [Twice] (a, b)' WHERE "
             "name = 'Twice''s A'"});
    for (qint64 split : {1, 50000}) {
        DataFiles::setSplitCheckRows(split);
        const QString found = refusedFindings();
        EXPECT_TRUE(found.contains("wrong # of entries in index Few A")) << split << found.toStdString();
        EXPECT_TRUE(found.contains("row 3 missing from index More A")) << split << found.toStdString();
        EXPECT_TRUE(found.contains("non-unique entry in index Twice's A")) << split << found.toStdString();
        EXPECT_EQ(found.count("non-unique"), 1) << split << found.toStdString();
    }
}

// The backup's copy of a single file is compacted, that of all files is the file page by page;
// either way the book itself stays as it is, and the copy goes with the backup.
TEST_F(DataFilesTest, TheBackupsCopyIsCompactedOrWholeAndLeavesTheBookAsItIs)
{
    smallBook();
    run(generalDb(), "CREATE TABLE Filler (x BLOB)");
    run(generalDb(), "INSERT INTO Filler WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                     "WHERE i < 200) SELECT zeroblob(4096) FROM n");
    run(generalDb(), "DROP TABLE Filler");
    const QStringList journal = rows(generalDb(), "SELECT * FROM Journal ORDER BY rowid");
    DataFiles::closeConnectionsTo(generalPath());
    const QByteArray book = bytes(generalPath());

    for (const bool compacted : {true, false}) {
        {
            auto copy = DataFiles::snapshot(generalPath(), compacted);
            ASSERT_TRUE(copy) << copy.error().message().toStdString();
            const qint64 size = QFileInfo(copy.value()->path()).size();
            if (compacted) {
                EXPECT_LT(size, book.size() - 500 * 1024);
            } else {
                EXPECT_EQ(size, book.size());
            }
            auto opened = Db::open(copy.value()->path(), "copy", Db::Access::ReadOnly);
            ASSERT_TRUE(opened);
            EXPECT_EQ(rows(opened.value(), "SELECT * FROM Journal ORDER BY rowid"), journal) << compacted;
            Db::close("copy");
        }
        EXPECT_FALSE(QFileInfo::exists(DataFiles::workFile(sampleDir()))) << compacted;
        EXPECT_EQ(bytes(generalPath()), book) << compacted;
    }
}

// The work file is not offered for repair. The backup's copy removes what a compaction killed
// part-way left of it, and refuses a whole copy left marked, which only the repair asks
// about (see RepairTest).
TEST_F(DataFilesTest, LeftoverWorkFileIsNotListedAndOnlyAPartIsRemoved)
{
    smallBook();
    createOthers();
    write(path("sample/temp.mdb"), "earlier data");
    write(path("sample/ACCSYS.MDB"), {});
    EXPECT_EQ(DataFiles::repairable(sampleDir()), (QStringList{"General.mdb", "Others.mdb"}));
    ASSERT_TRUE(WorkFiles::markWhole(path("sample/temp.mdb"), "General.mdb"));
    const QByteArray before = bytes(generalPath());
    EXPECT_FALSE(DataFiles::snapshot(generalPath(), true));
    EXPECT_EQ(bytes(path("sample/temp.mdb")), "earlier data");
    EXPECT_EQ(bytes(generalPath()), before);

    WorkFiles::unmarkWhole(path("sample/temp.mdb"));
    EXPECT_TRUE(DataFiles::snapshot(generalPath(), true));
    EXPECT_FALSE(QFileInfo::exists(path("sample/temp.mdb")));
    EXPECT_EQ(count(generalDb(), "Journal"), 100);
}

} // namespace

namespace {

class BackupCopyTest : public TestBook {
protected:
    void TearDown() override
    {
        Volumes::setFreeBytesScript({});
        TestBook::TearDown();
    }
};

// Free space plus the file replaced equal to the backup is not enough; one byte more is.
TEST_F(BackupCopyTest, RoomBoundaryCountsTheReplacedFile)
{
    QDir(programDir()).mkpath("usb");
    // Bytes that do not compress: the backup is larger than the file it replaces.
    QByteArray data;
    QRandomGenerator noise(7);
    for (int i = 0; i < 5000; ++i)
        data += char(noise.bounded(256));
    write(path("data.bin"), data);
    ASSERT_TRUE(BackupFile::compress(path("data.bin"), path("General.tlv")));
    const qint64 size = QFileInfo(path("General.tlv")).size();
    write(path("usb/General.tlv"), QByteArray(1000, 'y'));
    const qint64 big = qint64(5) << 32; // sizes past 32 bits
    const struct {
        qint64 free;
        bool room;
    } cases[] = {{size - 1000, false}, {size - 999, true}, {-1, false}, {big, true}};
    for (const auto& c : cases) {
        Volumes::setFreeBytesScript([&](const QString&) { return c.free; });
        EXPECT_EQ(BackupCopy::hasRoom(path("General.tlv"), path("usb")), c.room) << c.free;
    }
    Volumes::setFreeBytesScript([&](const QString&) { return size - 1000; });
    auto refused = BackupCopy::copy(path("General.tlv"), path("usb"));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().number, UtilitiesText::NotSufficientSpace);
    EXPECT_EQ(bytes(path("usb/General.tlv")), QByteArray(1000, 'y'));
    Volumes::setFreeBytesScript([&](const QString&) { return size - 999; });
    ASSERT_TRUE(BackupCopy::copy(path("General.tlv"), path("usb")));
    EXPECT_EQ(bytes(path("usb/General.tlv")), bytes(path("General.tlv")));
    EXPECT_EQ(BackupCopy::copy(path("General.tlv"), path("missing")).error().number,
              UtilitiesText::PathMissing);
}

TEST(UtilitiesText, EveryMessageNumberIsInTheStringTable)
{
    using namespace UtilitiesText;
    for (MessageNumber n : {DriveUnavailable,
                            CheckDrive,
                            FileToRestore,
                            CopyFileCaption,
                            FileToSave,
                            Destination,
                            SaveCaption,
                            NameOfFileTo,
                            IsEmpty,
                            TypeSourceName,
                            DestinationEmpty,
                            TypeDestination,
                            CannotCopyOpen,
                            CloseItFirst,
                            DriveOpen,
                            CloseAndRetry,
                            DoesNotExist,
                            PathMissing,
                            CheckDriveAndPath,
                            NameIllegal,
                            UseDifferentName,
                            ErrorTitle,
                            To,
                            RestoreCaption,
                            BackupCaption,
                            RestoreButton,
                            ReplacedByBackup,
                            ProceedQuestion,
                            FilesLocation,
                            MaybeCorrupted,
                            ProceedWithBackup,
                            Compressing,
                            Copying,
                            NotSufficientSpace,
                            RepairCaption,
                            DatabaseToRepair,
                            SelectFileToFix,
                            Repaired,
                            AbortingOperation,
                            PastYearFiles,
                            ProceedCaption,
                            YearendProcedures,
                            TransferFiles,
                            FilesToTransfer,
                            PastYearFolder,
                            YearendBefore,
                            RecentBackup,
                            ProceedWithYearend,
                            EnterPastYearFolder,
                            YearendCompleted,
                            PastYearLocation})
        EXPECT_TRUE(StringTable::find(n.value).has_value()) << n.value;
}

} // namespace

/*
 * Checks how the program opens its SQLite books. Empty files, files that are not databases, and
 * files of a newer data version are refused with a message naming the file and a remedy, and are
 * left untouched. An older Others file is upgraded in place. An opening waits out another
 * connection's exclusive lock. A journal left by an interrupted writer is played back. Each test
 * builds files through the TestBook fixture, spoils or locks them, opens them through
 * OpenOthersDb, OpenGeneralDb or OpenSystemDatabase, and closes every named connection before it
 * ends.
 */
#include "platform/Database.h"
#include "startup/GeneralSchema.h"
#include "startup/Globals.h"
#include "startup/OthersSchema.h"
#include "startup/Startup.h"
#include "startup/SystemSchema.h"
#include "support/TestBook.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSemaphore>
#include <QThread>
#include <functional>
#include <thread>

using BookOpeningTest = TestBook;

namespace {

QString native(const QString& file)
{
    return QDir::toNativeSeparators(file);
}

// Truncation makes an empty array leave a zero-length file; the test fails at once if the file
// cannot be opened or not every byte is written.
void writeFile(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

} // namespace

TEST_F(BookOpeningTest, EmptyUnreadableAndNewerFilesAreRefusedWithTheirNameAndWhatToDo)
{
    const QString made = "Restore it from a backup, or move it out of its folder so that Tolvane makes a "
                         "new, empty one.";
    const QString installed = "Restore it from a backup, or install Tolvane again.";
    struct Case {
        const char* name;
        bool system;
        std::function<void(const QString& file)> spoil;
        QString text; // %1: the file
    };
    // One past the latest schema version, so the spoilt file claims a data version this build
    // cannot read.
    const int othersNewer = OthersSchema().latestVersion() + 1;
    const int systemNewer = SystemSchema().latestVersion() + 1;
    const QString newer = "The file '%1' was written by a newer version of Tolvane (data version %2; this "
                          "version reads up to %3). Open it with the newer version.";
    // The file's name goes in last, in place of %1.
    auto newerThan = [&](int version) {
        // %2 and %3 are filled with replace rather than arg, because arg fills the lowest marker,
        // %1, which must stay free for the file name. With a latest version of 5, newer is 6 and
        // the text reads 'data version 6; this version reads up to 5'.
        return QString(newer)
            .replace("%2", QString::number(version))
            .replace("%3", QString::number(version - 1));
    };
    const std::vector<Case> cases = {
        {"empty Others.mdb", false, [](const QString& f) { writeFile(f, {}); },
         "The file '%1' is empty. " + made},
        {"Others.mdb of text", false, [](const QString& f) { writeFile(f, QByteArray(300, 'x')); },
         "The file '%1' is not a database file. " + made},
        {"newer Others.mdb", false,
         [&](const QString& f) { execOn(f, QString("PRAGMA user_version = %1").arg(othersNewer)); },
         newerThan(othersNewer)},
        {"empty Accsys.mdb", true, [](const QString& f) { writeFile(f, {}); },
         "The file '%1' is empty. " + installed},
        {"Accsys.mdb of text", true, [](const QString& f) { writeFile(f, QByteArray(300, 'x')); },
         "The file '%1' is not a database file. " + installed},
        {"newer Accsys.mdb", true,
         [&](const QString& f) { execOn(f, QString("PRAGMA user_version = %1").arg(systemNewer)); },
         newerThan(systemNewer)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = c.system ? systemPath() : othersPath();
        // The sound file is copied aside first, so that the case can put it back at the end and
        // the next case starts from an intact file.
        const QString kept = file + ".kept";
        QFile::remove(kept);
        if (!c.system)
            createOthers();
        ASSERT_TRUE(QFile::copy(file, kept));
        c.spoil(file);
        // The bytes read here, after spoiling and before opening, are what the file must still
        // hold afterwards: a refused opening must not write to it, for instance by turning an
        // empty file into a fresh database.
        const QByteArray spoilt = [&] {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        Result<void> opened;
        if (c.system) {
            opened = OpenSystemDatabase();
        } else {
            auto db = OpenOthersDb(file, "others-opening");
            opened = db ? Result<void>() : Result<void>(db.error());
        }
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.error().message(), c.text.arg(native(file)));
        EXPECT_FALSE(QSqlDatabase::contains("others-opening"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll() == spoilt) << "the refused file is left as it was";
        f.close();
        // The system connection is closed so that the spoilt file can be removed and replaced by
        // the kept copy.
        Db::close(SystemDbConnection);
        ASSERT_TRUE(QFile::remove(file));
        ASSERT_TRUE(QFile::rename(kept, file));
    }
}

TEST_F(BookOpeningTest, AnOlderOthersFileIsUpgradedStepByStepWhenAModuleOpensIt)
{
    createOthers();
    // Dropping two indexes and setting the version to 2 makes the file look like an older schema.
    // The opening must then bring it to the latest version, rebuild both indexes and keep the
    // vendor row added before.
    execOn(othersPath(), "DROP INDEX [VendorName]");
    execOn(othersPath(), "DROP INDEX [VendorInvoice]");
    execOn(othersPath(), "PRAGMA user_version = 2");
    addVendor(1, "Hymnals Inc");

    auto db = OpenOthersDb(othersPath(), "others-opening");
    ASSERT_TRUE(db) << db.error().message().toStdString();
    EXPECT_EQ(Db::userVersion(db.value()).value(), OthersSchema().latestVersion());
    EXPECT_EQ(rows(db.value(), "SELECT name FROM sqlite_master WHERE name IN ('VendorName', 'VendorInvoice') "
                               "ORDER BY name"),
              QStringList({"VendorInvoice", "VendorName"}));
    EXPECT_EQ(rows(db.value(), "SELECT [Company Name] FROM [Vendors]"), QStringList{"Hymnals Inc"});
    // The test's own handle is dropped first, so no copy of the connection is still alive when it
    // is closed by name.
    db = QSqlDatabase();
    Db::close("others-opening");
}

// Another copy of the program holds the book's exclusive lock for a while, as it does while it
// commits or rolls back a journal; an opening meanwhile waits for it and then reads the book.
TEST_F(BookOpeningTest, OpeningWaitsWhileAnotherConnectionHoldsTheBookOrRollsItBack)
{
    postEntry("2003-01-05", "1010", "4100", "100");
    const QString file = generalPath();
    QSemaphore locked;
    bool held = false;
    // The other connection takes the exclusive lock and deletes every Journal row inside that
    // transaction. It then signals, holds the lock for 400 ms and rolls back, so the rows
    // reappear.
    std::thread other([&] {
        {
            auto db = Db::open(file, "other-copy");
            held = db && Db::exec(db.value(), "BEGIN EXCLUSIVE")
                   && Db::exec(db.value(), "DELETE FROM [Journal]");
            locked.release();
            QThread::msleep(400);
            if (held)
                Db::exec(db.value(), "ROLLBACK");
        }
        Db::close("other-copy");
    });
    // If the other thread could not lock, it is joined before the assertion fails, because a
    // std::thread destroyed while still joinable ends the program.
    locked.acquire();
    if (!held)
        other.join();
    ASSERT_TRUE(held);
    QElapsedTimer waited;
    waited.start();
    Result<int> lines = 0;
    {
        auto db = OpenGeneralDb(file, "opening");
        if (db)
            lines = count(db.value(), "Journal");
        else
            lines = db.error();
    }
    Db::close("opening");
    other.join();
    ASSERT_TRUE(lines) << lines.error().message().toStdString();
    // Two rows mean the opening read the book after the rollback, not in its deleted state. At
    // least 300 of the 400 ms shows that it waited for the lock rather than failing.
    EXPECT_EQ(lines.value(), 2);
    EXPECT_GE(waited.elapsed(), 300);
}

// A copy killed while it wrote left its journal beside the book; the next opening plays it back
// and finds the book as it was before that write.
TEST_F(BookOpeningTest, OpeningPlaysBackTheJournalOfACopyThatWasKilled)
{
    postEntry("2003-01-05", "1010", "4100", "100");
    const QString copy = QDir(programDir()).filePath("copy");
    ASSERT_TRUE(QDir().mkpath(copy));
    {
        QSqlDatabase db = generalDb();
        // A small cache makes the write reach the book's file before its commit.
        run(db, "PRAGMA cache_size = 2");
        run(db, "BEGIN IMMEDIATE");
        run(db, "DELETE FROM [Journal]");
        // 400 rows with 40-character descriptions (row 27 gets forty 'b's) overflow a two-page
        // cache. Changed pages therefore reach the book, and their originals reach the rollback
        // journal, while the transaction is still open.
        for (int i = 0; i < 400; ++i)
            run(db,
                "INSERT INTO [Journal] ([Entry Number], [Account Number], [Transaction Date], "
                "[Description], [Debit], [Module]) VALUES (?, '1010', '2003-02-01', ?, 100, 'G')",
                {i + 10, QString(40, QChar('a' + i % 26))});
        ASSERT_TRUE(QFile::exists(generalPath() + "-journal"));
        // Copying the book and its journal in the middle of the transaction gives the state that a
        // copy killed at that moment would leave; the original is then rolled back normally.
        ASSERT_TRUE(QFile::copy(generalPath(), QDir(copy).filePath("General.mdb")));
        ASSERT_TRUE(QFile::copy(generalPath() + "-journal", QDir(copy).filePath("General.mdb-journal")));
        run(db, "ROLLBACK");
    }
    Result<int> lines = 0;
    {
        auto db = OpenGeneralDb(QDir(copy).filePath("General.mdb"), "opening");
        lines = db ? Result<int>(count(db.value(), "Journal")) : Result<int>(db.error());
    }
    Db::close("opening");
    ASSERT_TRUE(lines) << lines.error().message().toStdString();
    // Two lines, and the journal gone, show that the opening rolled the copy back to its state
    // before the write.
    EXPECT_EQ(lines.value(), 2);
    EXPECT_FALSE(QFile::exists(QDir(copy).filePath("General.mdb-journal")));
}

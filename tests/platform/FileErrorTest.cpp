/*
 * Tests how SQLite failures about a file become messages in the system's words. The first test
 * builds errors by hand from SQLite result codes, classifies them with FileError::kindOf and
 * checks FileError::message for one file and for several. The other tests make real files in a
 * temporary folder and provoke failures: a write to a read-only file, a page limit standing for a
 * full disk, a dropped table, and a file swapped by rename. They check the Error that Db returns
 * and that nothing was written. Connections are opened by name and closed by the same name.
 */
#include "platform/FileError.h"
#include "platform/Database.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

TEST(FileError, EngineErrorsAboutAFileNameItAndSayWhatToDo)
{
    const QString file = "/books/General.mdb";
    const struct {
        const char* code;
        const char* engineText;
        const char* message;
    } cases[] = {
        {"14", "unable to open database file",
         "The file '/books/General.mdb' could not be opened. Check that its folder exists and that you may "
         "read and write in it, then try again."},
        {"8", "attempt to write a readonly database",
         "The file '/books/General.mdb' cannot be changed: the file or its folder is read-only. Check your "
         "rights on the folder, then try again."},
        {"5", "database is locked",
         "The file '/books/General.mdb' is in use by another program. Close the other program, then try "
         "again."},
        {"517", "database is locked", // an extended code of the same kind
         "The file '/books/General.mdb' is in use by another program. Close the other program, then try "
         "again."},
        {"11", "database disk image is malformed",
         "The file '/books/General.mdb' is damaged. Restore it from a backup."},
        {"19", "CHECK constraint failed", ""},
        {"", "Driver not loaded", ""},
    };
    for (const auto& c : cases) {
        // 517 is 5 plus 2×256, an extended code whose low byte is the primary code 5, and it gets
        // the same locked message.
        const QSqlError error("", c.engineText, QSqlError::StatementError, c.code);
        // A code with no file meaning, such as 19 for a constraint, or an empty code, gives an
        // empty message.
        EXPECT_EQ(FileError::message(FileError::kindOf(error), {file}), c.message) << c.engineText;
    }
    // With two files the message cannot tell which one is locked, so it names both.
    EXPECT_EQ(FileError::message(FileError::Kind::Locked, {"/a/General.mdb", "/p/Accsys.mdb"}),
              "One of the files '/a/General.mdb' and '/p/Accsys.mdb' is in use by another program. Close the "
              "other program, then try again.");
}

TEST(FileError, AWriteRefusedByTheFileNamesEveryFileOfTheConnection)
{
    QTemporaryDir dir;
    const QString general = QDir(dir.path()).filePath("General.mdb");
    const QString system = QDir(dir.path()).filePath("Accsys.mdb");
    // Both files get a Journal table so the same insert can be aimed at either.
    for (const QString& file : {general, system}) {
        auto made = Db::create(file, "make");
        ASSERT_TRUE(made);
        ASSERT_TRUE(Db::exec(made.value(), "CREATE TABLE [Journal] ([Entry Number] INTEGER)"));
        Db::close("make");
    }
    // Read-only access makes SQLite refuse the insert; the engine's text is kept in detail, not in
    // the message.
    auto db = Db::open(general, "readonly", Db::Access::ReadOnly);
    ASSERT_TRUE(db);
    auto r = Db::exec(db.value(), "INSERT INTO [Journal] VALUES (1)");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message(),
              "The file '" + general
                  + "' cannot be changed: the file or its folder is read-only. Check your "
                    "rights on the folder, then try again.");
    EXPECT_TRUE(r.error().detail.contains("attempt to write a readonly database"));

    // Once a second file is attached, the refusal names every file of the connection, as it cannot
    // tell which one refused.
    ASSERT_TRUE(Db::attach(db.value(), system, "Staging"));
    r = Db::exec(db.value(), "INSERT INTO Staging.[Journal] VALUES (1)");
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().message().startsWith("One of the files '" + general + "' and '" + system + "'"))
        << r.error().message().toStdString();
    Db::close("readonly");
}

// Books the engine refuses for a reason of the file: each refusal names the file (and the table)
// in the system's words, never the engine's, and nothing is written. A failing statement reported
// without its connection still names the file it ran on.
TEST(FileError, BadBooksAreToldByTheFileTheyAreAbout)
{
    QTemporaryDir dir;
    const QString general = QDir(dir.path()).filePath("General.mdb");
    const QString others = QDir(dir.path()).filePath("Others.mdb");
    // Each case makes a write fail for a reason of the file: read-only access; a page limit of 2,
    // which a 100000-byte blob cannot fit in; and a table dropped from the main file while
    // Others.mdb, which keeps its Journal, is attached.
    const struct {
        const char* name;
        Db::Access access;   // of General.mdb, the connection's main file
        bool attachOthers;   // Others.mdb attached as "others"
        const char* prepare; // run on the connection first
        const char* sql;     // the write that fails
        QString message;
    } books[] = {
        {"read-only General.mdb", Db::Access::ReadOnly, false, "", "INSERT INTO [Journal] VALUES (1, NULL)",
         "The file '" + QDir::toNativeSeparators(general)
             + "' cannot be changed: the file or its folder is read-only. Check your rights on the folder, "
               "then try again."},
        {"full disk", Db::Access::ReadWrite, false, "PRAGMA max_page_count = 2",
         "INSERT INTO [Journal] VALUES (1, zeroblob(100000))",
         "There is not sufficient space in '" + QDir::toNativeSeparators(dir.path()) + "' for the file '"
             + QDir::toNativeSeparators(general) + "'. Make room on the disk, then try again."},
        {"no Journal table", Db::Access::ReadWrite, true, "DROP TABLE [main].[Journal]",
         "INSERT INTO [main].[Journal] VALUES (1, NULL)",
         "The file '" + QDir::toNativeSeparators(general)
             + "' has no table Journal: it is damaged or is another kind of file. Restore it from a backup."},
    };
    for (const auto& book : books) {
        SCOPED_TRACE(book.name);
        for (const QString& file : {general, others}) {
            // Both files are removed and made again for each case, so a dropped table or written
            // row does not carry into the next case.
            QFile::remove(file);
            auto made = Db::create(file, "make");
            ASSERT_TRUE(made);
            ASSERT_TRUE(
                Db::exec(made.value(), "CREATE TABLE [Journal] ([Entry Number] INTEGER, [Memo] BLOB)"));
            Db::close("make");
        }
        {
            auto db = Db::open(general, "books", book.access);
            ASSERT_TRUE(db);
            if (book.attachOthers) {
                ASSERT_TRUE(Db::attach(db.value(), others, "others"));
            }
            if (*book.prepare) {
                ASSERT_TRUE(Db::exec(db.value(), book.prepare));
            }
            QSqlQuery q(db.value());
            // The statement runs through a plain QSqlQuery, not Db::exec, so Db::queryError must
            // find the file from the query alone.
            EXPECT_FALSE(q.exec(book.sql));
            const Error error = Db::queryError(q);
            EXPECT_EQ(error.message(), book.message);
        }
        Db::close("books");
        // After the connection closes, each file is read read-only: where Journal exists it must
        // hold no rows, and in the dropped-table case General.mdb has none to count.
        for (const QString& file : {general, others}) {
            auto check = Db::open(file, "check", Db::Access::ReadOnly);
            ASSERT_TRUE(check);
            if (Db::hasTable(check.value(), "Journal")) {
                EXPECT_EQ(Db::scalar(check.value(), "SELECT count(*) FROM [Journal]").value().toInt(), 0);
            }
            Db::close("check");
        }
    }
}

// Another file takes the place of a connection's file (a restore made where the connection was not
// seen): a write through the connection is told so, never as a read-only file. A transaction is
// refused before it writes anything and opens the connection again on the file now in place,
// with its schemas attached as they were, so that trying again writes there.
TEST(FileError, AFileReplacedUnderAConnectionIsToldSoAndOpenedAgain)
{
    QTemporaryDir dir;
    const QString general = QDir(dir.path()).filePath("General.mdb");
    const QString restored = QDir(dir.path()).filePath("Restored.mdb");
    const QString system = QDir(dir.path()).filePath("Accsys.mdb");
    for (const QString& file : {general, restored, system}) {
        auto made = Db::create(file, "make");
        ASSERT_TRUE(made);
        ASSERT_TRUE(Db::exec(made.value(), "CREATE TABLE [Journal] ([Entry Number] INTEGER)"));
        ASSERT_TRUE(Db::exec(made.value(), "INSERT INTO [Journal] VALUES (?)", {file == restored ? 7 : 1}));
        Db::close("make");
    }
    auto db = Db::open(general, "window");
    ASSERT_TRUE(db);
    ASSERT_TRUE(Db::attach(db.value(), system, "Staging"));
    // General.mdb is replaced on disk by the restored file, holding entry 7, while the "window"
    // connection still has the old one open.
    ASSERT_EQ(::rename(QFile::encodeName(restored).constData(), QFile::encodeName(general).constData()), 0);

    const QString replaced = "The file '" + QDir::toNativeSeparators(general)
                             + "' was replaced by another file of that name (restored or repaired elsewhere) "
                               "while it was open here: ";
    // The write is told as a replaced file, not as a read-only one.
    auto written = Db::exec(db.value(), "INSERT INTO [Journal] VALUES (2)");
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().message(),
              replaced + "nothing was written to it. Close the window and open it again, then try again.");
    {
        // Starting a transaction notices the swap, refuses, and opens the connection again on the
        // file now in place, with Staging attached again.
        Db::Transaction refused(db.value());
        EXPECT_FALSE(refused.started());
        EXPECT_EQ(refused.startError().message(),
                  replaced
                      + "nothing was written to it, and what you keyed is kept. It is open again as it is "
                        "now: try again.");
    }
    {
        // The second start succeeds on the reopened file; Staging's entry 1 plus one gives 2.
        Db::Transaction again(db.value());
        ASSERT_TRUE(again.started());
        ASSERT_TRUE(
            Db::exec(db.value(), "INSERT INTO [Journal] SELECT [Entry Number] + 1 FROM [Staging].[Journal]"));
        ASSERT_TRUE(again.commit());
    }
    Db::close("window");
    auto check = Db::open(general, "check", Db::Access::ReadOnly);
    ASSERT_TRUE(check);
    auto numbers = Db::exec(check.value(), "SELECT group_concat([Entry Number]) FROM [Journal]");
    ASSERT_TRUE(numbers && numbers.value().next());
    // 7 comes from the restored file and 2 from the retried insert; the refused first write of 2
    // left nothing.
    EXPECT_EQ(numbers.value().value(0).toString(), "7,2");
    Db::close("check");
}

/*
 * Sets up and tears down a throwaway program folder for start-up tests, and gives raw helpers that
 * touch database files outside the program's connections. SetUp copies the installed files in,
 * points the program folder at the copy and resets the globals and scripted answers. TearDown
 * closes windows, waits for the background data check, closes every connection and then unlocks
 * the folder, in that order.
 */
#include "support/Fixtures.h"

#include "platform/Database.h"
#include "platform/Launcher.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "startup/BackgroundCheck.h"
#include "startup/CommonRoutines.h"
#include "startup/Globals.h"
#include "startup/ProgramLock.h"
#include "startup/Startup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <QWidget>

namespace {

// Copies a folder recursively, hidden entries included; a file that fails to copy is passed over
// without a report.
void copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QFileInfo& entry :
         source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir())
            copyTree(entry.filePath(), target);
        else
            QFile::copy(entry.filePath(), target);
    }
}

} // namespace

void ProgramFolderTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    const QDir installed(TOLVANE_PROGRAM_DIR);
    ASSERT_TRUE(QFile::copy(TOLVANE_ACCSYS_TEMPLATE, path("Accsys.mdb")));
    for (const char* name : {"Church.bmp", "Notepad.doc"})
        ASSERT_TRUE(QFile::copy(installed.filePath(name), path(name))) << name;
    copyTree(installed.filePath("Reports"), path("Reports"));
    copyTree(installed.filePath("help"), path("help"));
    QDir().mkpath(sampleDir());
    setProgramFolder(m_dir.path());
    DataLocation.clear();
    TextEditor.clear();
    UserLevel = 0;
    UserPermission = 0;
    MessageBoxScript::clear();
    Launcher::setHooks({});
    setFolderPickerScript({});
}

void ProgramFolderTest::TearDown()
{
    // Windows are held through QPointer because deleting one can delete others; a pointer already
    // cleared is then deleted as null, which does nothing.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        windows << w;
    for (const QPointer<QWidget>& w : windows)
        delete w.data();
    // The background data check ends before any connection is closed.
    WaitForDataFileCheck();
    for (const QString& name : QSqlDatabase::connectionNames())
        Db::close(name);
    UnlockProgramFolder();
    setProgramFolder(QString());
}

QString ProgramFolderTest::path(const QString& name) const
{
    return QDir(m_dir.path()).filePath(name);
}

void ProgramFolderTest::openSystem()
{
    ASSERT_TRUE(OpenSystemDatabase().ok());
    ASSERT_TRUE(SettleDataLocation().ok());
}

void execOn(const QString& file, const QString& sql)
{
    // The block ends the database and query objects before removeDatabase, which wants the
    // connection unused; the same name is reused on every call.
    const QString connection = "fixture-exec";
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
    }
    QSqlDatabase::removeDatabase(connection);
}

// Example: with 4096-byte pages and a root page of 3, the 8 bytes at offset 8192 become 0xff,
// covering the start of that page's header.
void damageTable(const QString& file, const QString& table)
{
    const QString connection = "fixture-damage";
    qint64 page = 0;
    qint64 pageSize = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("PRAGMA page_size") && q.next());
        pageSize = q.value(0).toLongLong();
        ASSERT_TRUE(q.prepare("SELECT rootpage FROM sqlite_master WHERE name = ?"));
        q.addBindValue(table);
        ASSERT_TRUE(q.exec() && q.next()) << table.toStdString();
        page = q.value(0).toLongLong();
    }
    QSqlDatabase::removeDatabase(connection);
    // Page 1 holds the file's own header and the schema, so only later pages are damaged.
    ASSERT_GT(page, 1);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek((page - 1) * pageSize));
    ASSERT_EQ(f.write(QByteArray(8, char(0xff))), 8);
}

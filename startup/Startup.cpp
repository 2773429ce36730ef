/*
 * Start-up work on the system database and the book files. OpenSystemDatabase opens Accsys.mdb
 * through OpenDataFile without a maker, so a missing file is refused, and then checks that its
 * tables are there. The functions that follow read through SystemDb() and SystemRs().
 * PrepareBookFile is the check that InstallBookFileGate hands to BookFileGate.
 */
#include "startup/Startup.h"

#include "platform/BookFileGate.h"
#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "startup/GeneralSchema.h"
#include "startup/Globals.h"
#include "startup/OthersSchema.h"
#include "startup/SystemSchema.h"

#include <QDir>
#include <QFileInfo>
#include <atomic>

Result<void> OpenSystemDatabase()
{
    // The file is installed with the program, never made by it.
    auto db = OpenDataFile(SystemDbPath(), SystemSchema(), SystemDbConnection);
    if (!db)
        return db.error();
    for (const QString& table : {QString("Users"), QString("System")}) {
        if (!Db::hasTable(db.value(), table))
            return Error::fromText(QString("Could not find table '%1' in %2.").arg(table, SystemDbName));
    }
    return SystemRs().check();
}

int UsersFieldCount()
{
    return int(Db::columns(SystemDb(), "Users").size());
}

Result<int> UsersCount()
{
    auto r = Db::scalar(SystemDb(), "SELECT count(*) FROM [Users]");
    if (!r)
        return r.error();
    return r.value().toInt();
}

Result<void> UpgradeUsersTable()
{
    return UpgradeDatabase(SystemDb(), SystemSchema(), SystemDbPath());
}

QString DataFolderFrom(const QString& stored)
{
    QString folder = stored;
    // Only one separator is dropped: "C:\Books\" becomes "C:\Books".
    if (folder.endsWith('/') || folder.endsWith('\\'))
        folder.chop(1);
    return folder;
}

Result<void> SettleDataLocation()
{
    // A value made only of spaces counts as empty. The default folder is stored with native
    // separators.
    if (SystemRs().text("Data Location").trimmed().isEmpty()) {
        const QString sample = QDir(programFolder()).filePath("sample");
        auto r = SystemRs().update({{"Data Location", QDir::toNativeSeparators(sample)}});
        if (!r)
            return r;
    }
    DataLocation = DataFolderFrom(SystemRs().text("Data Location"));
    const QVariant editor = SystemRs().value("Text Editor");
    // Only a null value falls back to Write.exe. Empty text stays empty.
    TextEditor = editor.isNull() ? QString("Write.exe") : editor.toString();
    return {};
}

Result<void> UpgradeChartTables()
{
    return PrepareGeneralDb(GeneralDbPath());
}

Result<void> PrepareBookFile(const QString& path)
{
    // The program makes General.mdb and Others.mdb anew when they are missing; Accsys.mdb comes
    // with it. The maker only chooses the remedy named for an empty or unreadable file: a file
    // that is only read is never made, so a missing one is refused as missing.
    const std::pair<const DataFileSchema*, CreateDataFile> books[] = {
        {&SystemSchema(), {}},
        {&GeneralSchema(), CreateGeneralDb},
        {&OthersSchema(), CreateOthersDb},
    };
    const QString name = QFileInfo(path).fileName();
    for (const auto& [schema, create] : books) {
        if (name.compare(schema->fileName, Qt::CaseInsensitive) != 0)
            continue;
        // A counter shared by all calls gives each one its own connection name, such as "Book file
        // 1" and then "Book file 2", so no two calls reuse a name.
        static std::atomic<int> openings{0};
        const QString connection = QString("Book file %1").arg(++openings);
        Result<void> prepared;
        {
            auto db =
                OpenDataFile(path, *schema, connection, QFileInfo::exists(path) ? create : CreateDataFile());
            if (!db)
                prepared = db.error();
        }
        // The connection is closed after the scope has released the handle, whether or not
        // preparing succeeded.
        Db::close(connection);
        return prepared;
    }
    return {};
}

void InstallBookFileGate()
{
    BookFileGate::install(PrepareBookFile);
}

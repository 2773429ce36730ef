#include "startup/Startup.h"

#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "startup/GeneralSchema.h"
#include "startup/Globals.h"
#include "startup/SystemSchema.h"

#include <QDir>
#include <QFileInfo>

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
    if (folder.endsWith('/') || folder.endsWith('\\'))
        folder.chop(1);
    return folder;
}

Result<void> SettleDataLocation()
{
    if (SystemRs().text("Data Location").trimmed().isEmpty()) {
        const QString sample = QDir(programFolder()).filePath("sample");
        auto r = SystemRs().update({{"Data Location", QDir::toNativeSeparators(sample)}});
        if (!r)
            return r;
    }
    DataLocation = DataFolderFrom(SystemRs().text("Data Location"));
    const QVariant editor = SystemRs().value("Text Editor");
    TextEditor = editor.isNull() ? QString("Write.exe") : editor.toString();
    return {};
}

Result<void> UpgradeChartTables()
{
    return PrepareGeneralDb(GeneralDbPath());
}

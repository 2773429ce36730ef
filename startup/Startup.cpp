#include "startup/Startup.h"

#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "startup/GeneralSchema.h"
#include "startup/Globals.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QStringList BudgetColumns = {"1st Qtr", "2nd Qtr", "3rd Qtr", "4th Qtr",  "January",  "February",
                                   "March",   "April",   "May",     "June",     "July",     "August",
                                   "September", "October", "November", "December", "Actual"};

Result<void> appendBudgetColumns(QSqlDatabase& db, const QString& table)
{
    for (const QString& column : BudgetColumns) {
        auto r = Db::exec(db, "ALTER TABLE " + Db::bracket(table) + " ADD COLUMN " + Db::bracket(column) + " CURRENCY");
        if (!r)
            return r.error();
    }
    return {};
}

} // namespace

Result<void> OpenSystemDatabase()
{
    auto db = Db::open(SystemDbPath(), SystemDbConnection);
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
    QSqlDatabase db = SystemDb();
    Db::Transaction transaction(db);
    if (!transaction.started())
        return transaction.startError();
    auto added = Db::exec(db, "ALTER TABLE [Users] ADD COLUMN [Write] SMALLINT CHECK ([Write] IN (0, 1))");
    if (!added)
        return added.error();
    auto filled = Db::exec(db, "UPDATE [Users] SET [Write] = 0");
    if (!filled)
        return filled.error();
    return transaction.commit();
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
    const QString path = GeneralDbPath();
    if (!QFileInfo::exists(path)) {
        if (!QFileInfo(DataLocation).isDir())
            return Error::fromText(QString("Path not found: '%1'.").arg(QDir::toNativeSeparators(DataLocation)));
        auto created = CreateGeneralDb(path);
        if (!created)
            return created;
    }
    const QString connection = "UpgradeChartTables";
    Result<void> result;
    {
        auto db = Db::open(path, connection);
        if (!db)
            return db.error();
        for (const QString& table : {QString("Chart"), QString("TempChart")}) {
            if (!Db::hasTable(db.value(), table)) {
                result = Error::fromText(QString("Could not find table '%1' in '%2'.")
                                             .arg(table, QDir::toNativeSeparators(path)));
                break;
            }
        }
        if (result && Db::columns(db.value(), "Chart").size() <= 10)
            result = appendBudgetColumns(db.value(), "Chart");
        if (result && Db::columns(db.value(), "TempChart").size() <= 11)
            result = appendBudgetColumns(db.value(), "TempChart");
    }
    Db::close(connection);
    return result;
}

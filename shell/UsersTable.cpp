#include "shell/UsersTable.h"

#include "platform/Database.h"
#include "platform/Password.h"
#include "platform/StringError.h"
#include "resources/StringTable.h"
#include "shell/ShellMessages.h"
#include "startup/Globals.h"

#include <QSqlQuery>

namespace UsersTable {

const char* const InvalidLevelText = "The access level must be a number from 0 to 10.";

namespace {

const QString Columns = "rowid, [Name], [Password], [Level], [Write]";

UserRow rowFrom(const QSqlQuery& q)
{
    UserRow row;
    row.id = q.value(0).toLongLong();
    row.name = q.value(1).toString();
    row.passwordHash = q.value(2).toString();
    row.level = q.value(3).toInt();
    row.write = q.value(4).isNull() ? 0 : q.value(4).toInt();
    return row;
}

Result<void> requireAdministrator()
{
    if (UserLevel != 0)
        return Error::fromText("Only an administrator can change the registered users.");
    return {};
}

Result<void> checkValues(const QString& name, int level, int write)
{
    if (name.trimmed().isEmpty())
        return stringError(ErrorKind::InvalidInput, ShellText::NameAndLevelNeeded);
    if (level < 0 || level > 10)
        return Error::invalid(InvalidLevelText);
    if (write != 0 && write != 1)
        return Error::invalid("The permission must be Read and Write or Read Only.");
    return {};
}

} // namespace

Result<QVector<UserRow>> all()
{
    auto r = Db::exec(SystemDb(), "SELECT " + Columns + " FROM [Users] ORDER BY rowid");
    if (!r)
        return r.error();
    QVector<UserRow> rows;
    while (r.value().next())
        rows << rowFrom(r.value());
    return rows;
}

Result<std::optional<UserRow>> find(const QString& name)
{
    auto r =
        Db::exec(SystemDb(), "SELECT " + Columns + " FROM [Users] WHERE [Name] = ? ORDER BY rowid LIMIT 1",
                 {name.toUpper()});
    if (!r)
        return r.error();
    if (!r.value().next())
        return std::optional<UserRow>();
    return std::optional<UserRow>(rowFrom(r.value()));
}

Result<int> parseLevel(const QString& text)
{
    bool number = false;
    const int level = text.trimmed().toInt(&number);
    if (!number || level < 0 || level > 10)
        return Error::fromText(InvalidLevelText);
    return level;
}

bool passwordMatches(const UserRow& user, const QString& password)
{
    if (user.passwordHash.isEmpty())
        return false;
    if (Password::isHash(user.passwordHash))
        return Password::verify(user.passwordHash, password.toUpper());
    if (user.passwordHash != password.toUpper())
        return false;
    // A failed replacement (a read-only file) does not refuse the login: the clear password is
    // checked again at the next one.
    setPassword(user.id, password);
    return true;
}

Result<void> setPassword(qint64 id, const QString& password)
{
    const QString hashed = Password::hash(password.toUpper());
    if (hashed.isEmpty())
        return Error::fromText("The password could not be stored.");
    auto r = Db::exec(SystemDb(), "UPDATE [Users] SET [Password] = ? WHERE rowid = ?", {hashed, id});
    if (!r)
        return r.error();
    return {};
}

Result<qint64> add(const QString& name, int level, int write)
{
    if (auto allowed = requireAdministrator(); !allowed)
        return allowed.error();
    if (auto valid = checkValues(name, level, write); !valid)
        return valid.error();
    auto r = Db::exec(SystemDb(), "INSERT INTO [Users] ([Name], [Level], [Write]) VALUES (?, ?, ?)",
                      {name.toUpper(), level, write});
    if (!r)
        return r.error();
    return r.value().lastInsertId().toLongLong();
}

Result<void> update(qint64 id, const QString& name, int level, int write)
{
    if (auto allowed = requireAdministrator(); !allowed)
        return allowed;
    if (auto valid = checkValues(name, level, write); !valid)
        return valid;
    auto r = Db::exec(SystemDb(), "UPDATE [Users] SET [Name] = ?, [Level] = ?, [Write] = ? WHERE rowid = ?",
                      {name.toUpper(), level, write, id});
    if (!r)
        return r.error();
    return {};
}

Result<void> remove(qint64 id)
{
    if (auto allowed = requireAdministrator(); !allowed)
        return allowed;
    auto r = Db::exec(SystemDb(), "DELETE FROM [Users] WHERE rowid = ?", {id});
    if (!r)
        return r.error();
    return {};
}

bool isMasterName(const QString& name)
{
    auto r =
        Db::scalar(SystemDb(), "SELECT count(*) FROM [Master Login] WHERE [Name] = ? COLLATE BINARY", {name});
    return r && r.value().toInt() > 0;
}

bool isMasterLogin(const QString& name, const QString& password)
{
    auto r = Db::exec(SystemDb(), "SELECT [Password] FROM [Master Login] WHERE [Name] = ? COLLATE BINARY",
                      {name.toUpper()});
    if (!r)
        return false;
    while (r.value().next()) {
        if (Password::verify(r.value().value(0).toString(), password))
            return true;
    }
    return false;
}

} // namespace UsersTable

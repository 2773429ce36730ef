/*
 * Keeps the registered users and the master login in the system database, and checks them at
 * login. Reads go through all, read and find, which build UserRow values with rowFrom; add, update
 * and remove first require a writing administrator, then check the values. update and remove work
 * inside a transaction, so the last administrator who may write is checked against the table as it
 * stands. The master login's password is kept as a hash, and an empty value means the login is
 * switched off.
 */
#include "shell/UsersTable.h"

#include "platform/Database.h"
#include "platform/Password.h"
#include "platform/StringError.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"
#include "shell/ShellMessages.h"
#include "startup/Globals.h"

#include <QSqlQuery>

namespace UsersTable {

const char* const InvalidLevelText = "The access level must be a number from 0 to 10.";
const char* const NoMasterLoginText = "The system database holds no master login.";
const char* const LastAdministratorText =
    "The last Administrator with Read and Write permission cannot be deleted or changed: make another "
    "user one first.";

namespace {

// The column order is fixed, and rowFrom reads the values by position 0 to 4, so the two must
// change together.
const QString Columns = "rowid, [Name], [Password], [Level], [Write]";

UserRow rowFrom(const QSqlQuery& q)
{
    UserRow row;
    row.id = q.value(0).toLongLong();
    row.name = q.value(1).toString();
    row.passwordHash = q.value(2).toString();
    row.level = q.value(3).toInt();
    // A NULL permission reads as 0, read and write, just as coalesce treats it in
    // othersCanAdminister.
    row.write = q.value(4).isNull() ? 0 : q.value(4).toInt();
    return row;
}

Result<void> requireAdministrator()
{
    return WriteAccess::requireAdministrator(LoadResString(ShellText::RegisteredUsers));
}

bool isWritingAdministrator(const UserRow& row)
{
    // Level 0 with write 0 means an administrator who may read and write; write 1 is read only.
    return row.level == 0 && row.write == 0;
}

// Whether the users other than `id` leave somebody who can administer: a level-0 user who may
// write. Without one, nobody but the master login would reach the System menu again.
Result<bool> othersCanAdminister(qint64 id)
{
    auto r = Db::scalar(
        SystemDb(),
        "SELECT count(*) FROM [Users] WHERE rowid <> ? AND [Level] = 0 AND coalesce([Write], 0) = 0", {id});
    if (!r)
        return r.error();
    return r.value().toLongLong() > 0;
}

Result<bool> othersExist(qint64 id)
{
    auto r = Db::scalar(SystemDb(), "SELECT count(*) FROM [Users] WHERE rowid <> ?", {id});
    if (!r)
        return r.error();
    return r.value().toLongLong() > 0;
}

// Refuses a change that would take away the last administrator who may write while other users
// remain. Deleting the very last user is no such change: without users nobody logs in and
// everybody works as the administrator.
Result<void> keepAnAdministrator(qint64 id, bool stays)
{
    auto row = Db::exec(SystemDb(), "SELECT " + Columns + " FROM [Users] WHERE rowid = ?", {id});
    if (!row)
        return row.error();
    // A missing row, or one that is not a writing administrator, loses no administrator, so the
    // change passes at once.
    if (!row.value().next() || !isWritingAdministrator(rowFrom(row.value())))
        return {};
    auto administer = othersCanAdminister(id);
    if (!administer)
        return administer.error();
    if (administer.value())
        return {};
    // When the user stays (update), a user is still left, so the lack of another administrator is
    // a conflict. When the user goes (remove), the change passes only if nobody else remains. For
    // example, deleting the only writing administrator passes when the table holds no other rows,
    // but is refused when one read-only user is left.
    if (!stays) {
        auto others = othersExist(id);
        if (!others)
            return others.error();
        if (!others.value())
            return {};
    }
    return Error{ErrorKind::Conflict, {}, LastAdministratorText, {}};
}

Result<void> checkValues(const QString& name, int level, int write)
{
    // A name made only of spaces is refused just like an empty one. The permission must be exactly
    // 0 or 1.
    if (name.trimmed().isEmpty())
        return stringError(ErrorKind::InvalidInput, ShellText::NameAndLevelNeeded);
    if (level < 0 || level > 10)
        return Error::invalid(InvalidLevelText);
    if (write != 0 && write != 1)
        return Error::invalid("The permission must be Read and Write or Read Only.");
    return {};
}

// The master login's row takes the hash, or an empty text that matches no password.
Result<void> storeMasterPassword(const QString& hashed)
{
    // masterLogin is read first so that a missing row reports NoMasterLoginText. Without it, the
    // UPDATE would match no rows and report success. The UPDATE sets every row of [Master Login].
    if (auto there = masterLogin(); !there)
        return there.error();
    auto r = Db::exec(SystemDb(), "UPDATE [Master Login] SET [Password] = ?", {hashed});
    if (!r)
        return r.error();
    return {};
}

} // namespace

Result<QVector<UserRow>> all()
{
    // Ordering by rowid lists the users in the order they were inserted.
    auto r = Db::exec(SystemDb(), "SELECT " + Columns + " FROM [Users] ORDER BY rowid");
    if (!r)
        return r.error();
    QVector<UserRow> rows;
    while (r.value().next())
        rows << rowFrom(r.value());
    return rows;
}

Result<std::optional<UserRow>> read(qint64 id)
{
    auto r = Db::exec(SystemDb(), "SELECT " + Columns + " FROM [Users] WHERE rowid = ?", {id});
    if (!r)
        return r.error();
    if (!r.value().next())
        return std::optional<UserRow>();
    return std::optional<UserRow>(rowFrom(r.value()));
}

EditedRow::Fields userFields(const QString& name, int level, int write)
{
    // The name is upper-cased so that these fields compare equal to what add and update store.
    return {{QStringLiteral("Name"), name.toUpper()},
            {QStringLiteral("Level"), level},
            {QStringLiteral("Write"), write}};
}

Result<std::optional<UserRow>> find(const QString& name)
{
    // Names are stored upper-cased, so upper-casing the argument matches names in any letter case.
    // If two rows share a name, ORDER BY rowid LIMIT 1 returns the earliest one.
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
    // Spaces around the number are ignored: " 3 " gives 3, while "3.5", "x" and "11" are all
    // refused.
    const int level = text.trimmed().toInt(&number);
    if (!number || level < 0 || level > 10)
        return Error::fromText(InvalidLevelText);
    return level;
}

bool passwordMatches(const UserRow& user, const QString& password)
{
    // A user whose password was never set matches nothing, not even an empty password.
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

// The new row is given no [Password], so it reads back with an empty passwordHash, and the
// password is set at the user's first login. The result is the new rowid.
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

Result<void> update(qint64 id, const EditedRow::Opened& opened, const EditedRow::Fields& edited)
{
    if (auto allowed = requireAdministrator(); !allowed)
        return allowed;
    // The fresh read, the checks and the change in one transaction: another copy of the program
    // cannot change the user or take the other administrator away in between.
    Db::Transaction transaction(SystemDb());
    if (!transaction.started())
        return transaction.startError();
    auto now = read(id);
    if (!now)
        return now.error();
    // EditedRow::toWrite compares the row as opened, as edited and as it stands now, and returns
    // only the fields to write. A nullopt current row stands for a user deleted meanwhile.
    auto changes = EditedRow::toWrite(opened, edited,
                                      now.value() ? std::optional(userFields(*now.value())) : std::nullopt,
                                      opened.held.value(QStringLiteral("Name")).toString());
    if (!changes)
        return changes.error();
    // The current row with the changes laid over it is the row as it will stand, so the checks
    // below test the final values rather than only the edited fields.
    const EditedRow::Fields row = EditedRow::merged(userFields(*now.value()), changes.value());
    const int level = row.value(QStringLiteral("Level")).toInt();
    const int write = row.value(QStringLiteral("Write")).toInt();
    if (auto valid = checkValues(row.value(QStringLiteral("Name")).toString(), level, write); !valid)
        return valid;
    // The administrator check is needed only if the row will stop being a writing administrator.
    // Keeping level 0 and write 0 cannot lose one.
    if (level != 0 || write != 0) {
        if (auto kept = keepAnAdministrator(id, true); !kept)
            return kept;
    }
    if (auto written = EditedRow::update(SystemDb(), QStringLiteral("Users"), {QStringLiteral("rowid"), id},
                                         changes.value());
        !written)
        return written;
    // Every early return above leaves the transaction uncommitted, so no partial change is kept.
    return transaction.commit();
}

Result<void> remove(qint64 id)
{
    if (auto allowed = requireAdministrator(); !allowed)
        return allowed;
    Db::Transaction transaction(SystemDb());
    if (!transaction.started())
        return transaction.startError();
    // stays is false: deleting the last writing administrator is refused only while other users
    // remain.
    if (auto kept = keepAnAdministrator(id, false); !kept)
        return kept;
    auto r = Db::exec(SystemDb(), "DELETE FROM [Users] WHERE rowid = ?", {id});
    if (!r)
        return r.error();
    return transaction.commit();
}

bool isMasterName(const QString& name)
{
    // Only a master login that is switched on (a non-empty password) sets its name apart.
    auto r =
        Db::scalar(SystemDb(), "SELECT count(*) FROM [Master Login] WHERE [Name] = ? AND [Password] <> ''",
                   {name.trimmed().toUpper()});
    return r && r.value().toInt() > 0;
}

bool isMasterLogin(const QString& name, const QString& password)
{
    auto r = Db::exec(SystemDb(), "SELECT [Password] FROM [Master Login] WHERE [Name] = ?",
                      {name.trimmed().toUpper()});
    if (!r)
        return false;
    // Every master row with that name is tried, and the first one whose hash verifies admits the
    // user.
    while (r.value().next()) {
        if (Password::verify(r.value().value(0).toString(), password.toUpper()))
            return true;
    }
    return false;
}

Result<MasterLogin> masterLogin()
{
    auto r = Db::exec(SystemDb(), "SELECT [Name], [Password] FROM [Master Login] ORDER BY rowid LIMIT 1");
    if (!r)
        return r.error();
    if (!r.value().next())
        return Error::fromText(NoMasterLoginText);
    // The first row by rowid is the master login. It is on exactly when its password text is not
    // empty.
    return MasterLogin{r.value().value(0).toString(), !r.value().value(1).toString().isEmpty()};
}

Result<void> setMasterPassword(const QString& password)
{
    if (auto allowed = requireAdministrator(); !allowed)
        return allowed;
    // An empty password is refused here, because storing one would switch the login off;
    // switchOffMasterLogin is the route for that.
    if (password.isEmpty())
        return stringError(ErrorKind::InvalidInput, ShellText::PasswordNeeded);
    const QString hashed = Password::hash(password.toUpper());
    if (hashed.isEmpty())
        return Error::fromText("The password could not be stored.");
    return storeMasterPassword(hashed);
}

Result<void> switchOffMasterLogin()
{
    if (auto allowed = requireAdministrator(); !allowed)
        return allowed;
    return storeMasterPassword(QString(""));
}

} // namespace UsersTable

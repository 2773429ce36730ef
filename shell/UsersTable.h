#pragma once

#include "platform/EditedRow.h"
#include "platform/Result.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

// The registered users of the system database. Names are kept in capitals; passwords only as
// hashes of the upper-cased text, and no value until the user sets one at the first login.
struct UserRow {
    qint64 id = 0;
    QString name;
    QString passwordHash; // empty: no password set yet
    int level = 0;
    int write = 0; // 0 read and write, 1 read only
};

namespace UsersTable {

// Every user, in the order they were registered.
Result<QVector<UserRow>> all();
// The user `id` as the table holds it now; none when it is gone.
Result<std::optional<UserRow>> read(qint64 id);
// The user of that name (any letter case), or no value.
Result<std::optional<UserRow>> find(const QString& name);
// Whether `password` is the user's password. A user without a password matches nothing.
// Books kept before passwords were hashed hold the password as it was typed (in capitals):
// such a password is compared with the upper-cased `password`, and when it matches, it is
// replaced by its hash, so the clear text is kept no longer than its first successful check.
bool passwordMatches(const UserRow& user, const QString& password);
// Stores the hash of the upper-cased `password` for the user `id`.
Result<void> setPassword(qint64 id, const QString& password);

// The access level written in `text`: a number of the level table, 0 to 10. Anything else
// (letters, a fraction, a level outside the table) is refused with InvalidLevelText.
Result<int> parseLevel(const QString& text);
extern const char* const InvalidLevelText;

// A user's fields as the table stores them (EditedRow): the name in capitals, the level and the
// permission.
EditedRow::Fields userFields(const QString& name, int level, int write);
inline EditedRow::Fields userFields(const UserRow& user)
{
    return userFields(user.name, user.level, user.write);
}

// Administration: refused unless the logged-in user is an administrator (level 0) who may
// write. Deleting the last administrator who may write, or lowering that user's level or
// permission, is refused with LastAdministratorText while other users remain: somebody must
// still reach the System menu. Deleting the only user is allowed (no login is asked then).
Result<qint64> add(const QString& name, int level, int write);
// The edit of the user `id`, opened as `opened` (the row as Edit read it and as the form showed
// it) and OK'd as `edited` (userFields of the form's boxes): only the fields the user changed are
// written, each other keeping what the table holds now; a field the user changed that another
// window or copy changed meanwhile, or a user deleted meanwhile, refuses the edit, writing nothing
// (EditedRow). The row as it will stand is checked as `add` checks its values.
Result<void> update(qint64 id, const EditedRow::Opened& opened, const EditedRow::Fields& edited);
Result<void> remove(qint64 id);
extern const char* const LastAdministratorText;

// The built-in master login, a setting of the system database: a name and the hash of its
// password (of the upper-cased text, as the users' are). It admits an administrator who may
// write, beside the registered users. An administrator may change its password or switch it
// off; a switched-off master login (an empty password) admits nobody and its name is no longer
// set apart. Names are compared in any letter case.
struct MasterLogin {
    QString name;
    bool on = false;
};
Result<MasterLogin> masterLogin();
// Whether `name` is the master login's name while it is on.
bool isMasterName(const QString& name);
// Whether `name` and `password` are the master login's pair while it is on.
bool isMasterLogin(const QString& name, const QString& password);
// Administration, as `add`: a new password (switching the master login on), or none at all.
Result<void> setMasterPassword(const QString& password);
Result<void> switchOffMasterLogin();
extern const char* const NoMasterLoginText;

} // namespace UsersTable

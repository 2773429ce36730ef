#pragma once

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

// Administration: refused unless the logged-in user is an administrator (level 0).
Result<qint64> add(const QString& name, int level, int write);
Result<void> update(qint64 id, const QString& name, int level, int write);
Result<void> remove(qint64 id);

// The built-in master login stored in the system database: whether `name` is its name exactly,
// and whether the upper-cased name and the password exactly as typed are its pair.
bool isMasterName(const QString& name);
bool isMasterLogin(const QString& name, const QString& password);

} // namespace UsersTable

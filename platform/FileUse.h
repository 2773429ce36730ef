#pragma once

#include "platform/Result.h"

#include <QString>

// Which copies of the program have a database file open, so that no copy puts another file in
// its place under another copy's connections (what that copy then commits would go to a file no
// longer in the folder, and be lost).
//
// The rule: every connection the program opens to a file (Db::open, Db::create, Db::attach) holds
// a share of the file's use lock until it is closed or detached; a tool that puts another file in
// the file's place (a restore, a repair) holds the lock alone, from before it reads the file until
// the new file has taken its name. So the tool is refused while another copy has the file open,
// and no copy opens the file while it is being replaced.
//
// The use lock is a lock file beside the database file ("<file>.inuse", LockFile), locked with the
// system's file locks, which the system lets go when a process ends however it ends. A copy holds
// one lock per file, shared by all its connections: its own connections never stand in the way
// of its own tools. The lock file exists only while the file is in use: the last one to let it go
// removes it, and whoever takes it checks that the lock locked is still the file of that name.
namespace FileUse {

// The lock file of `file`.
QString lockPath(const QString& file);

// Takes a share of `file`'s use lock for `owner` (a connection, or a connection and an attached
// schema, see ownerOf). While another copy holds the lock alone it waits up to `waitMs`, then
// refuses, saying that the file is being replaced. A folder where no lock file can be made (it is
// read-only) needs none: nothing can put a file in place there either. Taking a share an owner
// already holds does nothing.
Result<void> share(const QString& file, const QString& owner, int waitMs);
// Lets go the share of `owner`.
void release(const QString& owner);
// Lets go `connection`'s share and those of the schemas attached to it.
void releaseConnection(const QString& connection);
// The owner name of a schema attached to a connection.
QString ownerOf(const QString& connection, const QString& alias);

// The use lock of a file held alone, for as long as the object lives: a tool that replaces the
// file takes it once it has closed its own connections to the file.
class Sole {
public:
    explicit Sole(const QString& file);
    ~Sole();
    Sole(const Sole&) = delete;
    Sole& operator=(const Sole&) = delete;

    bool held() const { return m_held; }
    // Why the lock was not had: another copy of the program has the file open, or the lock file
    // cannot be made (the folder is read-only or full).
    const Error& refusal() const { return m_refusal; }

private:
    QString m_lockFile;
    bool m_held = false;
    Error m_refusal;
};

} // namespace FileUse

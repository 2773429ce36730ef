#pragma once

#include "platform/Result.h"

#include <QString>

struct sqlite3;

// The engine's own write lock on a database file, held for as long as the object lives. A tool
// that puts another file in the place of a data file (the repair's compaction, a restore) holds it
// from before it copies or keeps aside the file until the new file has taken its name. The
// program's use lock (FileUse) keeps other copies of the program out; this lock stops a writer
// that does not take it (a script, the engine's shell, a program of an earlier version): such a
// writer waits, or is refused, instead of committing into the file that is then replaced. Once the
// new file has the name, the engine refuses to write the old one to a connection that still has it
// open.
//
// Taking the lock first rolls back what a writer killed in the middle of a commit left in the
// file: the file is whole at its last commit before anything copies it or keeps it aside.
class EngineWriteLock {
public:
    // Waits up to `waitMs` for a writer that holds the lock to finish.
    explicit EngineWriteLock(const QString& path, int waitMs = 5000);
    ~EngineWriteLock();
    EngineWriteLock(const EngineWriteLock&) = delete;
    EngineWriteLock& operator=(const EngineWriteLock&) = delete;

    // Whether the tool may go on: the lock is held, or the file is missing or is no database the
    // engine can lock (so no writer can commit into it either).
    bool ok() const { return m_refusal.text.isEmpty(); }
    bool held() const { return m_held; }
    // Why the tool may not go on: another program is writing the file and did not finish in time.
    const Error& refusal() const { return m_refusal; }

private:
    sqlite3* m_db = nullptr;
    bool m_held = false;
    Error m_refusal;
};

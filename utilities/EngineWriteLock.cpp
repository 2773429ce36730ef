#include "utilities/EngineWriteLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

EngineWriteLock::EngineWriteLock(const QString& path, int waitMs)
{
    if (!QFileInfo(path).isFile())
        return;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return;
    sqlite3_busy_timeout(m_db, waitMs);
    // BEGIN IMMEDIATE takes the write lock at once; a journal a killed writer left is played back
    // first, as the engine does before any read.
    const int begun = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    m_held = begun == SQLITE_OK;
    if ((begun & 0xff) == SQLITE_BUSY || (begun & 0xff) == SQLITE_LOCKED)
        m_refusal = Error{ErrorKind::Conflict, {},
                          QString("Another program is writing to '%1', so it cannot be replaced now. Try "
                                  "again when it has finished.")
                              .arg(QDir::toNativeSeparators(path)),
                          {}};
}

EngineWriteLock::~EngineWriteLock()
{
    if (m_held)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_db);
}

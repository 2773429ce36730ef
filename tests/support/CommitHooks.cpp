/*
 * Wraps the engine's default file system in a copy whose open and delete calls are watched while a
 * CommitHooks object lives. Opening a super journal can be refused, and the first deletion of a
 * super journal marks the commit point and calls the hook while the file still exists.
 */
#include "support/CommitHooks.h"

#include <sqlite3.h>

namespace {

// Super journal files are told apart by "-mj" in their name; a null path never matches.
bool isMasterJournal(const char* path)
{
    return path && QString::fromUtf8(path).contains(QLatin1String("-mj"));
}

} // namespace

struct CommitHooksFiles {
    static inline sqlite3_vfs* base = nullptr;
    static inline sqlite3_vfs vfs{};
    static inline CommitHooks* active = nullptr;

    static int open(sqlite3_vfs*, sqlite3_filename path, sqlite3_file* file, int flags, int* outFlags)
    {
        if (active && active->refuseMasterJournal && (flags & SQLITE_OPEN_SUPER_JOURNAL))
            return SQLITE_IOERR;
        return base->xOpen(base, path, file, flags, outFlags);
    }

    static int remove(sqlite3_vfs*, const char* path, int syncDir)
    {
        if (active && isMasterJournal(path) && !active->m_reached) {
            active->m_reached = true;
            if (active->atCommitPoint)
                active->atCommitPoint(QString::fromUtf8(path));
        }
        return base->xDelete(base, path, syncDir);
    }

    static void install(CommitHooks* hooks)
    {
        // The real default is looked up only once, before the copy is registered; a later lookup
        // would find the copy itself.
        if (!base) {
            base = sqlite3_vfs_find(nullptr);
            vfs = *base;
            vfs.zName = "commit-hooks";
            vfs.pNext = nullptr;
            vfs.xOpen = open;
            vfs.xDelete = remove;
        }
        active = hooks;
        sqlite3_vfs_register(&vfs, 1);
    }

    static void uninstall()
    {
        active = nullptr;
        sqlite3_vfs_register(base, 1);
    }
};

CommitHooks::CommitHooks()
{
    CommitHooksFiles::install(this);
}

CommitHooks::~CommitHooks()
{
    CommitHooksFiles::uninstall();
}

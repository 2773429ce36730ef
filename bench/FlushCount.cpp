/*
 * Wraps the engine's default file layer in a counting layer that passes every call on and tallies
 * disk flushes in one process-wide counter. countFlushes registers the layer once as the new
 * default. Each file opened through it gets one block: a CountedFile header, then the underlying
 * file. openFile fills both parts. syncFile counts one per sync, plus one more at the first sync
 * of a journal that openFile found absent; deleteFile counts deletes that ask for a folder sync.
 * flushes reads the total, and printFlushes reports the median of the per-posting counts.
 */
#include "FlushCount.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sqlite3.h>

namespace {

// Atomic because connections on any thread sync through the same layer.
std::atomic<long long> syncs{0};
// Stays null until countFlushes runs, which makes it the guard against installing the layer twice.
sqlite3_vfs* underlying = nullptr;
// Registered by address, so it must outlive every connection; a namespace-scope object does.
sqlite3_vfs counting;

// A file of the counting layer: the underlying file follows this header in the same block.
struct CountedFile {
    // Must stay the first member: the engine sees the block's start as a sqlite3_file, and
    // counted() casts it back.
    sqlite3_file base;
    // A journal made by this opening: the layer flushes its folder too at its first sync.
    bool folderAtFirstSync;
    // The underlying file begins right after the header; counting.szOsFile reserves the room for
    // both.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

// One table shared by every counted file; openFile rewrites its iVersion at each open.
sqlite3_io_methods methods;

CountedFile* counted(sqlite3_file* file)
{
    return reinterpret_cast<CountedFile*>(file);
}

int closeFile(sqlite3_file* f)
{
    return counted(f)->real()->pMethods->xClose(counted(f)->real());
}
int readFile(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset)
{
    return counted(f)->real()->pMethods->xRead(counted(f)->real(), buffer, amount, offset);
}
int writeFile(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset)
{
    return counted(f)->real()->pMethods->xWrite(counted(f)->real(), buffer, amount, offset);
}
int truncateFile(sqlite3_file* f, sqlite3_int64 size)
{
    return counted(f)->real()->pMethods->xTruncate(counted(f)->real(), size);
}
int syncFile(sqlite3_file* f, int flags)
{
    ++syncs;
    // A new journal's first sync adds 2 to the count, and each later sync adds 1.
    if (counted(f)->folderAtFirstSync) {
        ++syncs;
        counted(f)->folderAtFirstSync = false;
    }
    return counted(f)->real()->pMethods->xSync(counted(f)->real(), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size)
{
    return counted(f)->real()->pMethods->xFileSize(counted(f)->real(), size);
}
int lockFile(sqlite3_file* f, int level)
{
    return counted(f)->real()->pMethods->xLock(counted(f)->real(), level);
}
int unlockFile(sqlite3_file* f, int level)
{
    return counted(f)->real()->pMethods->xUnlock(counted(f)->real(), level);
}
int checkLock(sqlite3_file* f, int* out)
{
    return counted(f)->real()->pMethods->xCheckReservedLock(counted(f)->real(), out);
}
int control(sqlite3_file* f, int op, void* arg)
{
    return counted(f)->real()->pMethods->xFileControl(counted(f)->real(), op, arg);
}
int sectorSize(sqlite3_file* f)
{
    return counted(f)->real()->pMethods->xSectorSize(counted(f)->real());
}
int deviceCharacteristics(sqlite3_file* f)
{
    return counted(f)->real()->pMethods->xDeviceCharacteristics(counted(f)->real());
}
int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out)
{
    return counted(f)->real()->pMethods->xShmMap(counted(f)->real(), region, size, extend, out);
}
int shmLock(sqlite3_file* f, int offset, int n, int flags)
{
    return counted(f)->real()->pMethods->xShmLock(counted(f)->real(), offset, n, flags);
}
void shmBarrier(sqlite3_file* f)
{
    counted(f)->real()->pMethods->xShmBarrier(counted(f)->real());
}
int shmUnmap(sqlite3_file* f, int deleteFlag)
{
    return counted(f)->real()->pMethods->xShmUnmap(counted(f)->real(), deleteFlag);
}
int fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out)
{
    return counted(f)->real()->pMethods->xFetch(counted(f)->real(), offset, amount, out);
}
int unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page)
{
    return counted(f)->real()->pMethods->xUnfetch(counted(f)->real(), offset, page);
}

int openFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    CountedFile* c = counted(file);
    // Stays null if the underlying open sets no methods, so the engine never calls this layer's
    // close for a failed open.
    c->base.pMethods = nullptr;
    // Defaulting to 1 means files that are not journals, or are opened without CREATE, never get
    // the extra folder flush.
    int existed = 1;
    const bool journal = flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL);
    if (journal && name && (flags & SQLITE_OPEN_CREATE))
        underlying->xAccess(underlying, name, SQLITE_ACCESS_EXISTS, &existed);
    c->folderAtFirstSync = !existed;
    const int rc = underlying->xOpen(underlying, name, c->real(), flags, outFlags);
    // Tests the methods rather than rc, because the methods decide whether the file must later be
    // closed.
    if (c->real()->pMethods) {
        // Offer what the underlying file offers: its version decides which calls exist.
        methods.iVersion = c->real()->pMethods->iVersion;
        c->base.pMethods = &methods;
    }
    return rc;
}

// A folder is made durable through the layer's delete with its sync flag: count it as well.
int deleteFile(sqlite3_vfs*, const char* name, int syncDir)
{
    // Only deletes that ask for the folder to be synced are counted; plain deletes are not.
    if (syncDir)
        ++syncs;
    return underlying->xDelete(underlying, name, syncDir);
}

int access(sqlite3_vfs*, const char* name, int flags, int* out)
{
    return underlying->xAccess(underlying, name, flags, out);
}
int fullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    return underlying->xFullPathname(underlying, name, size, out);
}
void* dlOpen(sqlite3_vfs*, const char* name)
{
    return underlying->xDlOpen(underlying, name);
}
void dlError(sqlite3_vfs*, int size, char* out)
{
    underlying->xDlError(underlying, size, out);
}
void (*dlSym(sqlite3_vfs*, void* handle, const char* symbol))(void)
{
    return underlying->xDlSym(underlying, handle, symbol);
}
void dlClose(sqlite3_vfs*, void* handle)
{
    underlying->xDlClose(underlying, handle);
}
int randomness(sqlite3_vfs*, int size, char* out)
{
    return underlying->xRandomness(underlying, size, out);
}
int sleepFor(sqlite3_vfs*, int microseconds)
{
    return underlying->xSleep(underlying, microseconds);
}
int currentTime(sqlite3_vfs*, double* out)
{
    return underlying->xCurrentTime(underlying, out);
}
int lastError(sqlite3_vfs*, int size, char* out)
{
    return underlying->xGetLastError(underlying, size, out);
}
int currentTimeInt64(sqlite3_vfs*, sqlite3_int64* out)
{
    return underlying->xCurrentTimeInt64(underlying, out);
}

} // namespace

namespace Bench {

void countFlushes()
{
    // A second call returns here without registering again.
    if (underlying)
        return;
    // The default at the time of the call; the layer wraps this one.
    underlying = sqlite3_vfs_find(nullptr);
    if (!underlying) {
        std::fprintf(stderr, "count flushes: the engine has no file layer\n");
        std::exit(1);
    }
    // The 1 is a placeholder: openFile copies each underlying file's version over it.
    methods = {1,           closeFile,     readFile,  writeFile,   truncateFile, syncFile,
               fileSize,    lockFile,      unlockFile, checkLock,  control,      sectorSize,
               deviceCharacteristics, shmMap, shmLock, shmBarrier, shmUnmap,    fetch,
               unfetch};
    counting = {};
    // Version 2 because xCurrentTimeInt64 is set; the later system-call members stay null from the
    // reset above.
    counting.iVersion = 2;
    counting.szOsFile = int(sizeof(CountedFile)) + underlying->szOsFile;
    counting.mxPathname = underlying->mxPathname;
    counting.zName = "counting";
    counting.xOpen = openFile;
    counting.xDelete = deleteFile;
    counting.xAccess = access;
    counting.xFullPathname = fullPathname;
    counting.xDlOpen = dlOpen;
    counting.xDlError = dlError;
    counting.xDlSym = dlSym;
    counting.xDlClose = dlClose;
    counting.xRandomness = randomness;
    counting.xSleep = sleepFor;
    counting.xCurrentTime = currentTime;
    counting.xGetLastError = lastError;
    counting.xCurrentTimeInt64 = currentTimeInt64;
    // Passing 1 makes this the default layer, so connections opened after this call go through it.
    if (sqlite3_vfs_register(&counting, 1) != SQLITE_OK) {
        std::fprintf(stderr, "count flushes: the counting layer could not be installed\n");
        std::exit(1);
    }
}

long long flushes()
{
    return syncs.load();
}

void printFlushes(const char* name, std::vector<long long> perPost)
{
    if (perPost.empty())
        return;
    // Sorts the copy passed by value. Index size/2 picks the upper middle: {2,3,5,8} gives 5.
    std::sort(perPost.begin(), perPost.end());
    std::printf("%s %lld flushes\n", name, perPost[perPost.size() / 2]);
}

} // namespace Bench

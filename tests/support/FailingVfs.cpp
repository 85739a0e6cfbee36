/*
 * Sets up a SQLite VFS that sends every call on to the default VFS while counting file writes, and
 * makes a chosen write fail. The constructor stores the current default VFS in file-scope state,
 * fills in a wrapper VFS and registers it as the new default. Connections opened after that go
 * through xOpen. Each of their files is a small header followed by the real VFS's file object in
 * the same block. Each file's xWrite adds to one shared counter, and at the chosen count it
 * returns SQLITE_FULL or raises SIGKILL in place of the write. The destructor unregisters the
 * wrapper and makes the stored VFS the default again. Because the state is global, every instance
 * shares it.
 */
#include "support/FailingVfs.h"

#include <sqlite3.h>

#include <csignal>
#include <cstring>

namespace penvora::test {

namespace {

// State shared by every file the wrapper opens. The constructor resets it.
struct State {
    sqlite3_vfs* real = nullptr;
    FailingVfs::Fault fault = FailingVfs::Fault::None;
    // 0 means no write fails. Otherwise it is the 1-based count of the write that gets the fault.
    int failAt = 0;
    // Counts writes to every file opened through the wrapper, including SQLite's journal files.
    int writes = 0;
};
State state;
sqlite3_vfs vfs;

// base must come first so that the sqlite3_file pointer SQLite passes in can be cast to File.
struct File {
    sqlite3_file base;
    sqlite3_file* real;   // follows this struct in the same allocation
};

sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

int xClose(sqlite3_file* f)
{
    sqlite3_file* r = realOf(f);
    // Closes the real file only if its open set its methods.
    return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
}
int xRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 off)
{
    return realOf(f)->pMethods->xRead(realOf(f), buf, n, off);
}
int xWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off)
{
    ++state.writes;
    // With failAt 3, writes 1 and 2 pass through and write 3 gets the fault. Under DiskFull that
    // write returns SQLITE_FULL without reaching the file, and write 4 onward pass through again.
    // SIGKILL ends the process at once.
    if (state.failAt > 0 && state.writes == state.failAt) {
        if (state.fault == FailingVfs::Fault::DiskFull)
            return SQLITE_FULL;
        if (state.fault == FailingVfs::Fault::Kill)
            std::raise(SIGKILL);
    }
    return realOf(f)->pMethods->xWrite(realOf(f), buf, n, off);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) { return realOf(f)->pMethods->xTruncate(realOf(f), size); }
int xSync(sqlite3_file* f, int flags) { return realOf(f)->pMethods->xSync(realOf(f), flags); }
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return realOf(f)->pMethods->xFileSize(realOf(f), size); }
int xLock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xLock(realOf(f), level); }
int xUnlock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xUnlock(realOf(f), level); }
int xCheckReservedLock(sqlite3_file* f, int* out)
{
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg)
{
    return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
}
int xSectorSize(sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); }

// Version 1 methods only: no shared memory, so no WAL, which the account
// files do not use.
const sqlite3_io_methods kMethods = {1,           xClose,        xRead,  xWrite,
                                     xTruncate,   xSync,         xFileSize,
                                     xLock,       xUnlock,       xCheckReservedLock,
                                     xFileControl, xSectorSize,  xDeviceCharacteristics,
                                     nullptr,     nullptr,       nullptr,
                                     nullptr,     nullptr,       nullptr};

// The real file object goes in the bytes right after File, which szOsFile reserves for it. The
// wrapper's methods are set only when the real open set its own. This means SQLite calls xClose
// only on files that the real VFS expects to close.
int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
{
    File* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    const int rc = state.real->xOpen(state.real, name, file->real, flags, outFlags);
    file->base.pMethods = file->real->pMethods ? &kMethods : nullptr;
    return rc;
}
// These methods and the rest below pass their arguments unchanged to the real VFS, handing it the
// real VFS rather than the wrapper.
int xDelete(sqlite3_vfs*, const char* name, int syncDir) { return state.real->xDelete(state.real, name, syncDir); }
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out)
{
    return state.real->xAccess(state.real, name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out)
{
    return state.real->xFullPathname(state.real, name, n, out);
}
void* xDlOpen(sqlite3_vfs*, const char* name) { return state.real->xDlOpen(state.real, name); }
void xDlError(sqlite3_vfs*, int n, char* msg) { state.real->xDlError(state.real, n, msg); }
void (*xDlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return state.real->xDlSym(state.real, h, sym); }
void xDlClose(sqlite3_vfs*, void* h) { state.real->xDlClose(state.real, h); }
int xRandomness(sqlite3_vfs*, int n, char* out) { return state.real->xRandomness(state.real, n, out); }
int xSleep(sqlite3_vfs*, int us) { return state.real->xSleep(state.real, us); }
int xCurrentTime(sqlite3_vfs*, double* out) { return state.real->xCurrentTime(state.real, out); }
int xGetLastError(sqlite3_vfs*, int n, char* out) { return state.real->xGetLastError(state.real, n, out); }
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out)
{
    return state.real->xCurrentTimeInt64(state.real, out);
}

} // namespace

FailingVfs::FailingVfs(Fault fault, int failAt)
{
    // Clears the counter and fault left by any earlier instance.
    state = State{};
    state.real = sqlite3_vfs_find(nullptr);
    state.fault = fault;
    state.failAt = failAt;
    std::memset(&vfs, 0, sizeof vfs);
    // Version 2 takes in xCurrentTimeInt64 and leaves out the version 3 system-call hooks, which
    // stay zero from the memset.
    vfs.iVersion = 2;
    // Has room for the File header plus the real VFS's own file object, which xOpen places after
    // it.
    vfs.szOsFile = int(sizeof(File)) + state.real->szOsFile;
    vfs.mxPathname = state.real->mxPathname;
    vfs.zName = "penvora-failing";
    vfs.xOpen = xOpen;
    vfs.xDelete = xDelete;
    vfs.xAccess = xAccess;
    vfs.xFullPathname = xFullPathname;
    vfs.xDlOpen = xDlOpen;
    vfs.xDlError = xDlError;
    vfs.xDlSym = xDlSym;
    vfs.xDlClose = xDlClose;
    vfs.xRandomness = xRandomness;
    vfs.xSleep = xSleep;
    vfs.xCurrentTime = xCurrentTime;
    vfs.xGetLastError = xGetLastError;
    vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
    // The second argument makes this VFS the default for connections opened without a VFS name.
    sqlite3_vfs_register(&vfs, 1);
}

FailingVfs::~FailingVfs()
{
    sqlite3_vfs_unregister(&vfs);
    // Registers the real VFS again as the default, because unregistering the wrapper alone need
    // not restore it.
    sqlite3_vfs_register(state.real, 1);
}

int FailingVfs::writes() const
{
    return state.writes;
}

} // namespace penvora::test

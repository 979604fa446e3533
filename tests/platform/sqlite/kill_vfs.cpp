// The counting file layer: every call goes to the system's own layer; writes are counted first.
#include "platform/sqlite/kill_vfs.h"

#include <signal.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace sledrun::test {
namespace {

// Kills the process at a chosen write, so that a test can see what a database is left with.
// InstallKillVfs registers a copy of the default VFS whose Open wraps each file in a File, and
// kMethods forwards that file's calls to the real one. Write counts across all open files and
// raises SIGKILL when the count reaches the number given to ArmKillVfs. The counters are plain
// globals without a lock.
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;
int g_writes = 0;
// Counting starts at 1, so 0 never matches and nothing is killed.
int g_killAt = 0;

struct File {
  // Must stay the first member: SQLite holds a pointer to it, which is cast back to File.
  sqlite3_file base;
  sqlite3_file* real;  // lives right after this struct, in the space SQLite gives us
  const char* name;
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); }
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  ++g_writes;
  // Where each write goes, for reading a table of kills against.
  if (std::getenv("SLEDRUN_KILL_VFS_TRACE")) {
    std::fprintf(stderr, "write %d: %s at %lld, %d bytes\n", g_writes, reinterpret_cast<File*>(f)->name,
                 static_cast<long long>(o), n);
  }
  // Strikes before the write is passed on. Armed with 3, writes 1 and 2 reach the real layer and
  // the third does not. SIGKILL cannot be caught, so no cleanup runs.
  if (g_writes == g_killAt) raise(SIGKILL);
  return Real(f)->pMethods->xWrite(Real(f), b, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 s) { return Real(f)->pMethods->xTruncate(Real(f), s); }
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* s) { return Real(f)->pMethods->xFileSize(Real(f), s); }
int Lock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
int Unlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
int CheckReservedLock(sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); }
int FileControl(sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int i, int s, int e, void volatile** p) {
  return Real(f)->pMethods->xShmMap(Real(f), i, s, e, p);
}
int ShmLock(sqlite3_file* f, int o, int n, int fl) { return Real(f)->pMethods->xShmLock(Real(f), o, n, fl); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); }
int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return Real(f)->pMethods->xFetch(Real(f), o, n, p); }
int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); }

// Filled by position, so the order must be that of sqlite3_io_methods. Version 3 tells SQLite that
// the members from ShmMap to Unfetch exist.
const sqlite3_io_methods kMethods = {3,       Close,           Read,        Write,     Truncate,
                                     Sync,    FileSize,        Lock,        Unlock,    CheckReservedLock,
                                     FileControl, SectorSize,  DeviceCharacteristics, ShmMap, ShmLock,
                                     ShmBarrier,  ShmUnmap,    Fetch,       Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = reinterpret_cast<File*>(f);
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  // SQLite passes a null name for temporary files. A given name stays valid until xClose, so the
  // pointer is kept without a copy.
  file->name = name ? name : "(temporary)";
  int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
  // SQLite calls xClose only on a file whose methods are set.
  file->base.pMethods = file->real->pMethods ? &kMethods : nullptr;
  return rc;
}

}  // namespace

void InstallKillVfs() {
  // After a first install the default VFS is g_vfs itself. Looking it up again would make g_real
  // point there, and Open would call itself without end.
  if (g_real) return;
  g_real = sqlite3_vfs_find(nullptr);
  g_vfs = *g_real;
  g_vfs.zName = "sledrun-kill";
  // Room for both structs in one block: File first, then the real layer's own file, where Open
  // expects it.
  g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_real->szOsFile;
  g_vfs.xOpen = Open;
  g_vfs.pAppData = nullptr;
  // The 1 makes it the default, so databases opened without naming a VFS go through it.
  sqlite3_vfs_register(&g_vfs, 1);
}

void ArmKillVfs(int killAt) {
  g_writes = 0;
  g_killAt = killAt;
}

// After a run armed with 0, this is the highest killAt that would still strike in an identical
// run.
int KillVfsWrites() { return g_writes; }

}  // namespace sledrun::test

/*
 * Places a thin layer between SQLite and the platform's VFS, so that chosen file calls fail on
 * demand. Opening a file builds a FaultFile in memory SQLite provides, with the platform's file
 * object right behind it; each later call finds the real file through that header and forwards to
 * it. Open, read, write, sync and shared memory mapping first ask the owning FaultVfs for an
 * injected result, and a nonzero one is returned without touching the real file. The constructor
 * makes the layer the default VFS and the destructor restores the platform's, so databases must be
 * opened and closed between the two.
 */
#include "FaultVfs.h"

#include <cstddef>

namespace engine::testing {
namespace {

// What SQLite holds for each open file: our header, then the platform's own file object.
struct FaultFile {
    sqlite3_file base;  // first, so SQLite's pointer to it is a pointer to the whole
    // Set on open, because file callbacks receive only the file and need a way back to the
    // injected results.
    FaultVfs* owner;
    // Points into the same block of memory, realFileOffset bytes after this header, so it is never
    // freed on its own.
    sqlite3_file* real;
    const char* name;  // SQLite's, valid while the file is open
};

// The header's size rounded up to the strictest alignment, so the platform's file object can
// follow it whatever its members are. With an alignment of 16, a header of 32 bytes gives 32 and
// one of 40 gives (40 + 15) / 16 * 16 = 48.
constexpr int realFileOffset =
    static_cast<int>((sizeof(FaultFile) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) *
                     alignof(std::max_align_t));

FaultFile& wrapper(sqlite3_file* file) { return *reinterpret_cast<FaultFile*>(file); }
sqlite3_file* realFile(sqlite3_file* file) { return wrapper(file).real; }
// Usable only once the real open has set pMethods; before that there is no table to call through.
const sqlite3_io_methods& realMethods(sqlite3_file* file) { return *realFile(file)->pMethods; }
FaultVfs& ownerOf(sqlite3_vfs* vfs) { return *static_cast<FaultVfs*>(vfs->pAppData); }

// Closes the real file only. The memory around it belongs to SQLite, and the header owns nothing
// that needs releasing.
int faultClose(sqlite3_file* file) { return realMethods(file).xClose(realFile(file)); }

int faultRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    // SQLITE_OK is 0, so the condition holds only for an injected failure; the buffer is then left
    // as it was.
    if (const int injected = wrapper(file).owner->injectedResult(FaultVfs::Operation::Read)) return injected;
    return realMethods(file).xRead(realFile(file), buffer, amount, offset);
}

int faultWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    // The hook runs before the injected result is looked up, so it also sees writes that are about
    // to fail, and ending the process in it leaves this write undone.
    wrapper(file).owner->notify(FaultVfs::Operation::Write, wrapper(file).name);
    if (const int injected = wrapper(file).owner->injectedResult(FaultVfs::Operation::Write)) return injected;
    return realMethods(file).xWrite(realFile(file), buffer, amount, offset);
}

// Operation has no value for truncation, so it can't be made to fail and doesn't reach the hook.
int faultTruncate(sqlite3_file* file, sqlite3_int64 size) { return realMethods(file).xTruncate(realFile(file), size); }
int faultSync(sqlite3_file* file, int flags) {
    // Same order as in faultWrite: a process ended in the hook has issued the write but not the
    // sync.
    wrapper(file).owner->notify(FaultVfs::Operation::Sync, wrapper(file).name);
    if (const int injected = wrapper(file).owner->injectedResult(FaultVfs::Operation::Sync)) return injected;
    return realMethods(file).xSync(realFile(file), flags);
}
int faultFileSize(sqlite3_file* file, sqlite3_int64* size) { return realMethods(file).xFileSize(realFile(file), size); }
int faultLock(sqlite3_file* file, int level) { return realMethods(file).xLock(realFile(file), level); }
int faultUnlock(sqlite3_file* file, int level) { return realMethods(file).xUnlock(realFile(file), level); }
int faultCheckReservedLock(sqlite3_file* file, int* result) {
    return realMethods(file).xCheckReservedLock(realFile(file), result);
}
int faultFileControl(sqlite3_file* file, int op, void* argument) {
    return realMethods(file).xFileControl(realFile(file), op, argument);
}
int faultSectorSize(sqlite3_file* file) { return realMethods(file).xSectorSize(realFile(file)); }
int faultDeviceCharacteristics(sqlite3_file* file) { return realMethods(file).xDeviceCharacteristics(realFile(file)); }

int faultShmMap(sqlite3_file* file, int page, int pageSize, int extend, void volatile** memory) {
    // WAL keeps its index in this shared memory, so a failure here hits WAL mode itself while
    // ordinary reads and writes still work.
    if (const int injected = wrapper(file).owner->injectedResult(FaultVfs::Operation::ShmMap)) return injected;
    return realMethods(file).xShmMap(realFile(file), page, pageSize, extend, memory);
}
int faultShmLock(sqlite3_file* file, int offset, int count, int flags) {
    return realMethods(file).xShmLock(realFile(file), offset, count, flags);
}
void faultShmBarrier(sqlite3_file* file) { realMethods(file).xShmBarrier(realFile(file)); }
int faultShmUnmap(sqlite3_file* file, int deleteFlag) {
    return realMethods(file).xShmUnmap(realFile(file), deleteFlag);
}

// Version 2: shared memory for WAL, but no memory-mapped reads, so every read goes through xRead.
const sqlite3_io_methods faultMethods{2,
                                      faultClose,
                                      faultRead,
                                      faultWrite,
                                      faultTruncate,
                                      faultSync,
                                      faultFileSize,
                                      faultLock,
                                      faultUnlock,
                                      faultCheckReservedLock,
                                      faultFileControl,
                                      faultSectorSize,
                                      faultDeviceCharacteristics,
                                      faultShmMap,
                                      faultShmLock,
                                      faultShmBarrier,
                                      faultShmUnmap,
                                      nullptr,
                                      nullptr};

// Builds the header in the memory SQLite passes in, then opens the real file behind it. The order
// matters: pMethods is cleared first, so an injected failure returns with nothing for SQLite to
// close.
int faultOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    FaultVfs& owner = ownerOf(vfs);
    FaultFile& opened = wrapper(file);
    opened.base.pMethods = nullptr;  // nothing to close unless the real file opens
    if (const int injected = owner.injectedResult(FaultVfs::Operation::Open)) return injected;
    opened.owner = &owner;
    opened.name = name;
    // The space is there because the constructor adds realFileOffset to the size SQLite allocates
    // per file.
    opened.real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + realFileOffset);
    // The platform's VFS gets its own object, not ours, since it may read its private data from
    // it.
    const int result = owner.real().xOpen(&owner.real(), name, opened.real, flags, outFlags);
    // SQLite closes a file whose methods are set even when opening failed, so mirror the real file's.
    if (opened.real->pMethods != nullptr) opened.base.pMethods = &faultMethods;
    return result;
}

// The remaining VFS calls go to the platform's VFS as they are, on its own object.
int faultDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    return ownerOf(vfs).real().xDelete(&ownerOf(vfs).real(), name, syncDir);
}
int faultAccess(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
    return ownerOf(vfs).real().xAccess(&ownerOf(vfs).real(), name, flags, result);
}
int faultFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return ownerOf(vfs).real().xFullPathname(&ownerOf(vfs).real(), name, size, out);
}
void* faultDlOpen(sqlite3_vfs* vfs, const char* name) {
    return ownerOf(vfs).real().xDlOpen(&ownerOf(vfs).real(), name);
}
void faultDlError(sqlite3_vfs* vfs, int size, char* message) {
    ownerOf(vfs).real().xDlError(&ownerOf(vfs).real(), size, message);
}
void (*faultDlSym(sqlite3_vfs* vfs, void* library, const char* symbol))(void) {
    return ownerOf(vfs).real().xDlSym(&ownerOf(vfs).real(), library, symbol);
}
void faultDlClose(sqlite3_vfs* vfs, void* library) { ownerOf(vfs).real().xDlClose(&ownerOf(vfs).real(), library); }
int faultRandomness(sqlite3_vfs* vfs, int size, char* out) {
    return ownerOf(vfs).real().xRandomness(&ownerOf(vfs).real(), size, out);
}
int faultSleep(sqlite3_vfs* vfs, int microseconds) {
    return ownerOf(vfs).real().xSleep(&ownerOf(vfs).real(), microseconds);
}
int faultCurrentTime(sqlite3_vfs* vfs, double* now) {
    return ownerOf(vfs).real().xCurrentTime(&ownerOf(vfs).real(), now);
}
int faultGetLastError(sqlite3_vfs* vfs, int size, char* message) {
    return ownerOf(vfs).real().xGetLastError(&ownerOf(vfs).real(), size, message);
}
int faultCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now) {
    return ownerOf(vfs).real().xCurrentTimeInt64(&ownerOf(vfs).real(), now);
}

}  // namespace

// The default VFS must be looked up before this one registers, or the lookup could find this
// object and forward calls to itself.
FaultVfs::FaultVfs() : real_(sqlite3_vfs_find(nullptr)) {
    // Version 2 is what makes SQLite use xCurrentTimeInt64; the system call overrides of version 3
    // are not offered.
    vfs_.iVersion = 2;
    // SQLite allocates this many bytes for each open file: the padded header plus the platform's
    // own object.
    vfs_.szOsFile = realFileOffset + real_->szOsFile;
    vfs_.mxPathname = real_->mxPathname;
    vfs_.zName = "brawler-test-fault";
    // Callbacks get back to this object through the pointer, so it must stay at one address;
    // copying is deleted in the class.
    vfs_.pAppData = this;
    vfs_.xOpen = faultOpen;
    vfs_.xDelete = faultDelete;
    vfs_.xAccess = faultAccess;
    vfs_.xFullPathname = faultFullPathname;
    vfs_.xDlOpen = faultDlOpen;
    vfs_.xDlError = faultDlError;
    vfs_.xDlSym = faultDlSym;
    vfs_.xDlClose = faultDlClose;
    vfs_.xRandomness = faultRandomness;
    vfs_.xSleep = faultSleep;
    vfs_.xCurrentTime = faultCurrentTime;
    vfs_.xGetLastError = faultGetLastError;
    vfs_.xCurrentTimeInt64 = faultCurrentTimeInt64;
    heal();
    // Comes last, when the table is filled in, because SQLite may use the VFS from here on. The 1
    // makes it the default.
    sqlite3_vfs_register(&vfs_, 1);
}

// Connections opened through this VFS must be closed by now: their files still point to this
// object.
FaultVfs::~FaultVfs() {
    sqlite3_vfs_unregister(&vfs_);
    // Registering a known VFS again is allowed and only makes it the default once more, rather
    // than leaving that choice to SQLite.
    sqlite3_vfs_register(real_, 1);
}

// A fault lasts until it is replaced or healed, and each call that meets it counts: two failed
// reads add 2, while SQLITE_OK adds nothing.
int FaultVfs::injectedResult(Operation operation) {
    const int result = failWith_[index(operation)];
    if (result != SQLITE_OK) ++failedCalls_;
    return result;
}

}  // namespace engine::testing

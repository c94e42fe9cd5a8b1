#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "system/Descriptor.h"

namespace sw {

// An exclusive flock on an open file, without waiting. Where the file system grants an exclusive
// lock only to a file open for writing (NFS, with EBADF) and this one is open only for reading,
// a shared one: it still keeps out every program that holds or wants the exclusive lock, and
// such a program may write nothing anyway. 0, or the errno of the refusal (EWOULDBLOCK: another
// program holds it).
int lockOpenFile(SystemCalls& calls, int fd);

// The file at `path` opened by `open` and locked by lockOpenFile. Where a rename put another file
// at the path between the open and the lock (another program's delete, which then let the old
// one go), the lock is on a file no name reaches any more: then the open and the lock are made
// again. The locked descriptor; or none with `lockError` the lock's refusal (the file closed
// again), or none with `lockError` 0 and errno the open's.
Descriptor openLocked(SystemCalls& calls, const std::filesystem::path& path, const std::function<int()>& open,
                      int& lockError);

// The Failure for a lock on `locked` refused with `error`: "<subject> is in use by another
// Stickerwrite (process N)" when another program holds it, else the lock's error naming `name`.
[[noreturn]] void refuseLock(int error, const std::string& name, const std::string& subject,
                             const std::filesystem::path& locked);

// Two programs in one directory would write the same library records over each other. The lock
// is an advisory flock on the directory itself, so no file of its own appears there; it is held
// as long as this object lives (and at most as long as the process).
class DirectoryLock {
public:
    // Throws a Failure when another program holds the directory, naming its process when the
    // system says which one it is. Where a directory cannot be locked (on NFS an exclusive lock
    // needs a file open for writing), the file `standIn` in it, one the program opens read-write
    // anyway, is locked in its place (made when missing, as the program would make it, unless
    // makeStandIn is false: then a missing one means no program works here to be kept out).
    DirectoryLock(SystemCalls& calls, const std::filesystem::path& directory, const std::filesystem::path& standIn = {},
                  bool makeStandIn = true);
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    // The process holding a flock on this directory (or file), from the kernel's lock table; 0 if
    // unknown.
    static long holderOf(const std::filesystem::path& directory);

private:
    Descriptor fd_;
};

}  // namespace sw

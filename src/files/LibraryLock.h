#pragma once

#include <filesystem>

#include "system/Descriptor.h"

namespace sw {

// The label library locked by its file, whatever path or link reaches it, for as long as this
// object lives: two programs in directories that share one library through a link would write
// its records over each other as two in one directory would. The lock is an advisory flock on
// the library itself, taken as DirectoryLock takes its own.
class LibraryLock {
public:
    // Locks the library when it exists. Throws a Failure when another program holds it, naming
    // its process when the system says which one it is.
    LibraryLock(SystemCalls& calls, std::filesystem::path path);
    LibraryLock(const LibraryLock&) = delete;
    LibraryLock& operator=(const LibraryLock&) = delete;

    // After an open that may have made the library: locks it now, if it was not locked yet. A
    // library missing before and there now was just made: its name is then synced into the
    // directory, as its records are synced into it as they are written (a Failure if it cannot be).
    void lockIfMade();

    // A file that is about to take the library's place by a rename, open in fd: locked from now
    // on, so that the library is never without its lock. Then moved() says whether it took the
    // place (the old file is let go) or did not (the fresh one is).
    void holdFresh(int fd);
    void moved(bool replaced);

private:
    SystemCalls& calls_;
    std::filesystem::path path_;
    Descriptor fd_;
    Descriptor fresh_;
    bool missing_ = false;  // when last looked for
};

}  // namespace sw

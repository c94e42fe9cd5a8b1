#include "files/LibraryLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <utility>

#include "files/DirectoryLock.h"
#include "files/RecordFile.h"
#include "model/Failure.h"

namespace sw {

LibraryLock::LibraryLock(SystemCalls& calls, std::filesystem::path path) : calls_(calls), path_(std::move(path)) {
    lockIfMade();
}

void LibraryLock::lockIfMade() {
    if (fd_) return;
    // A library that is not there (or cannot be opened at all) is not locked yet; its own open
    // says what is wrong with it.
    int error = 0;
    fd_ = openLocked(
        calls_, path_, [&] { return openReadWrite(calls_, path_, false); }, error);
    const std::string name = path_.filename().string();
    if (error != 0) refuseLock(error, name, "The label library " + name, path_);
    if (!fd_) {
        missing_ = true;
        return;
    }
    // Missing before and here now: an open of this program's has just made it. Its records are
    // synced as they are written; without this a crash soon after the first save could keep
    // them and lose the name that leads to them.
    if (!missing_) return;
    missing_ = false;
    if (const int syncError = syncDirectoryOf(calls_, path_)) throw Failure(systemError("write", name, syncError));
}

void LibraryLock::holdFresh(int fd) {
    fresh_ = Descriptor(::fcntl(fd, F_DUPFD_CLOEXEC, 0), calls_);
    // Nobody else knows the fresh file yet, so only a system without locks refuses this.
    if (fresh_ && lockOpenFile(calls_, fresh_.get()) != 0) fresh_.reset();
}

void LibraryLock::moved(bool replaced) {
    if (replaced) {
        fd_ = std::move(fresh_);
        lockIfMade();  // where the fresh file could not be locked before
    }
    fresh_.reset();
}

}  // namespace sw

#include "files/LibraryLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "files/DirectoryLock.h"
#include "files/RecordFile.h"
#include "model/Failure.h"

namespace sw {

LibraryLock::LibraryLock(std::filesystem::path path) : path_(std::move(path)) { lockIfMade(); }

LibraryLock::~LibraryLock() {
    if (fd_ >= 0) ::close(fd_);
    if (fresh_ >= 0) ::close(fresh_);
}

void LibraryLock::lockIfMade() {
    if (fd_ >= 0) return;
    // A library that is not there (or cannot be opened at all) is not locked yet; its own open
    // says what is wrong with it.
    int error = 0;
    fd_ = openLocked(path_, [&] { return openReadWrite(path_, false); }, error);
    const std::string name = path_.filename().string();
    if (error != 0) refuseLock(error, name, "The label library " + name, path_);
    if (fd_ < 0) {
        missing_ = true;
        return;
    }
    // Missing before and here now: an open of this program's has just made it. Its records are
    // synced as they are written; without this a crash soon after the first save could keep
    // them and lose the name that leads to them.
    if (!missing_) return;
    missing_ = false;
    if (const int syncError = syncDirectoryOf(path_)) throw Failure(systemError("write", name, syncError));
}

void LibraryLock::holdFresh(int fd) {
    if (fresh_ >= 0) ::close(fresh_);
    fresh_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    // Nobody else knows the fresh file yet, so only a system without locks refuses this.
    if (fresh_ >= 0 && lockOpenFile(fresh_) != 0) {
        ::close(fresh_);
        fresh_ = -1;
    }
}

void LibraryLock::moved(bool replaced) {
    if (replaced) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fresh_;
        fresh_ = -1;
        lockIfMade();  // where the fresh file could not be locked before
    }
    if (fresh_ >= 0) ::close(fresh_);
    fresh_ = -1;
}

}  // namespace sw

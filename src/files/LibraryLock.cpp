#include "files/LibraryLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "files/DirectoryLock.h"
#include "files/RecordFile.h"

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
    if (error == 0) return;
    const std::string name = path_.filename().string();
    refuseLock(error, name, "The label library " + name, path_);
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

#include "files/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "model/Failure.h"

namespace sw {

DirectoryLock::DirectoryLock(const std::filesystem::path& directory) {
    do {
        fd_ = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) throw Failure(systemError("open", "the working directory", errno));
    int result;
    do {
        result = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) return;
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    if (error != EWOULDBLOCK) throw Failure(systemError("lock", "the working directory", error));
    std::string message = "This directory is in use by another Stickerwrite";
    if (const long holder = holderOf(directory)) message += " (process " + std::to_string(holder) + ")";
    throw Failure(message);
}

DirectoryLock::~DirectoryLock() {
    if (fd_ >= 0) ::close(fd_);
}

// Lines of /proc/locks read "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF": the holder's
// process, then the device (major and minor in hexadecimal) and the inode of the locked file.
long DirectoryLock::holderOf(const std::filesystem::path& directory) {
    struct stat where{};
    if (::stat(directory.c_str(), &where) != 0) return 0;
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, file;
        long pid = 0;
        if (!(fields >> number >> kind)) continue;
        if (kind == "->") continue;  // a waiter, not a holder
        if (!(fields >> mode >> access >> pid >> file) || kind != "FLOCK") continue;
        unsigned major = 0, minor = 0;
        unsigned long inode = 0;
        if (std::sscanf(file.c_str(), "%x:%x:%lu", &major, &minor, &inode) != 3) continue;
        if (major == ::major(where.st_dev) && minor == ::minor(where.st_dev) && inode == where.st_ino && pid > 0)
            return pid;
    }
    return 0;
}

}  // namespace sw

#include "files/DirectoryLock.h"

#include "files/RecordFile.h"
#include "system/SystemCalls.h"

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
#include "system/Signals.h"

namespace sw {

namespace {

int lockRetrying(SystemCalls& calls, int fd, int operation) {
    int result;
    do {
        result = calls.flock(fd, operation | LOCK_NB);
    } while (result != 0 && signals::retry(errno));
    return result == 0 ? 0 : errno;
}

// Whether the path still names the open file. A file gone from the path is not the one meant.
bool stillNamed(int fd, const std::filesystem::path& path) {
    struct stat held {
    }, named{};
    if (::fstat(fd, &held) != 0) return true;
    if (::stat(path.c_str(), &named) != 0) return errno != ENOENT;
    return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// Each try loses only to another program's rename in that instant, so a file that still differs
// after this many is one whose file system numbers its files unsteadily: its last lock stands.
constexpr int mostLockTries = 100;

}  // namespace

Descriptor openLocked(SystemCalls& calls, const std::filesystem::path& path, const std::function<int()>& open,
                      int& lockError) {
    lockError = 0;
    for (int tries = 1;; ++tries) {
        Descriptor fd(open(), calls);
        if (!fd) return fd;
        lockError = lockOpenFile(calls, fd.get());
        if (lockError != 0) return {};
        if (tries == mostLockTries || stillNamed(fd.get(), path)) return fd;
    }
}

int lockOpenFile(SystemCalls& calls, int fd) {
    const int error = lockRetrying(calls, fd, LOCK_EX);
    if (error == EBADF && (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY) return lockRetrying(calls, fd, LOCK_SH);
    return error;
}

DirectoryLock::DirectoryLock(SystemCalls& calls, const std::filesystem::path& directory,
                             const std::filesystem::path& standIn, bool makeStandIn) {
    fd_ = Descriptor(openRetrying(calls, directory.c_str(), O_RDONLY | O_DIRECTORY), calls);
    if (!fd_) throw Failure(systemError("open", "the working directory", errno));
    std::filesystem::path locked = directory;
    // Exclusive only: every program opens the directory for reading alone, so a shared lock on
    // it would keep nobody out.
    int error = lockRetrying(calls, fd_.get(), LOCK_EX);
    if (error == EBADF && !standIn.empty()) {
        fd_.reset();
        locked = directory / standIn;
        fd_ = openLocked(
            calls, locked, [&] { return openReadWrite(calls, locked, makeStandIn); }, error);
        // Missing and not to be made: nothing is to be kept out (a user who may write nothing here,
        // or a reader when no program has worked here yet).
        if (!fd_ && error == 0 && errno == ENOENT) return;
        if (!fd_ && error == 0) throw Failure(systemError("open", standIn.string(), errno));
    }
    if (error == 0) return;
    fd_.reset();
    refuseLock(error, "the working directory", "This directory", locked);
}

void refuseLock(int error, const std::string& name, const std::string& subject, const std::filesystem::path& locked) {
    if (error != EWOULDBLOCK) throw Failure(systemError("lock", name, error));
    std::string message = subject + " is in use by another Stickerwrite";
    if (const long holder = DirectoryLock::holderOf(locked)) message += " (process " + std::to_string(holder) + ")";
    throw Failure(message);
}

// Lines of /proc/locks read "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF": the holder's
// process, then the device (major and minor in hexadecimal) and the inode of the locked file.
long DirectoryLock::holderOf(const std::filesystem::path& directory) {
    struct stat where {};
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

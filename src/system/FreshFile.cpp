#include "system/FreshFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>

#include "system/Signals.h"
#include "system/SystemCalls.h"

namespace sw {
namespace {

std::string randomSuffix() {
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bytes[6] = {};
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        // Too early in boot for the pool, or a seccomp filter: the pid and the clock still tell
        // runs apart, and O_EXCL catches the rest.
        unsigned long seed =
            static_cast<unsigned long>(::getpid()) * 2654435761UL ^ static_cast<unsigned long>(::clock());
        for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(seed >>= 5);
    }
    std::string suffix = ".";
    for (const unsigned char byte : bytes) suffix += letters[byte % (sizeof letters - 1)];
    return suffix;
}

}  // namespace

FreshFile::FreshFile(SystemCalls& calls, const std::filesystem::path& target, mode_t mode) : calls_(calls) {
    // O_CREAT with the mode rather than mkstemp's 0600, so that the kernel applies the umask (and
    // a default ACL) as it would to any new file of that folder.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = target.string() + randomSuffix();
        const int fd = openRetrying(calls_, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
        if (fd >= 0) {
            name_ = std::move(name);
            fd_ = Descriptor(fd, calls_);
            unlessPlaced_ = signals::RemovedOnCrash(name_);
            return;
        }
        if (errno != EEXIST) return;
    }
}

FreshFile::~FreshFile() {
    fd_.reset();
    if (!placed_ && !name_.empty()) ::unlink(name_.c_str());
}

bool FreshFile::takeModeAndOwnerOf(const struct stat& old) {
    const int fd = fd_.get();
    struct stat made {};
    return ::fchmod(fd, old.st_mode & 07777) == 0 && ::fstat(fd, &made) == 0 &&
           ((made.st_uid == old.st_uid && made.st_gid == old.st_gid) || ::fchown(fd, old.st_uid, old.st_gid) == 0);
}

int FreshFile::sync() {
    int synced;
    do synced = calls_.fdatasync(fd_.get());
    while (synced != 0 && signals::retry(errno));
    return synced == 0 ? 0 : errno;
}

int FreshFile::seal() {
    if (const int error = sync()) return error;
    const int error = fd_.close();
    return error == EINTR ? 0 : error;  // after EINTR the descriptor is gone and the bytes synced
}

int FreshFile::takePlaceOf(const std::filesystem::path& target) {
    if (fd_)
        if (const int error = fd_.close(); error != 0 && error != EINTR) return error;
    if (calls_.rename(name_.c_str(), target.c_str()) != 0) return errno;
    placed_ = true;
    unlessPlaced_.keep();
    return 0;
}

int syncDirectoryOf(SystemCalls& calls, const std::filesystem::path& file) {
    std::filesystem::path where = file;
    if (char* real = ::realpath(file.c_str(), nullptr)) {
        where = real;
        ::free(real);
    }
    const std::filesystem::path directory = where.has_parent_path() ? where.parent_path() : ".";
    const Descriptor fd(openRetrying(calls, directory.c_str(), O_RDONLY | O_DIRECTORY), calls);
    if (!fd) return errno;
    int synced;
    do synced = calls.fsync(fd.get());
    while (synced != 0 && signals::retry(errno));
    return synced == 0 ? 0 : errno;
}

}  // namespace sw

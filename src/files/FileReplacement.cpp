#include "files/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "model/Failure.h"
#include "system/SystemCalls.h"

namespace sw {
namespace {

bool replaceable(const std::filesystem::path& path, struct stat& status) {
    return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1;
}

// In pieces, the disk asked to start on each at once, so that the sync afterwards has less to wait for.
bool writeAll(int fd, const std::uint8_t* bytes, std::size_t length) {
    constexpr std::size_t piece = 1 << 20;
    std::size_t done = 0;
    while (done < length) {
        const ssize_t put = SystemCalls::current().write(fd, bytes + done, std::min(length - done, piece));
        if (put > 0) ::sync_file_range(fd, static_cast<off_t>(done), put, SYNC_FILE_RANGE_WRITE);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

int syncRetrying(int fd) {
    int result;
    do result = SystemCalls::current().fdatasync(fd);
    while (result != 0 && errno == EINTR);
    return result;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> readReplaceableFile(const std::filesystem::path& path,
                                                             std::uint64_t mostBytes) {
    struct stat status {};
    if (!replaceable(path, status) || static_cast<std::uint64_t>(status.st_size) > mostBytes) return std::nullopt;
    int fd;
    do fd = SystemCalls::current().open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW, 0);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size));
    std::size_t done = 0;
    bool failed = false;
    while (done < bytes.size()) {
        const ssize_t got = SystemCalls::current().pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            failed = true;
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    SystemCalls::current().close(fd);
    if (failed) return std::nullopt;
    return bytes;
}

bool replaceFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    struct stat old {};
    // A file this program may not write must not change by way of its directory either.
    if (!replaceable(path, old) || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return false;
    std::string freshName = path.string() + ".XXXXXX";
    SystemCalls& calls = SystemCalls::current();
    const int fd = calls.mkostemp(freshName.data(), O_CLOEXEC);
    if (fd < 0) return false;
    struct stat fresh {};
    const bool written = ::fchmod(fd, old.st_mode & 07777) == 0 && ::fstat(fd, &fresh) == 0 &&
                         ((fresh.st_uid == old.st_uid && fresh.st_gid == old.st_gid) ||
                          ::fchown(fd, old.st_uid, old.st_gid) == 0) &&
                         writeAll(fd, bytes.data(), bytes.size()) && syncRetrying(fd) == 0;
    const bool closed = calls.close(fd) == 0 || errno == EINTR;
    if (!written || !closed || calls.rename(freshName.c_str(), path.c_str()) != 0) {
        ::unlink(freshName.c_str());
        return false;
    }
    const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : ".";
    int dirFd;
    do dirFd = calls.open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    while (dirFd < 0 && errno == EINTR);
    const int synced = dirFd < 0 ? -1 : calls.fsync(dirFd);
    const int error = errno;
    if (dirFd >= 0) calls.close(dirFd);
    if (synced != 0) throw Failure(systemError("write", path.filename().string(), error));
    return true;
}

}  // namespace sw

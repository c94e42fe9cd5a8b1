#include "files/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "files/RecordFile.h"
#include "model/Failure.h"
#include "system/FreshFile.h"
#include "system/Signals.h"
#include "system/SystemCalls.h"

namespace sw {
namespace {

bool replaceable(const std::filesystem::path& path, struct stat& status) {
    return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1;
}

// Piece by piece, the disk asked to start on each at once, so that the sync afterwards has less
// to wait for.
bool writePieces(SystemCalls& calls, int fd, std::uint64_t length, std::size_t pieceSize, const ContentPiece& piece) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min<std::uint64_t>(length, pieceSize)));
    for (std::uint64_t offset = 0; offset < length; offset += pieceSize) {
        const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(length - offset, pieceSize));
        if (!piece(offset, bytes.data(), size)) return false;
        for (std::size_t done = 0; done < size;) {
            const ssize_t put = calls.write(fd, bytes.data() + done, size - done);
            if (put < 0) {
                if (signals::retry(errno)) continue;
                return false;
            }
            if (put == 0) {  // a device that takes nothing is full; trying again spins
                errno = ENOSPC;
                return false;
            }
            done += static_cast<std::size_t>(put);
        }
        ::sync_file_range(fd, static_cast<off_t>(offset), static_cast<off_t>(size), SYNC_FILE_RANGE_WRITE);
    }
    return true;
}

}  // namespace

ReplaceableFile::ReplaceableFile(SystemCalls& calls, const std::filesystem::path& path, std::uint64_t mostBytes)
    : calls_(calls) {
    struct stat status {};
    if (!replaceable(path, status) || static_cast<std::uint64_t>(status.st_size) > mostBytes) return;
    fd_ = Descriptor(openRetrying(calls_, path.c_str(), O_RDONLY | O_NOFOLLOW), calls_);
    length_ = static_cast<std::uint64_t>(status.st_size);
}

bool ReplaceableFile::readAt(std::uint64_t offset, std::uint8_t* into, std::size_t size) const {
    const std::size_t held =
        offset >= length_ ? 0 : static_cast<std::size_t>(std::min<std::uint64_t>(size, length_ - offset));
    std::fill(into + held, into + size, std::uint8_t{0});
    std::size_t done = 0;
    while (done < held) {
        const ssize_t got = calls_.pread(fd_.get(), into + done, held - done, static_cast<off_t>(offset + done));
        if (got < 0 && signals::retry(errno)) continue;
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

bool replaceFile(SystemCalls& calls, const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                 const std::function<void(int fd)>& beforeRename) {
    return replaceFile(
        calls, path, bytes.size(), 1 << 20,
        [&](std::uint64_t offset, std::uint8_t* into, std::size_t size) {
            std::copy_n(bytes.begin() + static_cast<long>(offset), size, into);
            return true;
        },
        beforeRename);
}

bool replaceFile(SystemCalls& calls, const std::filesystem::path& path, std::uint64_t length, std::size_t pieceSize,
                 const ContentPiece& piece, const std::function<void(int fd)>& beforeRename) {
    struct stat old {};
    // A file this program may not write must not change by way of its directory either.
    if (!replaceable(path, old) || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return false;
    FreshFile file(calls, path, 0600);
    if (!file) return false;
    const int fd = file.fd();
    // A stop signal in the middle leaves no fresh file behind: it goes with `file`.
    const bool written =
        file.takeModeAndOwnerOf(old) && writePieces(calls, fd, length, pieceSize, piece) && file.sync() == 0;
    if (!written) return false;
    if (beforeRename) beforeRename(fd);
    if (file.takePlaceOf(path) != 0) return false;
    if (const int error = syncDirectoryOf(calls, path))
        throw Failure(systemError("write", path.filename().string(), error));
    return true;
}

}  // namespace sw

#include "destinations/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "model/Failure.h"
#include "system/Signals.h"
#include "system/SystemCalls.h"

namespace sw {
namespace {

// Where `name`'s chain of symbolic links ends: the name itself when it is no link, the last link's
// target when that is missing. A loop is left for the open to report (ELOOP).
std::filesystem::path followLinks(std::filesystem::path path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
        std::vector<char> target(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 255) + 2);
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size()) return path;
        const std::filesystem::path next(std::string(target.data(), static_cast<std::size_t>(length)));
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path;
}

// Past the last look at the stop flag a signal only interrupts: the copy is finished all the same,
// since a file half copied is the one outcome worse than either.
int syncAcrossSignals(SystemCalls& calls, int fd) {
    int result;
    do result = calls.fdatasync(fd);
    while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

}  // namespace

OutputFile::OutputFile(SystemCalls& calls, std::string name) : calls_(calls), name_(std::move(name)) {
    target_ = followLinks(name_);
    struct stat status {};
    if (::stat(target_.c_str(), &status) != 0) {
        if (errno != ENOENT) fail("create", errno);
        fresh_ = std::make_unique<FreshFile>(calls_, target_, 0666);
        if (!*fresh_) fail("create", errno);
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        // Not a file to replace: a FIFO's reader or a device takes the bytes as they come.
        direct_ = Descriptor(openRetrying(calls_, name_.c_str(), O_WRONLY), calls_);
        if (!direct_) fail("create", errno);
        return;
    }
    // Opened now, not truncated, so that a file this program may not write is refused before any
    // page is made, and is at hand for a copy.
    copyInto_ = Descriptor(openRetrying(calls_, target_.c_str(), O_WRONLY), calls_);
    if (!copyInto_) fail("create", errno);
    if (status.st_nlink == 1) {
        fresh_ = std::make_unique<FreshFile>(calls_, target_, 0600);
        // The same file under the name afterwards: its mode and its owner, or a copy keeps them.
        if (*fresh_ && fresh_->takeModeAndOwnerOf(status)) {
            copyInto_.reset();
            return;
        }
        fresh_.reset();
    }
    writeInTemporaryFile();
}

OutputFile::~OutputFile() = default;

void OutputFile::writeInTemporaryFile() {
    const char* folder = std::getenv("TMPDIR");
    const std::string where = folder && *folder ? folder : "/tmp";
    // Without a name from the start, so that nothing is left behind however the run ends.
    temporary_ = Descriptor(openRetrying(calls_, where.c_str(), O_RDWR | O_TMPFILE, 0600), calls_);
    if (temporary_) return;
    std::string pattern = (std::filesystem::path(where) / "stickerwrite-XXXXXX").string();
    const int fd = calls_.mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) throw Failure(systemError("make", "a file in " + where, errno) + " (to write " + name_ + ")");
    ::unlink(pattern.c_str());
    temporary_ = Descriptor(fd, calls_);
}

void OutputFile::fail(const std::string& what, int error) const { throw Failure(systemError(what, name_, error)); }

int OutputFile::fd() const {
    if (fresh_) return fresh_->fd();
    return temporary_ ? temporary_.get() : direct_.get();
}

void OutputFile::seal() {
    if (sealed_) return;
    sealed_ = true;
    if (fresh_) {
        if (const int error = fresh_->seal()) fail("write", error);
    } else if (direct_) {
        // A device or a file on NFS may report here a write it could not finish.
        if (const int error = direct_.close(); error != 0 && error != EINTR) fail("write", error);
    }
}

void OutputFile::commit(std::filesystem::path& renamedInto) {
    renamedInto.clear();
    seal();
    if (fresh_) {
        if (const int error = fresh_->takePlaceOf(target_)) fail("write", error);
        renamedInto = target_;
        return;
    }
    if (!temporary_) return;
    std::vector<char> bytes(1 << 20);
    off_t offset = 0;
    for (;;) {
        const ssize_t got = calls_.pread(temporary_.get(), bytes.data(), bytes.size(), offset);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) fail("write", errno);
        if (got == 0) break;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = calls_.pwrite(copyInto_.get(), bytes.data() + done,
                                              static_cast<std::size_t>(got - done), offset + done);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) fail("write", put < 0 ? errno : ENOSPC);
            done += put;
        }
        offset += got;
    }
    if (calls_.ftruncate(copyInto_.get(), offset) != 0) fail("write", errno);
    if (const int error = syncAcrossSignals(calls_, copyInto_.get())) fail("write", error);
    if (const int error = copyInto_.close(); error != 0 && error != EINTR) fail("write", error);
}

}  // namespace sw

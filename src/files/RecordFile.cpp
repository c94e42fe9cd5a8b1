#include "files/RecordFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "model/Failure.h"
#include "system/Signals.h"
#include "system/SystemCalls.h"

namespace sw {

int openReadWrite(SystemCalls& calls, const std::filesystem::path& path, bool create, int* refused) {
    const int fd = openRetrying(calls, path.c_str(), O_RDWR | (create ? O_CREAT : 0));
    if (fd >= 0 || (errno != EACCES && errno != EROFS)) return fd;
    if (refused) *refused = errno;
    // Non-blocking, so that a FIFO does not wait for a writer, as it does not when opened for
    // writing too; for a file it changes nothing.
    return openRetrying(calls, path.c_str(), O_RDONLY | O_NONBLOCK);
}

RecordFile::RecordFile(SystemCalls& calls, std::filesystem::path path, std::size_t recordLength, Access access)
    : calls_(calls), path_(std::move(path)), recordLength_(recordLength) {
    if (access == Access::readOnly) {
        writeRefused_ = EBADF;  // a reader never writes
        fd_ = Descriptor(openRetrying(calls_, path_.c_str(), O_RDONLY), calls_);
        if (!fd_ && errno != ENOENT) throw OpenFailure(systemError("open", path_.filename().string(), errno));
        return;
    }
    fd_ = Descriptor(openReadWrite(calls_, path_, true, &writeRefused_), calls_);
    if (!fd_ && writeRefused_ && errno == ENOENT) return;  // nothing to read: every record reads as zero bytes
    if (!fd_) throw OpenFailure(systemError("open", path_.filename().string(), writeRefused_ ? writeRefused_ : errno));
}

void RecordFile::close() {
    // Linux lets the descriptor go before it reports EINTR, and every record is synced already.
    if (const int error = fd_.close(); error != 0 && error != EINTR) fail("close", error);
}

void RecordFile::fail(const char* what, int errorNumber) const {
    throw Failure(systemError(what, path_.filename().string(), errorNumber));
}

// Reads what the file holds at offset; the part past the end is left as zero bytes.
std::size_t RecordFile::readAt(std::uint64_t offset, std::uint8_t* into, std::size_t length) {
    std::size_t done = 0;
    while (fd_ && done < length) {
        const ssize_t got = calls_.pread(fd_.get(), into + done, length - done, static_cast<off_t>(offset + done));
        if (got < 0) {
            if (signals::retry(errno)) continue;
            fail("read", errno);
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    std::fill(into + done, into + length, std::uint8_t{0});
    return done;
}

std::vector<std::uint8_t> RecordFile::read(long first, std::size_t count) {
    std::vector<std::uint8_t> records(recordLength_ * count);
    read(first, count, records.data());
    return records;
}

void RecordFile::read(long first, std::size_t count, std::uint8_t* into) {
    readAt(static_cast<std::uint64_t>(first - 1) * recordLength_, into, recordLength_ * count);
}

// The blocks the record touches are read, changed and handed to the system in one call. What a
// crash leaves: a killed process's write is cut, if at all, only between the pages of the
// system's cache (4096 bytes here), which the kernel fills one after another and stops between
// for a fatal signal. So after a kill a record whose blocks lie within one page is wholly old or
// wholly new, and one whose blocks cross a page boundary may be new before the boundary and old
// after it. A machine that loses power keeps only what fdatasync promises: once write() has
// returned, the record is on the disk; before, any part of it may be old.
void RecordFile::write(long recordNumber, const std::vector<std::uint8_t>& record) {
    if (writeRefused_) fail("open", writeRefused_);
    const std::uint64_t start = static_cast<std::uint64_t>(recordNumber - 1) * recordLength_;
    const std::uint64_t end = start + recordLength_;
    const std::uint64_t firstBlock = start / blockSize * blockSize;
    const std::uint64_t pastLastBlock = (end + blockSize - 1) / blockSize * blockSize;
    std::vector<std::uint8_t> blocks(pastLastBlock - firstBlock);
    for (std::uint64_t at = 0; at < blocks.size(); at += blockSize)
        readAt(firstBlock + at, blocks.data() + at, blockSize);
    std::copy(record.begin(), record.end(), blocks.begin() + static_cast<long>(start - firstBlock));
    std::size_t done = 0;
    while (done < blocks.size()) {
        const ssize_t put =
            calls_.pwrite(fd_.get(), blocks.data() + done, blocks.size() - done, static_cast<off_t>(firstBlock + done));
        if (put < 0) {
            if (signals::retry(errno)) continue;
            fail("write", errno);
        }
        if (put == 0) fail("write", ENOSPC);  // a device that takes nothing is full; trying again spins
        done += static_cast<std::size_t>(put);
    }
    while (calls_.fdatasync(fd_.get()) != 0) {
        if (!signals::retry(errno)) fail("write", errno);
    }
}

}  // namespace sw

#include "files/RecordFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "model/Failure.h"
#include "system/SystemCalls.h"

namespace sw {

RecordFile::RecordFile(std::filesystem::path path, std::size_t recordLength)
    : path_(std::move(path)), recordLength_(recordLength) {
    do {
        fd_ = SystemCalls::current().open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) throw OpenFailure(systemError("open", path_.filename().string(), errno));
}

RecordFile::~RecordFile() {
    if (fd_ >= 0) SystemCalls::current().close(fd_);
}

void RecordFile::close() {
    if (fd_ < 0) return;
    const int fd = fd_;
    fd_ = -1;
    if (SystemCalls::current().close(fd) != 0 && errno != EINTR) fail("close", errno);
}

void RecordFile::fail(const char* what, int errorNumber) const {
    throw Failure(systemError(what, path_.filename().string(), errorNumber));
}

// Reads what the file holds at offset; the part past the end is left as zero bytes.
std::size_t RecordFile::readAt(std::uint64_t offset, std::uint8_t* into, std::size_t length) {
    std::size_t done = 0;
    while (done < length) {
        const ssize_t got = SystemCalls::current().pread(fd_, into + done, length - done, static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR) continue;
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

// The blocks the record touches are read, changed and handed to the system in one call, so that a
// crash (the process killed) leaves the record wholly old or wholly new, never half of each.
void RecordFile::write(long recordNumber, const std::vector<std::uint8_t>& record) {
    const std::uint64_t start = static_cast<std::uint64_t>(recordNumber - 1) * recordLength_;
    const std::uint64_t end = start + recordLength_;
    const std::uint64_t firstBlock = start / blockSize * blockSize;
    const std::uint64_t pastLastBlock = (end + blockSize - 1) / blockSize * blockSize;
    std::vector<std::uint8_t> blocks(pastLastBlock - firstBlock);
    for (std::uint64_t at = 0; at < blocks.size(); at += blockSize) readAt(firstBlock + at, blocks.data() + at, blockSize);
    std::copy(record.begin(), record.end(), blocks.begin() + static_cast<long>(start - firstBlock));
    std::size_t done = 0;
    while (done < blocks.size()) {
        const ssize_t put = SystemCalls::current().pwrite(fd_, blocks.data() + done, blocks.size() - done,
                                                          static_cast<off_t>(firstBlock + done));
        if (put < 0) {
            if (errno == EINTR) continue;
            fail("write", errno);
        }
        done += static_cast<std::size_t>(put);
    }
    while (SystemCalls::current().fdatasync(fd_) != 0) {
        if (errno != EINTR) fail("write", errno);
    }
}

}  // namespace sw

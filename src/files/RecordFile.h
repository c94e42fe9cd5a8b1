#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "system/Descriptor.h"
#include "system/FreshFile.h"

namespace sw {

// The file at path for reading and writing (made when missing if `create`), or where writing is
// refused (EACCES, EROFS) for reading alone, without waiting for a FIFO's writer; the refusal's
// errno then in `refused`. The descriptor, or -1 with errno set.
int openReadWrite(SystemCalls& calls, const std::filesystem::path& path, bool create, int* refused = nullptr);

// A file of fixed-length records numbered from 1. Opening creates a missing file, empty. A record
// wholly or partly past the end reads as zero bytes there. Where the file may only be read, or
// is missing and cannot be made, the records are still read (a file not made reads as empty)
// and the first write fails as the open for writing did. Writing goes in whole 128-byte blocks
// (each read, changed and written back), so the file grows to a multiple of 128 and is never
// shortened; every write is on the disk before write() returns.
class RecordFile {
public:
    static constexpr std::size_t blockSize = 128;
    // readOnly neither creates nor writes: a missing file reads as an empty one.
    enum class Access { readWrite, readOnly };

    RecordFile(SystemCalls& calls, std::filesystem::path path, std::size_t recordLength,
               Access access = Access::readWrite);
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    std::vector<std::uint8_t> read(long recordNumber) { return read(recordNumber, 1); }
    // `count` records from `first` on, one after another, in one read.
    std::vector<std::uint8_t> read(long first, std::size_t count);
    void read(long first, std::size_t count, std::uint8_t* into);
    void write(long recordNumber, const std::vector<std::uint8_t>& record);
    void close();
    // False for a missing file opened readOnly.
    bool exists() const { return static_cast<bool>(fd_); }
    // False where the open for writing was refused or the file was opened readOnly.
    bool writable() const { return writeRefused_ == 0; }

private:
    [[noreturn]] void fail(const char* what, int errorNumber) const;
    std::size_t readAt(std::uint64_t offset, std::uint8_t* into, std::size_t length);

    SystemCalls& calls_;
    std::filesystem::path path_;
    std::size_t recordLength_;
    Descriptor fd_;
    int writeRefused_ = 0;  // the open for writing's errno, when the file is open only for reading
};

}  // namespace sw

#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace sw {

// A file of fixed-length records numbered from 1. Opening creates a missing file, empty. A record
// wholly or partly past the end reads as zero bytes there. Writing goes in whole 128-byte blocks
// (each read, changed and written back), so the file grows to a multiple of 128 and is never
// shortened; every write is on the disk before write() returns.
class RecordFile {
public:
    static constexpr std::size_t blockSize = 128;

    RecordFile(std::filesystem::path path, std::size_t recordLength);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    std::vector<std::uint8_t> read(long recordNumber) { return read(recordNumber, 1); }
    // `count` records from `first` on, one after another, in one read.
    std::vector<std::uint8_t> read(long first, std::size_t count);
    void read(long first, std::size_t count, std::uint8_t* into);
    void write(long recordNumber, const std::vector<std::uint8_t>& record);
    void close();

private:
    [[noreturn]] void fail(const char* what, int errorNumber) const;
    std::size_t readAt(std::uint64_t offset, std::uint8_t* into, std::size_t length);

    std::filesystem::path path_;
    std::size_t recordLength_;
    int fd_ = -1;
};

}  // namespace sw

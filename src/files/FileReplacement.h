#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "system/Descriptor.h"

namespace sw {

// Giving a whole file new contents in one step: the new bytes go into a fresh file beside it,
// which reaches the disk, takes the old file's place by a rename, and the directory is synced.
// A crash at any moment leaves either the old file or the new one under the name. The fresh
// file's name is the old one's with a dot and six random characters after it, so a file left by
// a crash never stands under the name itself.

// The file opened for reading, when replaceFile could replace it: a regular file (not a symbolic
// link) with no other name, of at most mostBytes. False otherwise, also for a missing file.
class ReplaceableFile {
public:
    ReplaceableFile(SystemCalls& calls, const std::filesystem::path& path, std::uint64_t mostBytes);
    ReplaceableFile(const ReplaceableFile&) = delete;
    ReplaceableFile& operator=(const ReplaceableFile&) = delete;

    explicit operator bool() const { return static_cast<bool>(fd_); }
    std::uint64_t length() const { return length_; }
    // The bytes at `offset`, zero bytes past the length; false when they cannot be read.
    bool readAt(std::uint64_t offset, std::uint8_t* into, std::size_t size) const;

private:
    SystemCalls& calls_;
    Descriptor fd_;
    std::uint64_t length_ = 0;
};

// Puts bytes [offset, offset + size) of a file's new contents at `into`; false gives up.
using ContentPiece = std::function<bool(std::uint64_t offset, std::uint8_t* into, std::size_t size)>;

// Replaces the file's contents with `length` bytes that `piece` makes, `pieceSize` at a time,
// keeping its mode and owner. False, with the file untouched and no fresh file left behind, when
// that cannot be done: the file is no longer one ReplaceableFile would take, the directory takes
// no new file, the new file cannot be made or written in full or cannot have the old owner.
// Throws Failure only when the directory cannot be synced after the rename, that is when the new
// contents stand but may not be on the disk.
// beforeRename, when given, sees the fresh file's descriptor once its bytes are on the disk.
bool replaceFile(SystemCalls& calls, const std::filesystem::path& path, std::uint64_t length, std::size_t pieceSize,
                 const ContentPiece& piece, const std::function<void(int fd)>& beforeRename = {});
// The same with the new contents at hand.
bool replaceFile(SystemCalls& calls, const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                 const std::function<void(int fd)>& beforeRename = {});

}  // namespace sw

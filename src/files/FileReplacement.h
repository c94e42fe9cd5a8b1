#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace sw {

// Giving a whole file new contents in one step: the new bytes go into a fresh file beside it,
// which reaches the disk, takes the old file's place by a rename, and the directory is synced.
// A crash at any moment leaves either the old file or the new one under the name. The fresh
// file's name is the old one's with a dot and six random characters after it, so a file left by
// a crash never stands under the name itself.

// The whole file, when replaceFile could replace it: a regular file (not a symbolic link) with
// no other name, of at most mostBytes. Nothing otherwise; nothing also for a missing file.
std::optional<std::vector<std::uint8_t>> readReplaceableFile(const std::filesystem::path& path,
                                                             std::uint64_t mostBytes);

// Replaces the file's contents with bytes, keeping its mode and owner. False, with the file
// untouched and no fresh file left behind, when that cannot be done: the file is no longer one
// readReplaceableFile would take, the directory takes no new file, the new file cannot be
// written in full or cannot have the old owner. Throws Failure only when the directory cannot be
// synced after the rename, that is when the new contents stand but may not be on the disk.
bool replaceFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace sw

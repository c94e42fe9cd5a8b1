#pragma once

// The library file's records as bytes: what the record routines and the delete's shift share.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/ProgramState.h"

namespace sw::library {

inline constexpr char fileName[] = "STKRWRIT.LBS";
inline constexpr std::size_t recordLength = 473;
inline constexpr std::size_t titleWidth = 15;
inline constexpr std::size_t lineWidth = 50;
// recordCount is a 16-bit signed integer: at most this many records can be in use.
inline constexpr int mostRecords = 32767;

using Bytes = std::vector<std::uint8_t>;

// Record bytes as a LabelRecord: the integers signed little-endian, the texts with their padding.
LabelRecord decodeRecord(const std::uint8_t* bytes);
// The current label as record bytes: countField, the geometry rounded halves away from zero, the
// title and the nine lines padded with spaces or cut at their widths.
Bytes encodeCurrentLabel(const ProgramState& state);

// The first record of 2..count whose title begins with wanted, or 0; read(r) gives record r.
template <class ReadRecord>
int findTitle(int count, const std::string& wanted, ReadRecord read) {
    for (int r = 2; r <= count; ++r) {
        const LabelRecord& record = read(r);
        if (record.title.compare(0, wanted.size(), wanted) == 0) return r;
    }
    return 0;
}

// Record 1's count of the library at path, checked: a Failure for a count this program never
// writes (negative, or past the end of the file).
int checkedCount(int count, const std::filesystem::path& path);

}  // namespace sw::library

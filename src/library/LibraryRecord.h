#pragma once

// The library file's records as bytes: what the record routines and the delete's shift share.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ProgramState.h"

namespace sw {
class RecordFile;
}

namespace sw::library {

inline constexpr char fileName[] = "STKRWRIT.LBS";
inline constexpr std::size_t recordLength = 473;
inline constexpr std::size_t titleWidth = 15;
inline constexpr std::size_t lineWidth = 50;
// recordCount is a 16-bit signed integer: at most this many records can be in use.
inline constexpr int mostRecords = 32767;

using Bytes = std::vector<std::uint8_t>;

// The title in a record's bytes, with its padding.
inline std::string_view titleIn(const std::uint8_t* bytes) {
    return {reinterpret_cast<const char*>(bytes) + 8, titleWidth};
}
// Record bytes as a LabelRecord: the integers signed little-endian, the texts with their padding.
LabelRecord decodeRecord(const std::uint8_t* bytes);
// A record's bytes as they come back from the current label they were copied into
// (copyRecordToLabel, then currentLabelRecord): the lines its count covers cut at its width.
void passThroughLabel(std::uint8_t* bytes);
// The current label as a record: the library's countField, the geometry rounded halves away from
// zero, the title and the nine lines as they stand.
LabelRecord currentLabelRecord(const ProgramState& state);
// A record's bytes: the integers signed little-endian, the texts padded with spaces or cut at
// their widths.
Bytes encodeRecord(const LabelRecord& record);

// How load, delete and the mailing list find a title: the first whose start is the one wanted.
inline bool titleBeginsWith(std::string_view title, std::string_view wanted) {
    return title.substr(0, wanted.size()) == wanted;
}

// Records first..last of an open library, read a block at a time into `block`: `each` sees the
// number and bytes of each and stops the pass by returning false. Gives the bytes of the record
// seen last, which stay in `block`; nullptr when first is past last.
const std::uint8_t* scanRecords(RecordFile& library, int first, int last, Bytes& block,
                                const std::function<bool(int, const std::uint8_t*)>& each);

// Record 1's count of the library at path, checked: a Failure for a count this program never
// writes (negative, or past the end of the file).
int checkedCount(int count, const std::filesystem::path& path);

}  // namespace sw::library

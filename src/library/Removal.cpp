// Deleting a saved label: every later record moves down one, passing through the current label,
// and record 1 takes the new count.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "Program.h"
#include "files/FileReplacement.h"
#include "library/LibraryRecord.h"

namespace sw {
namespace {

// The largest library this program can write, and the length its file has then.
constexpr std::uint64_t roundToBlock(std::uint64_t length) { return (length + 127) / 128 * 128; }
constexpr std::uint64_t largestFile = roundToBlock((library::mostRecords + 1) * library::recordLength);

}  // namespace

// Record by record, each record j + 1 is read, copied into the current label and written as
// record j; the last step brings in the record after the last label, so the vacated slot takes
// its bytes (zero bytes in a library kept by this program). Every write is on the disk before the
// next read, so a stop in the middle leaves one label in two neighbouring records and loses none.
//
// Each of those writes waits for the disk, and the first of 32,766 labels needs 32,767 of them:
// seconds. So the same bytes are worked out in memory, record by record as the current label
// gives them back in the shift, and the whole file is replaced at once, which leaves the old
// library or the new one after a crash and never a duplicate. Where the file cannot be replaced
// (a symbolic link, a second name, a directory that takes no new file, a full disk), and for the
// last label, the shift runs in place.
void Program::removeLibraryRecord(int found, int count) {
    const auto path = file(library::fileName);
    // The last label moves no other: two writes in place, its record and record 1, cost far less
    // than a new file, and a stop between them leaves no label twice either.
    auto image = found < count ? readReplaceableFile(path, largestFile) : std::nullopt;
    if (image) {
        const std::uint64_t oldLength = image->size();
        // Writing goes in whole blocks and never shortens the file.
        const std::uint64_t newLength = std::max({oldLength, roundToBlock(std::uint64_t(count) * library::recordLength),
                                                  roundToBlock(library::recordLength)});
        image->resize(newLength, 0);
        // Record n of the image; the part past its end reads as zero bytes.
        auto record = [&](int n) {
            const std::uint64_t start = std::uint64_t(n - 1) * library::recordLength;
            library::Bytes bytes(library::recordLength, 0);
            if (start < image->size())
                std::copy_n(image->begin() + static_cast<long>(start),
                            std::min<std::uint64_t>(library::recordLength, image->size() - start), bytes.begin());
            return bytes;
        };
        auto put = [&](int n, const library::Bytes& bytes) {
            std::copy(bytes.begin(), bytes.end(),
                      image->begin() + static_cast<long>(std::uint64_t(n - 1) * library::recordLength));
        };
        // Each record moves down as its bytes come back from the current label; the last step goes
        // through the current label itself, which it leaves holding what the shift leaves there.
        for (int j = found; j < count; ++j) {
            std::uint8_t* at = image->data() + std::uint64_t(j - 1) * library::recordLength;
            std::copy_n(at + library::recordLength, library::recordLength, at);
            library::passThroughLabel(at);
        }
        state.recordNumber = count + 1;
        state.lastRecord = library::decodeRecord(record(count + 1).data());
        copyRecordToLabel();
        state.recordNumber = count;
        put(count, library::encodeCurrentLabel(state));
        state.recordNumber = 1;
        state.countField = count - 1;
        put(1, library::encodeCurrentLabel(state));
        if (replaceFile(path, *image)) return;
    }

    for (int j = found; j <= count; ++j) {
        state.recordNumber = j + 1;
        readLibraryRecord();
        copyRecordToLabel();
        state.recordNumber = j;
        writeLibraryRecord();
    }
    state.recordNumber = 1;
    state.countField = count - 1;
    writeLibraryRecord();
}

}  // namespace sw

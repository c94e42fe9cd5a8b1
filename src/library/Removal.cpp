// Deleting a saved label: every later record moves down one, passing through the current label,
// and record 1 takes the new count.
#include <algorithm>
#include <cstdint>

#include "files/FileReplacement.h"
#include "files/LibraryLock.h"
#include "library/LibraryFile.h"
#include "library/LibraryRecord.h"

namespace sw::library {
namespace {

// The largest library this program can write, and the length its file has then.
constexpr std::uint64_t roundToBlock(std::uint64_t length) { return (length + 127) / 128 * 128; }
constexpr std::uint64_t largestFile = roundToBlock((mostRecords + 1) * recordLength);

constexpr std::size_t recordsAPiece = 2048;

// The delete's shift written as a new file that replaces the library, made a piece of whole
// records at a time from the old one, which is read alongside; false where that cannot be done
// (and nothing has changed).
bool replaceShifted(const Location& library, ProgramState& state, int found, int count) {
    const std::filesystem::path& path = library.path;
    const ReplaceableFile old(library.calls, path, largestFile);
    if (!old) return false;
    constexpr std::size_t length = recordLength;
    // Writing goes in whole blocks and never shortens the file.
    const std::uint64_t newLength =
        std::max({old.length(), roundToBlock(std::uint64_t(count) * length), roundToBlock(length)});
    // The shift's last step goes through the current label itself, which it leaves holding what
    // the shift leaves there, and record 1 takes the count from it.
    Bytes last(length);
    if (!old.readAt(std::uint64_t(count) * length, last.data(), length)) return false;
    copyRecordToLabel(decodeRecord(last.data()), state);
    last = encodeRecord(currentLabelRecord(state));
    state.library.countField = count - 1;
    const Bytes header = encodeRecord(currentLabelRecord(state));

    // Each record in between moves down as its bytes come back from the current label.
    Bytes records((recordsAPiece + 1) * length);
    auto piece = [&](std::uint64_t offset, std::uint8_t* into, std::size_t size) {
        const int first = static_cast<int>(offset / length) + 1;
        const int pieceRecords = static_cast<int>((size + length - 1) / length);
        if (!old.readAt(offset, records.data(), (static_cast<std::size_t>(pieceRecords) + 1) * length)) return false;
        for (int r = first; r < first + pieceRecords; ++r) {
            std::uint8_t* at = records.data() + static_cast<std::size_t>(r - first) * length;
            if (r == 1) std::copy(header.begin(), header.end(), at);
            else if (r == count) std::copy(last.begin(), last.end(), at);
            else if (r >= found && r < count) {
                std::copy_n(at + length, length, at);
                passThroughLabel(at);
            }
        }
        std::copy_n(records.data(), size, into);
        return true;
    };
    // The fresh file is locked before it takes the library's name, so the name is never free.
    LibraryLock* lock = library.lock;
    const bool replaced = replaceFile(library.calls, path, newLength, recordsAPiece * length, piece, [lock](int fd) {
        if (lock) lock->holdFresh(fd);
    });
    if (lock) lock->moved(replaced);
    return replaced;
}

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
void removeLibraryRecord(const Location& library, ProgramState& state, int found, int count) {
    // The last label moves no other: two writes in place, its record and record 1, cost far less
    // than a new file, and a stop between them leaves no label twice either.
    if (found < count && replaceShifted(library, state, found, count)) return;

    for (int j = found; j <= count; ++j) {
        copyRecordToLabel(readLibraryRecord(library, j + 1), state);
        writeLibraryRecord(library, j, currentLabelRecord(state));
    }
    state.library.countField = count - 1;
    writeLibraryRecord(library, 1, currentLabelRecord(state));
}

}  // namespace sw::library

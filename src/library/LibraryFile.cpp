// The library file and its records: one open and one close for every record read or written, and
// one pass for the commands that read many.
#include "library/LibraryFile.h"

#include <algorithm>
#include <functional>
#include <string>

#include "files/LibraryLock.h"
#include "files/RecordFile.h"
#include "library/LibraryRecord.h"

namespace sw::library {
namespace {

// The open may just have made the library: from then on it is locked as the one found at start-up.
void lockIfMade(LibraryLock* lock) {
    if (lock) lock->lockIfMade();
}

// Through a library already open, which this closes.
void writeLibraryRecord(RecordFile& file, LibraryLock* lock, int recordNumber, const LabelRecord& record) {
    lockIfMade(lock);
    file.write(recordNumber, encodeRecord(record));
    file.close();
}

}  // namespace

LabelRecord readLibraryRecord(const Location& library, int recordNumber) {
    RecordFile file(library.calls, library.path, recordLength);
    lockIfMade(library.lock);
    const Bytes bytes = file.read(recordNumber);
    file.close();
    return decodeRecord(bytes.data());
}

void scanLibrary(const Location& library, int first, int last,
                 const std::function<bool(int, const std::uint8_t*)>& each) {
    if (first > last) return;
    RecordFile file(library.calls, library.path, recordLength);
    Bytes block;
    scanRecords(file, first, last, block, each);
    file.close();
}

void writeLibraryRecord(const Location& library, int recordNumber, const LabelRecord& record) {
    RecordFile file(library.calls, library.path, recordLength);
    writeLibraryRecord(file, library.lock, recordNumber, record);
}

void copyRecordToLabel(const LabelRecord& record, ProgramState& state) {
    state.library.countField = record.recordCount;
    state.config.linesPerLabel = static_cast<float>(record.linesPerLabel);
    state.config.labelsAcross = static_cast<float>(record.labelsAcross);
    state.config.charsPerLabel = static_cast<float>(record.charsPerLabel);
    state.labelTitle = record.title;
    for (int k = 1; k <= maxLabelLines; ++k) state.labelLine(k) = record.line[static_cast<std::size_t>(k - 1)];
    // Stored values are taken as they stand, so the cut must hold for any of them: no lines for a
    // count of 0 or less, all nine above that, and an empty line for a width of 0 or less.
    const int lines = std::clamp(record.linesPerLabel, 0, maxLabelLines);
    const auto width = static_cast<std::size_t>(std::max(record.charsPerLabel, 0));
    for (int k = 1; k <= lines; ++k) {
        std::string& line = state.labelLine(k);
        if (line.size() > width) line.resize(width);
    }
}

FoundRecord findLabelRecord(const Location& library, int count, const std::string& searchTitle) {
    FoundRecord found;
    scanLibrary(library, 2, count, [&](int recordNumber, const std::uint8_t* bytes) {
        if (!titleBeginsWith(titleIn(bytes), searchTitle)) return true;
        found = {recordNumber, decodeRecord(bytes)};
        return false;
    });
    return found;
}

void initialiseLibrary(const Location& library, ProgramState& state, bool unlessRefused) {
    RecordFile file(library.calls, library.path, recordLength);
    if (unlessRefused && !file.writable()) return;  // it reads as an empty library all the same
    state.library.countField = 1;
    writeLibraryRecord(file, library.lock, 1, currentLabelRecord(state));
}

// Record 1's count. This program never writes a negative count, nor one whose last record starts
// past the end of the file; a library holding one was damaged or written by other means, and
// working on with it would show or shift records that are not there.
int readLibraryCount(const Location& library) {
    return checkedCount(readLibraryRecord(library, 1).recordCount, library.path);
}

// A loaded label becomes the current one: geometry stored by other means (or read past the end as
// zeros) would index lines past 9, divide by zero when printing or draw past column 80, so each
// value comes to the nearest one the configuration screen accepts, and the lines to the width.
void mendLoadedGeometry(ProgramState& state) {
    LabelConfig& config = state.config;
    bringGeometryIntoRange(config);
    const auto width = static_cast<std::size_t>(config.charsPerLabel);
    for (int k = 1; k <= static_cast<int>(config.linesPerLabel); ++k) {
        std::string& line = state.labelLine(k);
        if (line.size() > width) line.resize(width);
    }
}

}  // namespace sw::library

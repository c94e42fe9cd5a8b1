// The library file and its records: one open and one close for every record read or written, and
// one pass for the commands that read many.
#include <algorithm>
#include <functional>
#include <string>
#include <system_error>

#include "screens/Program.h"
#include "files/LibraryLock.h"
#include "files/RecordFile.h"
#include "library/LibraryRecord.h"
#include "model/Failure.h"

namespace sw {

LabelRecord Program::readLibraryRecord(int recordNumber) {
    RecordFile library(file(library::fileName), library::recordLength);
    lockLibraryIfMade();
    const library::Bytes bytes = library.read(recordNumber);
    library.close();
    return library::decodeRecord(bytes.data());
}

void Program::scanLibrary(int first, int last, const std::function<bool(int, const std::uint8_t*)>& each) {
    if (first > last) return;
    RecordFile library(file(library::fileName), library::recordLength);
    library::Bytes block;
    library::scanRecords(library, first, last, block, each);
    library.close();
}

void Program::writeLibraryRecord(int recordNumber, const LabelRecord& record) {
    RecordFile library(file(library::fileName), library::recordLength);
    writeLibraryRecord(library, recordNumber, record);
}

void Program::writeLibraryRecord(RecordFile& library, int recordNumber, const LabelRecord& record) {
    lockLibraryIfMade();
    library.write(recordNumber, library::encodeRecord(record));
    library.close();
}

// The open may just have made the library: from then on it is locked as the one found at start-up.
void Program::lockLibraryIfMade() {
    if (platform_.libraryLock) platform_.libraryLock->lockIfMade();
}

void Program::copyRecordToLabel(const LabelRecord& record) {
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

Program::FoundRecord Program::findLabelRecord(int count, const std::string& searchTitle) {
    FoundRecord found;
    scanLibrary(2, count, [&](int recordNumber, const std::uint8_t* bytes) {
        if (!library::titleBeginsWith(library::titleIn(bytes), searchTitle)) return true;
        found = {recordNumber, library::decodeRecord(bytes)};
        return false;
    });
    return found;
}

void Program::initialiseLibrary(bool unlessRefused) {
    RecordFile library(file(library::fileName), library::recordLength);
    if (unlessRefused && !library.writable()) return;  // it reads as an empty library all the same
    state.library.countField = 1;
    writeLibraryRecord(library, 1, library::currentLabelRecord(state));
}

// Record 1's count. This program never writes a negative count, nor one whose last record starts
// past the end of the file; a library holding one was damaged or written by other means, and
// working on with it would show or shift records that are not there.
int Program::readLibraryCount() {
    return library::checkedCount(readLibraryRecord(1).recordCount, file(library::fileName));
}

// A loaded label becomes the current one: geometry stored by other means (or read past the end as
// zeros) would index lines past 9, divide by zero when printing or draw past column 80, so each
// value comes to the nearest one the configuration screen accepts, and the lines to the width.
void Program::mendLoadedGeometry() {
    LabelConfig& config = state.config;
    bringGeometryIntoRange(config);
    const auto width = static_cast<std::size_t>(config.charsPerLabel);
    for (int k = 1; k <= static_cast<int>(config.linesPerLabel); ++k) {
        std::string& line = state.labelLine(k);
        if (line.size() > width) line.resize(width);
    }
}

}  // namespace sw

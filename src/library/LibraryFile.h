#pragma once

// The library file and its records as the full-screen program keeps them: one open and one close
// for every record read or written, one pass for the commands that read many, and the delete's
// shift. The records pass through the current label (ProgramState) where the program's own
// commands do.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "core/ProgramState.h"

namespace sw {
class LibraryLock;
class SystemCalls;
}  // namespace sw

namespace sw::library {

// Where the library is: the system calls that reach it, its file, and the lock the program holds
// on it (none in a test that takes none).
struct Location {
    SystemCalls& calls;
    std::filesystem::path path;
    LibraryLock* lock = nullptr;
};

LabelRecord readLibraryRecord(const Location& library, int recordNumber);
// Records first..last in one pass: `each` sees the number and bytes of each, and stops the pass
// by returning false.
void scanLibrary(const Location& library, int first, int last,
                 const std::function<bool(int, const std::uint8_t*)>& each);
void writeLibraryRecord(const Location& library, int recordNumber, const LabelRecord& record);

// A record becomes the current label: the library's countField, the geometry, the title and the
// lines, each line cut at the record's width.
void copyRecordToLabel(const LabelRecord& record, ProgramState& state);
// A loaded label's geometry brought into the configuration screen's ranges, its lines to the width.
void mendLoadedGeometry(ProgramState& state);

// The first record of 2..count whose title begins with searchTitle: its number, 0 when none
// does, and the record itself.
struct FoundRecord {
    int recordNumber = 0;
    LabelRecord lastRecord;
};
FoundRecord findLabelRecord(const Location& library, int count, const std::string& searchTitle);
// Record 1 of a new library, from the current label with a countField of 1. `unlessRefused`:
// where this user may only read, nothing is made and the state is left as it is.
void initialiseLibrary(const Location& library, ProgramState& state, bool unlessRefused = false);
// Record 1's count, once the file is known to be one this program keeps.
int readLibraryCount(const Location& library);

// The delete's shift of records found+1..count down one, passing through the current label, and
// record 1's new count. The label is left as the shift leaves it.
void removeLibraryRecord(const Location& library, ProgramState& state, int found, int count);
}  // namespace sw::library

// Saving the current label under a title, and loading a saved one by the start of its title.
#include <string>

#include "screens/Program.h"
#include "core/Number.h"
#include "library/LibraryRecord.h"
#include "model/TextScreen.h"

namespace sw {

Screen Program::saveLabelToDisk() {
    if (state.labelLine(1).empty()) return reportNoLabel();
    writeAt(10, 30, "Save Label to Disk");
    newLine();
    int count = readLibraryCount();
    if (count == 0) {
        initialiseLibrary();
        count = 1;
    }
    writeAt(11, 27, "Currently" + formatNumber(static_cast<float>(count - 1)) + "Labels Saved.");
    newLine();

    // One more record would take the count past what its 16 bits hold and wreck the library.
    if (count >= library::mostRecords) {
        warn(15, 17, "The Library is full: no more Labels can be Saved.");
    } else {
        state.labelTitle = askTitle(15, 1, "Enter title for this label? (15 Char. Max.): ", library::titleWidth);

        writeAt(17, 1, "Saving \"" + state.labelTitle + "\" to Disk.");
        newLine();
        ++count;
        writeLibraryRecord(count, library::currentLabelRecord(state));
        state.library.countField = count;
        writeLibraryRecord(1, library::currentLabelRecord(state));
    }
    blankBox(1, 10, 8, 65);
    return Screen::labelMenu;
}

Screen Program::loadLabelFromDisk() {
    writeAt(10, 30, "Load Label from Disk");
    newLine();
    const int count = readLibraryCount();
    if (count <= 1) {
        reportEmptyLibrary(count);
        blankBox(30, 10, 1, 25);
        blankBox(24, 15, 1, 40);
        return Screen::labelMenu;
    }
    writeAt(11, 27, "Currently" + formatNumber(static_cast<float>(count - 1)) + "Labels Saved.");
    newLine();

    const std::string searchTitle = askTitle(15, 1, "Enter Title of Label you wish to Load: ", library::titleWidth);

    int boxHeight = 6;
    if (const FoundRecord found = findLabelRecord(count, searchTitle); found.recordNumber != 0) {
        copyRecordToLabel(found.lastRecord);
        mendLoadedGeometry();
    } else {
        warn(17, 25, "No Label By that Name Exists!");
        boxHeight = 8;
    }
    blankBox(1, 10, boxHeight, 60);
    return Screen::labelMenu;
}

}  // namespace sw

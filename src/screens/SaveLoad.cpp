// Saving the current label under a title, and loading a saved one by the start of its title.
#include <string>

#include "screens/Screens.h"
#include "core/Number.h"
#include "library/LibraryFile.h"
#include "library/LibraryRecord.h"
#include "model/TextScreen.h"

namespace sw {

Screen SaveLabelToDisk::run(Context& c) {
    Console& console = c.console;
    const library::Location libraryFile = c.library();
    // Checked before the library is read, so a save without a label leaves the file alone.
    if (c.state.labelLine(1).empty()) return reportNoLabel(c);
    console.writeAt(10, 30, "Save Label to Disk");
    console.newLine();
    // The count includes record 1, which holds the count itself, so labels start at record 2. A
    // count of 3 means two saved labels, in records 2 and 3.
    int count = library::readLibraryCount(libraryFile);
    if (count == 0) {
        library::initialiseLibrary(libraryFile, c.state);
        count = 1;
    }
    console.writeAt(11, 27, "Currently" + formatNumber(static_cast<float>(count - 1)) + "Labels Saved.");
    console.newLine();

    // One more record would take the count past what its 16 bits hold and wreck the library.
    if (count >= library::mostRecords) {
        console.warn(15, 17, "The Library is full: no more Labels can be Saved.");
    } else {
        c.state.labelTitle =
            console.askTitle(15, 1, "Enter title for this label? (15 Char. Max.): ", library::titleWidth);

        console.writeAt(17, 1, "Saving \"" + c.state.labelTitle + "\" to Disk.");
        console.newLine();
        // The label goes into the new last record before record 1 is told of it. With a count of
        // 3, record 4 is written first and then record 1 gets the count 4; if the first write
        // throws, the stored count still ends at record 3.
        ++count;
        library::writeLibraryRecord(libraryFile, count, library::currentLabelRecord(c.state));
        // Must be set before the next line, which builds record 1 from the state and takes the
        // count from it.
        c.state.library.countField = count;
        library::writeLibraryRecord(libraryFile, 1, library::currentLabelRecord(c.state));
    }
    console.blankBox(1, 10, 8, 65);
    return Screen::labelMenu;
}

Screen LoadLabelFromDisk::run(Context& c) {
    Console& console = c.console;
    const library::Location libraryFile = c.library();
    console.writeAt(10, 30, "Load Label from Disk");
    console.newLine();
    const int count = library::readLibraryCount(libraryFile);
    // 0 and 1 both mean that no label is saved: at 1 there is only the record that holds the
    // count.
    if (count <= 1) {
        reportEmptyLibrary(c, count);
        console.blankBox(30, 10, 1, 25);
        console.blankBox(24, 15, 1, 40);
        return Screen::labelMenu;
    }
    console.writeAt(11, 27, "Currently" + formatNumber(static_cast<float>(count - 1)) + "Labels Saved.");
    console.newLine();

    const std::string searchTitle =
        console.askTitle(15, 1, "Enter Title of Label you wish to Load: ", library::titleWidth);

    // Six rows from row 10 reach the prompt on row 15. The warning for a title not found stands on
    // row 17, so that path needs eight.
    int boxHeight = 6;
    if (const library::FoundRecord found = library::findLabelRecord(libraryFile, count, searchTitle);
        found.recordNumber != 0) {
        // The record is copied first and its geometry mended after, since the mending works on the
        // state and the stored sizes may be out of range.
        library::copyRecordToLabel(found.lastRecord, c.state);
        library::mendLoadedGeometry(c.state);
    } else {
        console.warn(17, 25, "No Label By that Name Exists!");
        boxHeight = 8;
    }
    console.blankBox(1, 10, boxHeight, 60);
    return Screen::labelMenu;
}

}  // namespace sw

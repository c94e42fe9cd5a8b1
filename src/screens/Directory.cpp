// The directory of saved titles, and deleting one of them.
#include <string>

#include "screens/Program.h"
#include "core/Number.h"
#include "library/LibraryRecord.h"
#include "model/TextScreen.h"

namespace sw {
namespace {

const std::string blankRow(78, ' ');
constexpr int titleColumns[] = {1, 29, 57};

}  // namespace

Screen Program::showLabelsDirectory() {
    clearWorkArea();
    const int count = readLibraryCount();
    if (count <= 1) {
        reportEmptyLibrary(count);
        blankBox(24, 15, 1, 35);
        return Screen::labelMenu;
    }
    writeAt(10, 32, "Labels Directory");
    writeAt(10, 53, "Currently" + formatNumber(static_cast<float>(count - 1)) + "Labels.");
    newLine();
    // Eighty of them fill the row, which leaves the cursor at the start of row 12.
    writeAt(11, 1, std::string(TextScreen::columns, '\xCD'));

    // Three titles to a row. Past row 24 the next row scrolls the screen up, as the console does.
    screen().locate(12, 1);
    scanLibrary(2, count, [&](int recordNumber, const std::uint8_t* bytes) {
        const int k = recordNumber - 1;
        if (k > 1 && (k - 1) % 3 == 0) newLine();
        screen().locate(screen().cursorRow(), titleColumns[(k - 1) % 3]);
        screen().write(library::titleIn(bytes));
        return true;
    });
    directoryShown_.count = count;
    return askDirectoryKey();
}

// No label is saved; a library that is new or missing is started once the user has seen it. For
// a user who may only read, looking is not a write: the library is left unmade, and the first
// save is the write that is refused.
void Program::reportEmptyLibrary(int count) {
    warn(15, 24, "No Labels Currently Saved to disk");
    if (count == 0) initialiseLibrary(true);
}

Screen Program::askDirectoryKey() {
    writeAt(23, 1, blankRow);
    writeAt(23, 11, "Press <D> to Delete a Label, any other key for Main Menu");
    const Key key = readKey();
    keyClick();
    if (key.keyText != "d" && key.keyText != "D") {
        clearWorkArea();
        return Screen::labelMenu;
    }
    return Screen::deleteSavedLabel;
}

Screen Program::deleteSavedLabel() {
    const std::string searchTitle = askTitle(23, 11, "Enter Title of Label to Delete: ", library::titleWidth);

    const int count = directoryShown_.count;
    const int found = findLabelRecord(count, searchTitle).recordNumber;
    if (found == 0) {
        writeAt(23, 1, blankRow);
        warn(22, 30, "Label NOT Found");
        return askDirectoryKey();
    }

    // The shift moves every later record through the current label; it is put back afterwards.
    const int countField = state.library.countField;
    const LabelConfig config = state.config;
    const std::string labelTitle = state.labelTitle;
    const auto labelLines = state.labelLines;
    // Put back also when the delete fails: the label then left in memory is the one shown after
    // the failure, for the user to type again.
    auto putBack = [&] {
        state.library.countField = countField;
        state.config.linesPerLabel = config.linesPerLabel;
        state.config.labelsAcross = config.labelsAcross;
        state.config.charsPerLabel = config.charsPerLabel;
        state.labelTitle = labelTitle;
        state.labelLines = labelLines;
    };
    try {
        removeLibraryRecord(found, count);
    } catch (...) {
        putBack();
        throw;
    }
    putBack();
    return Screen::showLabelsDirectory;
}

}  // namespace sw

// The directory of saved titles, and deleting one of them.
#include <string>

#include "screens/Screens.h"
#include "core/Number.h"
#include "library/LibraryFile.h"
#include "library/LibraryRecord.h"
#include "model/TextScreen.h"

namespace sw {
namespace {

const std::string blankRow(78, ' ');
constexpr int titleColumns[] = {1, 29, 57};

Screen askDirectoryKey(Console& console) {
    console.writeAt(23, 1, blankRow);
    console.writeAt(23, 11, "Press <D> to Delete a Label, any other key for Main Menu");
    const Key key = console.readKey();
    console.keyClick();
    if (key.keyText != "d" && key.keyText != "D") {
        console.clearWorkArea();
        return Screen::labelMenu;
    }
    return Screen::deleteSavedLabel;
}

}  // namespace

Screen ShowLabelsDirectory::run(Context& c) {
    Console& console = c.console;
    console.clearWorkArea();
    const library::Location libraryFile = c.library();
    const int count = library::readLibraryCount(libraryFile);
    if (count <= 1) {
        reportEmptyLibrary(c, count);
        console.blankBox(24, 15, 1, 35);
        return Screen::labelMenu;
    }
    console.writeAt(10, 32, "Labels Directory");
    console.writeAt(10, 53, "Currently" + formatNumber(static_cast<float>(count - 1)) + "Labels.");
    console.newLine();
    // Eighty of them fill the row, which leaves the cursor at the start of row 12.
    console.writeAt(11, 1, std::string(TextScreen::columns, '\xCD'));

    // Three titles to a row. Past row 24 the next row scrolls the screen up, as the console does.
    c.screen().locate(12, 1);
    library::scanLibrary(libraryFile, 2, count, [&](int recordNumber, const std::uint8_t* bytes) {
        const int k = recordNumber - 1;
        if (k > 1 && (k - 1) % 3 == 0) console.newLine();
        c.screen().locate(c.screen().cursorRow(), titleColumns[(k - 1) % 3]);
        console.write(library::titleIn(bytes));
        return true;
    });
    c.directoryCount = count;
    return askDirectoryKey(console);
}

// No label is saved; a library that is new or missing is started once the user has seen it. For
// a user who may only read, looking is not a write: the library is left unmade, and the first
// save is the write that is refused.
void reportEmptyLibrary(Context& c, int count) {
    Console& console = c.console;
    console.warn(15, 24, "No Labels Currently Saved to disk");
    if (count == 0) library::initialiseLibrary(c.library(), c.state, true);
}

Screen DeleteSavedLabel::run(Context& c) {
    Console& console = c.console;
    const library::Location libraryFile = c.library();
    const std::string searchTitle = console.askTitle(23, 11, "Enter Title of Label to Delete: ", library::titleWidth);

    const int count = c.directoryCount;
    const int found = library::findLabelRecord(libraryFile, count, searchTitle).recordNumber;
    if (found == 0) {
        console.writeAt(23, 1, blankRow);
        console.warn(22, 30, "Label NOT Found");
        return askDirectoryKey(console);
    }

    // The shift moves every later record through the current label; it is put back afterwards.
    const int countField = c.state.library.countField;
    const LabelConfig config = c.state.config;
    const std::string labelTitle = c.state.labelTitle;
    const auto labelLines = c.state.labelLines;
    // Put back also when the delete fails: the label then left in memory is the one shown after
    // the failure, for the user to type again.
    auto putBack = [&] {
        c.state.library.countField = countField;
        c.state.config.linesPerLabel = config.linesPerLabel;
        c.state.config.labelsAcross = config.labelsAcross;
        c.state.config.charsPerLabel = config.charsPerLabel;
        c.state.labelTitle = labelTitle;
        c.state.labelLines = labelLines;
    };
    try {
        library::removeLibraryRecord(libraryFile, c.state, found, count);
    } catch (...) {
        putBack();
        throw;
    }
    putBack();
    return Screen::showLabelsDirectory;
}

}  // namespace sw

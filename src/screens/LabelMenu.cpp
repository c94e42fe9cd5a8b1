// The label menu, titled the main menu on screen: nine commands lettered A to I.
#include <string>

#include "screens/Screens.h"
#include "core/AsciiCase.h"
#include "model/TextScreen.h"

namespace sw {
namespace {

struct Command {
    const char* entry;
    Screen screen;
    // False for the two commands, D and H, whose screens begin by clearing the whole work area
    // themselves.
    bool blankMenuFirst;
};
// The letter typed is the index into this table, so the entries must stay in letter order. Their
// number also appears in the drawing loop and in the test for 'I' in run.
constexpr Command commands[] = {
    {"[A]  Print Test Label to set Printer Position", Screen::printTestLabels, true},
    {"[B]  View Current Label", Screen::viewCurrentLabel, true},
    {"[C]  Configure Stickerwrite Program", Screen::configureProgram, true},
    {"[D]  Define a label", Screen::defineLabel, false},
    {"[E]  Print Labels", Screen::printLabels, true},
    {"[F]  Save Label to Disk", Screen::saveLabelToDisk, true},
    {"[G]  Load Label from Disk", Screen::loadLabelFromDisk, true},
    {"[H]  Labels Directory", Screen::showLabelsDirectory, false},
    {"[I]  Start Program over from Beginning", Screen::startOver, true},
};

}  // namespace

Screen LabelMenu::run(Context& c) {
    Console& console = c.console;
    console.writeAt(9, 18, "Stickerwrite ][ Main Menu");
    console.newLine();
    for (int i = 0; i < 9; ++i) {
        console.writeAt(11 + i, 1, commands[i].entry);
        console.newLine();
    }
    Key key;
    for (;;) {
        console.writeAt(21, 1, "Select: ");
        key = console.readKey();
        key.keyText[0] = asciiUpper(key.keyText[0]);
        const auto letter = static_cast<unsigned char>(key.keyText[0]);
        if (letter >= 'A' && letter <= 'I') break;
        console.errorBuzz();
    }
    // The prompt fills columns 1 to 8, so the letter is echoed right after it.
    console.writeAt(21, 9, key.keyText);
    console.newLine();
    console.keyClick();
    const Command& command = commands[key.keyText[0] - 'A'];
    if (command.blankMenuFirst) {
        // Blanks rows 9 to 21, from the heading down to the prompt.
        console.blankBox(1, 9, 13, 68);
    }
    return command.screen;
}

// The warning waits for a key before the message is blanked, so the user has time to read it.
Screen reportNoLabel(Context& c) {
    Console& console = c.console;
    console.warn(12, 23, "No Mailing Label has been defined.");
    console.blankBox(23, 12, 1, 50);
    return Screen::labelMenu;
}

// Only goes back to the welcome menu: unlike startProgram, it leaves the current label and the
// configuration as they are.
Screen StartOver::run(Context& c) {
    drawWelcomeMenu(c.console);
    return Screen::welcomeMenu;
}

}  // namespace sw

// Start-up, the welcome screen with its function-key menu, and the way out.
#include <string>

#include "screens/Program.h"
#include "model/TextScreen.h"

namespace sw {
namespace {

std::string repeat(int count, unsigned char code) { return std::string(static_cast<std::size_t>(count), static_cast<char>(code)); }

constexpr char titleLine[] = "                 Welcome to Stickerwrite ][                   ";
constexpr char noticeLine[] = "   User-Supported Software from Quillmere Development Labs    ";
static_assert(sizeof titleLine - 1 == 62 && sizeof noticeLine - 1 == 62);

struct WelcomeChoice {
    int top;
    const char* keyName;
    const char* description;
};
constexpr WelcomeChoice welcomeChoices[] = {
    {9, " F1 ", "Make some Mailing Labels"},
    {12, " F3 ", "Information About this Program"},
    {15, " F5 ", "Print an Instruction Manual"},
    {18, " F7 ", "Return to DOS."},
};

}  // namespace

void Program::start() {
    state = ProgramState{};
    // The function keys need no set-up: the keyboard delivers F1..F10 as 201..210.
    loadConfig();
    screen().clear();
    setColours(15, 0);
    drawWelcomeScreen();
}

void Program::drawWelcomeScreen() {
    screen().locate(1, 1);
    screen().setCursorVisible(false);
    const std::string outer = "\xDB" + repeat(78, 178) + "\xDB";
    const std::string inner = "\xDB" + repeat(4, 178) + repeat(70, 176) + repeat(4, 178) + "\xDB";
    auto framed = [](const char* line) {
        return "\xDB" + repeat(4, 178) + repeat(4, 176) + line + repeat(4, 176) + repeat(4, 178) + "\xDB";
    };
    // Each row fills all 80 columns, so the cursor wraps to the next row by itself.
    screen().write(repeat(80, 220));
    screen().write(outer);
    screen().write(inner);
    screen().write(framed(titleLine));
    screen().write(framed(noticeLine));
    screen().write(inner);
    screen().write(outer);
    screen().write(repeat(80, 223));
    drawWelcomeMenu();
}

void Program::drawWelcomeMenu() {
    setColours(15, 0);
    const std::string edge = repeat(4, 205);
    for (const WelcomeChoice& choice : welcomeChoices) {
        writeAt(choice.top, 20, "\xC9" + edge + "\xBB");
        newLine();
        writeAt(choice.top + 1, 20, std::string("\xBA") + choice.keyName + "\xBA" + "  -  ");
        setColours(7, 0);
        screen().write(choice.description);
        newLine();
        setColours(15, 0);
        writeAt(choice.top + 2, 20, "\xC8" + edge + "\xBC");
        newLine();
    }
}

Screen Program::welcomeMenu() {
    Key key;
    for (;;) {
        key = readKey();
        if (key.keyValue == 1 || key.keyValue == 3 || key.keyValue == 5 || key.keyValue == 7)
            key.keyCode = static_cast<int>(key.keyValue) + 200;
        if (key.keyCode == 201 || key.keyCode == 203 || key.keyCode == 205 || key.keyCode == 207) break;
        errorBuzz();
    }
    keyClick();
    const int choice = key.keyCode - 200;
    if (choice != 7) {
        blankBox(20, 9, 12, 41);
    }
    switch (choice) {
        case 1: return Screen::labelMenu;
        case 3: return Screen::showInformation;
        case 5: return Screen::printManual;
        default: return Screen::exitProgram;
    }
}

Screen Program::exitProgram() {
    screen().clear();
    screen().locate(1, 1);
    setColours(15, 0);
    screen().write("Thanks for using Stickerwrite.  Watch for more Quillmere Development Products.");
    newLine();
    return Screen::ended;
}

}  // namespace sw

// Start-up, the welcome screen with its function-key menu, and the way out.
#include <string>

#include "screens/Screens.h"
#include "model/TextScreen.h"

namespace sw {
namespace {

// The codes are character-set bytes above 127, passed as unsigned char and converted to char only
// here.
std::string repeat(int count, unsigned char code) {
    return std::string(static_cast<std::size_t>(count), static_cast<char>(code));
}

// Both texts must be exactly 62 characters: the frame adds 9 on each side, which makes the 80
// columns that the drawing relies on to wrap. The assertion below leaves out the terminating null.
constexpr char titleLine[] = "                 Welcome to Stickerwrite ][                   ";
constexpr char noticeLine[] = "   User-Supported Software from Quillmere Development Labs    ";
static_assert(sizeof titleLine - 1 == 62 && sizeof noticeLine - 1 == 62);

struct WelcomeChoice {
    int top;
    const char* keyName;
    const char* description;
};
// Each box is three rows high, so the tops step by 3 and the four boxes fill rows 9 to 20 without
// a gap.
constexpr WelcomeChoice welcomeChoices[] = {
    {9, " F1 ", "Make some Mailing Labels"},
    {12, " F3 ", "Information About this Program"},
    {15, " F5 ", "Print an Instruction Manual"},
    {18, " F7 ", "Return to DOS."},
};

}  // namespace

// Writes eight full rows from the top left corner, which ends the banner on row 8, just above the
// first menu box on row 9. A row of any other width would shift all the rows after it.
void drawWelcomeScreen(Console& console) {
    TextScreen& screen = console.screen();
    screen.locate(1, 1);
    screen.setCursorVisible(false);
    const std::string outer = "\xDB" + repeat(78, 178) + "\xDB";
    const std::string inner = "\xDB" + repeat(4, 178) + repeat(70, 176) + repeat(4, 178) + "\xDB";
    auto framed = [](const char* line) {
        return "\xDB" + repeat(4, 178) + repeat(4, 176) + line + repeat(4, 176) + repeat(4, 178) + "\xDB";
    };
    // Each row fills all 80 columns, so the cursor wraps to the next row by itself.
    screen.write(repeat(80, 220));
    screen.write(outer);
    screen.write(inner);
    screen.write(framed(titleLine));
    screen.write(framed(noticeLine));
    screen.write(inner);
    screen.write(outer);
    screen.write(repeat(80, 223));
    drawWelcomeMenu(console);
}

// Sets its own colours first, because screens returning to the menu may have left others. Each box
// is six columns wide, a four-character key name between two borders; only the description is in 7
// on 0.
void drawWelcomeMenu(Console& console) {
    console.setColours(15, 0);
    const std::string edge = repeat(4, 205);
    for (const WelcomeChoice& choice : welcomeChoices) {
        console.writeAt(choice.top, 20, "\xC9" + edge + "\xBB");
        console.newLine();
        console.writeAt(choice.top + 1, 20, std::string("\xBA") + choice.keyName + "\xBA" + "  -  ");
        console.setColours(7, 0);
        console.write(choice.description);
        console.newLine();
        console.setColours(15, 0);
        console.writeAt(choice.top + 2, 20, "\xC8" + edge + "\xBC");
        console.newLine();
    }
}

Screen WelcomeMenu::run(Context& c) {
    Console& console = c.console;
    Key key;
    for (;;) {
        key = console.readKey();
        // A key value of 1, 3, 5 or 7 is turned into the matching code from 201 to 207, so 3
        // becomes 203 and both ways of choosing pass the same test below. Other keys buzz and the
        // loop waits again.
        if (key.keyValue == 1 || key.keyValue == 3 || key.keyValue == 5 || key.keyValue == 7)
            key.keyCode = static_cast<int>(key.keyValue) + 200;
        if (key.keyCode == 201 || key.keyCode == 203 || key.keyCode == 205 || key.keyCode == 207) break;
        console.errorBuzz();
    }
    console.keyClick();
    const int choice = key.keyCode - 200;
    if (choice != 7) {
        // Twelve rows from row 9 cover all four boxes, and 41 columns just hold the longest entry:
        // 6 for the box, 5 for the dash and 30 for the text. Choice 7 skips this, since the exit
        // screen clears everything.
        console.blankBox(20, 9, 12, 41);
    }
    switch (choice) {
        case 1: return Screen::labelMenu;
        case 3: return Screen::showInformation;
        case 5: return Screen::printManual;
        // Only 7 can arrive here, as the loop above lets no other code through.
        default: return Screen::exitProgram;
    }
}

Screen ExitProgram::run(Context& c) {
    Console& console = c.console;
    c.screen().clear();
    c.screen().locate(1, 1);
    console.setColours(15, 0);
    console.write("Thanks for using Stickerwrite.  Watch for more Quillmere Development Products.");
    console.newLine();
    // This value ends the loop that runs the screens, so the farewell is the last thing a screen
    // draws.
    return Screen::ended;
}

}  // namespace sw

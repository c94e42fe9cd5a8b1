// The information screen: on what terms the program is passed on.
#include "screens/Screens.h"
#include "model/TextScreen.h"

namespace sw {
namespace {

// Rows 11..23; an empty entry is an empty row between the paragraphs.
constexpr const char* informationText[] = {
    "",
    "  Stickerwrite ][ is user-supported software.  If you use it, you are asked to",
    "send a donation to Quillmere Development Labs.  Everyone who sends a donation",
    "receives future updates of Stickerwrite ][ and of our other programs.",
    "",
    "  Please give copies of this program to your friends and colleagues, so that",
    "they too can try it out and see whether it meets their needs.",
    "",
    "  The idea behind user-supported software is simple: the best judge of a",
    "program is the person who uses it in his or her own work.  So try Stickerwrite",
    "][ for a while on your own labels.  If after a few days you find that you are",
    "still using it, it is worth something to you, and we ask that you send in a",
    "donation.  Thank you for your support.",
};

}  // namespace

// Whichever key is pressed, the way leads back to the welcome menu. Its text is drawn here before
// returning, because clearing the work area has just wiped rows 9 to 23.
Screen ShowInformation::run(Context& c) {
    Console& console = c.console;
    console.writeAt(9, 16, "Stickerwrite ][ - From Quillmere Development Labs");
    console.setColours(7, 0);
    // The thirteen lines end on row 23 and the last new line leaves the cursor on row 24. One more
    // line of text would make the screen scroll, and would stand below the rows that clearWorkArea
    // blanks.
    c.screen().locate(11, 1);
    for (const char* line : informationText) {
        console.write(line);
        console.newLine();
    }
    console.readKey();
    console.keyClick();
    console.clearWorkArea();
    drawWelcomeMenu(console);
    return Screen::welcomeMenu;
}

}  // namespace sw

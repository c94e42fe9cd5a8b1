// The routines every screen uses: one key, the three sounds, blanking parts of the screen, and
// the pause that ends most commands.
#include <string>

#include "screens/Program.h"
#include "model/Keyboard.h"
#include "model/Printer.h"
#include "model/Speaker.h"
#include "model/TextScreen.h"

namespace sw {

Key Program::readKey() {
    platform_.printer.flush();  // nothing printed waits in a buffer while the user thinks
    const std::uint8_t code = platform_.keyboard.nextKey();
    Key key;
    key.keyText = std::string(1, static_cast<char>(code));
    key.keyCode = code;
    key.keyValue = code >= '0' && code <= '9' ? static_cast<float>(code - '0') : 0.0f;
    return key;
}

// Where the tones are not heard, the buzz and the alarm ring the terminal's bell once each and
// the click stays silent; the timing is the same either way.
void Program::errorBuzz() {
    if (state.config.soundEffects != 0) buzz();
}

void Program::buzz() {
    const Speaker::Sound sound(platform_.speaker);
    tone(1000, 2);
    tone(300, 2);
}

void Program::keyClick() {
    if (state.config.soundEffects == 0) return;
    tone(2600, 2);
}

// Heard whatever the sound setting says.
void Program::alarm() {
    const Speaker::Sound sound(platform_.speaker);
    for (int i = 0; i < 4; ++i) buzz();
}

// Fifteen rows of 80 blanks with no new line between them: each row's last blank wraps the
// cursor to the next row, and the last one leaves it on row 24 without scrolling.
void Program::clearWorkArea() {
    screen().locate(9, 1);
    const std::string row(TextScreen::columns, ' ');
    for (int i = 0; i < 15; ++i) screen().write(row);
}

void Program::blankBox(int boxLeft, int boxTop, int boxHeight, int boxWidth) {
    const std::string blanks(static_cast<std::size_t>(boxWidth > 0 ? boxWidth : 0), ' ');
    for (int row = boxTop; row < boxTop + boxHeight; ++row) {
        writeAt(row, boxLeft, blanks);
        newLine();
    }
}

Key Program::waitReturnToMenu() {
    writeAt(22, 20, "Press any key to Return to the Main Menu");
    newLine();
    Key key = readKey();
    keyClick();
    blankBox(20, 22, 1, 60);
    return key;
}

void Program::warn(int row, int column, std::string_view message) {
    writeAt(row, column, message);
    newLine();
    alarm();
    waitReturnToMenu();
}

}  // namespace sw

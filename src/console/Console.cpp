// The routines every screen uses: one key, the three sounds, blanking parts of the screen, the
// pause that ends most commands, and the questions several screens ask.
#include "console/Console.h"

#include <string>

#include "model/Keyboard.h"
#include "model/LineInput.h"
#include "model/Printer.h"
#include "model/Speaker.h"
#include "model/TextScreen.h"

namespace sw {

Console::Console(TextScreen& screen, Keyboard& keyboard, Speaker& speaker, Printer& printer, const LabelConfig& config)
    : screen_(screen), keyboard_(keyboard), speaker_(speaker), printer_(printer), config_(config) {}

Key Console::readKey() {
    printer_.flush();  // nothing printed waits in a buffer while the user thinks
    const std::uint8_t code = keyboard_.nextKey();
    Key key;
    key.keyText = std::string(1, static_cast<char>(code));
    key.keyCode = code;
    key.keyValue = code >= '0' && code <= '9' ? static_cast<float>(code - '0') : 0.0f;
    return key;
}

// Where the tones are not heard, the buzz and the alarm ring the terminal's bell once each and
// the click stays silent; the timing is the same either way.
void Console::errorBuzz() {
    if (config_.soundEffects != 0) buzz();
}

void Console::buzz() {
    const Speaker::Sound sound(speaker_);
    tone(1000, 2);
    tone(300, 2);
}

void Console::keyClick() {
    if (config_.soundEffects == 0) return;
    tone(2600, 2);
}

// Heard whatever the sound setting says.
void Console::alarm() {
    const Speaker::Sound sound(speaker_);
    for (int i = 0; i < 4; ++i) buzz();
}

// Fifteen rows of 80 blanks with no new line between them: each row's last blank wraps the
// cursor to the next row, and the last one leaves it on row 24 without scrolling.
void Console::clearWorkArea() {
    screen_.locate(9, 1);
    const std::string row(TextScreen::columns, ' ');
    for (int i = 0; i < 15; ++i) screen_.write(row);
}

void Console::blankBox(int boxLeft, int boxTop, int boxHeight, int boxWidth) {
    const std::string blanks(static_cast<std::size_t>(boxWidth > 0 ? boxWidth : 0), ' ');
    for (int row = boxTop; row < boxTop + boxHeight; ++row) {
        writeAt(row, boxLeft, blanks);
        newLine();
    }
}

Key Console::waitReturnToMenu() {
    writeAt(22, 20, "Press any key to Return to the Main Menu");
    newLine();
    Key key = readKey();
    keyClick();
    blankBox(20, 22, 1, 60);
    return key;
}

void Console::warn(int row, int column, std::string_view message) {
    writeAt(row, column, message);
    newLine();
    alarm();
    waitReturnToMenu();
}

bool Console::askYesNo(int row, int column, std::string_view question, Answer answer, Click click) {
    for (;;) {
        writeAt(row, column, question);
        const Key key = readKey();
        if (click == Click::beforeEcho) keyClick();
        screen_.write(key.keyText);
        newLine();
        if (click == Click::afterEcho) keyClick();
        const std::string& k = key.keyText;
        if (k == "Y" || k == "y") return true;
        if (answer == Answer::anyKey || k == "N" || k == "n") return false;
    }
}

std::string Console::askTitle(int row, int column, std::string_view prompt, std::size_t longest) {
    for (;;) {
        writeAt(row, 1, std::string(78, ' '));
        newLine();
        writeAt(row, column, prompt);
        std::string titleInput = readLine();
        foldTitleLetters(titleInput);
        if (!titleInput.empty() && titleInput.size() <= longest) return titleInput;
    }
}

void Console::writeAt(int row, int column, std::string_view text) { screen_.writeAt(row, column, text); }
void Console::write(std::string_view text) { screen_.write(text); }
void Console::newLine() { screen_.newLine(); }
void Console::setColours(int foreground, int background) { screen_.setColours(foreground, background); }

std::string Console::readLine() {
    printer_.flush();  // nothing printed waits in a buffer while the user types
    return sw::readLine(screen_, keyboard_);
}

void Console::tone(float hz, float ticks) { speaker_.tone(hz, ticks); }

}  // namespace sw

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/ProgramState.h"

namespace sw {

class TextScreen;
class Keyboard;
class Speaker;
class Printer;

// The routines every screen uses: one key, the three sounds, writing and blanking parts of the
// screen, the pause that ends most commands, and the questions several screens ask. The sound
// setting is read from the sheet's configuration at every sound, since the configuration screen
// and a loaded configuration change it while the program runs.
class Console {
public:
    Console(TextScreen& screen, Keyboard& keyboard, Speaker& speaker, Printer& printer, const LabelConfig& config);

    TextScreen& screen() const { return screen_; }

    Key readKey();
    void errorBuzz();
    void keyClick();
    void alarm();
    void clearWorkArea();
    // Blanks boxHeight rows from row boxTop, boxWidth columns from column boxLeft, in the current
    // colours; nothing for a height below 1.
    void blankBox(int boxLeft, int boxTop, int boxHeight, int boxWidth);
    Key waitReturnToMenu();  // the key that ended the wait
    // The message at (row, column) with the line ended, the alarm, then waitReturnToMenu.
    void warn(int row, int column, std::string_view message);
    // A Y/N question at (row, column): one key, echoed after the question with the line ended, and
    // the click before the echo or after it. True for Y or y; Answer::yesOrNo asks again in the same
    // place until the key is one of Y, y, N and n.
    enum class Answer { anyKey, yesOrNo };
    enum class Click { beforeEcho, afterEcho };
    bool askYesNo(int row, int column, std::string_view question, Answer answer = Answer::anyKey,
                  Click click = Click::beforeEcho);
    // The title typed at a prompt, folded: asked again on a blanked row until it has 1 to `longest`
    // characters.
    std::string askTitle(int row, int column, std::string_view prompt, std::size_t longest);

    // Writing on the console.
    void writeAt(int row, int column, std::string_view text);
    void write(std::string_view text);
    void newLine();
    void setColours(int foreground, int background);
    std::string readLine();  // the console's line input, at the cursor

private:
    void tone(float hz, float ticks);
    void buzz();  // errorBuzz's two tones, whatever the sound setting says

    TextScreen& screen_;
    Keyboard& keyboard_;
    Speaker& speaker_;
    Printer& printer_;
    const LabelConfig& config_;
};

}  // namespace sw

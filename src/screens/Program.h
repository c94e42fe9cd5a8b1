#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "screens/Screens.h"

namespace sw {

class TextScreen;

// The three printing screens, still written as members over the context while their printing
// moves to one pipeline: each forwards to the console, the state and the platform of the run.
class Program {
public:
    explicit Program(Context& c) : state(c.state), c_(c), platform_(c.platform) {}

    Screen printLabels();
    Screen printTestLabels();
    Screen printManual();
    Key askPrinterReady(int column, std::string_view heading);  // heading on row 10, then one key

    ProgramState& state;

private:
    using Answer = Console::Answer;
    using Click = Console::Click;

    Key readKey() { return c_.console.readKey(); }
    void errorBuzz() { c_.console.errorBuzz(); }
    void keyClick() { c_.console.keyClick(); }
    void alarm() { c_.console.alarm(); }
    void clearWorkArea() { c_.console.clearWorkArea(); }
    void blankBox(int boxLeft, int boxTop, int boxHeight, int boxWidth) {
        c_.console.blankBox(boxLeft, boxTop, boxHeight, boxWidth);
    }
    void warn(int row, int column, std::string_view message) { c_.console.warn(row, column, message); }
    bool askYesNo(int row, int column, std::string_view question, Answer answer = Answer::anyKey,
                  Click click = Click::beforeEcho) {
        return c_.console.askYesNo(row, column, question, answer, click);
    }
    Screen reportNoLabel() { return sw::reportNoLabel(c_); }
    void drawWelcomeMenu() { sw::drawWelcomeMenu(c_.console); }

    TextScreen& screen() { return c_.screen(); }
    void writeAt(int row, int column, std::string_view text) { c_.console.writeAt(row, column, text); }
    void newLine() { c_.console.newLine(); }
    void setColours(int foreground, int background) { c_.console.setColours(foreground, background); }
    std::string readLine() { return c_.console.readLine(); }
    std::filesystem::path file(const char* name) const { return c_.file(name); }

    Context& c_;
    const Platform& platform_;
};

}  // namespace sw

// The label editor: one line of text per label line inside a frame as wide as the label, then
// centring or left-aligning, then the confirmation.
#include <string>

#include "Program.h"
#include "core/Number.h"
#include "model/TextScreen.h"

namespace sw {
namespace {

constexpr char cursorBlock[] = "\xB1";
constexpr int promptRow0 = 9;  // line i of the label stands on row 9 + i
constexpr int textColumn = 26;
}  // namespace

void Program::editLabelLine() {
    const int width = roundHalfAway(state.config.charsPerLabel) - 2;
    const int row = state.boxTop;
    const int startColumn = state.boxLeft;
    auto restart = [&] {
        state.editedText.clear();
        writeAt(row, startColumn, std::string(static_cast<std::size_t>(width), ' '));
        writeAt(row, startColumn, cursorBlock);
        state.cursorRow = row;
        state.cursorColumn = startColumn;
    };
    auto full = [&] { return static_cast<int>(state.editedText.size()) >= width; };

    restart();
    for (;;) {
        readKey();
        const int code = state.keyCode;
        if (code == 13) {
            if (!full()) writeAt(state.cursorRow, state.cursorColumn, " ");
            return;
        }
        if (code == 0) continue;
        if (code == 8) {
            if (full()) {
                state.editedText.pop_back();
                --state.cursorColumn;
                writeAt(state.cursorRow, state.cursorColumn, cursorBlock);
            } else if (!state.editedText.empty()) {
                state.editedText.pop_back();
                --state.cursorColumn;
                writeAt(state.cursorRow, state.cursorColumn, "  ");
                writeAt(state.cursorRow, state.cursorColumn, cursorBlock);
            }
            continue;
        }
        if (code == 9) {
            restart();
            continue;
        }
        if (code == 27) return;
        if (code < 32 || code > 126 || full()) continue;
        state.editedText += static_cast<char>(code);
        writeAt(state.cursorRow, state.cursorColumn, state.keyText);
        ++state.cursorColumn;
        if (!full()) writeAt(state.cursorRow, state.cursorColumn, cursorBlock);
    }
}

Screen Program::defineLabel() {
    const int lines = roundHalfAway(state.config.linesPerLabel);
    const int chars = roundHalfAway(state.config.charsPerLabel);
    const auto width = static_cast<std::size_t>(chars - 2);

    // Reads a key for a Y/N question until it is one of "YyNn"; true for a yes.
    auto askYesNo = [&](int row, int column, const char* question) {
        for (;;) {
            writeAt(row, column, question);
            readKey();
            keyClick();
            screen().write(state.keyText);
            newLine();
            const std::string& k = state.keyText;
            if (k == "Y" || k == "y") return true;
            if (k == "N" || k == "n") return false;
        }
    };

    for (;;) {
        clearWorkArea();
        writeAt(22, 15, "<Tab> = Erase Entire Line, <Esc> = Abort Label");
        for (int i = 1; i <= lines; ++i) writeAt(promptRow0 + i, 25, "|" + std::string(width, ' ') + "|");

        for (int i = 1; i <= lines; ++i) {
            writeAt(promptRow0 + i, 1, "Enter Text for Line" + formatNumber(static_cast<float>(i)) + ">");
            state.boxTop = promptRow0 + i;
            state.boxLeft = textColumn;
            editLabelLine();
            state.labelLine(i) = state.editedText;
            if (state.keyCode == 27) {
                writeAt(22, 1, std::string(78, ' '));
                writeAt(22, 35, "Label Aborted");
                alarm();
                for (int k = 1; k <= lines; ++k) state.labelLine(k).clear();
                waitReturnToMenu();
                clearWorkArea();
                return Screen::labelMenu;
            }
            writeAt(promptRow0 + i, 1, std::string(24, ' '));
        }
        writeAt(22, 1, std::string(78, ' '));

        const bool centre =
            askYesNo(20, 1, "Do you wish the Text to be Centered Horizontally? (Y/N): ");
        writeAt(20, 1, std::string(78, ' '));
        for (int i = 1; i <= lines; ++i) {
            std::string& line = state.labelLine(i);
            const int length = static_cast<int>(line.size());
            if (centre) {
                const auto pad = static_cast<std::size_t>(roundHalfAway(static_cast<float>(chars - length) / 2));
                line = (std::string(pad, ' ') + line + std::string(pad, ' ')).substr(0, static_cast<std::size_t>(chars));
                writeAt(promptRow0 + i, textColumn, line.substr(1, width));
            } else {
                line = " " + line + std::string(static_cast<std::size_t>(chars - 1 - length), ' ');
            }
        }

        if (askYesNo(21, 25, "Is this label Correct? (Y/N): ")) {
            clearWorkArea();
            return Screen::labelMenu;
        }
    }
}

}  // namespace sw

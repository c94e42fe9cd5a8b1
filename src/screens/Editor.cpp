// The label editor: one line of text per label line inside a frame as wide as the label, then
// centring or left-aligning, then the confirmation.
#include <string>

#include "screens/Program.h"
#include "core/Number.h"
#include "model/TextScreen.h"

namespace sw {
namespace {

constexpr char cursorBlock[] = "\xB1";
constexpr int promptRow0 = 9;  // line i of the label stands on row 9 + i
constexpr int textColumn = 26;
}  // namespace

Program::EditedLine Program::editLabelLine(int boxTop, int boxLeft) {
    const int width = roundHalfAway(state.config.charsPerLabel) - 2;
    std::string editedText;
    int cursorRow = boxTop;
    int cursorColumn = boxLeft;
    auto restart = [&] {
        editedText.clear();
        writeAt(boxTop, boxLeft, std::string(static_cast<std::size_t>(width), ' '));
        writeAt(boxTop, boxLeft, cursorBlock);
        cursorRow = boxTop;
        cursorColumn = boxLeft;
    };
    auto full = [&] { return static_cast<int>(editedText.size()) >= width; };

    restart();
    for (;;) {
        const Key key = readKey();
        const int code = key.keyCode;
        if (code == 13) {
            if (!full()) writeAt(cursorRow, cursorColumn, " ");
            return {editedText, code};
        }
        if (code == 0) continue;
        if (code == 8) {
            if (full()) {
                editedText.pop_back();
                --cursorColumn;
                writeAt(cursorRow, cursorColumn, cursorBlock);
            } else if (!editedText.empty()) {
                editedText.pop_back();
                --cursorColumn;
                writeAt(cursorRow, cursorColumn, "  ");
                writeAt(cursorRow, cursorColumn, cursorBlock);
            }
            continue;
        }
        if (code == 9) {
            restart();
            continue;
        }
        if (code == 27) return {editedText, code};
        if (code < 32 || code > 126 || full()) continue;
        editedText += static_cast<char>(code);
        writeAt(cursorRow, cursorColumn, key.keyText);
        ++cursorColumn;
        if (!full()) writeAt(cursorRow, cursorColumn, cursorBlock);
    }
}

Screen Program::defineLabel() {
    const int lines = roundHalfAway(state.config.linesPerLabel);
    const int chars = roundHalfAway(state.config.charsPerLabel);
    const auto width = static_cast<std::size_t>(chars - 2);

    for (;;) {
        clearWorkArea();
        writeAt(22, 15, "<Tab> = Erase Entire Line, <Esc> = Abort Label");
        for (int i = 1; i <= lines; ++i) writeAt(promptRow0 + i, 25, "|" + std::string(width, ' ') + "|");

        for (int i = 1; i <= lines; ++i) {
            writeAt(promptRow0 + i, 1, "Enter Text for Line" + formatNumber(static_cast<float>(i)) + ">");
            const EditedLine edited = editLabelLine(promptRow0 + i, textColumn);
            state.labelLine(i) = edited.editedText;
            if (edited.keyCode == 27) {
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
            askYesNo(20, 1, "Do you wish the Text to be Centered Horizontally? (Y/N): ", Answer::yesOrNo);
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

        if (askYesNo(21, 25, "Is this label Correct? (Y/N): ", Answer::yesOrNo)) {
            clearWorkArea();
            return Screen::labelMenu;
        }
    }
}

}  // namespace sw

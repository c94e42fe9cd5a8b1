// The label editor: one line of text per label line inside a frame as wide as the label, then
// centring or left-aligning, then the confirmation.
#include <string>

#include "screens/Screens.h"
#include "core/Number.h"
#include "model/TextScreen.h"

namespace sw {
namespace {

constexpr char cursorBlock[] = "\xB1";
constexpr int promptRow0 = 9;  // line i of the label stands on row 9 + i
// The left bar of the frame stands in column 25, so the text begins one column further on.
constexpr int textColumn = 26;

// One line typed into a field `width` characters wide at row boxTop from column boxLeft, and how
// it ended: keyCode 13 for Enter, 27 for Esc.
struct EditedLine {
    // Holds just what was typed, without padding or the cursor block; run adds the blanks
    // afterwards.
    std::string editedText;
    int keyCode = 0;
};

// Throughout, cursorColumn equals boxLeft plus the length of editedText, and the row stays at
// boxTop. Whatever adds or removes a character must move the column with it.
EditedLine editLabelLine(Console& console, int width, int boxTop, int boxLeft) {
    std::string editedText;
    int cursorRow = boxTop;
    int cursorColumn = boxLeft;
    // Serves both the first drawing of the field and the Tab key.
    auto restart = [&] {
        editedText.clear();
        console.writeAt(boxTop, boxLeft, std::string(static_cast<std::size_t>(width), ' '));
        console.writeAt(boxTop, boxLeft, cursorBlock);
        cursorRow = boxTop;
        cursorColumn = boxLeft;
    };
    // In a full field the cursor column lies on the right bar of the frame, so no block is drawn
    // there; the branches below depend on this.
    auto full = [&] { return static_cast<int>(editedText.size()) >= width; };

    restart();
    for (;;) {
        const Key key = console.readKey();
        const int code = key.keyCode;
        if (code == 13) {
            // Removes the block. In a full field there is none, and the blank would wipe out the
            // frame's bar.
            if (!full()) console.writeAt(cursorRow, cursorColumn, " ");
            return {editedText, code};
        }
        if (code == 0) continue;
        if (code == 8) {
            // With no block on screen, the new one simply covers the character taken away.
            if (full()) {
                editedText.pop_back();
                --cursorColumn;
                console.writeAt(cursorRow, cursorColumn, cursorBlock);
            } else if (!editedText.empty()) {
                editedText.pop_back();
                --cursorColumn;
                // Two blanks cover both the removed character and the old block to its right. With
                // "abc" typed from column 26 the block is in column 29; columns 28 and 29 are
                // blanked and the block returns in 28.
                console.writeAt(cursorRow, cursorColumn, "  ");
                console.writeAt(cursorRow, cursorColumn, cursorBlock);
            }
            continue;
        }
        if (code == 9) {
            restart();
            continue;
        }
        if (code == 27) return {editedText, code};
        // Takes printable ASCII only, which also drops the function keys at 201 and up. Typing
        // into a full field is ignored.
        if (code < 32 || code > 126 || full()) continue;
        editedText += static_cast<char>(code);
        console.writeAt(cursorRow, cursorColumn, key.keyText);
        ++cursorColumn;
        if (!full()) console.writeAt(cursorRow, cursorColumn, cursorBlock);
    }
}

}  // namespace

// Each line goes into the current label as soon as it is typed, so the former label is overwritten
// from the first line on, and Esc does not bring it back.
Screen DefineLabel::run(Context& c) {
    Console& console = c.console;
    const int lines = roundHalfAway(c.state.config.linesPerLabel);
    const int chars = roundHalfAway(c.state.config.charsPerLabel);
    // Two characters less than the label, which leaves room for at least one blank on either side
    // of the text.
    const auto width = static_cast<std::size_t>(chars - 2);

    for (;;) {
        console.clearWorkArea();
        console.writeAt(22, 15, "<Tab> = Erase Entire Line, <Esc> = Abort Label");
        for (int i = 1; i <= lines; ++i) console.writeAt(promptRow0 + i, 25, "|" + std::string(width, ' ') + "|");

        for (int i = 1; i <= lines; ++i) {
            console.writeAt(promptRow0 + i, 1, "Enter Text for Line" + formatNumber(static_cast<float>(i)) + ">");
            const EditedLine edited = editLabelLine(console, chars - 2, promptRow0 + i, textColumn);
            c.state.labelLine(i) = edited.editedText;
            if (edited.keyCode == 27) {
                console.writeAt(22, 1, std::string(78, ' '));
                console.writeAt(22, 35, "Label Aborted");
                console.alarm();
                // An empty first line is what PrintLabels takes to mean that no label is defined.
                for (int k = 1; k <= lines; ++k) c.state.labelLine(k).clear();
                console.waitReturnToMenu();
                console.clearWorkArea();
                return Screen::labelMenu;
            }
            console.writeAt(promptRow0 + i, 1, std::string(24, ' '));
        }
        console.writeAt(22, 1, std::string(78, ' '));

        const bool centre = console.askYesNo(
            20, 1, "Do you wish the Text to be Centered Horizontally? (Y/N): ", Console::Answer::yesOrNo);
        console.writeAt(20, 1, std::string(78, ' '));
        for (int i = 1; i <= lines; ++i) {
            std::string& line = c.state.labelLine(i);
            const int length = static_cast<int>(line.size());
            if (centre) {
                // The padding is rounded up and the excess cut off, so the line comes out exactly
                // chars long. With 30 characters and a text of 5, half of 25 rounds to 13; 13 + 5
                // + 13 is 31, cut to 30. As the text is at most chars - 2 long, the padding is at
                // least 1.
                const auto pad = static_cast<std::size_t>(roundHalfAway(static_cast<float>(chars - length) / 2));
                line =
                    (std::string(pad, ' ') + line + std::string(pad, ' ')).substr(0, static_cast<std::size_t>(chars));
                // Skips the leading blank, which has no place inside the frame.
                console.writeAt(promptRow0 + i, textColumn, line.substr(1, width));
            } else {
                // Also exactly chars long: for 30 characters and a text of 5 it is 1 + 5 + 24. The
                // screen already shows the text in this position.
                line = " " + line + std::string(static_cast<std::size_t>(chars - 1 - length), ' ');
            }
        }

        // Any other answer starts again with an empty frame, and all the lines are typed anew.
        if (console.askYesNo(21, 25, "Is this label Correct? (Y/N): ", Console::Answer::yesOrNo)) {
            console.clearWorkArea();
            return Screen::labelMenu;
        }
    }
}

}  // namespace sw

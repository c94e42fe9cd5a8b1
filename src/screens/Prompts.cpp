// The questions several screens ask: a Y/N question answered with one key, and a title typed
// as a line.
#include <string>

#include "screens/Program.h"
#include "model/TextScreen.h"

namespace sw {

bool Program::askYesNo(int row, int column, std::string_view question, Answer answer, Click click) {
    for (;;) {
        writeAt(row, column, question);
        const Key key = readKey();
        if (click == Click::beforeEcho) keyClick();
        screen().write(key.keyText);
        newLine();
        if (click == Click::afterEcho) keyClick();
        const std::string& k = key.keyText;
        if (k == "Y" || k == "y") return true;
        if (answer == Answer::anyKey || k == "N" || k == "n") return false;
    }
}

std::string Program::askTitle(int row, int column, std::string_view prompt, std::size_t longest) {
    for (;;) {
        writeAt(row, 1, std::string(78, ' '));
        newLine();
        writeAt(row, column, prompt);
        std::string titleInput = readLine();
        foldTitleLetters(titleInput);
        if (!titleInput.empty() && titleInput.size() <= longest) return titleInput;
    }
}

}  // namespace sw

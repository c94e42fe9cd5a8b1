#include "model/LineInput.h"

#include "model/Keyboard.h"
#include "model/TextScreen.h"

namespace sw {
namespace {

constexpr std::uint8_t enter = 13, backspace = 8, escape = 27;

bool typable(std::uint8_t code) {
    const bool functionKey = code >= 201 && code <= 210;
    return code >= 32 && code != 127 && !functionKey;
}

}  // namespace

std::string readLine(TextScreen& screen, Keyboard& keyboard) {
    const bool wasVisible = screen.cursorVisible();
    const int row = screen.cursorRow();
    const int startColumn = screen.cursorColumn();
    const std::size_t room = startColumn < TextScreen::columns ? TextScreen::columns - startColumn : 0;
    std::string line;

    auto erase = [&](std::size_t count) {
        for (; count > 0 && !line.empty(); --count) {
            line.pop_back();
            screen.writeAt(row, startColumn + static_cast<int>(line.size()), " ");
            screen.locate(row, startColumn + static_cast<int>(line.size()));
        }
    };

    screen.setCursorVisible(true);
    for (;;) {
        const std::uint8_t key = keyboard.nextKey();
        if (key == enter) break;
        if (key == backspace) {
            erase(1);
        } else if (key == escape) {
            erase(line.size());
        } else if (typable(key) && line.size() < room) {
            line += static_cast<char>(key);
            screen.write(std::string(1, static_cast<char>(key)));
        }
    }
    screen.newLine();
    screen.setCursorVisible(wasVisible);
    return line;
}

}  // namespace sw

#pragma once

#include <string>

namespace sw {

class TextScreen;
class Keyboard;

// The console's own line editing: the prompt already stands on screen; typed characters are
// echoed, Backspace erases the last one, Esc erases the whole line, Enter ends it and moves the
// cursor to column 1 of the next row. The cursor shows only while the line is typed. The line
// may grow up to column 79 of the row it starts on, so it never wraps or scrolls the screen.
std::string readLine(TextScreen& screen, Keyboard& keyboard);

}  // namespace sw

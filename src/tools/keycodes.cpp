// Shows the code of every key the terminal layer delivers; Q ends it. Used by the end-to-end
// tests of key decoding, and handy when a terminal sends something unexpected.
#include <clocale>
#include <cstdio>
#include <string>

#include "model/TextScreen.h"
#include "system/Signals.h"
#include "terminal/Terminal.h"

int main() {
    std::setlocale(LC_ALL, "");
    const sw::signals::Installation handlers;
    sw::TextScreen screen;
    screen.setColours(15, 0);
    screen.clear();
    screen.setCursorVisible(false);
    sw::Terminal terminal(screen);
    screen.writeAt(1, 1, "Key codes: press keys, Q to quit");
    std::string codes;
    for (;;) {
        const int key = terminal.nextKey();
        if (key == 'Q') break;
        codes += std::to_string(key) + " ";
        screen.writeAt(3, 1, "codes: " + codes);
        screen.writeAt(5, 1, "last: " + std::to_string(key) + "    ");
    }
    return 0;
}

#include "terminal/KeyDecoder.h"

#include <curses.h>

#include "model/Cp437.h"

namespace sw {

const KeypadBinding keypadBindings[] = {
    {"\033Op", '0'}, {"\033Oq", '1'}, {"\033Or", '2'}, {"\033Os", '3'},  {"\033Ot", '4'}, {"\033Ou", '5'},
    {"\033Ov", '6'}, {"\033Ow", '7'}, {"\033Ox", '8'}, {"\033Oy", '9'},  {"\033On", '.'}, {"\033Oo", '/'},
    {"\033Oj", '*'}, {"\033Om", '-'}, {"\033Ok", '+'}, {"\033OM", '\r'},
};
const int keypadBindingCount = sizeof keypadBindings / sizeof keypadBindings[0];

// Above every key code curses defines, so the bindings never collide with one of its own.
int keypadKeyCode(int index) { return KEY_MAX + 1 + index; }

int decodeKey(int status, wint_t character) {
    if (status == KEY_CODE_YES) {
        const int key = static_cast<int>(character);
        if (key == KEY_RESIZE) return -1;
        if (key >= KEY_F(1) && key <= KEY_F(10)) return 200 + (key - KEY_F0);
        if (key == KEY_ENTER) return 13;
        if (key == KEY_BACKSPACE) return 8;
        // The keypad's digits in application mode, where the terminal names them as keys.
        switch (key) {
            case KEY_A1: return '7';
            case KEY_A3: return '9';
            case KEY_B2: return '5';
            case KEY_C1: return '1';
            case KEY_C3: return '3';
            default: break;
        }
        if (key > KEY_MAX && key <= keypadKeyCode(keypadBindingCount - 1))
            return static_cast<unsigned char>(keypadBindings[key - keypadKeyCode(0)].character);
        return 0;  // arrows, Home, PgUp, shifted and other function keys: no character
    }
    if (character == '\r' || character == '\n') return 13;
    if (character == 127 || character == 8) return 8;
    if (character < 127) return static_cast<int>(character);
    const int code = cp437::fromUnicode(static_cast<char32_t>(character));
    return code < 0 ? 0 : code;
}

}  // namespace sw

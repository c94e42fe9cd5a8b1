#pragma once

#include <cwchar>

namespace sw {

// The program's code for what curses' wget_wch delivered (its status and character), or -1
// when it is no key at all (a resize). Escape sequences curses did not recognise are the
// terminal's business (see Terminal).
int decodeKey(int status, wint_t character);

// Keypad keys in application mode, bound by the terminal to codes of its own: the strings and
// the characters they stand for.
struct KeypadBinding {
    const char* sequence;
    char character;
};
extern const KeypadBinding keypadBindings[];
extern const int keypadBindingCount;
int keypadKeyCode(int index);  // the curses key code bound to keypadBindings[index]

}  // namespace sw

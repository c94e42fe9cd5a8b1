/*
 * Runs decodeKey over a table of curses readings and the codes the program expects for them, with
 * no terminal started. The status decides how the number beside it is read: KEY_CODE_YES marks a
 * curses key code, OK a typed character. A result of 0 means the reading has no code here, and -1
 * reports a resize.
 */
#include <curses.h>
#include <gtest/gtest.h>

#include "terminal/KeyDecoder.h"

namespace sw {
namespace {

TEST(KeyDecoder, GivesTheProgramsCodes) {
    const struct {
        int status;
        wint_t character;
        // Typed characters beyond ASCII get their code page 437 number: U+00E9 gives 130, and
        // U+2554 gives 201, the same as F1 (200 + 1).
        int code;
        const char* what;
    } cases[] = {
        {KEY_CODE_YES, static_cast<wint_t>(KEY_F(1)), 201, "F1"},
        {KEY_CODE_YES, static_cast<wint_t>(KEY_F(10)), 210, "F10"},
        {KEY_CODE_YES, static_cast<wint_t>(KEY_F(11)), 0, "F11"},
        {KEY_CODE_YES, static_cast<wint_t>(KEY_F(13)), 0, "Shift+F1"},
        {KEY_CODE_YES, KEY_UP, 0, "arrow"},
        {KEY_CODE_YES, KEY_HOME, 0, "Home"},
        {KEY_CODE_YES, KEY_NPAGE, 0, "PgDn"},
        {KEY_CODE_YES, KEY_IC, 0, "Ins"},
        {KEY_CODE_YES, KEY_DC, 0, "Del"},
        {KEY_CODE_YES, KEY_BACKSPACE, 8, "Backspace key"},
        {KEY_CODE_YES, KEY_ENTER, 13, "keypad Enter"},
        {KEY_CODE_YES, KEY_C1, '1', "keypad 1"},
        {KEY_CODE_YES, KEY_B2, '5', "keypad 5"},
        {KEY_CODE_YES, static_cast<wint_t>(keypadKeyCode(0)), '0', "keypad 0"},
        {KEY_CODE_YES, static_cast<wint_t>(keypadKeyCode(7)), '7', "keypad 7"},
        {KEY_CODE_YES, KEY_RESIZE, -1, "resize"},
        {OK, '\r', 13, "Enter"},
        {OK, '\n', 13, "Enter as LF"},
        {OK, 127, 8, "Backspace as DEL"},
        {OK, 8, 8, "Backspace as BS"},
        {OK, '\t', 9, "Tab"},
        {OK, 27, 27, "Esc"},
        {OK, 'a', 'a', "letter"},
        {OK, '7', '7', "digit"},
        {OK, 1, 1, "Ctrl+A"},
        {OK, L'\u00E9', 130, "é"},
        {OK, L'\u2554', 201, "typed ╔, taken like F1"},
        {OK, L'\u4E2D', 0, "no such character"},
    };
    // A mismatch does not stop the loop, so what names each failing row.
    for (const auto& c : cases) EXPECT_EQ(decodeKey(c.status, c.character), c.code) << c.what;
}

}  // namespace
}  // namespace sw

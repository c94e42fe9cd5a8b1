#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sw::cp437 {

// The glyph of each code of the PC character set, control codes included.
char32_t toUnicode(std::uint8_t code);

// The code whose glyph is this character, or -1 when the PC character set has none.
int fromUnicode(char32_t character);

// A plain-ASCII stand-in for terminals that cannot show the glyph.
char asciiFallback(std::uint8_t code);

// For terminals that cannot show Unicode: the character that selects the nearest glyph of the
// terminal's line-drawing set (the VT100 alternate character set, as curses' ACS_ names it:
// 'l' the upper left corner, 'q' the horizontal line...), or 0 where it has nothing close.
char lineDrawing(std::uint8_t code);

}  // namespace sw::cp437

namespace sw::cp437 {

// Text of the PC character set as UTF-8 for a page printer: each code its glyph, but codes 0 to 31
// (printer codes on a character printer) spaces.
std::string pageText(std::string_view codes);

}  // namespace sw::cp437

#pragma once

#include <cstdint>

namespace sw::cp437 {

// The glyph of each code of the PC character set, control codes included.
char32_t toUnicode(std::uint8_t code);

// The code whose glyph is this character, or -1 when the PC character set has none.
int fromUnicode(char32_t character);

// A plain-ASCII stand-in for terminals that cannot show the glyph; box drawing and shades that
// the terminal's line-drawing set has are returned as negative ACS selectors by the terminal.
char asciiFallback(std::uint8_t code);

}  // namespace sw::cp437

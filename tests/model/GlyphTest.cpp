// Whatever bytes a file holds, the terminal shows each screen code as a glyph: no code reaches
// the terminal as a control character or the start of an escape sequence.
#include <gtest/gtest.h>

#include "model/Cp437.h"

namespace sw {
namespace {

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

TEST(Glyphs, APageShowsEachCodesGlyphButPrinterCodesAsSpaces) {
    EXPECT_EQ(cp437::pageText("Zo\x89 \xC9\xCD\xBB\x01\x1B\x7F"), "Zo\u00EB \u2554\u2550\u2557  \u2302");
}

TEST(Glyphs, EveryCodeIsAPrintableCharacterInUnicodeAndInTheAsciiFallback) {
    for (int code = 0; code < 256; ++code) {
        const auto byte = static_cast<std::uint8_t>(code);
        const char32_t glyph = cp437::toUnicode(byte);
        EXPECT_FALSE(isControl(glyph)) << "code " << code;
        EXPECT_FALSE(glyph >= 0xD800 && glyph <= 0xDFFF) << "code " << code;  // not a surrogate
        EXPECT_LT(glyph, 0x10000u) << "code " << code;                        // within what the terminal encodes
        const char fallback = cp437::asciiFallback(byte);
        EXPECT_TRUE(fallback >= 0x20 && fallback < 0x7F) << "code " << code;
    }
}

}  // namespace
}  // namespace sw

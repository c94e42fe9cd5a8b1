#include <gtest/gtest.h>

#include <string>

#include "core/AsciiCase.h"

namespace sw {
namespace {

// Every byte: only A to Z and a to z change, and each into the other. The neighbours of the
// letters ('@', '[', '`', '{') and the bytes above 127 (whose halves differ by 32 as well) stay.
TEST(AsciiCase, OnlyTheTwentySixLettersChange) {
    for (int code = 0; code < 256; ++code) {
        const char c = static_cast<char>(code);
        const bool capital = code >= 'A' && code <= 'Z', small = code >= 'a' && code <= 'z';
        EXPECT_EQ(asciiUpper(c), small ? static_cast<char>(code - 32) : c) << code;
        EXPECT_EQ(asciiLower(c), capital ? static_cast<char>(code + 32) : c) << code;
    }
    std::string title = "Smith & Co. {az}\xC3\xA9\xE0";
    makeAsciiUpper(title);
    EXPECT_EQ(title, "SMITH & CO. {AZ}\xC3\xA9\xE0");
    EXPECT_EQ(asciiLowered("Avery L7160 \xC3\x89"), "avery l7160 \xC3\x89");
}

TEST(AsciiCase, EqualsIgnoringAsciiCase) {
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"BEGIN", "begin", true},        {"Utf-8", "UTF-8", true}, {"", "", true},
        {"PREF", "PREFS", false},        {"@", "`", false},        {"[", "{", false},
        {"\xC0", "\xE0", false},  // Latin-1's capital and small A grave: not ASCII, so not folded
        {"\xC3\xA9", "\xC3\x89", false},
    };
    for (const auto& c : cases) EXPECT_EQ(equalsIgnoringAsciiCase(c.a, c.b), c.same) << c.a << " / " << c.b;
}

}  // namespace
}  // namespace sw

#include <gtest/gtest.h>

#include "core/Printable.h"

namespace sw {
namespace {

TEST(Printable, ControlsAndBytesThatAreNotUtf8AreEscaped) {
    const struct {
        std::string text;
        const char* shown;
    } cases[] = {
        {"labels", "labels"},
        {"x\x1b[2J\x1b[31mRED", "x\\e[2J\\e[31mRED"},
        {"a\nb\tc\rd\a\b\v\f", "a\\nb\\tc\\rd\\a\\b\\v\\f"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"del\x7f", "del\\x7f"},
        {"back\\slash", "back\\\\slash"},
        {"Gr\xc3\xbc\xc3\x9f"
         "e \xe2\x95\x91 \xf0\x9f\x96\xa8",
         "Gr\xc3\xbc\xc3\x9f"
         "e \xe2\x95\x91 \xf0\x9f\x96\xa8"},
        {"latin1 \xfc!", "latin1 \\xfc!"},
        {"cut \xe2\x95", "cut \\xe2\\x95"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
        {"C1 csi \xc2\x9b"
         "2J",
         "C1 csi \\xc2\\x9b2J"},
        {"\xc2\xa0nbsp", "\xc2\xa0nbsp"},
    };
    for (const auto& c : cases) EXPECT_EQ(printable(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace sw

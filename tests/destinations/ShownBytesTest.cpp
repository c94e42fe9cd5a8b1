// A dry run's bytes as a terminal shows them: control bytes escaped, each line's CR LF kept,
// whatever pieces the printer channel hands them over in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "destinations/ShownBytes.h"

namespace sw {
namespace {

TEST(ShownBytes, EscapesControlBytesButNotTheLineEnds) {
    const struct {
        const char* what;
        std::vector<std::string> pieces;
        std::string shown;
    } cases[] = {
        {"a title set and a clear", {"\x1b]2;owned\x07Jane\r\n\x1b[2J\r\n"}, "\\e]2;owned\\aJane\r\n\\e[2J\r\n"},
        {"a lone CR and a lone LF", {"a\rb\nc\r\n"}, "a\\rb\\nc\r\n"},
        {"CR LF cut between pieces", {"ab\r", "\ncd\r\n"}, "ab\r\ncd\r\n"},
        {"a CR at the very end", {"ab\r"}, "ab\\r"},
        {"UTF-8 cut between pieces", {"Jos\xC3", "\xA9\r\n"}, "Jos\xC3\xA9\r\n"},
        {"UTF-8 for a C1 control",
         {"\xC2\x9B"
          "2J\r\n"},
         "\\xc2\\x9b2J\r\n"},
        {"the printer's own characters", {"Jos\x82\r\n"}, "Jos\\x82\r\n"},
        {"a backslash", {"a\\e\r\n"}, "a\\\\e\r\n"},
        {"a cut sequence never finished", {"x\xE2\x82"}, "x\\xe2\\x82"},
    };
    for (const auto& c : cases) {
        ShownBytes shown;
        std::string out;
        for (const std::string& piece : c.pieces) out += shown.add(piece);
        out += shown.finish();
        EXPECT_EQ(out, c.shown) << c.what;
    }
}

}  // namespace
}  // namespace sw

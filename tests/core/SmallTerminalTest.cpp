#include <gtest/gtest.h>

#include "core/SmallTerminal.h"

namespace sw {
namespace {

TEST(SmallTerminalNotice, TheLongestFormThatFitsTheSize) {
    using Lines = std::vector<std::string>;
    const struct {
        int width, height;
        Lines shown;
    } cases[] = {
        {79, 24, {"Stickerwrite ][ needs a terminal of at least 80 x 24.", "This one is 79 x 24: please enlarge it."}},
        {30,
         8,
         {"Stickerwrite ][ needs a", "terminal of at least 80 x 24.", "This one is 30 x 8: please", "enlarge it."}},
        {30, 3, {"Enlarge to 80 x 24"}},
        {10, 5, {"Enlarge to", "80 x 24"}},
        {5, 2, {"80 x", "24"}},
        {4, 1, {"80x2"}},
        {1, 1, {"8"}},
        {0, 0, {"8"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(smallTerminalNotice(c.width, c.height), c.shown) << c.width << " x " << c.height;
        for (const std::string& line : smallTerminalNotice(c.width, c.height))
            EXPECT_LE(line.size(), static_cast<std::size_t>(std::max(c.width, 1)));
    }
}

}  // namespace
}  // namespace sw

#include <gtest/gtest.h>

#include "core/Number.h"

namespace sw {
namespace {

TEST(NumberFormat, BlankOrSignThenDigitsThenBlank) {
    const struct {
        float value;
        const char* shown;
    } cases[] = {
        {34, " 34 "},
        {-2.5f, "-2.5 "},
        {0, " 0 "},
        {-0.0f, " 0 "},
        {1, " 1 "},
        {0.5f, " 0.5 "},
        {1234567, " 1234567 "},
        {12345678, " 1.234568E+07 "},
        {0.1f, " 0.1 "},
        {-15, "-15 "},
    };
    for (const auto& c : cases) EXPECT_EQ(formatNumber(c.value), c.shown) << c.value;
}

TEST(NumericValue, TakesTheNumberATextBeginsWith) {
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"34", 34}, {"12abc", 12}, {"  7", 7}, {"abc", 0}, {"", 0},  {"2.5", 2.5f}, {"1E3", 1000},  {"-4", -4},
        {"+5", 5},  {".5", 0.5f},  {"1E", 1},  {".", 0},   {"-", 0}, {"3 4", 3},    {"1e-1", 0.1f}, {"\t9", 9},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(numericValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(Rounding, HalvesGoAwayFromZero) {
    const struct {
        float value;
        int whole;
    } cases[] = {{20.5f, 21}, {-2.5f, -3}, {2.4f, 2}, {-2.4f, -2}, {0.5f, 1}, {15.5f, 16}, {3.5f, 4}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(roundHalfAway(c.value), c.whole) << c.value;
    EXPECT_EQ(roundHalfAway(1e30f), 2147483647);
}

}  // namespace
}  // namespace sw

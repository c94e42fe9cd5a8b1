/*
 * Checks how a TextScreen places characters, moves its cursor, scrolls and keeps colours, by
 * writing text and reading back cells and rows. Rows and columns count from 1, on 25 rows of 80
 * columns. Writing goes on from the cursor in the current colours, so the order of locating,
 * setting colours and writing decides each result.
 */
#include <gtest/gtest.h>

#include "model/TextScreen.h"

namespace sw {
namespace {

TEST(TextScreen, WritingInColumn80WrapsToTheNextRow) {
    TextScreen screen;
    screen.writeAt(3, 79, "ABC");
    EXPECT_EQ(screen.cellAt(3, 79).code, 'A');
    EXPECT_EQ(screen.cellAt(3, 80).code, 'B');
    EXPECT_EQ(screen.cellAt(4, 1).code, 'C');
    EXPECT_EQ(screen.cursorRow(), 4);
    // The cursor rests one past the last character: C went to column 1, so it is in column 2.
    EXPECT_EQ(screen.cursorColumn(), 2);
}

TEST(TextScreen, FifteenFullRowsFromRow9EndOnRow24WithoutScrolling) {
    TextScreen screen;
    screen.writeAt(8, 1, "banner");
    screen.locate(9, 1);
    // The rows fill 9 to 23, and the last wrap only moves the cursor to row 24. A scroll would
    // have moved the banner up to row 7.
    for (int i = 0; i < 15; ++i) screen.write(std::string(80, 'x'));
    EXPECT_EQ(screen.cursorRow(), 24);
    EXPECT_EQ(screen.cursorColumn(), 1);
    EXPECT_EQ(screen.rowText(8).substr(0, 6), "banner");
    EXPECT_EQ(screen.rowText(24), std::string(80, ' '));
}

TEST(TextScreen, ANewLinePastRow24ScrollsRows1To24AndLeavesRow25) {
    TextScreen screen;
    screen.writeAt(1, 1, "top");
    screen.writeAt(2, 1, "second");
    screen.writeAt(25, 1, "bottom");
    screen.setColours(14, 1);
    screen.writeAt(24, 1, "last");
    // Row 1 is lost, rows 2 to 24 move up by one, and the cursor stays on row 24.
    screen.newLine();
    EXPECT_EQ(screen.rowText(1).substr(0, 6), "second");
    EXPECT_EQ(screen.rowText(23).substr(0, 4), "last");
    EXPECT_EQ(screen.rowText(24), std::string(80, ' '));
    EXPECT_EQ(screen.cellAt(24, 1).background, 1) << "the freed row takes the current colours";
    EXPECT_EQ(screen.rowText(25).substr(0, 6), "bottom");
    EXPECT_EQ(screen.cursorRow(), 24);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(TextScreen, KeepsColoursPerCellAndCodesAsTheyAre) {
    TextScreen screen;
    screen.setColours(15, 0);
    screen.writeAt(5, 1, "A");
    screen.setColours(0, 7);
    screen.write(std::string("\x07\x0D\x0A\xDB", 4));
    EXPECT_EQ(screen.cellAt(5, 1), (Cell{'A', 15, 0}));
    EXPECT_EQ(screen.cellAt(5, 2), (Cell{7, 0, 7}));
    EXPECT_EQ(screen.cellAt(5, 3), (Cell{13, 0, 7})) << "a CR is a glyph, not a carriage return";
    EXPECT_EQ(screen.cellAt(5, 4), (Cell{10, 0, 7}));
    // 219 is 0xDB: codes of the upper half read back as positive numbers, not as a signed char's
    // -37.
    EXPECT_EQ(screen.cellAt(5, 5), (Cell{219, 0, 7}));
    EXPECT_EQ(screen.cursorRow(), 5);
    // Colours out of range are cut to their low bits: background 12 becomes 4, not the highest
    // value 7.
    screen.setColours(31, 12);
    EXPECT_EQ(screen.foreground(), 15);
    EXPECT_EQ(screen.background(), 4);
}

TEST(TextScreen, ClearUsesTheCurrentColoursAndHomesTheCursor) {
    TextScreen screen;
    screen.writeAt(10, 10, "x");
    screen.setColours(15, 1);
    screen.clear();
    EXPECT_EQ(screen.cellAt(10, 10), (Cell{' ', 15, 1}));
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

}  // namespace
}  // namespace sw

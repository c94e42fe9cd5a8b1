/*
 * Defines labels through the scripted keyboard, opens the preview and checks the drawn frame cell
 * by cell. The frame's top edge is on row 11, the label's lines follow from row 12, and the bottom
 * edge comes right after the last of them. The script usually runs out while the preview waits for
 * a key, which leaves the frame on the screen for the checks after run.
 */
#include <gtest/gtest.h>

#include "doubles/ScriptedProgram.h"

namespace sw::test {
namespace {

// The edge spans the label's width plus the blank on either side; the corners are added by the
// caller.
std::string frameEdge(int chars) { return std::string(static_cast<std::size_t>(chars + 2), '\xCD'); }

// A label of `lines` lines typed at `chars` characters, then the preview.
std::unique_ptr<ScriptedProgram> preview(int lines, int chars) {
    auto rig = std::make_unique<ScriptedProgram>();
    // Pairs of bytes, low byte first: labels across, lines, characters, sound and a spare value.
    writeBytes(rig->file("STKRWRIT.CNF"),
               {1, 0, static_cast<std::uint8_t>(lines), 0, static_cast<std::uint8_t>(chars), 0, 1, 0, 0, 0});
    rig->press({key::F1, 'd'});
    for (int i = 1; i <= lines; ++i) rig->type("L" + std::to_string(i)).press({key::Enter});
    // 'n' and 'y' finish the label's definition, and 'b' opens the preview from the label menu.
    rig->press({'n', 'y', 'b'}).run();
    return rig;
}

TEST(Preview, FrameColumnsFollowTheWidth) {
    const struct {
        int chars;
        // The expected left column is 38 less half the width, the half rounded down: 8 and 9 both
        // give 34, and 50 gives 13.
        int left;
    } cases[] = {{8, 34}, {9, 34}, {34, 21}, {35, 21}, {50, 13}};
    for (const auto& c : cases) {
        auto rig = preview(5, c.chars);
        const std::string indent(static_cast<std::size_t>(c.left - 1), ' ');
        EXPECT_EQ(rig->text(9), std::string(25, ' ') + "Your Label looks like this:");
        EXPECT_EQ(rig->text(10), "");
        EXPECT_EQ(rig->text(11), indent + "\xC9" + frameEdge(c.chars) + "\xBB") << c.chars;
        // The typed text has gained a leading blank, so " L1" takes 3 of the label's characters
        // and chars - 3 blanks fill the rest.
        EXPECT_EQ(rig->text(12),
                  indent + "\xBA  L1" + std::string(static_cast<std::size_t>(c.chars - 3), ' ') + " \xBA")
            << c.chars;
        EXPECT_EQ(rig->text(17), indent + "\xC8" + frameEdge(c.chars) + "\xBC") << c.chars;
        EXPECT_EQ(static_cast<int>(rig->text(11).size()), c.left + c.chars + 3) << "frame is chars + 4 wide";
    }
}

TEST(Preview, NineLinesReachRow21AboveTheWaitPrompt) {
    auto rig = preview(9, 34);
    EXPECT_EQ(rig->text(20), std::string(20, ' ') + "\xBA  L9" + std::string(31, ' ') + " \xBA");
    EXPECT_EQ(rig->text(21), std::string(20, ' ') + "\xC8" + frameEdge(34) + "\xBC");
    EXPECT_EQ(rig->text(22), std::string(19, ' ') + "Press any key to Return to the Main Menu");
}

TEST(Preview, ShowsTheMisalignmentAfterTheWidthChanges) {
    ScriptedProgram rig;
    rig.press({key::F1, 'd', 'A', key::Enter, key::Enter, key::Enter, key::Enter, key::Enter, 'n', 'y'});
    rig.press({'c', 'c'}).type("20").press({key::Enter, key::Enter, 'n', 'b'}).run();
    // The edges follow the new width of 20: 20 + 4 is 24 wide, from column 38 - 10 = 28. The text
    // row follows the stored line, which is still 34 long, and so is 34 + 4 = 38 wide.
    EXPECT_EQ(rig.text(11).size(), 28u + 24u - 1u) << "edges 24 wide from column 28";
    EXPECT_EQ(rig.text(12), std::string(27, ' ') + "\xBA  A" + std::string(32, ' ') + " \xBA") << "text rows 38 wide";
}

TEST(Preview, LinesAboveTheLabelsHeightAreNotShown) {
    ScriptedProgram rig;
    rig.press({key::F1, 'c', 'b'}).type("2").press({key::Enter, key::Enter, 'n'});
    // Set directly in memory, since a label two lines high gives no way to type a third line.
    rig.then([&] { rig.state.labelLine(3) = "hidden"; });
    rig.press({'d', 'A', key::Enter, 'B', key::Enter, 'n', 'y', 'b'}).run();
    EXPECT_EQ(rig.text(14), std::string(20, ' ') + "\xC8" + frameEdge(34) + "\xBC");
    EXPECT_EQ(rig.text(15), "");
}

TEST(Preview, BackToTheMenuOnAnyKey) {
    for (const int pressed : {key::F9, int{'q'}, key::Enter}) {
        ScriptedProgram rig;
        rig.press({key::F1, 'd'}).type("L1").press({key::Enter, key::Enter, key::Enter, key::Enter, key::Enter});
        rig.press({'n', 'y', 'b'}).then([&] {
            EXPECT_EQ(rig.text(22), std::string(19, ' ') + "Press any key to Return to the Main Menu");
        });
        // The checks below run only if the program asks for a further key. Without the flag they
        // could be skipped and the test would still pass.
        bool checked = false;
        rig.press({pressed}).then([&] {
            checked = true;
            EXPECT_EQ(rig.text(9), std::string(17, ' ') + "Stickerwrite ][ Main Menu") << pressed;
            EXPECT_EQ(rig.text(12), "[B]  View Current Label") << "the frame is gone and the menu is back";
            EXPECT_EQ(rig.text(22), "") << "the wait prompt is gone";
        });
        rig.run();
        EXPECT_TRUE(checked) << "the menu asked for a key after the one the preview took";
    }
}

}  // namespace
}  // namespace sw::test

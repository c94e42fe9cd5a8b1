/*
 * Checks the label menu: its layout, which keys it takes or refuses, and how its commands lead
 * back to it or to the welcome screen. after() gives a program that has already played the listed
 * keys, so most tests simply compare its screen and tones with those of another key sequence.
 * Tests that need a file, typed text or a long queue build a ScriptedProgram themselves.
 */
#include <gtest/gtest.h>

#include "doubles/ScriptedProgram.h"

namespace sw::test {
namespace {

TEST(LabelMenu, Layout) {
    auto rig = after({key::F1});
    const char* entries[] = {"[A]  Print Test Label to set Printer Position",
                             "[B]  View Current Label",
                             "[C]  Configure Stickerwrite Program",
                             "[D]  Define a label",
                             "[E]  Print Labels",
                             "[F]  Save Label to Disk",
                             "[G]  Load Label from Disk",
                             "[H]  Labels Directory",
                             "[I]  Start Program over from Beginning"};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(rig->text(11 + i), entries[i]);
    EXPECT_EQ(rig->screen.rowText(21).substr(0, 8), "Select: ");
    EXPECT_EQ(rig->screen.cursorRow(), 21);
    // "Select: " fills columns 1 to 8, so the position for the answer is column 9.
    EXPECT_EQ(rig->screen.cursorColumn(), 9);
    EXPECT_FALSE(rig->screen.cursorVisible());
}

TEST(LabelMenu, RefusedKeysBuzzAndChangeNothing) {
    const auto before = after({key::F1});
    // The list includes the neighbours of the accepted range, '@' just below A and J just above I,
    // as well as digits and keys without a character.
    for (int refused : {int('J'), int('Z'), int('j'), int('z'), int('0'), int('9'), int(' '), key::Enter, key::Esc,
                        key::Tab, key::Backspace, key::F1, key::F10, key::NoCharacter, int('@'), 255}) {
        auto rig = after({key::F1, refused});
        EXPECT_TRUE(rig->screen == before->screen) << refused;
        // 2600 is the click of F1. The refused key gives no click of its own, just the buzz of
        // 1000 and 300.
        EXPECT_EQ(rig->heard(), (std::vector<float>{2600, 1000, 300})) << refused;
    }
}

TEST(LabelMenu, LowerCaseIsTakenAndEchoedAsCapitals) {
    // H opens the directory, which blanks the work area, the echo with it, before its first wait.
    auto h = after({key::F1, 'h'});
    EXPECT_EQ(h->text(15), std::string(23, ' ') + "No Labels Currently Saved to disk");
}

TEST(LabelMenu, LowerCaseLettersActLikeCapitals) {
    for (char letter = 'a'; letter <= 'i'; ++letter) {
        auto lower = after({key::F1, letter, key::Esc});
        // Capitals lie 32 below the small letters in ASCII. The Esc that follows gives a command
        // waiting for a key something to act on, so the comparison reaches past its first screen.
        auto upper = after({key::F1, letter - 32, key::Esc});
        EXPECT_TRUE(lower->screen == upper->screen) << letter;
        EXPECT_EQ(lower->heard(), upper->heard()) << letter;
    }
}

TEST(LabelMenu, OtherLettersBlankTheMenuBeforeTheirCommand) {
    ScriptedProgram rig;
    rig.press({key::F1, 'e', ' '}).run();  // [E] without a label: the notice, a key, and back
    EXPECT_EQ(rig.text(9), std::string(17, ' ') + "Stickerwrite ][ Main Menu");
    EXPECT_EQ(rig.text(21), "Select:") << "the echo was blanked with the menu";
}

TEST(LabelMenu, StartOverReturnsToTheWelcomeScreenWithNothingReset) {
    ScriptedProgram rig;
    writeBytes(rig.file("STKRWRIT.CNF"), {3, 0, 2, 0, 40, 0, 0, 0, 0, 0});
    // Two Enters because the file above sets two lines per label: 3 across, 2 lines, 40
    // characters.
    rig.press({key::F1, 'd'}).type("Kept").press({key::Enter, key::Enter, 'n', 'y', 'i'}).run();
    // The label survives as well as the configuration: one blank, four letters and 35 blanks make
    // 40.
    EXPECT_EQ(rig.state.labelLine(1), " Kept" + std::string(35, ' '));
    const auto home = after({});
    for (int row = 1; row <= 23; ++row) EXPECT_EQ(rig.text(row), home->text(row)) << row;
    const LabelConfig& config = rig.state.config;
    EXPECT_EQ(config.labelsAcross, 3);
    EXPECT_EQ(config.linesPerLabel, 2);
    EXPECT_EQ(config.charsPerLabel, 40);
}

TEST(LabelMenu, ThousandsOfRoundTripsLeaveNothingPending) {
    ScriptedProgram rig;
    // Each round goes into the menu and back out, 20000 keys in all. If starting over nested a
    // call instead of returning, the stack would grow with each round.
    for (int i = 0; i < 5000; ++i) rig.press({key::F1, 'I', key::F3, ' '});
    rig.press({key::F7});
    rig.runProgram();  // ends by itself through F7, without running out of keys or stack
    EXPECT_TRUE(rig.keyboard.keys.empty());
    EXPECT_EQ(rig.text(1), "Thanks for using Stickerwrite.  Watch for more Quillmere Development Products.");
}

TEST(ReportNoLabel, NoticeAlarmWaitAndBack) {
    auto rig = after({key::F1, 'b'});
    EXPECT_EQ(rig->text(12), std::string(22, ' ') + "No Mailing Label has been defined.");
    EXPECT_EQ(rig->text(22), std::string(19, ' ') + "Press any key to Return to the Main Menu");
    std::vector<float> expected = {2600, 2600};  // F1, B
    // Four pairs after the two clicks, ten tones in all.
    for (int i = 0; i < 4; ++i) expected.insert(expected.end(), {1000, 300});
    EXPECT_EQ(rig->heard(), expected);

    auto back = after({key::F1, 'b', ' '});
    EXPECT_EQ(back->text(12), "[B]  View Current Label") << "the notice is gone and the menu is back";
    EXPECT_EQ(back->text(22), "");
}

}  // namespace
}  // namespace sw::test

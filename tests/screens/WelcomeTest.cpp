/*
 * Checks the opening screen, the keys its menu takes and refuses, and the two short ways out of
 * it: the information page and the end of the program. Most tests call after, which plays a list
 * of keys and hands back the finished rig, and then compare its screen or tones with those of a
 * second run. A run without keys serves as the untouched welcome screen. Where the sound has to be
 * off, a configuration file is written before the program is run.
 */
#include <gtest/gtest.h>

#include "doubles/ScriptedProgram.h"

namespace sw::test {
namespace {

// Takes the character as a number, so the block graphics can be given by their codes above 127;
// the cast turns them into the char that the screen rows contain.
std::string codes(int count, int code) { return std::string(static_cast<std::size_t>(count), static_cast<char>(code)); }

TEST(WelcomeScreen, BannerRowByRow) {
    auto rig = after({});
    // 62 characters, which with the 9 of left and the 9 of right fill the 80 columns. The words
    // start after 9 + 17 = 26 characters.
    const std::string title = "                 Welcome to Stickerwrite ][                   ";
    const std::string outer = "\xDB" + codes(78, 178) + "\xDB";
    const std::string inner = "\xDB" + codes(4, 178) + codes(70, 176) + codes(4, 178) + "\xDB";
    const std::string left = "\xDB" + codes(4, 178) + codes(4, 176);
    const std::string right = codes(4, 176) + codes(4, 178) + "\xDB";
    EXPECT_EQ(rig->screen.rowText(1), codes(80, 220));
    EXPECT_EQ(rig->screen.rowText(2), outer);
    EXPECT_EQ(rig->screen.rowText(3), inner);
    EXPECT_EQ(rig->screen.rowText(4), left + title + right);
    EXPECT_EQ(rig->screen.rowText(4).find("Welcome"), 26u) << "the words start in column 27";
    const std::string notice = rig->screen.rowText(5);
    // Only the frame of row 5 is fixed; of the 62 characters between, it is enough that they are
    // not blank, so the wording may change.
    EXPECT_EQ(notice.substr(0, 9), left);
    EXPECT_EQ(notice.substr(71), right);
    EXPECT_NE(notice.substr(9, 62), std::string(62, ' '));
    EXPECT_EQ(rig->screen.rowText(6), inner);
    EXPECT_EQ(rig->screen.rowText(7), outer);
    EXPECT_EQ(rig->screen.rowText(8), codes(80, 223));
    for (int column = 1; column <= 80; ++column) EXPECT_EQ(rig->screen.cellAt(4, column).foreground, 15);
    EXPECT_FALSE(rig->screen.cursorVisible());
}

TEST(WelcomeScreen, FunctionKeyMenu) {
    auto rig = after({});
    const struct {
        int row;
        const char* name;
        const char* description;
    } boxes[] = {{9, " F1 ", "Make some Mailing Labels"},
                 {12, " F3 ", "Information About this Program"},
                 {15, " F5 ", "Print an Instruction Manual"},
                 {18, " F7 ", "Return to DOS."}};
    // Each box is 3 rows high and the next starts directly below it, so the last one ends on row
    // 20 and the cursor rests on row 21.
    for (const auto& box : boxes) {
        EXPECT_EQ(rig->text(box.row), std::string(19, ' ') + "\xC9\xCD\xCD\xCD\xCD\xBB");
        EXPECT_EQ(rig->text(box.row + 1),
                  std::string(19, ' ') + "\xBA" + box.name + "\xBA" + "  -  " + box.description);
        EXPECT_EQ(rig->text(box.row + 2), std::string(19, ' ') + "\xC8\xCD\xCD\xCD\xCD\xBC");
        // The box takes columns 20 to 25 and the dash with its blanks 26 to 30. Column 31 is where
        // the description, and the change of colour, begins.
        EXPECT_EQ(rig->screen.cellAt(box.row + 1, 30).foreground, 15);
        EXPECT_EQ(rig->screen.cellAt(box.row + 1, 31).foreground, 7) << "descriptions in white";
        EXPECT_EQ(rig->screen.cellAt(box.row + 2, 20).foreground, 15);
    }
    EXPECT_EQ(rig->text(13).size(), 60u) << "the longest description ends in column 60";
    EXPECT_EQ(rig->text(21), "");
    EXPECT_EQ(rig->screen.cursorRow(), 21);
    EXPECT_EQ(rig->screen.cursorColumn(), 1);
    EXPECT_EQ(rig->screen.foreground(), 15);
    EXPECT_EQ(rig->screen.background(), 0);
}

TEST(WelcomeMenu, RefusedKeysBuzzAndChangeNothing) {
    const auto before = after({});
    // Includes the even digits and 9, since a digit is taken only where its function key is, and
    // key::NoCharacter, which must not pass for a choice.
    for (int refused : {key::F2, key::F4, key::F6, key::F8, key::F9, key::F10, int('0'), int('2'), int('4'), int('6'),
                        int('8'), int('9'), int('a'), int('Z'), key::Enter, key::Esc, key::NoCharacter}) {
        auto rig = after({refused});
        // Compares the whole screen object rather than its text alone, so a change of colour would
        // show too.
        EXPECT_TRUE(rig->screen == before->screen) << refused;
        EXPECT_EQ(rig->heard(), buzz) << refused;
    }
}

TEST(WelcomeMenu, WithSoundOffARefusedKeyGivesNoSignAtAll) {
    ScriptedProgram rig;
    // The fourth pair of bytes is the sound setting, here 0; the rest are the usual sheet of 1
    // across, 5 lines and 34 characters.
    writeBytes(rig.file("STKRWRIT.CNF"), {1, 0, 5, 0, 34, 0, 0, 0, 0, 0});
    rig.press({key::F2, 'x'}).run();
    EXPECT_TRUE(rig.heard().empty());
}

TEST(WelcomeMenu, DigitsCountAsTheirFunctionKeys) {
    for (auto [digit, fkey] : {std::pair{'1', key::F1}, {'3', key::F3}, {'5', key::F5}, {'7', key::F7}}) {
        auto byDigit = after({digit});
        auto byKey = after({fkey});
        EXPECT_TRUE(byDigit->screen == byKey->screen) << digit;
        EXPECT_EQ(byDigit->heard(), byKey->heard()) << digit;
        // Two silent runs would also be equal, so the click is checked on its own.
        EXPECT_EQ(byDigit->heard().front(), click.front()) << digit;
    }
}

TEST(WelcomeMenu, F1BlanksTheMenuAndOpensTheLabelMenu) {
    auto rig = after({key::F1});
    EXPECT_EQ(rig->text(9), std::string(17, ' ') + "Stickerwrite ][ Main Menu");
    EXPECT_EQ(rig->text(10), "");
    // Row 20 held the lower edge of the last box, so the whole height of the old menu has been
    // blanked.
    EXPECT_EQ(rig->text(20), "");
    EXPECT_EQ(rig->screen.rowText(4).substr(26, 26), "Welcome to Stickerwrite ][") << "banner stays";
}

TEST(ExitProgram, F7LeavesTheFarewellLineAloneOnRow1) {
    // The 'x' is there to be left over: if the program read on after F7, the queue would be empty.
    auto rig = after({key::F7, 'x'});
    EXPECT_EQ(rig->text(1), "Thanks for using Stickerwrite.  Watch for more Quillmere Development Products.");
    for (int row = 2; row <= 25; ++row) EXPECT_EQ(rig->text(row), "") << row;
    EXPECT_EQ(rig->keyboard.keys.size(), 1u) << "the program ended without reading another key";
    EXPECT_EQ(rig->screen.cellAt(1, 1).foreground, 15);
}

TEST(Information, ShowsItsTextAndReturnsOnAnyKey) {
    auto rig = after({key::F3});
    EXPECT_EQ(rig->text(9), std::string(15, ' ') + "Stickerwrite ][ - From Quillmere Development Labs");
    EXPECT_EQ(rig->screen.cellAt(9, 16).foreground, 15);
    for (int row : {10, 11, 15, 18}) EXPECT_EQ(rig->text(row), "") << row;
    // Finding two blanks at position 0 means that the row starts with an indent of at least two.
    for (int row : {12, 16, 19}) EXPECT_EQ(rig->text(row).substr(0, 3).find("  "), 0u) << "paragraph starts indented";
    for (int row : {13, 14, 17, 20, 21, 22, 23}) {
        EXPECT_FALSE(rig->text(row).empty()) << row;
        EXPECT_NE(rig->text(row)[0], ' ') << row;
    }
    for (int row = 12; row <= 23; ++row) {
        // Text that reached column 80 could push the cursor on to the next row and upset the
        // layout below.
        EXPECT_LE(rig->text(row).size(), 79u) << row;
        if (!rig->text(row).empty()) {
            EXPECT_EQ(rig->screen.cellAt(row, 3).foreground, 7) << row;
        }
    }
    EXPECT_EQ(rig->screen.cursorRow(), 24);
    // The text ends on row 23 and the cursor stands on 24; had the screen scrolled, the banner's
    // top edge would have left row 1.
    EXPECT_EQ(rig->text(1), std::string(80, '\xDC')) << "no scrolling";

    const auto home = after({});
    // F7 is among them because it ends the program from the menu; here it has to do no more than
    // close the page.
    for (int k : std::initializer_list<int>{key::F7, key::Esc, key::NoCharacter, key::Enter}) {
        auto back = after({key::F3, k});
        for (int row = 1; row <= 23; ++row) EXPECT_EQ(back->text(row), home->text(row)) << k << " row " << row;
        // One click for F3 and one for the closing key, even for Esc and key::NoCharacter, which
        // buzz in the menu.
        EXPECT_EQ(back->heard(), (std::vector<float>{2600, 2600})) << k;
    }
}

TEST(Information, WithSoundOffTheClosingKeyIsSilent) {
    ScriptedProgram rig;
    writeBytes(rig.file("STKRWRIT.CNF"), {1, 0, 5, 0, 34, 0, 0, 0, 0, 0});
    rig.press({key::F3, 'x'}).run();
    EXPECT_TRUE(rig.heard().empty());
}

}  // namespace
}  // namespace sw::test

/*
 * Runs the console's keyboard, sound and screen-blanking routines against a scripted rig and
 * checks what they leave behind. Keys are queued with press before a routine reads them; tones,
 * screen cells and the clock are then read back from the same rig. Time is the rig's own clock, so
 * a wait shows as an exact advance of it.
 */
#include <gtest/gtest.h>

#include "doubles/ScriptedProgram.h"

namespace sw::test {
namespace {

constexpr double tick = 1 / 18.2;

// Sound is switched on here because several tests listen for the click or buzz; the test of
// silence turns it off itself. The reference is bound to the rig's own console, so rig must stay
// declared before it.
class ConsoleRoutines : public ::testing::Test {
protected:
    ConsoleRoutines() { rig.state.config.soundEffects = 1; }
    ScriptedProgram rig;
    Console& console = rig.console;
};

TEST_F(ConsoleRoutines, ReadKeySetsTextValueAndCode) {
    const struct {
        int key;
        int code;
        float value;
    } cases[] = {{'7', 55, 7}, {'0', 48, 0}, {'A', 65, 0}, {key::F10, 210, 0}, {key::NoCharacter, 0, 0}};
    for (const auto& c : cases) {
        rig.press({c.key});
        const Key key = console.readKey();
        EXPECT_EQ(key.keyCode, c.code);
        EXPECT_EQ(key.keyValue, c.value);
        ASSERT_EQ(key.keyText.size(), 1u) << "never empty, a key without a character included";
        // Without the cast, a platform with signed char would read code 210 as -46. For
        // NoCharacter the text is one NUL character.
        EXPECT_EQ(static_cast<unsigned char>(key.keyText[0]), c.code);
    }
}

TEST_F(ConsoleRoutines, SoundsAndTheirTiming) {
    console.errorBuzz();
    EXPECT_EQ(rig.heard(), buzz);
    EXPECT_NEAR(rig.clock.now(), 2 * tick, 1e-9) << "errorBuzz returns when its second tone starts";
    rig.forgetTones();
    // The buzz's second tone ends at four ticks, about 0.22 s, so it is over before the click.
    rig.clock.advance(1);
    console.keyClick();
    EXPECT_EQ(rig.heard(), click);
    EXPECT_NEAR(rig.clock.now(), 1 + 2 * tick, 1e-9) << "a click returns at once";
    for (const auto& tone : rig.tones.tones) EXPECT_NEAR(tone.seconds, 2 * tick, 1e-9);
}

TEST_F(ConsoleRoutines, SoundsOffSilencesBuzzAndClickButNotTheAlarm) {
    rig.state.config.soundEffects = 0;
    console.errorBuzz();
    console.keyClick();
    EXPECT_TRUE(rig.heard().empty());
    EXPECT_EQ(rig.clock.now(), 0);
    console.alarm();
    EXPECT_EQ(rig.heard(), (std::vector<float>{1000, 300, 1000, 300, 1000, 300, 1000, 300}));
    // Eight tones need seven waits of two ticks, about 0.77 s; the last tone is still sounding on
    // return.
    EXPECT_NEAR(rig.clock.now(), 7 * 2 * tick, 1e-9) << "the alarm returns when its eighth tone starts";
    EXPECT_EQ(rig.state.config.soundEffects, 0);
}

TEST_F(ConsoleRoutines, ClearWorkAreaBlanksRows9To23Only) {
    rig.screen.setColours(15, 0);
    for (int row = 1; row <= 25; ++row) rig.screen.writeAt(row, 1, std::string(79, 'x'));
    rig.screen.locate(1, 1);
    rig.screen.setColours(7, 1);
    console.clearWorkArea();
    for (int row = 1; row <= 25; ++row) {
        const bool blank = row >= 9 && row <= 23;
        EXPECT_EQ(rig.text(row), blank ? "" : std::string(79, 'x')) << row;
    }
    // The rows were filled on background 0, so a 1 here shows that blanking uses the current
    // colours.
    EXPECT_EQ(rig.screen.cellAt(15, 40).background, 1);
    EXPECT_EQ(rig.screen.cursorRow(), 24);
    EXPECT_EQ(rig.screen.cursorColumn(), 1);
}

TEST_F(ConsoleRoutines, BlankBoxBlanksItsRectangle) {
    for (int row = 9; row <= 23; ++row) rig.screen.writeAt(row, 1, std::string(80, 'x'));
    // Rows 9 to 20 and columns 20 to 60 are blanked: 19 + 41 + 20 makes the 80 columns, and the
    // cursor goes to the row below.
    console.blankBox(20, 9, 12, 41);
    EXPECT_EQ(rig.text(9), std::string(19, 'x') + std::string(41, ' ') + std::string(20, 'x'));
    EXPECT_EQ(rig.text(20), rig.text(9));
    EXPECT_EQ(rig.text(21), std::string(80, 'x'));
    EXPECT_EQ(rig.screen.cursorRow(), 21);
    EXPECT_EQ(rig.screen.cursorColumn(), 1);

    rig.screen.writeAt(9, 1, std::string(80, 'y'));
    console.blankBox(20, 9, 0, 41);
    EXPECT_EQ(rig.text(9), std::string(80, 'y')) << "a box of no rows blanks nothing";
}

TEST_F(ConsoleRoutines, WaitReturnToMenuTakesAnyKeyAndBlanksItsPrompt) {
    for (int k : std::initializer_list<int>{key::F7, key::NoCharacter, key::Esc, int('q')}) {
        rig.screen.writeAt(22, 1, std::string(80, 'x'));
        rig.press({k});
        rig.forgetTones();
        const Key key = console.waitReturnToMenu();
        EXPECT_EQ(key.keyCode, k);
        EXPECT_EQ(rig.text(22), std::string(19, 'x') + std::string(60, ' ') + "x");
        EXPECT_EQ(rig.heard(), click);
        EXPECT_EQ(rig.screen.cursorRow(), 23);
        EXPECT_EQ(rig.screen.cursorColumn(), 1);
    }
}

TEST_F(ConsoleRoutines, WaitReturnToMenuShowsItsPromptWhileItWaits) {
    // No key is queued, so the read ends the script and leaves the prompt on the screen.
    EXPECT_THROW(console.waitReturnToMenu(), ScriptEnded);
    EXPECT_EQ(rig.text(22), std::string(19, ' ') + "Press any key to Return to the Main Menu");
}

}  // namespace
}  // namespace sw::test

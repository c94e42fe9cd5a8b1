/*
 * Drives the configuration screen with scripted keys and checks the rows it draws, the tones it
 * sounds, the settings in memory and the configuration file. A test takes a rig already on its way
 * to that screen, queues keys and typed answers, and then calls run, which plays the script.
 * Checks placed in then blocks run at their point in the script, so they see the state between two
 * keys; checks after run see the end. The blocks capture local variables by reference, so run has
 * to be called while those are still in scope.
 */
#include <gtest/gtest.h>

#include "doubles/ScriptedProgram.h"

namespace sw::test {
namespace {

// F1 leads to the main menu and 'c' from there to the configuration. The rig is returned before it
// runs, so that a test can add its own keys behind these two.
std::unique_ptr<ScriptedProgram> configScreen() {
    auto rig = std::make_unique<ScriptedProgram>();
    rig->press({key::F1, 'c'});
    return rig;
}

TEST(ConfigScreen, ShowsTheValuesOfAFirstStart) {
    auto rig = configScreen();
    rig->run();
    // The captions are padded so that each value field begins after 28 characters: 19 + 9 for
    // items A and D, 21 + 7 for B, 26 + 2 for C.
    EXPECT_EQ(rig->text(9), std::string(29, ' ') + "Configuration Menu");
    EXPECT_EQ(rig->text(11), "[A]  Labels Across:" + std::string(9, ' ') + " 1");
    EXPECT_EQ(rig->text(12), "[B]  Lines per Label:" + std::string(7, ' ') + " 5");
    EXPECT_EQ(rig->text(13), "[C]  Characters per label:" + std::string(2, ' ') + " 34");
    EXPECT_EQ(rig->text(14), "");
    EXPECT_EQ(rig->text(15), "[D]  Sound Effects:" + std::string(9, ' ') + " ON");
    EXPECT_EQ(rig->text(20), "Select? (Return to Exit):");
    // Columns count from 1. The prompt fills 25, one blank follows, and the choice is typed in
    // column 27.
    EXPECT_EQ(rig->screen.cursorColumn(), 27);
}

TEST(ConfigScreen, EachItemTakesItsBoundsAndRefusesBeyond) {
    // The ranges are 1 to 15 across, 2 to 9 lines and 8 to 50 characters; a refused answer leaves
    // the default. The check comes before the rounding: 2.5 is accepted and becomes 3, while 1.5
    // and 9.4 are refused although rounding would bring both inside 2 to 9. Leading digits are
    // enough, so "12abc" counts as 12.
    const struct {
        char item;
        const char* answer;
        bool taken;
        // A pointer to the member lets one table check three different settings; the check below
        // applies it to the rig's own configuration.
        float LabelConfig::*field;
        float value;
    } cases[] = {
        {'a', "0", false, &LabelConfig::labelsAcross, 1},      {'a', "16", false, &LabelConfig::labelsAcross, 1},
        {'a', "1", true, &LabelConfig::labelsAcross, 1},       {'a', "15", true, &LabelConfig::labelsAcross, 15},
        {'b', "1", false, &LabelConfig::linesPerLabel, 5},     {'b', "10", false, &LabelConfig::linesPerLabel, 5},
        {'b', "2", true, &LabelConfig::linesPerLabel, 2},      {'b', "9", true, &LabelConfig::linesPerLabel, 9},
        {'c', "7", false, &LabelConfig::charsPerLabel, 34},    {'c', "51", false, &LabelConfig::charsPerLabel, 34},
        {'c', "8", true, &LabelConfig::charsPerLabel, 8},      {'c', "50", true, &LabelConfig::charsPerLabel, 50},
        {'c', "12abc", true, &LabelConfig::charsPerLabel, 12}, {'c', "abc", false, &LabelConfig::charsPerLabel, 34},
        {'c', "", false, &LabelConfig::charsPerLabel, 34},     {'b', " 2.5", true, &LabelConfig::linesPerLabel, 3},
        {'b', "1.5", false, &LabelConfig::linesPerLabel, 5},   {'B', "9.4", false, &LabelConfig::linesPerLabel, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.item) + " '" + c.answer + "'");
        auto rig = configScreen();
        rig->press({c.item}).type(c.answer).press({key::Enter}).then([&] {
            EXPECT_EQ(rig->state.config.*c.field, c.value);
            if (c.taken) {
                EXPECT_EQ(rig->text(22), "") << "the question is gone";
                EXPECT_EQ(rig->text(20), "Select? (Return to Exit):");
            } else {
                const auto& heard = rig->heard();
                // Two key clicks come before the answer, so there are at least two tones and end()
                // - 2 stays inside the vector.
                EXPECT_EQ(std::vector<float>(heard.end() - 2, heard.end()), buzz);
                EXPECT_EQ(rig->text(22).find("How many"), 0u) << "asked again on a blanked row";
                // The refused text must be gone from the row. Searching for an empty answer would
                // succeed at position 0 on any row, so a character that the question does not
                // contain stands in for it.
                EXPECT_EQ(rig->text(22).find(c.answer[0] ? c.answer : "\x01"), std::string::npos);
            }
        });
        rig->run();
    }
}

TEST(ConfigScreen, ShowsTheNewValueOverTheOld) {
    auto rig = configScreen();
    // The new value is one digit shorter than the old 34, so a 4 left standing behind it would
    // show up in the row.
    rig->press({'c'}).type("8").press({key::Enter}).run();
    EXPECT_EQ(rig->text(13), "[C]  Characters per label:" + std::string(2, ' ') + " 8");
    // rowText keeps trailing blanks, so this also shows that the echoed C in column 27 has been
    // wiped.
    EXPECT_EQ(rig->screen.rowText(20).substr(0, 27), "Select? (Return to Exit):  ");
}

TEST(ConfigScreen, SelectionEchoesCapitalsAndRefusesOtherKeys) {
    auto before = configScreen();
    before->run();
    // '@' and 'E' are the direct neighbours of the accepted range A to D, and catch a bound that
    // is off by one.
    for (int refused : {int('e'), int('1'), int('E'), int('@'), key::Esc, key::Tab, key::NoCharacter, key::F2}) {
        auto rig = configScreen();
        rig->press({refused}).run();
        EXPECT_TRUE(rig->screen == before->screen) << refused;
        // The two 2600 tones are the clicks for F1 and 'c'. The refused key adds only the 1000 and
        // 300 pair and no click of its own.
        EXPECT_EQ(rig->heard(), (std::vector<float>{2600, 2600, 1000, 300})) << refused;
    }
    auto b = configScreen();
    b->press({'b'}).run();
    EXPECT_EQ(b->text(20), "Select? (Return to Exit): B");
    EXPECT_EQ(b->text(22), "How many lines High is each label:");
}

TEST(ConfigScreen, SoundToggles) {
    auto rig = configScreen();
    rig->press({'d'}).then([&] {
        EXPECT_EQ(rig->text(15), "[D]  Sound Effects:" + std::string(9, ' ') + " OFF");
        EXPECT_EQ(rig->state.config.soundEffects, 0);
        EXPECT_EQ(rig->heard(), std::vector<float>(3, 2600)) << "the click sounds under the old setting";
    });
    rig->press({'x', 'D'}).run();
    // The count is still three after both keys, so the D that turns the sound back on is silent as
    // well: its click is decided before the setting changes.
    EXPECT_EQ(rig->heard(), std::vector<float>(3, 2600)) << "with sound off, the refused x is silent";
    EXPECT_EQ(rig->text(15), "[D]  Sound Effects:" + std::string(9, ' ') + " ON");
}

TEST(ConfigScreen, EnterAloneLeavesWithoutTheQuestion) {
    auto rig = configScreen();
    rig->press({key::Enter}).run();
    EXPECT_EQ(rig->text(9), std::string(17, ' ') + "Stickerwrite ][ Main Menu");
    EXPECT_EQ(rig->text(22), "");
    // The file is there because the start creates it, and its length of 0 shows that leaving wrote
    // nothing.
    EXPECT_EQ(std::filesystem::file_size(rig->file("STKRWRIT.CNF")), 0u);
}

TEST(ConfigScreen, PermanenceQuestion) {
    for (int answer : {int('Y'), int('y'), int('n'), key::Esc, int('x')}) {
        SCOPED_TRACE(answer);
        const bool saves = answer == 'Y' || answer == 'y';
        auto rig = configScreen();
        // Two toggles bring the sound back to where it was, yet the question comes. It depends on
        // an item having been used, not on a difference in the values.
        rig->press({'d', 'd', key::Enter}).then([&] {
            EXPECT_EQ(rig->text(22), "Make this Configuration Permanent? (Y/N):") << "asked after toggling twice";
        });
        rig->press({answer}).then([&] {
            EXPECT_EQ(rig->text(9), std::string(17, ' ') + "Stickerwrite ][ Main Menu");
            // The question is 41 characters long, so 50 columns cover it and its answer. Of these
            // rows only 21 may hold text, starting in the first column.
            for (int row = 20; row <= 23; ++row)
                EXPECT_EQ(rig->text(row).substr(0, 50).find_first_not_of(' '), row == 21 ? 0u : std::string::npos);
        });
        // The second visit starts from the main menu. The first Enter ends the typed 7, the second
        // leaves the screen, and the answer then meets the question again.
        rig->press({'c', 'b'}).type("7").press({key::Enter, key::Enter, answer}).run();
        EXPECT_EQ(rig->state.config.linesPerLabel, 7) << "in force either way";
        const auto bytes = readBytes(rig->file("STKRWRIT.CNF"));
        if (saves) {
            ASSERT_EQ(bytes.size(), 128u);
            // Byte 2 is the low byte of the second stored integer, the lines per label.
            EXPECT_EQ(bytes[2], 7);
        } else {
            EXPECT_TRUE(bytes.empty());
        }
    }
}

}  // namespace
}  // namespace sw::test

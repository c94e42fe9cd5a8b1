/*
 * Checks how the configuration file is read at the start of a run and how saveConfig writes it
 * back. The file begins with five 16-bit integers, low byte first: labels across, lines,
 * characters, sound and a spare. Loading happens inside run, so a test has to write its file
 * before that call, and saving works on the state that the run leaves behind. In memory the values
 * are floats, which is why the rounding on the way out is tested too.
 */
#include <gtest/gtest.h>

#include "doubles/ScriptedProgram.h"
#include "config/ConfigFile.h"

namespace sw::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The defaults 1, 5, 34, 1 and 0 as they are stored, two bytes each.
const Bytes storedDefaults = {1, 0, 5, 0, 34, 0, 1, 0, 0, 0};

void expectConfig(const LabelConfig& c, float across, float lines, float chars, float sound, float spare) {
    EXPECT_EQ(c.labelsAcross, across);
    EXPECT_EQ(c.linesPerLabel, lines);
    EXPECT_EQ(c.charsPerLabel, chars);
    EXPECT_EQ(c.soundEffects, sound);
    EXPECT_EQ(c.configSpare, spare);
}

TEST(LoadConfig, AMissingFileIsCreatedEmptyAndTheDefaultsApply) {
    ScriptedProgram rig;
    rig.run();
    expectConfig(rig.state.config, 1, 5, 34, 1, 0);
    ASSERT_TRUE(std::filesystem::exists(rig.file("STKRWRIT.CNF")));
    // The missing file is created at length 0, and such a file gives the defaults again at the
    // next start.
    EXPECT_EQ(std::filesystem::file_size(rig.file("STKRWRIT.CNF")), 0u) << "nothing is written until a save";
}

TEST(LoadConfig, StoredValues) {
    // A stored across of 0 discards the other four values; an empty file reads as zeros and so
    // ends the same way. A negative across does not: 0xFF 0xFF is -1 and is only raised to 1,
    // while the lines go to their own lower bound of 2 and not to the default 5. In the short file
    // the lone 4 is a low byte whose missing partner counts as zero, and the missing width becomes
    // 8.
    const struct {
        Bytes stored;
        LabelConfig loaded;
        const char* what;
    } cases[] = {
        {{3, 0, 7, 0, 40, 0, 0, 0, 9, 0}, {3, 7, 40, 0, 9}, "taken as they stand"},
        {{0, 0, 7, 0, 40, 0, 0, 0, 0, 0}, {1, 5, 34, 1, 0}, "across 0: all five take the defaults"},
        {{}, {1, 5, 34, 1, 0}, "an empty file"},
        {{2, 0, 4}, {2, 4, 8, 0, 0}, "a short file: the missing bytes count as zero"},
        {{3, 0, 12, 0, 60, 0, 1, 0, 0, 0},
         {3, 9, 50, 1, 0},
         "sizes beyond the screen's ranges come to the nearest bound"},
        {{0xFF, 0xFF, 0xFE, 0xFF, 2, 0, 1, 0, 0, 0}, {1, 2, 8, 1, 0}, "negative sizes"},
        {{20, 0, 1, 0, 51, 0, 5, 0, 0x34, 0x12},
         {15, 2, 50, 1, 0x1234},
         "sound 5 is on; the spare is kept whatever it is"},
        {{2, 0, 5, 0, 34, 0, 0xFF, 0x7F, 0, 0}, {2, 5, 34, 1, 0}, "sound 32767 is on"},
        {{2, 0, 5, 0, 34, 0, 0xFF, 0xFF, 0, 0}, {2, 5, 34, 1, 0}, "sound -1 is on"},
    };
    for (const auto& c : cases) {
        ScriptedProgram rig;
        writeBytes(rig.file("STKRWRIT.CNF"), c.stored);
        rig.run();
        SCOPED_TRACE(c.what);
        const LabelConfig& want = c.loaded;
        expectConfig(rig.state.config, want.labelsAcross, want.linesPerLabel, want.charsPerLabel, want.soundEffects,
                     want.configSpare);
        // Values brought into range change only in memory: the file keeps its bytes, and a short
        // or empty one its length.
        EXPECT_EQ(readBytes(rig.file("STKRWRIT.CNF")), c.stored) << "loading writes nothing";
    }
}

TEST(SaveConfig, TheDefaultsIntoAnEmptyFileMake128Bytes) {
    ScriptedProgram rig;
    rig.run();
    config::saveConfig(rig.calls, rig.file("STKRWRIT.CNF"), rig.state.config);
    Bytes expected = storedDefaults;
    // The ten bytes of values are followed by zeros up to the full 128-byte block.
    expected.resize(128, 0);
    EXPECT_EQ(readBytes(rig.file("STKRWRIT.CNF")), expected);
}

TEST(SaveConfig, RoundsHalvesAwayFromZeroAndKeepsTheRestOfTheBlock) {
    ScriptedProgram rig;
    // The 0x77 filling marks bytes that a save must leave alone, both inside the first 128 and in
    // the part of the file after them.
    Bytes old(200, 0x77);
    old[0] = 1;
    old[1] = 0;
    writeBytes(rig.file("STKRWRIT.CNF"), old);
    rig.run();
    // This local name does not get in the way of config::saveConfig below, because a name before
    // :: is never looked up as a variable.
    auto& config = rig.state.config;
    config = {2, 2.5f, 35.5f, 1, -2.5f};
    config::saveConfig(rig.calls, rig.file("STKRWRIT.CNF"), rig.state.config);
    const Bytes saved = readBytes(rig.file("STKRWRIT.CNF"));
    ASSERT_EQ(saved.size(), 200u);
    // 2.5 becomes 3 and 35.5 becomes 36. The spare -2.5 becomes -3, stored as 0xFFFD with the low
    // byte first. Rounding halves to the even number would give 2 and -2.
    EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 10), (Bytes{2, 0, 3, 0, 36, 0, 1, 0, 0xFD, 0xFF}));
    EXPECT_EQ(saved[10], 0x77);
    EXPECT_EQ(saved[199], 0x77);
    // The second save shows the next half going up as well, 3.5 to 4, on a block that has been
    // written before.
    config.linesPerLabel = 3.5f;
    config::saveConfig(rig.calls, rig.file("STKRWRIT.CNF"), rig.state.config);
    EXPECT_EQ(readBytes(rig.file("STKRWRIT.CNF"))[2], 4);
}

}  // namespace
}  // namespace sw::test

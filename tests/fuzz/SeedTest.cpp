// The fuzzer's seeds take the program where they are written to go: each change of the library
// in a seed's key script shows in the count it leaves, each printout in the printer's bytes, so
// a prompt that moved would show here.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "doubles/ScriptedProgram.h"
#include "model/Failure.h"

namespace sw::test {
namespace {

const std::string separator = "\xff\xffSW\xff\xff";
const char* const fileNames[] = {"STKRWRIT.CNF", "STKRWRIT.LBS", "STKRWRIT.MAN"};

struct Seed {
    const char* name;
    int countBefore;
    int countAfter;
    int printouts = 0;
};

const Seed seeds[] = {
    {"directory", 4, 3},       // BETA deleted
    {"delete", 4, 3},          // ALPHA deleted, NOPE not found
    {"save", 4, 5},            // DELTA saved
    {"directory34", 35, 34},   // T34 deleted
    {"delete40", 41, 39},      // T01 and T40 deleted, NOPE not found
    {"save34", 35, 35},        // COPY OF T20 saved, then T20 deleted as the first title to start T2
    {"printing", 4, 4, 2},     // test labels, then two labels of ALPHA
    {"printmanual", 4, 4, 2},  // the manual, then test labels twice; the sheets aborted with Esc
};

int countOf(const std::vector<std::uint8_t>& library) {
    return static_cast<std::int16_t>(library.at(0) | (library.at(1) << 8));
}

class Seeds : public testing::TestWithParam<Seed> {};

TEST_P(Seeds, ReachTheLibraryAndThePrinterAsTheirKeysSay) {
    const Seed& seed = GetParam();
    std::ifstream in(std::string(SEED_DIR) + "/" + seed.name, std::ios::binary);
    ASSERT_TRUE(in) << seed.name;
    std::string input{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ScriptedProgram rig;
    for (const char* name : fileNames) {
        const auto at = input.find(separator);
        ASSERT_NE(at, std::string::npos);
        writeBytes(rig.file(name), std::vector<std::uint8_t>(input.begin(), input.begin() + static_cast<long>(at)));
        input.erase(0, at + separator.size());
    }
    ASSERT_EQ(countOf(readBytes(rig.file("STKRWRIT.LBS"))), seed.countBefore);
    for (char c : input) rig.keyboard.push(static_cast<std::uint8_t>(c));
    try {
        rig.runProgram();
        // The last key, F7, ends the program.
    } catch (const ScriptEnded&) {
        ADD_FAILURE() << "the keys ran out before the program ended";
    }
    EXPECT_EQ(countOf(readBytes(rig.file("STKRWRIT.LBS"))), seed.countAfter);
    EXPECT_EQ(rig.printerPort.printouts, seed.printouts);
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Seeds, testing::ValuesIn(seeds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sw::test

// The whole program under 100,000 random keys from a fixed seed, restarted whenever it ends, with
// its invariants checked at every key it waits for.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <set>

#include "doubles/ScriptedProgram.h"
#include "model/Failure.h"

namespace sw::test {
namespace {

constexpr long soakKeys = 100000;
constexpr int labelRecordLength = 473;

// Letters, digits, function keys, keys without a character, Enter, Esc, Tab, Backspace, blank.
std::vector<std::uint8_t> keyChoices() {
    std::vector<std::uint8_t> keys;
    for (int c = 'a'; c <= 'z'; ++c) keys.push_back(static_cast<std::uint8_t>(c));
    for (int c = 'A'; c <= 'Z'; ++c) keys.push_back(static_cast<std::uint8_t>(c));
    for (int c = '0'; c <= '9'; ++c) keys.push_back(static_cast<std::uint8_t>(c));
    for (int f = key::F1; f <= key::F10; ++f) keys.push_back(static_cast<std::uint8_t>(f));
    for (int c : {key::NoCharacter, key::Enter, key::Enter, key::Enter, key::Esc, key::Tab, key::Backspace, int{' '}})
        keys.push_back(static_cast<std::uint8_t>(c));
    return keys;
}

int le16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::int16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// Random keys; before handing each one over, the program's state and files are checked.
class MonkeyKeyboard : public Keyboard {
public:
    MonkeyKeyboard(ScriptedProgram& rig, const ProgramState& state) : rig_(rig), state_(state) {}

    std::uint8_t nextKey() override {
        if (given == soakKeys) throw ScriptEnded();
        check();
        if (testing::Test::HasFatalFailure()) throw ScriptEnded();  // stop at the first broken invariant
        ++given;
        return choices_[pick_(random_)];
    }

    // Called at every start-up: the banner as it is drawn, and where the stack stands.
    void started(const char* base) {
        banner_.clear();
        for (int row = 1; row <= 8; ++row) banner_.push_back(rig_.screen.rowText(row));
        mayScroll_ = false;
        base_ = base;
    }

    long given = 0;
    std::size_t deepest = 0;
    std::set<std::size_t> depths;

private:
    void check() {
        const ProgramState& state = state_;
        checkFiles();
        if (!mayScroll_) {
            for (int row = 1; row <= 8; ++row)
                ASSERT_EQ(rig_.screen.rowText(row), banner_[static_cast<std::size_t>(row - 1)])
                    << "row " << row << " after key " << given;
        }
        for (int k = 1; k <= maxLabelLines; ++k)
            ASSERT_LE(state.labelLine(k).size(), 50u) << "label line " << k << " after key " << given;
        // Screens hand control on: however many have run, a key is read from the same few depths
        // of the stack. A screen that called the next would go deeper with every change.
        const char here = 0;
        const auto depth = static_cast<std::size_t>(base_ - &here);
        deepest = std::max(deepest, depth);
        depths.insert(depth);
        ASSERT_LT(depth, 64u * 1024) << "the stack grows, after key " << given;
        ASSERT_LT(depths.size(), 200u) << "keys are read from ever new depths";
    }

    void checkFiles() {
        const auto config = readBytes(rig_.file("STKRWRIT.CNF"));
        ASSERT_EQ(config.size() % 128, 0u) << "STKRWRIT.CNF after key " << given;
        if (!config.empty()) {
            ASSERT_TRUE(le16(config, 0) >= 1 && le16(config, 0) <= 15) << "labels across";
            ASSERT_TRUE(le16(config, 2) >= 2 && le16(config, 2) <= 9) << "lines per label";
            ASSERT_TRUE(le16(config, 4) >= 8 && le16(config, 4) <= 50) << "characters per label";
            ASSERT_TRUE(le16(config, 6) == 0 || le16(config, 6) == 1) << "sound";
            ASSERT_EQ(le16(config, 8), 0) << "spare";
        }
        const auto library = readBytes(rig_.file("STKRWRIT.LBS"));
        ASSERT_EQ(library.size() % 128, 0u) << "STKRWRIT.LBS after key " << given;
        if (library.size() >= 2) {
            const int count = le16(library, 0);
            ASSERT_GE(count, 1) << "the library's count after key " << given;
            ASSERT_LE(static_cast<std::size_t>(count) * labelRecordLength, library.size())
                << "the count points past the file after key " << given;
            // A directory of 34 labels or more runs past the bottom of the screen and scrolls.
            if (count - 1 >= 34) mayScroll_ = true;
        }
    }

    ScriptedProgram& rig_;
    const ProgramState& state_;
    std::vector<std::uint8_t> choices_ = keyChoices();
    std::mt19937 random_{20240611};
    std::uniform_int_distribution<std::size_t> pick_{0, choices_.size() - 1};
    std::vector<std::string> banner_;
    bool mayScroll_ = false;
    const char* base_ = nullptr;
};

TEST(Soak, HundredThousandRandomKeysKeepEveryInvariant) {
    ScriptedProgram rig;
    ProgramState state;
    MonkeyKeyboard monkey(rig, state);
    const Platform platform{rig.screen, monkey, rig.display, rig.speaker, rig.printer, rig.calls, rig.dir.path()};
    Console console{rig.screen, monkey, rig.speaker, rig.printer, state.config};
    int runs = 0;
    const auto began = std::chrono::steady_clock::now();
    while (monkey.given < soakKeys && !testing::Test::HasFatalFailure()) {
        // Each run is a fresh start on the files the last one left, as after leaving with F7.
        Context run{console, state, platform};
        ++runs;
        const char base = 0;
        try {
            startProgram(run);
            monkey.started(&base);
            runScreens(run, Screen::welcomeMenu);
        } catch (const ScriptEnded&) {
        }
        // Any other exception fails the test as it escapes.
        rig.printerPort.received.clear();
        rig.tones.tones.clear();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("soak: %ld keys in %d runs, %.0f keys per second, deepest key read %zu bytes down\n", monkey.given,
                runs, monkey.given / seconds, monkey.deepest);
    EXPECT_EQ(monkey.given, soakKeys);
}

}  // namespace
}  // namespace sw::test

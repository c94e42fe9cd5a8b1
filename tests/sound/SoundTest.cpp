#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "doubles/ScriptedProgram.h"
#include "sound/AlsaToneOutput.h"

namespace sw::test {
namespace {

constexpr double tick = 1 / 18.2;

TEST(SoundChoice, FromTheSettingElseFromWhereTheUserIs) {
    const struct {
        const char* setting;
        bool overSsh;
        SoundChoice expected;
    } cases[] = {
        {nullptr, false, SoundChoice::alsa}, {nullptr, true, SoundChoice::bell}, {"alsa", true, SoundChoice::alsa},
        {"bell", false, SoundChoice::bell},  {"off", false, SoundChoice::off},   {"off", true, SoundChoice::off},
        {"", true, SoundChoice::bell},       {"loud", false, SoundChoice::alsa}, {"BELL", false, SoundChoice::alsa},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chooseSound(c.setting, c.overSsh), c.expected)
            << (c.setting ? c.setting : "(unset)") << (c.overSsh ? " over SSH" : "");
}

class CountingBell : public Bell {
public:
    void ring() override { ++rings; }
    int rings = 0;
};

// The program's sounds on a speaker whose tones nobody hears, or do: the bell stands in for each
// sound once, and the tones keep their timing whatever happens to their sound.
class BellSounds : public ::testing::Test {
protected:
    BellSounds() { config.soundEffects = 1; }
    ScriptedProgram rig;
    CountingBell bell;
    Speaker speaker{rig.clock, rig.tones, rig.display, &bell};
    LabelConfig config;
    Console console{rig.screen, rig.keyboard, speaker, rig.printer, config};
};

TEST_F(BellSounds, OneRingPerSoundWhereTonesAreNotHeard) {
    rig.tones.heard = false;
    console.alarm();
    EXPECT_EQ(bell.rings, 1) << "once for the whole alarm, not once per buzz or tone";
    EXPECT_EQ(rig.tones.tones.size(), 8u);
    for (std::size_t i = 0; i < rig.tones.tones.size(); ++i)
        EXPECT_NEAR(rig.tones.tones[i].startedAt, static_cast<double>(i) * 2 * tick, 1e-9) << "tone " << i;
    EXPECT_NEAR(rig.clock.now(), 7 * 2 * tick, 1e-9);

    rig.clock.advance(1);
    const double buzzed = rig.clock.now();
    console.errorBuzz();
    EXPECT_EQ(bell.rings, 2);
    console.keyClick();
    EXPECT_EQ(bell.rings, 2) << "a click is silent";
    EXPECT_NEAR(rig.clock.now(), buzzed + 2 * 2 * tick, 1e-9) << "the click waited for the buzz as ever";

    config.soundEffects = 0;
    console.errorBuzz();
    EXPECT_EQ(bell.rings, 2) << "sound effects off silence the buzz";
    console.alarm();
    EXPECT_EQ(bell.rings, 3) << "but not the alarm";
}

TEST_F(BellSounds, NoRingWhereTonesAreHeard) {
    console.alarm();
    console.errorBuzz();
    EXPECT_EQ(bell.rings, 0);
    EXPECT_EQ(rig.tones.tones.size(), 10u);
}

// Asking whether anybody hears the tones opens the device there and then, as quietly as playing.
TEST(AlsaTones, AskingForTheDeviceIsQuietAndAnswersTheSameTwice) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    {
        AlsaToneOutput output;
        const bool audible = output.audible();
        output.start(1000, 0.02);
        EXPECT_EQ(output.audible(), audible);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The signals a user or the terminal sends, by the masks of the threads in /proc: every one is
// blocked in the sound worker, so that none is handled there while the main thread draws.
TEST(AlsaTones, TheWorkerBlocksEverySignal) {
    AlsaToneOutput output;
    int workers = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (task.path().filename() == std::to_string(::gettid())) continue;
        ++workers;
        // A new thread runs with every signal blocked until it takes its own mask: look once it
        // waits for work.
        std::map<std::string, std::string> status;
        for (int tries = 0; tries < 400 && status["State:"].rfind('S', 0) != 0; ++tries) {
            if (tries > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::ifstream file(task.path() / "status");
            for (std::string name, value; file >> name && std::getline(file >> std::ws, value);) status[name] = value;
        }
        ASSERT_EQ(status["State:"].substr(0, 1), "S") << "the worker never waited";
        const unsigned long long blocked = std::stoull(status["SigBlk:"], nullptr, 16);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH, SIGUSR1, SIGALRM,
                                 SIGXFSZ, SIGRTMIN, SIGRTMAX})
            EXPECT_TRUE((blocked >> (signal - 1)) & 1) << "signal " << signal << " reaches the worker";
    }
    EXPECT_EQ(workers, 1);
}

}  // namespace
}  // namespace sw::test

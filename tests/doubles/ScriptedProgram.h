#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "screens/FullScreen.h"
#include "CapturedPrinterPort.h"
#include "RecordedTones.h"
#include "VirtualClock.h"
#include "model/Clock.h"
#include "model/Display.h"
#include "model/Keyboard.h"
#include "model/Printer.h"
#include "model/Speaker.h"
#include "model/TextScreen.h"
#include "system/SystemCalls.h"

namespace sw::test {

namespace key {
constexpr int F1 = 201, F2 = 202, F3 = 203, F4 = 204, F5 = 205, F6 = 206, F7 = 207, F8 = 208, F9 = 209, F10 = 210;
constexpr int Enter = 13, Esc = 27, Tab = 9, Backspace = 8, NoCharacter = 0;
}  // namespace key

// Thrown when the key script is used up: the usual way a test run ends.
struct ScriptEnded : std::runtime_error {
    ScriptEnded() : std::runtime_error("the key script ran out") {}
};

// Keys in the order typed; a step may also be a check, run when the program asks for the key
// after it, so that a test can look at the screen in the middle of a run.
class ScriptKeyboard : public Keyboard {
public:
    struct Step {
        std::uint8_t key = 0;
        std::function<void()> check;
    };
    std::uint8_t nextKey() override;
    void push(std::uint8_t key) { keys.push_back({key, {}}); }
    std::deque<Step> keys;
};

// A display with no screen: it only counts the waits it is told of.
class WaitCountingDisplay : public Display {
public:
    void beforeWait() override { ++waits; }
    void duringOutput() override {}
    int waits = 0;
};

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
// The names of the entries of `folder`, for what a run left there.
std::set<std::string> namesIn(const std::filesystem::path& folder);

// The real program on test doubles: a key script in; the screen, tones, printer bytes and the
// files of a temporary directory out.
class ScriptedProgram {
public:
    ScriptedProgram();
    // On a test's double of the system calls, which outlives the rig.
    explicit ScriptedProgram(SystemCalls& calls);

    ScriptedProgram& press(std::initializer_list<int> codes);
    ScriptedProgram& type(std::string_view text);
    ScriptedProgram& then(std::function<void()> check);
    // Start-up and the screens, until the key script runs out.
    ScriptedProgram& run();
    // Start-up and the screens, with every failure let through, the script's end included.
    void runProgram();
    void start() { startProgram(context); }
    void runScreens(Screen first) { sw::runScreens(context, first); }
    library::Location library() const { return context.library(); }

    // A row's codes with the blanks at its end removed.
    std::string text(int row) const;
    std::filesystem::path file(const char* name) const { return dir.path() / name; }
    // The tones heard, as frequencies in order.
    std::vector<float> heard() const;
    void forgetTones() { tones.tones.clear(); }

    SystemCalls realCalls;
    SystemCalls& calls;
    TempDir dir;
    TextScreen screen;
    ScriptKeyboard keyboard;
    WaitCountingDisplay display;
    VirtualClock clock;
    RecordedTones tones{clock};
    Speaker speaker{clock, tones, display};
    CapturedPrinterPort printerPort;
    Printer printer{printerPort, display};
    const Platform platform{screen, keyboard, display, speaker, printer, calls, dir.path()};
    // The run's plain data, which tests look at and set between keys.
    ProgramState state;
    Console console{screen, keyboard, speaker, printer, state.config};
    Context context{console, state, platform};
};

// The tones of the program's two sounds.
inline const std::vector<float> buzz = {1000, 300};
inline const std::vector<float> click = {2600};

}  // namespace sw::test

namespace sw::test {

// A fresh program that has run through these keys.
inline std::unique_ptr<ScriptedProgram> after(std::initializer_list<int> keys) {
    auto rig = std::make_unique<ScriptedProgram>();
    rig->press(keys).run();
    return rig;
}

}  // namespace sw::test

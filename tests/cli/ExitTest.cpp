// How a command ends when a stop signal comes at its very end: by that signal, with the message.
#include <gtest/gtest.h>

#include <signal.h>

#include <string_view>

#include "cli/Exit.h"

namespace sw::test {
namespace {

const cli::Command command{"label", "Usage: stickerwrite label\n", "", {}, ""};

// A command whose body takes `signal` as it returns, with its work done.
int stoppedAtTheEnd(int signal) {
    // As a foreground command starts: a shell's background job has SIGINT and SIGQUIT ignored,
    // which the command would rightly keep.
    ::signal(signal, SIG_DFL);
    char name[] = "label";
    char* argv[] = {name, nullptr};
    return cli::runCommand(
        command, 1, argv, [](std::string_view) {},
        [signal](const cli::Parsed&) {
            ::raise(signal);
            return 0;
        });
}

TEST(CommandEnd, AStopAsTheBodyReturnsEndsTheCommandByIt) {
    const struct {
        int signal;
        const char* message;
    } cases[] = {
        {SIGINT, "Interrupt"},
        {SIGTERM, "Terminated"},
        {SIGHUP, "Hangup"},
        // Ctrl+\ in a command is a stop like Ctrl+C, not a fault.
        {SIGQUIT, "Quit"},
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const auto& c : cases)
        EXPECT_EXIT(stoppedAtTheEnd(c.signal), ::testing::KilledBySignal(c.signal),
                    std::string("^stickerwrite: Stopped by signal: ") + c.message + "\n$");
}

}  // namespace
}  // namespace sw::test

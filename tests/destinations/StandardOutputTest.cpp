// Standard output whose reader went away ends a command quietly; any other failed write is named.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "cli/StopSignalDisplay.h"
#include "model/Failure.h"
#include "destinations/StandardOutput.h"

namespace sw {
namespace {

// Puts `fd` in place of standard output for the test's life; googletest's own output comes
// back with the saved descriptor.
class StandardOutputAs {
public:
    explicit StandardOutputAs(int fd) : saved_(dup(STDOUT_FILENO)) {
        fflush(stdout);
        if (fd >= 0) dup2(fd, STDOUT_FILENO);
        else close(STDOUT_FILENO);
    }
    ~StandardOutputAs() {
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }

private:
    int saved_;
};

// The status and message a write of a few bytes ends with.
Failure written() {
    cli::StopSignalDisplay display;
    SystemCalls calls;
    try {
        writeStandardOutput(calls, "labels\n", display);
    } catch (const Failure& failure) {
        return failure;
    }
    return Failure("written", 0);
}

TEST(StandardOutput, AReaderGoneOrAWriteThatFails) {
    struct sigaction ignore {
    }, before{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &before);  // as the commands run: EPIPE, not death by SIGPIPE
    int pipe_[2];
    ASSERT_EQ(pipe(pipe_), 0);
    close(pipe_[0]);
    {
        const StandardOutputAs redirected(pipe_[1]);
        const Failure gone = written();
        EXPECT_EQ(gone.status(), 141);
        EXPECT_STREQ(gone.what(), "") << "a pipe into head ends the command without a word";
    }
    close(pipe_[1]);
    {
        const StandardOutputAs closed(-1);
        const Failure failed = written();
        EXPECT_EQ(failed.status(), 1);
        EXPECT_EQ(std::string(failed.what()).rfind("Cannot write standard output: ", 0), 0u) << failed.what();
    }
    sigaction(SIGPIPE, &before, nullptr);
}

}  // namespace
}  // namespace sw

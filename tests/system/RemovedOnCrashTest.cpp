// A half-made file does not outlive a crash: the crash handlers remove it before the program
// ends by the signal, and leave a file that took its place, or was kept, alone.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "doubles/ScriptedProgram.h"
#include "system/FreshFile.h"
#include "system/RemovedOnCrash.h"
#include "system/Signals.h"
#include "system/SystemCalls.h"

namespace sw::test {
namespace {

namespace fs = std::filesystem;

// Runs `crash` in a child with the program's handlers in place; the signal it died of.
template <typename Crash>
int deathOf(Crash crash) {
    const pid_t child = ::fork();
    if (child == 0) {
        const signals::Installation handlers;
        crash();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

void make(const fs::path& path) { std::ofstream(path) << "half"; }

TEST(RemovedOnCrash, AFaultRemovesTheArmedFilesAndNoOther) {
    // A library's abort and GLib's SIGTRAP (a sanitizer takes SIGSEGV for itself).
    for (const int fault : {SIGABRT, SIGTRAP}) {
        TempDir dir;
        const fs::path armed = dir.path() / "armed", kept = dir.path() / "kept", other = dir.path() / "other";
        EXPECT_EQ(deathOf([&] {
                      make(armed), make(kept), make(other);
                      static signals::RemovedOnCrash first(armed.string()), second(kept.string());
                      second.keep();
                      std::raise(fault);
                  }),
                  fault);
        EXPECT_FALSE(fs::exists(armed)) << fault;
        EXPECT_TRUE(fs::exists(kept)) << fault;
        EXPECT_TRUE(fs::exists(other)) << fault;
    }
}

TEST(RemovedOnCrash, AFreshFileGoesWithACrashUnlessItTookItsPlace) {
    TempDir dir;
    const fs::path target = dir.path() / "out.pdf", placed = dir.path() / "placed.pdf";
    SystemCalls calls;
    EXPECT_EQ(deathOf([&] {
                  static FreshFile halfMade(calls, target, 0666);
                  static FreshFile whole(calls, placed, 0666);
                  if (!halfMade || !whole || whole.takePlaceOf(placed) != 0) ::_exit(1);
                  std::raise(SIGABRT);
              }),
              SIGABRT);
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{placed.filename()});
}

}  // namespace
}  // namespace sw::test

// A crash at every write of a save and of a delete: the program runs in a child process on real
// files and is killed (SIGKILL) at the nth call of a kind, for every n until the change runs to
// its end; after each kill the library must be sound and every label saved before must load.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "FaultyCalls.h"
#include "LibraryCases.h"
#include "model/Failure.h"

namespace sw::test {
namespace {

struct CrashCase {
    const char* name;
    void (*keys)(ScriptedProgram&);
    Call call;
    const char* file;
    // STKRWRIT.LBS a symbolic link to the library, which the delete shifts in place.
    bool linked = false;
};

const CrashCase crashCases[] = {
    {"SaveRecordWrite", saveOmega, Call::pwrite, "STKRWRIT.LBS"},
    {"SaveRecordSync", saveOmega, Call::fdatasync, "STKRWRIT.LBS"},
    {"DeleteReplacementWrite", deleteBeta, Call::write, "STKRWRIT.LBS.*"},
    {"DeleteReplacementSync", deleteBeta, Call::fdatasync, "STKRWRIT.LBS.*"},
    {"DeleteReplacementRename", deleteBeta, Call::rename, "STKRWRIT.LBS.*"},
    {"DeleteReplacementDirectorySync", deleteBeta, Call::fsync, ""},
    {"DeleteShiftRecordWrite", deleteBeta, Call::pwrite, "STKRWRIT.LBS", true},
    {"DeleteShiftRecordSync", deleteBeta, Call::fdatasync, "STKRWRIT.LBS", true},
    {"DeleteLastRecordWrite", deleteZeta, Call::pwrite, "STKRWRIT.LBS"},
    {"DeleteLastRecordSync", deleteZeta, Call::fdatasync, "STKRWRIT.LBS"},
};

// A rig on a library of the labels saved before, the keys of a case pushed.
std::unique_ptr<ScriptedProgram> prepared(const CrashCase& c, SystemCalls& calls) {
    auto rig = std::make_unique<ScriptedProgram>(calls);
    if (c.linked) {
        writeBytes(rig->file("library.real"), libraryOf(savedBefore));
        std::filesystem::create_symlink("library.real", rig->file("STKRWRIT.LBS"));
    } else {
        writeBytes(rig->file("STKRWRIT.LBS"), libraryOf(savedBefore));
    }
    c.keys(*rig);
    return rig;
}

// Runs the program in a child, killed at the fault of the calls it was made on if it comes to it:
// true when it was killed.
bool killedAt(ScriptedProgram& rig) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        int status = 3;
        try {
            rig.runProgram();
        } catch (const ScriptEnded&) {
            status = 0;
        } catch (...) {
            status = 4;
        }
        ::_exit(status);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child ended with status " << status;
    return false;
}

int crashPointsTried = 0;

class Crashes : public testing::TestWithParam<CrashCase> {};

TEST_P(Crashes, AtEveryCallLeaveEveryLabelSavedBefore) {
    const CrashCase& c = GetParam();
    Bytes after;
    {
        FaultyCalls calls({c.call, c.file, 1000000, 0, true});
        auto rig = prepared(c, calls);
        ASSERT_FALSE(killedAt(*rig));
        after = readBytes(rig->file(c.linked ? "library.real" : "STKRWRIT.LBS"));
    }
    const Bytes before = libraryOf(savedBefore);
    const std::string deleted = c.keys == deleteBeta ? "BETA" : c.keys == deleteZeta ? "ZETA" : "";
    int n = 1;
    for (;; ++n) {
        ASSERT_LT(n, 200) << "the change never ran to its end";
        FaultyCalls calls({c.call, c.file, n, 0, true});
        auto rig = prepared(c, calls);
        if (!killedAt(*rig)) break;
        ++crashPointsTried;
        const Bytes left = readBytes(rig->file(c.linked ? "library.real" : "STKRWRIT.LBS"));
        const std::string where = std::string(c.name) + ", killed at call " + std::to_string(n);
        EXPECT_EQ(libraryProblem(left, before, after), "") << where;
        expectEveryLabelLoads(left, deleted, where);
        if (HasFailure()) break;
    }
    std::printf("%s: killed at %d calls, the library sound after each\n", c.name, n - 1);
    EXPECT_GT(n, 1) << "the program never came to the call";
}

INSTANTIATE_TEST_SUITE_P(SaveAndDelete, Crashes, testing::ValuesIn(crashCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sw::test

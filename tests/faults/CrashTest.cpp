// A crash at every write of a save and of a delete: the program runs in a child process on real
// files and is killed (SIGKILL) at the nth call of a kind, for every n until the change runs to
// its end; after each kill the library must be sound and every label saved before must load.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "FaultyCalls.h"
#include "LibraryCheck.h"
#include "library/LibraryFixture.h"
#include "platform/Failure.h"

namespace sw::test {
namespace {

const std::vector<StoredLabel> savedBefore = [] {
    std::vector<StoredLabel> labels = {named("ALPHA", " Ann Alpha"), named("BETA", " Bob Beta"),
                                       named("GAMMA", " Gus Gamma"), named("DELTA", " Dee Delta"),
                                       named("EPSILON", " Eve Epsilon"), named("ZETA", " Zoe Zeta")};
    for (auto& label : labels) {
        label.line[1] = " 1 " + label.title + " Road";
        label.line[2] = " Springfield";
    }
    return labels;
}();

void saveOmega(Rig& rig) {
    withLabel(rig, {" Otto Omega", " 4 Omega Road"});
    rig.press({key::F1, 'f'}).type("OMEGA").press({key::Enter});
}
// The second of six: the shift moves four labels and the vacated record, and leaves the first.
void deleteBeta(Rig& rig) { rig.press({key::F1, 'h', 'd'}).type("BETA").press({key::Enter}); }

struct CrashCase {
    const char* name;
    void (*keys)(Rig&);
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
};

// A rig on a library of the labels saved before, the keys of a case pushed.
std::unique_ptr<Rig> prepared(const CrashCase& c) {
    auto rig = std::make_unique<Rig>();
    if (c.linked) {
        writeBytes(rig->file("library.real"), libraryOf(savedBefore));
        std::filesystem::create_symlink("library.real", rig->file("STKRWRIT.LBS"));
    } else {
        writeBytes(rig->file("STKRWRIT.LBS"), libraryOf(savedBefore));
    }
    c.keys(*rig);
    return rig;
}

// Runs the program in a child, killed at the fault if it comes to it: true when it was killed.
bool killedAt(Rig& rig, const Fault& fault) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        FaultyCalls calls(fault);
        int status = 3;
        try {
            rig.program.run();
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

// Loads each label saved before by its title on the library as the crash left it.
void expectEveryLabelLoads(const Bytes& library, const std::string& deleted, const std::string& where) {
    for (const StoredLabel& label : savedBefore) {
        if (label.title == deleted) continue;
        Rig rig;
        writeBytes(rig.file("STKRWRIT.LBS"), library);
        rig.press({key::F1, 'g'}).type(label.title).press({key::Enter}).run();
        const ProgramState& state = rig.program.state;
        EXPECT_EQ(state.labelTitle, label.title + std::string(15 - label.title.size(), ' ')) << where;
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(state.labelLine(k).substr(0, label.line[k - 1].size()), label.line[k - 1]) << where;
    }
}

int crashPointsTried = 0;

class Crashes : public testing::TestWithParam<CrashCase> {};

TEST_P(Crashes, AtEveryCallLeaveEveryLabelSavedBefore) {
    const CrashCase& c = GetParam();
    Bytes after;
    {
        auto rig = prepared(c);
        ASSERT_FALSE(killedAt(*rig, {c.call, c.file, 1000000, 0, true}));
        after = readBytes(rig->file(c.linked ? "library.real" : "STKRWRIT.LBS"));
    }
    const Bytes before = libraryOf(savedBefore);
    const std::string deleted = c.keys == deleteBeta ? "BETA" : "";
    int n = 1;
    for (;; ++n) {
        ASSERT_LT(n, 200) << "the change never ran to its end";
        auto rig = prepared(c);
        if (!killedAt(*rig, {c.call, c.file, n, 0, true})) break;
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

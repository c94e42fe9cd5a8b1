#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "labels/Addresses.h"
#include "doubles/InProcessMerge.h"
#include "model/Failure.h"
#include "system/Signals.h"

namespace sw::test {
namespace {

// Every action, as the system reports it. SA_RESTORER is the C library's own flag, added to every
// action it sets, so an action put back differs from one never touched in that bit alone.
constexpr int restorerFlag = 0x04000000;  // SA_RESTORER, which the C library's headers keep to themselves
struct Actions {
    struct sigaction of[NSIG] {};
    stack_t stack{};
};

Actions currentActions() {
    Actions now;
    for (int s = 1; s < NSIG; ++s) sigaction(s, nullptr, &now.of[s]);
    sigaltstack(nullptr, &now.stack);
    return now;
}

void expectSame(const Actions& got, const Actions& wanted, const char* when) {
    for (int s = 1; s < NSIG; ++s) {
        const struct sigaction &a = got.of[s], &b = wanted.of[s];
        EXPECT_EQ(reinterpret_cast<void*>(a.sa_handler), reinterpret_cast<void*>(b.sa_handler))
            << when << ": signal " << s;
        EXPECT_EQ(a.sa_flags & ~restorerFlag, b.sa_flags & ~restorerFlag) << when << ": signal " << s;
        for (int m = 1; m < NSIG; ++m)
            EXPECT_EQ(sigismember(&a.sa_mask, m), sigismember(&b.sa_mask, m))
                << when << ": signal " << s << " mask " << m;
    }
    EXPECT_EQ(got.stack.ss_sp, wanted.stack.ss_sp) << when;
    EXPECT_EQ(got.stack.ss_flags, wanted.stack.ss_flags) << when;
    EXPECT_EQ(got.stack.ss_size, wanted.stack.ss_size) << when;
}

extern "C" void someonesHandler(int, siginfo_t*, void*) {}

// Installations nest as scopes do: each, once gone, leaves every action as it found it, those the
// terminal adds later (Ctrl+Z, resizes) included; a stop signal ignored before stays ignored.
TEST(SignalInstallation, PutsBackWhatWasThereWhenNested) {
    struct sigaction ignored {
    }, someones{}, hangupBefore{}, userBefore{};
    ignored.sa_handler = SIG_IGN;
    someones.sa_sigaction = someonesHandler;
    someones.sa_flags = SA_SIGINFO;
    sigaddset(&someones.sa_mask, SIGCHLD);
    sigaction(SIGHUP, &ignored, &hangupBefore);
    sigaction(SIGUSR2, &someones, &userBefore);
    const Actions original = currentActions();
    {
        const signals::Installation outer;
        signals::handleSuspend();
        signals::countResizes();
        const Actions outerOnes = currentActions();
        EXPECT_EQ(outerOnes.of[SIGHUP].sa_handler, SIG_IGN);
        EXPECT_NE(outerOnes.of[SIGINT].sa_handler, SIG_DFL);
        EXPECT_NE(outerOnes.of[SIGTSTP].sa_handler, SIG_DFL);
        EXPECT_NE(outerOnes.stack.ss_sp, original.stack.ss_sp);
        {
            const signals::Installation inner;
            signals::handleSuspend();
            signals::countResizes();
        }
        expectSame(currentActions(), outerOnes, "the inner one gone");
    }
    expectSame(currentActions(), original, "both gone");
    sigaction(SIGHUP, &hangupBefore, nullptr);
    sigaction(SIGUSR2, &userBefore, nullptr);
}

// A stop signal sets the flag the program acts on and wakes its wait; the next installation of
// its own starts without it.
TEST(SignalInstallation, AStopIsSeenAndForgottenWithItsInstallation) {
    {
        const signals::Installation handlers;
        EXPECT_EQ(signals::pending(), 0);
        raise(SIGUSR1);
        EXPECT_EQ(signals::pending(), SIGUSR1);
        EXPECT_NE(*signals::stopFlag(), 0);
        EXPECT_THROW(signals::actOnStop(), Interrupted);
        pollfd none{-1, 0, 0};
        EXPECT_THROW(signals::await(&none, 20000), Interrupted);  // woken by the pipe, not the timeout
    }
    const signals::Installation again;
    EXPECT_EQ(signals::pending(), 0);
    EXPECT_EQ(*signals::stopFlag(), 0);
    EXPECT_NO_THROW(signals::actOnStop());
}

// Hands over to a fault handler that was there before, after the terminal is put back; with none,
// the program dies of the signal. In a child, which the fault ends.
int chainedStatus = 0;
int chainedPipe = -1;
extern "C" void previousWithInfo(int signalNumber, siginfo_t* info, void*) {
    const char said[] = "chained";
    if (info && info->si_signo == signalNumber && ::write(chainedPipe, said, sizeof said - 1) < 0) _exit(99);
    _exit(chainedStatus);
}
extern "C" void previousPlain(int) {
    const char said[] = "chained";
    if (::write(chainedPipe, said, sizeof said - 1) < 0) _exit(99);
    _exit(chainedStatus);
}

TEST(SignalInstallation, AFaultHandsOverToTheHandlerBefore) {
    enum class Before { withInfo, plain, none };
    const struct {
        int signal;
        Before before;
    } cases[] = {{SIGSEGV, Before::withInfo}, {SIGBUS, Before::plain}, {SIGABRT, Before::none}, {SIGFPE, Before::none}};
    for (const auto& c : cases) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            close(fds[0]);
            chainedPipe = fds[1];
            chainedStatus = 40 + c.signal;
            struct sigaction previous {};
            if (c.before == Before::withInfo) {
                previous.sa_sigaction = previousWithInfo;
                previous.sa_flags = SA_SIGINFO;
            } else {
                previous.sa_handler = c.before == Before::plain ? previousPlain : SIG_DFL;
            }
            sigaction(c.signal, &previous, nullptr);
            const signals::Installation outer;
            const signals::Installation inner;  // behind another installation the handler is still found
            signals::setEmergencyRestore(fds[1], termios{}, "restored;");
            raise(c.signal);
            _exit(98);
        }
        close(fds[1]);
        std::string said;
        char buffer[64];
        for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;)
            said.append(buffer, static_cast<std::size_t>(got));
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (c.before == Before::none) {
            EXPECT_EQ(said, "restored;") << strsignal(c.signal);
            ASSERT_TRUE(WIFSIGNALED(status)) << strsignal(c.signal) << ": status " << status;
            EXPECT_EQ(WTERMSIG(status), c.signal);
        } else {
            EXPECT_EQ(said, "restored;chained") << strsignal(c.signal);
            ASSERT_TRUE(WIFEXITED(status)) << strsignal(c.signal) << ": status " << status;
            EXPECT_EQ(WEXITSTATUS(status), 40 + c.signal);
        }
    }
}

// Every signal a thread can block (the C library keeps two of the real-time ones below SIGRTMIN
// for itself; SIGKILL and SIGSTOP cannot be blocked).
bool blocksEverySignal(unsigned long long mask) {
    for (int s = 1; s <= SIGRTMAX && s <= 64; ++s) {
        if (s == SIGKILL || s == SIGSTOP || (s >= 32 && s < SIGRTMIN)) continue;
        if (!((mask >> (s - 1)) & 1)) return false;
    }
    return true;
}

unsigned long long maskOf(const sigset_t& set) {
    unsigned long long mask = 0;
    for (int s = 1; s <= 64 && s < NSIG; ++s)
        if (sigismember(&set, s) == 1) mask |= 1ull << (s - 1);
    return mask;
}

// The masks of the threads that `run` starts, as /proc shows them while they run: every reading
// of each, by thread. The workers live a few milliseconds: a run in which none was seen is made
// again.
std::map<std::string, std::set<unsigned long long>> workerMasksDuring(const std::function<void()>& run) {
    std::map<std::string, std::set<unsigned long long>> masks;
    for (int attempt = 0; attempt < 10 && masks.empty(); ++attempt) {
        std::set<std::string> before;
        for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
            before.insert(task.path().filename());
        std::atomic<bool> watching{false}, done{false};
        std::thread watcher([&] {
            before.insert(std::to_string(::gettid()));
            while (!done) {
                std::error_code error;
                for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
                    const std::string id = task.path().filename();
                    if (before.count(id)) continue;
                    std::ifstream status(task.path() / "status");
                    // A thread at its end, its signal state gone, shows no mask and no thread
                    // count: only a reading with its count is one of a mask.
                    bool live = false;
                    for (std::string name, value; status >> name && std::getline(status >> std::ws, value);) {
                        if (name == "Threads:") live = value != "0";
                        if (name == "SigBlk:" && live) masks[id].insert(std::stoull(value, nullptr, 16));
                    }
                }
                watching = true;
            }
        });
        while (!watching) std::this_thread::yield();
        run();
        done = true;
        watcher.join();
    }
    return masks;
}

void expectEveryWorkerBlocked(const std::map<std::string, std::set<unsigned long long>>& masks, const char* whose) {
    EXPECT_FALSE(masks.empty()) << "no worker of the " << whose << " was seen";
    for (const auto& [thread, seen] : masks)
        for (const unsigned long long mask : seen)
            EXPECT_TRUE(blocksEverySignal(mask)) << "a worker of the " << whose << " has the mask " << std::hex << mask;
}

std::string addressList(std::size_t count) {
    std::string csv;
    for (std::size_t a = 0; a < count; ++a) csv += "Person " + std::to_string(a) + ",1 Road,Springfield\n";
    return csv;
}

// A stop is taken by the thread that waits for it: no worker can take one.
TEST(SignalWorkers, BlockEverySignal) {
    const sigset_t callerBefore = [] {
        sigset_t set;
        pthread_sigmask(SIG_SETMASK, nullptr, &set);
        return set;
    }();
    const sigset_t inWorker = signals::startWorker([] {
                                  return std::async(std::launch::async, [] {
                                      sigset_t set;
                                      pthread_sigmask(SIG_SETMASK, nullptr, &set);
                                      return set;
                                  });
                              }).get();
    EXPECT_TRUE(blocksEverySignal(maskOf(inWorker)));
    sigset_t callerAfter;
    pthread_sigmask(SIG_SETMASK, nullptr, &callerAfter);
    EXPECT_EQ(maskOf(callerAfter), maskOf(callerBefore)) << "the caller's mask is not put back";

    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "the address checks use one thread here";
    const addressfiles::CsvTable table = addressfiles::readCsv(addressList(600000), ',', "list.csv");
    const labels::LabelMaker maker(3, table);
    expectEveryWorkerBlocked(workerMasksDuring([&] {
                                 bool fits = true;
                                 labels::checkAddresses(table, 0, maker, {}, labels::Overflow::cut, "list.csv", stderr,
                                                        fits);
                             }),
                             "address checks");
}

}  // namespace
}  // namespace sw::test

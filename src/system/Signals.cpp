#include "system/Signals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <initializer_list>

#include "model/Failure.h"

namespace sw::signals {
namespace {

volatile std::sig_atomic_t stopSignal = 0;
int wakePipe[2] = {-1, -1};

// Set before a crash can need it and kept until the next is set, so the handler reads only
// stable memory.
std::string restoreBytes;
int restoreFd = -1;
termios savedSettings{};
std::atomic<bool> restoreArmed{false};

volatile std::sig_atomic_t suspendAsked = 0;
volatile std::sig_atomic_t resizeCount = 0;
struct sigaction cursesOnResize {};

// The stack the crash handlers run on: the program's own may be the one that is used up.
alignas(16) char crashStack[64 * 1024];

extern "C" void onStop(int signalNumber) {
    stopSignal = signalNumber;
    wake();
}

extern "C" void onSuspend(int) {
    suspendAsked = 1;
    wake();
}

extern "C" void onResize(int signalNumber) {
    resizeCount = resizeCount + 1;
    wake();
    if (cursesOnResize.sa_handler != SIG_DFL && cursesOnResize.sa_handler != SIG_IGN)
        cursesOnResize.sa_handler(signalNumber);
}

extern "C" void onCrash(int signalNumber) {
    if (restoreArmed.exchange(false)) {
        tcsetattr(restoreFd, TCSANOW, &savedSettings);
        const char* bytes = restoreBytes.data();
        std::size_t left = restoreBytes.size();
        while (left > 0) {
            const ssize_t written = ::write(restoreFd, bytes, left);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) break;
            bytes += written;
            left -= static_cast<std::size_t>(written);
        }
    }
    // The handler was reset on entry: the signal raised again, or the fault met again on return,
    // ends the program as it would have.
    raise(signalNumber);
}

std::string nameOf(int signalNumber) {
    const char* abbreviation = sigabbrev_np(signalNumber);
    if (abbreviation) return std::string("SIG") + abbreviation;
    if (signalNumber >= SIGRTMIN && signalNumber <= SIGRTMAX) return "SIGRTMIN+" + std::to_string(signalNumber - SIGRTMIN);
    return "signal " + std::to_string(signalNumber);
}

void handle(int signalNumber, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;  // never SA_RESTART: a blocking call returns, and the flag is seen
    if (sigaction(signalNumber, &action, nullptr) != 0) throw Failure(systemError("handle", nameOf(signalNumber), errno));
}

}  // namespace

void install() {
    if (wakePipe[0] < 0 && ::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw Failure(systemError("make", "the pipe that wakes the program", errno));
    stack_t stack{};
    stack.ss_sp = crashStack;
    stack.ss_size = sizeof crashStack;
    if (sigaltstack(&stack, nullptr) != 0) throw Failure(systemError("set up", "the crash handlers' stack", errno));

    for (int s : {SIGHUP, SIGINT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO, SIGPWR,
                  SIGSTKFLT})
        handle(s, onStop, 0);
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) {
        // A real-time signal the system keeps for itself (a debugger or valgrind may take one)
        // cannot reach the program either: nothing to handle.
        struct sigaction action {};
        action.sa_handler = onStop;
        sigemptyset(&action.sa_mask);
        if (sigaction(s, &action, nullptr) != 0 && errno != EINVAL) throw Failure(systemError("handle", nameOf(s), errno));
    }
    for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT, SIGTRAP, SIGSYS})
        handle(s, onCrash, SA_ONSTACK | SA_RESETHAND);
    for (int s : {SIGPIPE, SIGXFSZ}) handle(s, SIG_IGN, 0);
}

int pending() { return stopSignal; }
int* stopFlag() { return const_cast<int*>(&stopSignal); }

void actOnStop() {
    if (const int signalNumber = stopSignal) throw Interrupted(signalNumber);
}

bool retry(int error) {
    if (error != EINTR) return false;
    actOnStop();
    return true;
}

namespace {

void drainWakes() {
    char bytes[64];
    while (wakePipe[0] >= 0 && ::read(wakePipe[0], bytes, sizeof bytes) > 0) {
    }
}

}  // namespace

int await(pollfd* other, int timeoutMs) {
    pollfd waits[2] = {{wakePipe[0], POLLIN, 0}, other ? *other : pollfd{-1, 0, 0}};
    const int ready = ::poll(waits, 2, timeoutMs);
    const int error = errno;
    if (ready > 0 && (waits[0].revents & POLLIN) != 0) drainWakes();
    if (other) other->revents = waits[1].revents;
    actOnStop();
    errno = error;
    return ready;
}

void wake() {
    const int saved = errno;
    const char byte = 0;
    if (wakePipe[1] >= 0 && ::write(wakePipe[1], &byte, 1) < 0) {
        // The pipe is full: the wait wakes anyway.
    }
    errno = saved;
}

void setEmergencyRestore(int terminalFd, const termios& settings, std::string bytes) {
    restoreArmed = false;
    savedSettings = settings;
    restoreBytes = std::move(bytes);
    restoreFd = terminalFd;
    restoreArmed = true;
}

void clearEmergencyRestore() { restoreArmed = false; }

void handleSuspend() {
    struct sigaction current {};
    if (sigaction(SIGTSTP, nullptr, &current) != 0) throw Failure(systemError("handle", "SIGTSTP", errno));
    if (current.sa_handler == SIG_IGN || current.sa_handler == onSuspend) return;
    handle(SIGTSTP, onSuspend, 0);
}

void stopHere() {
    struct sigaction byDefault {}, ours {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    if (sigaction(SIGTSTP, &byDefault, &ours) != 0) return;
    raise(SIGTSTP);
    sigaction(SIGTSTP, &ours, nullptr);
}

bool suspendPending() { return suspendAsked != 0; }

bool takeSuspend() {
    if (!suspendAsked) return false;
    suspendAsked = 0;
    return true;
}

void countResizes() {
    struct sigaction current {};
    if (sigaction(SIGWINCH, nullptr, &current) != 0) throw Failure(systemError("handle", "SIGWINCH", errno));
    if (current.sa_handler == onResize) return;
    struct sigaction counting = current;
    counting.sa_handler = onResize;
    counting.sa_flags &= ~SA_SIGINFO;
    cursesOnResize = current;
    if (sigaction(SIGWINCH, &counting, nullptr) != 0) throw Failure(systemError("handle", "SIGWINCH", errno));
}

std::sig_atomic_t resizes() { return resizeCount; }

}  // namespace sw::signals

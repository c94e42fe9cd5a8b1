#include "system/Signals.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <string.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "model/Failure.h"
#include "system/RemovedOnCrash.h"
#include "system/SignalHandlerState.h"

namespace sw::signals {
namespace detail {
HandlerState handlerState;
}  // namespace detail
using detail::handlerState;

namespace {

// The stack the crash handlers run on: the program's own may be the one that is used up.
alignas(16) char crashStack[64 * 1024];

constexpr int stopSignals[] = {SIGHUP,    SIGINT,  SIGTERM, SIGUSR1, SIGUSR2, SIGALRM,
                               SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,   SIGPWR,  SIGSTKFLT};
constexpr int faultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT, SIGTRAP, SIGSYS};

// Every signal an installation, or a routine called while it stands, may change.
bool touched(int s) {
    for (int t : stopSignals)
        if (t == s) return true;
    for (int t : faultSignals)
        if (t == s) return true;
    return s == SIGPIPE || s == SIGXFSZ || s == SIGTSTP || s == SIGWINCH || (s >= SIGRTMIN && s <= SIGRTMAX);
}

bool isIgnored(const struct sigaction& action) {
    return !(action.sa_flags & SA_SIGINFO) && action.sa_handler == SIG_IGN;
}

bool isFunction(const struct sigaction& action) {
    if (action.sa_flags & SA_SIGINFO) return action.sa_sigaction != nullptr;
    return action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN;
}

void callHandler(const struct sigaction& action, int signalNumber, siginfo_t* info, void* context) {
    if (action.sa_flags & SA_SIGINFO) action.sa_sigaction(signalNumber, info, context);
    else action.sa_handler(signalNumber);
}

extern "C" void onStop(int signalNumber) {
    handlerState.stopSignal.store(signalNumber);
    std::atomic_ref<int>(handlerState.spoolerCancel).store(1);
    wake();
}

extern "C" void onSuspend(int) {
    handlerState.suspendAsked.store(true);
    wake();
}

extern "C" void onResize(int signalNumber, siginfo_t* info, void* context) {
    handlerState.resizeCount.fetch_add(1);
    wake();
    if (isFunction(handlerState.beforeResize)) callHandler(handlerState.beforeResize, signalNumber, info, context);
}

extern "C" void onCrash(int signalNumber, siginfo_t* info, void* context) {
    removeFilesOnCrash();
    if (handlerState.restoreArmed.exchange(false)) {
        tcsetattr(handlerState.restoreFd, TCSANOW, &handlerState.savedSettings);
        const char* bytes = handlerState.restoreBytes.data();
        std::size_t left = handlerState.restoreBytes.size();
        while (left > 0) {
            const ssize_t written = ::write(handlerState.restoreFd, bytes, left);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) break;
            bytes += written;
            left -= static_cast<std::size_t>(written);
        }
    }
    const struct sigaction& before = handlerState.beforeCrash[signalNumber];
    if (isFunction(before)) {
        // Its own again, so that a fault met again on return goes straight to it.
        sigaction(signalNumber, &before, nullptr);
        callHandler(before, signalNumber, info, context);
        return;
    }
    // The signal raised again, or the fault met again on return, ends the program as it would have.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(signalNumber, &byDefault, nullptr);
    raise(signalNumber);
}

std::string nameOf(int signalNumber) {
    const char* abbreviation = sigabbrev_np(signalNumber);
    if (abbreviation) return std::string("SIG") + abbreviation;
    if (signalNumber >= SIGRTMIN && signalNumber <= SIGRTMAX)
        return "SIGRTMIN+" + std::to_string(signalNumber - SIGRTMIN);
    return "signal " + std::to_string(signalNumber);
}

void handle(int signalNumber, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;  // never SA_RESTART: a blocking call returns, and the flag is seen
    if (sigaction(signalNumber, &action, nullptr) != 0)
        throw Failure(systemError("handle", nameOf(signalNumber), errno));
}

}  // namespace

Installation::Installation(Quit quit) : before_{}, chainedBefore_{}, resizeBefore_{}, stackBefore_{} {
    const EverySignalBlocked blocked;  // no handler sees the installation half made
    std::copy(std::begin(handlerState.beforeCrash), std::end(handlerState.beforeCrash), chainedBefore_);
    resizeBefore_ = handlerState.beforeResize;
    for (int s = 1; s < NSIG; ++s) {
        // One the system keeps for itself (a debugger or valgrind may take a real-time one)
        // cannot reach the program either: it is left alone, as SIG_DFL marks it.
        if (!touched(s) || sigaction(s, nullptr, &before_[s]) != 0) before_[s].sa_handler = SIG_DFL;
    }
    if (sigaltstack(nullptr, &stackBefore_) != 0) throw Failure(systemError("look at", "the signal stack", errno));
    outermost_ = handlerState.wakeRead.load() < 0;
    try {
        if (outermost_) {
            int wakePipe[2];
            if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
                throw Failure(systemError("make", "the pipe that wakes the program", errno));
            handlerState.wakeRead = wakePipe[0];
            handlerState.wakeWrite = wakePipe[1];
            handlerState.stopSignal = 0;
            std::atomic_ref<int>(handlerState.spoolerCancel).store(0);
            handlerState.suspendAsked = false;
        }
        stack_t stack{};
        stack.ss_sp = crashStack;
        stack.ss_size = sizeof crashStack;
        if (sigaltstack(&stack, nullptr) != 0) throw Failure(systemError("set up", "the crash handlers' stack", errno));

        for (int s : stopSignals)
            if (!isIgnored(before_[s])) handle(s, onStop, 0);
        if (quit == Quit::stop && !isIgnored(before_[SIGQUIT])) handle(SIGQUIT, onStop, 0);
        for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) {
            struct sigaction action {};
            action.sa_handler = onStop;
            sigemptyset(&action.sa_mask);
            if (isIgnored(before_[s])) continue;
            if (sigaction(s, &action, nullptr) != 0 && errno != EINVAL)
                throw Failure(systemError("handle", nameOf(s), errno));
        }
        for (int s : faultSignals) {
            if (s == SIGQUIT && quit == Quit::stop) continue;
            // Behind an outer installation, the handler to hand over to is still the one it found.
            if (before_[s].sa_sigaction != onCrash) handlerState.beforeCrash[s] = before_[s];
            struct sigaction action {};
            action.sa_sigaction = onCrash;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_SIGINFO | SA_ONSTACK;
            if (sigaction(s, &action, nullptr) != 0) throw Failure(systemError("handle", nameOf(s), errno));
        }
        for (int s : {SIGPIPE, SIGXFSZ}) handle(s, SIG_IGN, 0);
    } catch (...) {
        putBack();
        throw;
    }
}

Installation::~Installation() {
    const EverySignalBlocked blocked;
    putBack();
}

void Installation::putBack() {
    for (int s = 1; s < NSIG; ++s)
        if (touched(s)) sigaction(s, &before_[s], nullptr);
    std::copy(std::begin(chainedBefore_), std::end(chainedBefore_), handlerState.beforeCrash);
    handlerState.beforeResize = resizeBefore_;
    sigaltstack(&stackBefore_, nullptr);
    if (outermost_) {
        handlerState.restoreArmed = false;
        ::close(handlerState.wakeRead.exchange(-1));
        ::close(handlerState.wakeWrite.exchange(-1));
    }
}

void setEmergencyRestore(int terminalFd, const termios& settings, std::string bytes) {
    handlerState.restoreArmed = false;
    handlerState.savedSettings = settings;
    handlerState.restoreBytes = std::move(bytes);
    handlerState.restoreFd = terminalFd;
    handlerState.restoreArmed = true;
}

void clearEmergencyRestore() { handlerState.restoreArmed = false; }

void handleSuspend() {
    struct sigaction current {};
    if (sigaction(SIGTSTP, nullptr, &current) != 0) throw Failure(systemError("handle", "SIGTSTP", errno));
    if (isIgnored(current) || current.sa_handler == onSuspend) return;
    handle(SIGTSTP, onSuspend, 0);
}

void stopHere() {
    struct sigaction byDefault {
    }, ours{};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    if (sigaction(SIGTSTP, &byDefault, &ours) != 0) return;
    raise(SIGTSTP);
    sigaction(SIGTSTP, &ours, nullptr);
}

void countResizes() {
    struct sigaction current {};
    if (sigaction(SIGWINCH, nullptr, &current) != 0) throw Failure(systemError("handle", "SIGWINCH", errno));
    if ((current.sa_flags & SA_SIGINFO) && current.sa_sigaction == onResize) return;
    struct sigaction counting = current;
    counting.sa_sigaction = onResize;
    counting.sa_flags |= SA_SIGINFO;
    {
        const EverySignalBlocked blocked;  // curses' handler in place before ours can call it
        handlerState.beforeResize = current;
        if (sigaction(SIGWINCH, &counting, nullptr) != 0) throw Failure(systemError("handle", "SIGWINCH", errno));
    }
}

}  // namespace sw::signals

#include "system/Signals.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>

namespace sw::signals {
namespace {

volatile std::sig_atomic_t stopSignal = 0;

// Filled before a crash can need it and never freed, so the handler reads only stable memory.
char restoreBytes[256];
std::size_t restoreLength = 0;
int restoreFd = -1;
termios savedSettings{};
std::atomic<bool> restoreArmed{false};

volatile std::sig_atomic_t resizeCount = 0;
struct sigaction cursesOnResize {};

extern "C" void onStop(int signalNumber) { stopSignal = signalNumber; }

extern "C" void onResize(int signalNumber) {
    resizeCount = resizeCount + 1;
    if (cursesOnResize.sa_handler != SIG_DFL && cursesOnResize.sa_handler != SIG_IGN)
        cursesOnResize.sa_handler(signalNumber);
}

extern "C" void onCrash(int signalNumber) {
    if (restoreArmed.exchange(false)) {
        tcsetattr(restoreFd, TCSANOW, &savedSettings);
        [[maybe_unused]] ssize_t ignored = ::write(restoreFd, restoreBytes, restoreLength);
    }
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

void handle(int signalNumber, void (*handler)(int)) {
    struct sigaction action{};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocking call returns, and the flag is seen
    sigaction(signalNumber, &action, nullptr);
}

}  // namespace

void install() {
    for (int s : {SIGINT, SIGTERM, SIGHUP}) handle(s, onStop);
    for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT}) handle(s, onCrash);
    std::signal(SIGPIPE, SIG_IGN);
}

int pending() { return stopSignal; }

void setEmergencyRestore(int terminalFd, const termios& settings, std::string bytes) {
    restoreArmed = false;
    savedSettings = settings;
    restoreLength = std::min(bytes.size(), sizeof restoreBytes);
    std::memcpy(restoreBytes, bytes.data(), restoreLength);
    restoreFd = terminalFd;
    restoreArmed = true;
}

void clearEmergencyRestore() { restoreArmed = false; }

void countResizes() {
    struct sigaction current {};
    sigaction(SIGWINCH, nullptr, &current);
    if (current.sa_handler == onResize) return;
    struct sigaction counting = current;
    counting.sa_handler = onResize;
    counting.sa_flags &= ~SA_SIGINFO;
    cursesOnResize = current;
    sigaction(SIGWINCH, &counting, nullptr);
}

std::sig_atomic_t resizes() { return resizeCount; }

}  // namespace sw::signals

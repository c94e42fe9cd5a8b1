// The signal routines the program calls while an installation stands: its flags read, its waits,
// and its end by a stop signal.
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "model/Failure.h"
#include "system/SignalHandlerState.h"
#include "system/Signals.h"

namespace sw::signals {
using detail::handlerState;

void endBySignal(int signalNumber) {
    std::fflush(nullptr);
    // The program has ended itself in order: a core of that (SIGXCPU's default makes one) helps
    // nobody.
    rlimit core{};
    if (getrlimit(RLIMIT_CORE, &core) == 0) {
        core.rlim_cur = 0;
        setrlimit(RLIMIT_CORE, &core);
    }
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(signalNumber, &byDefault, nullptr);
    sigset_t just;
    sigemptyset(&just);
    sigaddset(&just, signalNumber);
    pthread_sigmask(SIG_UNBLOCK, &just, nullptr);
    raise(signalNumber);
    // Still here: a signal whose default is not to end the program; its status says which it was.
    std::exit(128 + signalNumber);
}

EverySignalBlocked::EverySignalBlocked() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before_);
}

EverySignalBlocked::~EverySignalBlocked() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

int pending() { return handlerState.stopSignal.load(); }
int* stopFlag() { return &handlerState.spoolerCancel; }

void actOnStop() {
    if (const int signalNumber = handlerState.stopSignal.load()) throw Interrupted(signalNumber);
}

bool retry(int error) {
    if (error != EINTR) return false;
    actOnStop();
    return true;
}

namespace {

void drainWakes() {
    char bytes[64];
    const int fd = handlerState.wakeRead.load();
    while (fd >= 0 && ::read(fd, bytes, sizeof bytes) > 0) {
    }
}

}  // namespace

int await(pollfd* other, int timeoutMs) {
    pollfd waits[2] = {{handlerState.wakeRead.load(), POLLIN, 0}, other ? *other : pollfd{-1, 0, 0}};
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
    const int fd = handlerState.wakeWrite.load();
    if (fd >= 0 && ::write(fd, &byte, 1) < 0) {
        // The pipe is full: the wait wakes anyway.
    }
    errno = saved;
}

bool suspendPending() { return handlerState.suspendAsked.load(); }

bool takeSuspend() { return handlerState.suspendAsked.exchange(false); }

std::sig_atomic_t resizes() { return handlerState.resizeCount.load(); }

}  // namespace sw::signals

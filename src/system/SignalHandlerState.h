#pragma once

// Inside the signal routines only.
#include <signal.h>
#include <termios.h>

#include <atomic>
#include <csignal>
#include <string>

namespace sw::signals::detail {

// What the signal handlers read and write. A handler is given nothing but the signal (and a
// fault's details), so whatever it reads or writes must be found at file level: it is gathered
// here, made by the installations and read by the signal routines. What a handler writes is a
// lock-free atomic.
struct HandlerState {
    std::atomic<int> stopSignal{0};
    // The print spooler's library reads this as a plain int between the slices of its connection
    // wait; our side stores to it only through atomic_ref, a plain aligned store on this ABI.
    alignas(std::atomic_ref<int>::required_alignment) int spoolerCancel = 0;
    std::atomic<bool> suspendAsked{false};
    std::atomic<std::sig_atomic_t> resizeCount{0};
    std::atomic<int> wakeRead{-1}, wakeWrite{-1};
    struct sigaction beforeResize {};       // curses' SIGWINCH handler, called after ours
    struct sigaction beforeCrash[NSIG] {};  // the fault handlers ours hand over to
    // Set before a crash can need it and kept until the next is set, so the handler reads only
    // stable memory.
    std::string restoreBytes;
    int restoreFd = -1;
    termios savedSettings{};
    std::atomic<bool> restoreArmed{false};
};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free &&
              std::atomic<std::sig_atomic_t>::is_always_lock_free && std::atomic_ref<int>::is_always_lock_free);
extern HandlerState handlerState;

}  // namespace sw::signals::detail

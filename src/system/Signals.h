#pragma once

#include <poll.h>
#include <signal.h>
#include <termios.h>

#include <csignal>
#include <string>

namespace sw::signals {

// The program's handlers, in place while this lives. Every signal whose default would end the
// program is handled. Those that ask it to end (SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGALRM, SIGXCPU,
// the real-time ones...) only set a flag and wake the program's waits; a blocking call they
// interrupt fails with EINTR and the program acts on the flag; one that was ignored when the
// installation was made stays ignored (nohup). Those that stand for a fault (SIGSEGV, SIGABRT,
// SIGTRAP...) put the terminal back as it was, then hand the signal to the handler that was there
// before (a sanitizer's) or end the program by it, on a stack of their own so that a stack
// overflow does too. SIGPIPE and SIGXFSZ are ignored: a reader gone and a file grown past its
// limit are write errors.
// The destructor puts back every action, and the signal stack, that were there before, so that
// installations nest. Throws Failure when a handler cannot be set.
class Installation {
public:
    // SIGQUIT (Ctrl+\) is a fault in the full-screen program, where it dies of it as of any other;
    // a command takes it as a stop like SIGINT, so that what it was making is not left half made.
    enum class Quit { fault, stop };
    explicit Installation(Quit quit = Quit::fault);
    ~Installation();
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

private:
    void putBack();

    struct sigaction before_[NSIG];
    struct sigaction chainedBefore_[NSIG];  // an outer installation's hand-over, put back at the end
    struct sigaction resizeBefore_;
    stack_t stackBefore_;
    bool outermost_ = false;
};

// Ends the program by the stop signal it acts on, after its clean-up (terminal restored, printout
// cancelled, message written): the signal's default action put back, the signal unblocked and
// raised, so that the parent sees the death by the signal (a shell loop stops; the shell's $? is
// still 128 + n).
[[noreturn]] void endBySignal(int signalNumber);

// Every signal blocked in the calling thread while this lives, and the mask put back after.
class EverySignalBlocked {
public:
    EverySignalBlocked();
    ~EverySignalBlocked();
    EverySignalBlocked(const EverySignalBlocked&) = delete;
    EverySignalBlocked& operator=(const EverySignalBlocked&) = delete;

private:
    sigset_t before_;
};

// Starts a worker thread (`start` makes it: std::thread, std::async) with every signal blocked. A
// new thread takes the mask of the one that makes it, from its first instruction on, so a stop is
// always taken by the thread that waits for it and acts on the flag, never by a worker.
template <class Start>
auto startWorker(Start&& start) -> decltype(start()) {
    const EverySignalBlocked blocked;
    return start();
}

// The stop signal that arrived, or 0.
int pending();
// A flag the print spooler's library polls to give up a connection attempt: non-zero once a stop
// signal came.
int* stopFlag();

// Throws Interrupted when a stop signal has arrived.
void actOnStop();

// For a call that failed with `error`: true when a signal only interrupted it and it is to be made
// again. Throws Interrupted when that signal, or an earlier one, asks the program to end.
bool retry(int error);

// What a handler calls to wake a wait; async-signal-safe.
void wake();
// The program's wait: sleeps until `other` (when given) is ready, a handled signal arrives or
// timeoutMs pass (-1: however long), then acts on a stop signal. Gives poll's result, with
// other->revents filled in and errno as poll left it. A handled signal wakes it through a pipe,
// which is emptied when it woke the wait.
int await(pollfd* other, int timeoutMs);

// What to send the terminal, and which settings to put back, if the program crashes.
void setEmergencyRestore(int terminalFd, const termios& settings, std::string bytes);
void clearEmergencyRestore();

// Ctrl+Z (SIGTSTP) only sets a flag and wakes the waits, so that the terminal can be put back
// before the program stops; the terminal installs this before curses starts, and curses then
// leaves SIGTSTP alone. A SIGTSTP ignored when the program started stays ignored.
void handleSuspend();
// True, once, when a SIGTSTP has arrived since the last call.
bool takeSuspend();
// True when a SIGTSTP has arrived and is still to be acted on.
bool suspendPending();
// Stops the program as SIGTSTP's default would have (not at all in an orphaned process group, as
// the system has it), and returns once it is continued.
void stopHere();

// Curses learns of a resize only in a key wait. Counted here as well, so that a present while
// no key is read (a printer holding a printout) can redraw for a resize it would otherwise miss,
// even one undone before the program looked. Called after curses has put its own handler in
// place: ours goes in front of it, once.
void countResizes();
// How many resizes have arrived since the program started.
std::sig_atomic_t resizes();

}  // namespace sw::signals

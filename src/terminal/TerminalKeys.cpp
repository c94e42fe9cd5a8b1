#include "terminal/Terminal.h"

// The keyboard: the key wait, asleep until a key or a signal comes, the escape sequences curses
// did not know taken whole, and the check for a terminal that has hung up.

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <poll.h>

#include <cerrno>

#include "model/Failure.h"
#include "system/Signals.h"
#include "terminal/KeyDecoder.h"

namespace sw {
namespace {

constexpr int keyWaitMs = 100;  // how long a key that has begun to arrive may take to arrive whole

}  // namespace

// Sleeps until the terminal has something to read or a signal has come, however long that is.
// True when there is input. A terminal that has hung up without a signal reads as an endless
// stream of nothing; end rather than wait on it for ever.
bool Terminal::awaitInput() {
    pollfd terminal{fileno(input_), POLLIN, 0};
    const int ready = signals::await(&terminal, -1);
    if (ready < 0 && errno != EINTR) throw Failure(systemError("wait for", "the terminal", errno));
    actOnSignals();
    if ((terminal.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) throw Failure("The terminal has gone away");
    return (terminal.revents & POLLIN) != 0;
}

int Terminal::readRaw(wint_t& character, int timeoutMs) {
    wtimeout(stdscr, timeoutMs);
    return wget_wch(stdscr, &character);
}

// An Esc on its own is Esc. Esc followed at once by more is a key curses did not know: a
// modified function or cursor key (Esc [ ... final, Esc O x) or Alt with a key. Such a key has
// no character, and the whole sequence is taken so that none of it arrives as typing.
std::uint8_t Terminal::decodeEscape() {
    wint_t next = 0;
    if (readRaw(next, 0) == ERR) return 27;
    if (next == '[') {
        for (int i = 0; i < 32; ++i) {
            if (readRaw(next, 0) == ERR) break;
            if (next >= 0x40 && next <= 0x7E) break;
        }
    } else if (next == 'O') {
        readRaw(next, 0);
    }
    return 0;
}

std::uint8_t Terminal::nextKey() {
    beforeWait();
    int timeoutMs = 0;  // what curses holds already, or the terminal has sent, is taken first
    for (;;) {
        wint_t character = 0;
        const int status = readRaw(character, timeoutMs);
        actOnSignals();
        if (status == ERR) {
            timeoutMs = awaitInput() ? keyWaitMs : 0;
            continue;
        }
        timeoutMs = 0;
        const int code = decodeKey(status, character);
        if (code < 0) {
            checkSize();
            forceRedraw_ = true;
            present();
            continue;
        }
        const std::uint8_t key =
            code == 27 && status != KEY_CODE_YES ? decodeEscape() : static_cast<std::uint8_t>(code);
        if (tooSmall_) continue;  // keys are not taken while the screen cannot be seen
        return key;
    }
}

}  // namespace sw

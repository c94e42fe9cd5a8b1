#include "terminal/Terminal.h"

// The terminal's life cycle: curses started on first use, the terminal put back as it was, and
// what the program tells the terminal at a wait.

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>
// term.h names capabilities as macros; these two clash with ordinary words.
#undef columns
#undef lines
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cuchar>
#include <langinfo.h>

#include "model/Cp437.h"
#include "model/Failure.h"
#include "system/Signals.h"
#include "terminal/KeyDecoder.h"

namespace sw {
namespace {

constexpr double presentInterval = 0.030;
constexpr int outputsPerClockReading = 32;  // a printout calls duringOutput for every row or line

std::string capability(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    return value;
}

}  // namespace

Terminal::Terminal(const TextScreen& model, std::FILE* output, std::FILE* input)
    : model_(model), output_(output), input_(input) {}

Terminal::~Terminal() { stop(); }

void Terminal::start() {
    if (started_) return;
    if (!isatty(fileno(input_)) || !isatty(fileno(output_)))
        throw Failure("Standard input and output must be a terminal");
    termios& original = original_;
    if (tcgetattr(fileno(input_), &original) != 0)
        throw Failure(systemError("read the settings of", "the terminal", errno));

    const char* codeset = nl_langinfo(CODESET);
    unicode_ = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;

    set_escdelay(25);
    signals::handleSuspend();  // before curses, which then leaves SIGTSTP to the program
    curses_ = newterm(nullptr, output_, input_);
    const char* term = std::getenv("TERM");
    const std::string refused = std::string("Cannot use the terminal type '") + (term ? term : "") + "'";
    if (curses_ == nullptr) throw Failure(refused);
    // Every row is drawn where it belongs, or the screen is rubbish.
    if (capability("cup").empty()) {
        endwin();
        delscreen(curses_);
        curses_ = nullptr;
        throw Failure(refused + ": it cannot place the cursor");
    }
    started_ = true;
    signals::countResizes();
    resizesSeen_ = signals::resizes();
    signals::setEmergencyRestore(fileno(output_), original,
                                 capability("rmkx") + capability("sgr0") + capability("cnorm") + capability("rmcup"));
    cbreak();  // Ctrl+C and Ctrl+Z keep their meaning
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    typeahead(-1);  // an update goes out whole, in one write, not cut short by a key typed meanwhile
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    leaveok(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    for (int i = 0; i < keypadBindingCount; ++i) define_key(keypadBindings[i].sequence, keypadKeyCode(i));

    colours_ = has_colors();
    if (colours_) {
        start_color();
        colours16_ = COLORS >= 16;
    }
    pairs_.fill(-1);
    // Curses puts the terminal back in the colours of pair 0 at the end of every update. Typed
    // text is bright white on black: with that pair 0, the echo of a key is the character alone.
    if (colours16_ && assume_default_colors(COLOR_WHITE + 8, COLOR_BLACK) == OK)
        pairs_[static_cast<std::size_t>(typingForeground * 8 + typingBackground)] = 0;
    curs_set(0);
    // Curses sends every cursor move of an update in a write of its own until it has once come
    // back from endwin; it is taken through that here, before anything is drawn. The program's
    // settings stand in for the shell's meanwhile, so that no key typed ahead is echoed; leaving
    // puts the terminal's own settings back.
    def_shell_mode();
    endwin();
    forceRedraw_ = true;
    checkSize();
}

void Terminal::stop() {
    if (!started_) return;
    started_ = false;
    curs_set(1);
    endwin();
    tcsetattr(fileno(input_), TCSADRAIN, &original_);
    delscreen(curses_);
    curses_ = nullptr;
    signals::clearEmergencyRestore();
    if (leaveScreenShown_) {
        // The text as it stood, without the blank rows at the bottom and blanks at line ends.
        int lastRow = 0;
        std::string rows[TextScreen::rows];
        for (int row = 1; row <= TextScreen::lastScrollingRow; ++row) {
            std::string& out = rows[row - 1];
            std::string text = model_.rowText(row);
            std::mbstate_t state{};
            std::size_t end = text.find_last_not_of(std::string(" \0", 2));
            if (end == std::string::npos) continue;
            for (std::size_t i = 0; i <= end; ++i) {
                const auto code = static_cast<std::uint8_t>(text[i]);
                char bytes[MB_LEN_MAX];
                const std::size_t length =
                    unicode_ ? std::c32rtomb(bytes, cp437::toUnicode(code), &state) : static_cast<std::size_t>(-1);
                if (length != static_cast<std::size_t>(-1)) out.append(bytes, length);
                else out += cp437::asciiFallback(code);
            }
            lastRow = row;
        }
        for (int row = 1; row <= lastRow; ++row) std::fprintf(output_, "%s\n", rows[row - 1].c_str());
        std::fflush(output_);
    }
}

void Terminal::actOnSignals() {
    signals::actOnStop();
    if (signals::takeSuspend()) suspend();
}

// Ctrl+Z: the terminal put back as it was, the program stopped until the shell continues it, and
// then the whole screen drawn again.
void Terminal::suspend() {
    if (started_) {
        curs_set(1);
        endwin();
        tcsetattr(fileno(input_), TCSADRAIN, &original_);
    }
    signals::stopHere();
    if (!started_) return;
    forceRedraw_ = true;
    present();
}

void Terminal::ring() {
    start();
    beep();
}

void Terminal::beforeWait() {
    actOnSignals();
    present();
}

void Terminal::duringOutput() {
    actOnSignals();
    if (++outputsUnclocked_ < outputsPerClockReading) return;
    outputsUnclocked_ = 0;
    if (clock_.now() - lastPresent_ >= presentInterval) present();
}

}  // namespace sw

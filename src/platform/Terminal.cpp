#include "platform/Terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>
// term.h names capabilities as macros; these two clash with ordinary words.
#undef columns
#undef lines
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <langinfo.h>

#include "platform/Cp437.h"
#include "platform/Failure.h"
#include "platform/KeyDecoder.h"
#include "platform/Signals.h"

namespace sw {
namespace {

constexpr int keyWaitMs = 100;  // how often a key wait looks at the stop flag
constexpr double presentInterval = 0.030;
constexpr int outputsPerClockReading = 32;  // a printout calls duringOutput for every line
constexpr int minimumRows = 24;  // row 25 is never written, so 24 rows show everything

// Curses learns of a resize only in a key wait. Counted here as well, so that a present while
// no key is read (a printer holding a printout) can redraw for a resize it would otherwise miss,
// even one undone before the program looked.
volatile std::sig_atomic_t resizes = 0;
std::sig_atomic_t resizesSeen = 0;
struct sigaction cursesOnResize {};

extern "C" void onResize(int signalNumber) {
    resizes = resizes + 1;
    if (cursesOnResize.sa_handler != SIG_DFL && cursesOnResize.sa_handler != SIG_IGN)
        cursesOnResize.sa_handler(signalNumber);
}

// After curses has put its own handler in place: ours goes in front of it, once.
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

// DOS colour numbers have blue and red the other way round from curses'.
constexpr short cursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// The line-drawing set of terminals that cannot show Unicode; 0 where it has nothing close.
chtype acsFor(std::uint8_t code) {
    switch (code) {
        case 218: case 201: case 213: case 214: return ACS_ULCORNER;
        case 191: case 187: case 184: case 183: return ACS_URCORNER;
        case 192: case 200: case 211: case 212: return ACS_LLCORNER;
        case 217: case 188: case 189: case 190: return ACS_LRCORNER;
        case 196: case 205: return ACS_HLINE;
        case 179: case 186: return ACS_VLINE;
        case 195: case 204: case 198: case 199: return ACS_LTEE;
        case 180: case 185: case 181: case 182: return ACS_RTEE;
        case 194: case 203: case 209: case 210: return ACS_TTEE;
        case 193: case 202: case 207: case 208: return ACS_BTEE;
        case 197: case 206: case 215: case 216: return ACS_PLUS;
        case 219: case 220: case 223: case 221: case 222: return ACS_BLOCK;
        case 176: case 177: case 178: return ACS_CKBOARD;
        case 254: return ACS_BULLET;
        case 248: return ACS_DEGREE;
        case 241: return ACS_PLMINUS;
        case 242: return ACS_GEQUAL;
        case 243: return ACS_LEQUAL;
        case 227: return ACS_PI;
        case 156: return ACS_STERLING;
        default: return 0;
    }
}

std::string capability(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    return value;
}

void writeUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

Terminal::Terminal(const TextScreen& model, std::FILE* output, std::FILE* input)
    : model_(model), output_(output), input_(input) {}

Terminal::~Terminal() { stop(); }

void Terminal::start() {
    if (started_) return;
    if (!isatty(fileno(input_)) || !isatty(fileno(output_)))
        throw Failure("Standard input and output must be a terminal");
    termios original{};
    tcgetattr(fileno(input_), &original);

    const char* codeset = nl_langinfo(CODESET);
    unicode_ = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;

    set_escdelay(25);
    curses_ = newterm(nullptr, output_, input_);
    if (curses_ == nullptr) {
        const char* term = std::getenv("TERM");
        throw Failure(std::string("Cannot use the terminal type '") + (term ? term : "") + "'");
    }
    started_ = true;
    countResizes();
    resizesSeen = resizes;
    signals::setEmergencyRestore(fileno(output_), original,
                                 capability("rmkx") + capability("sgr0") + capability("cnorm") +
                                     capability("rmcup"));
    cbreak();  // Ctrl+C and Ctrl+Z keep their meaning
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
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
    curs_set(0);
    forceRedraw_ = true;
    checkSize();
}

void Terminal::stop() {
    if (!started_) return;
    started_ = false;
    curs_set(1);
    endwin();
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
            std::size_t end = text.find_last_not_of(std::string(" \0", 2));
            if (end == std::string::npos) continue;
            for (std::size_t i = 0; i <= end; ++i) {
                const auto code = static_cast<std::uint8_t>(text[i]);
                if (unicode_)
                    writeUtf8(out, cp437::toUnicode(code));
                else
                    out += cp437::asciiFallback(code);
            }
            lastRow = row;
        }
        for (int row = 1; row <= lastRow; ++row) std::fprintf(output_, "%s\n", rows[row - 1].c_str());
        std::fflush(output_);
    }
}

void Terminal::actOnSignals() const {
    if (const int signalNumber = signals::pending()) throw Interrupted(signalNumber);
}

// A terminal that has hung up without a signal reads as an endless stream of nothing; end
// rather than wait on it for ever.
void Terminal::checkConnected() const {
    pollfd terminal{fileno(input_), POLLIN, 0};
    if (::poll(&terminal, 1, 0) > 0 && (terminal.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
        throw Failure("The terminal has gone away");
}

void Terminal::checkSize() {
    int height = 0, width = 0;
    getmaxyx(stdscr, height, width);
    const bool small = height < minimumRows || width < TextScreen::columns;
    if (small) {
        werase(stdscr);
        attrset(A_NORMAL);
        mvaddstr(0, 0, "Stickerwrite ][ needs a terminal of at least 80 x 24.");
        char now[64];
        std::snprintf(now, sizeof now, "This one is %d x %d: please enlarge it.", width, height);
        mvaddstr(1, 0, now);
        curs_set(0);
        refresh();
    } else if (tooSmall_) {
        forceRedraw_ = true;
    }
    tooSmall_ = small;
}

int Terminal::colourPair(int foreground, int background) {
    short& pair = pairs_[static_cast<std::size_t>(foreground * 8 + background)];
    if (pair < 0) {
        const int fg = colours16_ ? cursesColour[foreground & 7] + (foreground >= 8 ? 8 : 0)
                                  : cursesColour[foreground & 7];
        const int made = alloc_pair(fg, cursesColour[background & 7]);
        pair = static_cast<short>(made < 0 ? 0 : made);
    }
    return pair;
}

void Terminal::drawCell(int row, int column, const Cell& cell) {
    attr_t attributes = A_NORMAL;
    short pair = 0;
    if (colours_) {
        pair = static_cast<short>(colourPair(cell.foreground, cell.background));
        if (!colours16_ && cell.foreground >= 8) attributes |= A_BOLD;
    } else {
        if (cell.foreground >= 8) attributes |= A_BOLD;
        if (cell.background != 0) attributes |= A_REVERSE;
    }
    // Writing the bottom-right cell reports an error although the cell is drawn: ignore it.
    if (unicode_) {
        wchar_t text[2] = {static_cast<wchar_t>(cp437::toUnicode(cell.code)), L'\0'};
        cchar_t wide;
        setcchar(&wide, text, attributes, pair, nullptr);
        mvwadd_wch(stdscr, row - 1, column - 1, &wide);
    } else {
        chtype glyph = acsFor(cell.code);
        if (glyph == 0) glyph = static_cast<unsigned char>(cp437::asciiFallback(cell.code));
        mvwaddch(stdscr, row - 1, column - 1, glyph | attributes | static_cast<chtype>(COLOR_PAIR(pair)));
    }
}

void Terminal::present() {
    start();
    presenting();
    lastPresent_ = clock_.now();
    if (resizes != resizesSeen) {
        resizesSeen = resizes;
        winsize size {};
        if (::ioctl(fileno(output_), TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
            resizeterm(size.ws_row, size.ws_col);
        forceRedraw_ = true;
        checkSize();
    }
    if (tooSmall_) return;
    if (!forceRedraw_ && shownVersion_ == model_.version()) return;
    const int height = getmaxy(stdscr);
    const int rows = height < TextScreen::rows ? height : TextScreen::rows;
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= TextScreen::columns; ++column) {
            const Cell& cell = model_.cellAt(row, column);
            Cell& shown = shown_[static_cast<std::size_t>((row - 1) * TextScreen::columns + column - 1)];
            if (!forceRedraw_ && shown == cell) continue;
            drawCell(row, column, cell);
            shown = cell;
        }
    }
    if (forceRedraw_) clearok(curscr, TRUE);
    forceRedraw_ = false;
    shownVersion_ = model_.version();
    if (model_.cursorVisible() && model_.cursorRow() <= rows) {
        wmove(stdscr, model_.cursorRow() - 1, model_.cursorColumn() - 1);
        curs_set(1);
    } else {
        curs_set(0);
    }
    wnoutrefresh(stdscr);
    doupdate();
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
    for (;;) {
        wint_t character = 0;
        const int status = readRaw(character, keyWaitMs);
        actOnSignals();
        if (status == ERR) {
            checkConnected();
            continue;
        }
        const int code = decodeKey(status, character);
        if (code < 0) {
            checkSize();
            forceRedraw_ = true;
            present();
            continue;
        }
        const std::uint8_t key = code == 27 && status != KEY_CODE_YES ? decodeEscape() : static_cast<std::uint8_t>(code);
        if (tooSmall_) continue;  // keys are not taken while the screen cannot be seen
        return key;
    }
}

}  // namespace sw

#include "terminal/Terminal.h"

// Drawing: the screen model's cells compared with those last shown, and only the changed ones
// drawn, in colour, in the terminal's own line drawing or in ASCII as the terminal can.

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <sys/ioctl.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/SmallTerminal.h"
#include "model/Cp437.h"
#include "system/Signals.h"

namespace sw {
namespace {

constexpr int minimumRows = 24;  // row 25 is never written, so 24 rows show everything

// DOS colour numbers have blue and red the other way round from curses'.
constexpr short cursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

}  // namespace

void Terminal::checkSize() {
    int height = 0, width = 0;
    getmaxyx(stdscr, height, width);
    const bool small = height < minimumRows || width < TextScreen::columns;
    if (small) {
        werase(stdscr);
        attrset(colours_ ? COLOR_PAIR(colourPair(7, 0)) : A_NORMAL);
        const std::vector<std::string> notice = smallTerminalNotice(width, height);
        for (std::size_t row = 0; row < notice.size(); ++row)
            mvaddnstr(static_cast<int>(row), 0, notice[row].c_str(), width);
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
        const int fg =
            colours16_ ? cursesColour[foreground & 7] + (foreground >= 8 ? 8 : 0) : cursesColour[foreground & 7];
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
        const char lineDrawing = cp437::lineDrawing(cell.code);
        chtype glyph = lineDrawing != 0 ? NCURSES_ACS(lineDrawing) : 0;
        if (glyph == 0) glyph = static_cast<unsigned char>(cp437::asciiFallback(cell.code));
        mvwaddch(stdscr, row - 1, column - 1, glyph | attributes | static_cast<chtype>(COLOR_PAIR(pair)));
    }
}

void Terminal::present() {
    start();
    presenting();
    lastPresent_ = clock_.now();
    if (signals::resizes() != resizesSeen_) {
        resizesSeen_ = signals::resizes();
        winsize size{};
        if (::ioctl(fileno(output_), TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
            resizeterm(size.ws_row, size.ws_col);
        forceRedraw_ = true;
        checkSize();
    }
    if (tooSmall_) return;
    if (!forceRedraw_ && shownVersion_ == model_.version()) return;
    const int height = getmaxy(stdscr);
    const int rows = height < TextScreen::rows ? height : TextScreen::rows;
    int lastRow = 0, lastColumn = 0;  // the cell drawn last
    for (int row = 1; row <= rows; ++row) {
        // Most rows have not changed since the last present: each is compared whole first.
        Cell* shownRow = &shown_[static_cast<std::size_t>((row - 1) * TextScreen::columns)];
        if (!forceRedraw_ && std::memcmp(shownRow, &model_.cellAt(row, 1), TextScreen::columns * sizeof(Cell)) == 0)
            continue;
        for (int column = 1; column <= TextScreen::columns; ++column) {
            const Cell& cell = model_.cellAt(row, column);
            Cell& shown = shown_[static_cast<std::size_t>((row - 1) * TextScreen::columns + column - 1)];
            if (!forceRedraw_ && shown == cell) continue;
            drawCell(row, column, cell);
            shown = cell;
            lastRow = row, lastColumn = column;
        }
    }
    if (forceRedraw_) clearok(curscr, TRUE);
    forceRedraw_ = false;
    shownVersion_ = model_.version();
    // A hidden cursor waits on the cell drawn last, where typing goes on: the next update then
    // starts there without a move, which curses sends in a write of its own.
    const bool cursorShown = model_.cursorVisible() && model_.cursorRow() <= rows;
    if (cursorShown) wmove(stdscr, model_.cursorRow() - 1, model_.cursorColumn() - 1);
    else if (lastRow > 0) wmove(stdscr, lastRow - 1, lastColumn - 1);
    curs_set(cursorShown ? 1 : 0);
    wnoutrefresh(stdscr);
    doupdate();
}

}  // namespace sw

#include "model/TextScreen.h"

#include <algorithm>

namespace sw {

TextScreen::TextScreen() { clear(); }

void TextScreen::clear() {
    cells_.fill(Cell{' ', static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)});
    cursorRow_ = 1;
    cursorColumn_ = 1;
    ++version_;
}

void TextScreen::setColours(int foreground, int background) {
    foreground_ = foreground & 15;
    background_ = background & 7;
}

void TextScreen::locate(int row, int column) {
    cursorRow_ = std::clamp(row, 1, rows);
    cursorColumn_ = std::clamp(column, 1, columns);
    ++version_;
}

void TextScreen::write(std::string_view codes) {
    for (char c : codes) put(static_cast<std::uint8_t>(c));
    ++version_;
}

void TextScreen::put(std::uint8_t code) {
    cells_[index(cursorRow_, cursorColumn_)] =
        Cell{code, static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)};
    if (++cursorColumn_ > columns) newLine();
}

void TextScreen::newLine() {
    cursorColumn_ = 1;
    if (cursorRow_ >= lastScrollingRow) {
        scrollUp();
        cursorRow_ = lastScrollingRow;
    } else {
        ++cursorRow_;
    }
    ++version_;
}

// Rows 1..24 move up; the freed row 24 takes the current colours. Row 25 stays.
void TextScreen::scrollUp() {
    std::copy(cells_.begin() + columns, cells_.begin() + lastScrollingRow * columns, cells_.begin());
    std::fill(cells_.begin() + (lastScrollingRow - 1) * columns, cells_.begin() + lastScrollingRow * columns,
              Cell{' ', static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)});
}

std::string TextScreen::rowText(int row) const {
    std::string text;
    text.reserve(columns);
    for (int column = 1; column <= columns; ++column) text += static_cast<char>(cellAt(row, column).code);
    return text;
}

bool TextScreen::operator==(const TextScreen& other) const {
    return cells_ == other.cells_ && cursorRow_ == other.cursorRow_ && cursorColumn_ == other.cursorColumn_ &&
           foreground_ == other.foreground_ && background_ == other.background_ &&
           cursorVisible_ == other.cursorVisible_;
}

}  // namespace sw

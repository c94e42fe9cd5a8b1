#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace sw {

struct Cell {
    std::uint8_t code = ' ';
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
    bool operator==(const Cell&) const = default;
};

// The 80 x 25 colour text console: cells of code-page-437 codes, the cursor and the colours.
// Rows and columns count from 1. Writing in column 80 moves the cursor to column 1 of the next
// row; a new line past row 24 scrolls rows 1..24 up by one, and row 25 never moves. Codes are
// stored as they are: a control code written here is a glyph, not an action.
class TextScreen {
public:
    static constexpr int rows = 25;
    static constexpr int columns = 80;
    static constexpr int lastScrollingRow = 24;

    TextScreen();

    void clear();  // in the current colours, cursor to row 1, column 1
    void setColours(int foreground, int background);
    void locate(int row, int column);
    void write(std::string_view codes);
    void writeAt(int row, int column, std::string_view codes) {
        locate(row, column);
        write(codes);
    }
    void newLine();
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }

    const Cell& cellAt(int row, int column) const { return cells_[index(row, column)]; }
    std::string rowText(int row) const;  // the 80 codes of a row
    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_; }
    bool cursorVisible() const { return cursorVisible_; }
    int foreground() const { return foreground_; }
    int background() const { return background_; }

    // Grows on every change, so a presenter can tell whether there is anything new to show.
    std::uint64_t version() const { return version_; }
    bool operator==(const TextScreen& other) const;

private:
    static std::size_t index(int row, int column) {
        return static_cast<std::size_t>((row - 1) * columns + (column - 1));
    }
    void put(std::uint8_t code);
    void scrollUp();

    std::array<Cell, rows * columns> cells_{};
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
    int foreground_ = 7;
    int background_ = 0;
    bool cursorVisible_ = true;
    std::uint64_t version_ = 0;
};

}  // namespace sw

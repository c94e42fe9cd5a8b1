#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace sw {

class Printer;
class TextScreen;

// What the printing commands show while they print: counters and the progress bar of row 20.
namespace progress {

constexpr char shade = '\xB1';  // the medium-shade block
constexpr int barLength = 70;

// An exact count in the number format: " 34 ", and the exponent form beyond seven digits.
std::string formatCount(std::int64_t value);

// Writes at the cursor, in 15 on 0, each text of `parts` in turn; every second one, a number,
// stands in 0 on 7 and leaves the colours at 15 on 0.
void writeCounter(TextScreen& screen, int row, int column, std::initializer_list<std::string_view> parts);

// The dim frame of the bar in 7 on 0; the colours are 15 on 0 afterwards.
void drawBarFrame(TextScreen& screen);
// The bright part of the bar, `length` characters from its start, in 15 on 0.
void drawBar(TextScreen& screen, int length);
// The bar's length for `done` of `total`: the nearest whole number to barLength x done / total,
// halves upwards.
inline int barFor(std::int64_t done, std::int64_t total) {
    return static_cast<int>((2 * barLength * done + total) / (2 * total));
}

// The counters of a label printout, "Label n of total." on row 13 and "Line i of lines. " on
// row 15, kept as numbers while the lines go out. The printer has them drawn whenever the screen
// may be seen with the line being printed: at every present and before every hand-over to its
// port. A line's numbers are set before the line is printed.
class LabelCounters {
public:
    LabelCounters(TextScreen& screen, Printer& printer, std::int64_t totalLabels, int linesPerLabel);
    ~LabelCounters();  // the printer no longer draws them
    LabelCounters(const LabelCounters&) = delete;
    LabelCounters& operator=(const LabelCounters&) = delete;

    void setLabel(std::int64_t label) { label_ = label; }
    void setLine(int line) { line_ = line; }

private:
    void draw();

    TextScreen& screen_;
    Printer& printer_;
    const std::string totalShown_, linesShown_;
    std::int64_t label_ = 0, labelShown_ = -1;
    int line_ = 0, lineShown_ = -1;
};

}  // namespace progress
}  // namespace sw

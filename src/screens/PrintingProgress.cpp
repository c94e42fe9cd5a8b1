/*
 * Formats the counts a printout shows and draws them, with the progress bar, straight onto the
 * text screen. The plain functions position, colour and write at once, and leave the colours at 15
 * on 0. LabelCounters works the other way round: its setters only store numbers, and the printer
 * calls back through a hook to have them drawn, so printing many lines costs no screen work until
 * a draw is due.
 */
#include "screens/PrintingProgress.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "core/Number.h"
#include "model/Printer.h"
#include "model/TextScreen.h"

namespace sw::progress {

std::string formatCount(std::int64_t value) {
    // Seven digits show as they are; beyond that the number format has its exponent form.
    if (value <= -10'000'000 || value >= 10'000'000) {
        char digits[32];
        // Seven significant digits, so 12345678 becomes " 1.234568E+07 ". Taking the magnitude as
        // a double also avoids negating the smallest 64-bit value, which would overflow.
        std::snprintf(digits, sizeof digits, "%.7G", std::abs(static_cast<double>(value)));
        return std::string(1, value < 0 ? '-' : ' ') + digits + ' ';
    }
    char digits[16];
    // The negation cannot overflow here, because the branch above has taken all values of eight
    // digits or more.
    const auto end = std::to_chars(digits, digits + sizeof digits, value < 0 ? -value : value).ptr;
    std::string text(1, value < 0 ? '-' : ' ');
    text.append(digits, end);
    text += ' ';
    return text;
}

void writeCounter(TextScreen& screen, int row, int column, std::initializer_list<std::string_view> parts) {
    screen.locate(row, column);
    bool number = false;
    for (std::string_view part : parts) {
        screen.setColours(number ? 0 : 15, number ? 7 : 0);
        screen.write(part);
        number = !number;
    }
    screen.setColours(15, 0);
}

void drawBarFrame(TextScreen& screen) {
    screen.setColours(7, 0);
    screen.writeAt(20, 5, std::string(barLength, shade));
    screen.setColours(15, 0);
}

void drawBar(TextScreen& screen, int length) {
    screen.setColours(15, 0);
    screen.writeAt(20, 5, std::string(static_cast<std::size_t>(length), shade));
}

LabelCounters::LabelCounters(TextScreen& screen, Printer& printer, std::int64_t totalLabels, int linesPerLabel)
    : screen_(screen),
      printer_(printer),
      totalShown_(formatCount(totalLabels)),
      linesShown_(formatCount(linesPerLabel)) {
    // The hook holds this object's address, so the object must stay where it is until the
    // destructor takes the hook away.
    printer_.setScreenHook([this] { draw(); });
}

LabelCounters::~LabelCounters() { printer_.setScreenHook({}); }

// The cursor and colours stay as the printout left them, as if the counters had been written then.
void LabelCounters::draw() {
    // The shown values start at -1 and the current ones at 0, so the first call draws both
    // counters even before a number is set.
    if (label_ == labelShown_ && line_ == lineShown_) return;
    const int row = screen_.cursorRow(), column = screen_.cursorColumn();
    const int foreground = screen_.foreground(), background = screen_.background();
    if (label_ != labelShown_) writeCounter(screen_, 13, 29, {"Label ", formatCount(label_), " of ", totalShown_, "."});
    writeCounter(screen_, 15, 30, {"Line ", formatCount(line_), " of ", linesShown_, ". "});
    labelShown_ = label_;
    lineShown_ = line_;
    screen_.locate(row, column);
    screen_.setColours(foreground, background);
}

}  // namespace sw::progress

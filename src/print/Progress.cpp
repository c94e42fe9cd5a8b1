#include "print/Progress.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "core/Number.h"
#include "model/TextScreen.h"

namespace sw::progress {

std::string formatCount(std::int64_t value) {
    // Seven digits show as they are; beyond that the number format has its exponent form.
    if (value <= -10'000'000 || value >= 10'000'000) {
        char digits[32];
        std::snprintf(digits, sizeof digits, "%.7G", std::abs(static_cast<double>(value)));
        return std::string(1, value < 0 ? '-' : ' ') + digits + ' ';
    }
    char digits[16];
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

}  // namespace sw::progress

#pragma once

// The codes a label may carry, encoded by libzint, and where on the label they stand beside its
// lines. Lengths in points from the label's top left.
#include <string>
#include <string_view>
#include <vector>

#include "pages/PageMaker.h"

namespace sw::pages {

struct Metrics;

inline constexpr double pointsPerInch = 72, pointsPerMm = pointsPerInch / 25.4;

// The Intelligent Mail barcode's nominal sizes.
namespace imb {
inline constexpr double barWidth = 0.020 * pointsPerInch, pitch = pointsPerInch / 22;
inline constexpr double full = 0.145 * pointsPerInch, tracker = 0.048 * pointsPerInch;
inline constexpr double ascender = 0.0965 * pointsPerInch;  // and the descender: the tracker and one end
inline constexpr double clearAcross = 0.125 * pointsPerInch, clearAboveAndBelow = 0.028 * pointsPerInch;
inline constexpr int bars = 65;
inline constexpr double length = (bars - 1) * pitch + barWidth;
}  // namespace imb

// An encoded code: its modules row by row (1 dark), or an Intelligent Mail barcode's bars, each
// F (full), A (ascender), D (descender) or T (tracker).
struct Symbol {
    CodeKind kind = CodeKind::none;
    int rows = 0, columns = 0;
    std::vector<unsigned char> modules;
    std::string bars;
    std::string_view value;  // what was encoded, for the messages; the caller's
    bool dark(int row, int column) const {
        return modules[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                       static_cast<std::size_t>(column)] != 0;
    }
};

// What a code is encoded for. A QR code's size is the same whichever of its eight masks it
// takes, and weighing them is nine tenths of encoding one (100 us of 108 for a 45-byte link):
// measured, it takes the first unweighed; drawn, the one that reads best.
enum class Purpose { drawing, measuring };
// Encodes the value as the kind says; empty when it could, else why not, in the words that
// follow "FILE:LINE: address N: ".
std::string encode(CodeKind kind, std::string_view value, Symbol& symbol, Purpose purpose = Purpose::drawing);

struct Box {
    double x = 0, y = 0, width = 0, height = 0;
};

// The label's text area.
Box textArea(const Sheet& sheet);

// Where one label's code and lines go.
struct Layout {
    Box text;  // the room left for the lines
    Box code;  // the code's modules or bars, its quiet zones around it
};

// The symbol laid on a label of the settings' sheet; empty, or why it cannot be (its modules
// would be smaller than 0.25 mm, or the label is too small for it), as encode() says it.
std::string layOut(const Settings& settings, const Symbol& symbol, Layout& layout);

// The label's code of the settings' kind encoded and laid out, as layOut() does it; empty, or why
// it cannot be drawn, and then the label is drawn without it: layout.text is the whole text area.
// Measured, an Intelligent Mail barcode's value is only checked, as libzint would check it: its
// place is the same whatever it encodes, and a list is checked before it prints without each
// barcode encoded twice.
std::string placeCode(const Settings& settings, std::string_view value, Symbol& symbol, Layout& layout,
                      Purpose purpose);

// The room the grid is laid in: beside the largest code of the settings' kind a label can hold.
Box gridRoom(const Settings& settings);

// Empty when the sheet's labels hold the settings' kind of code with two lines of text at
// leastFittedSize, else why not (PageMaker.h's texts).
std::string codeRefusal(const Settings& settings, const Metrics& metrics);

}  // namespace sw::pages

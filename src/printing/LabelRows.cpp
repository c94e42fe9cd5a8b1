#include "printing/LabelRows.h"

#include <cmath>

namespace sw::print {
namespace {

// Far more rows than any printer will ever take, and small enough that the counters and the
// bar's arithmetic stay exact in 64 bits.
constexpr std::int64_t mostRows = 1'000'000'000'000'000;

}  // namespace

std::int64_t rowsFor(float labelCount, int labelsAcross) {
    const double rows = std::ceil(static_cast<double>(labelCount) / labelsAcross);
    if (!(rows > 0)) return 0;
    return rows >= static_cast<double>(mostRows) ? mostRows : static_cast<std::int64_t>(rows);
}

std::vector<std::string> sheetLines(const std::vector<std::string>& labelLines, int labelsAcross) {
    std::vector<std::string> lines;
    for (const std::string& labelLine : labelLines) {
        std::string& line = lines.emplace_back();
        for (int k = 0; k < labelsAcross; ++k) line += labelLine + ' ';
    }
    return lines;
}

std::string testLine(int charsPerLabel, int labelsAcross) {
    const std::string testCell(static_cast<std::size_t>(charsPerLabel), '*');
    std::string line;
    for (int k = 0; k < labelsAcross; ++k) line += testCell + "  ";
    return line;
}

}  // namespace sw::print

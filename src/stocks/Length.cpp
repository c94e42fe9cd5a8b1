#include "stocks/Length.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace sw::stocks {

std::optional<double> parseLength(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    double value = 0;
    // from_chars reads the C locale's form whatever LC_NUMERIC says; it takes no leading '+'.
    const char* first = text.data();
    if (!text.empty() && *first == '+') ++first;
    auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
    std::string_view unit(end, static_cast<std::size_t>(text.data() + text.size() - end));
    while (!unit.empty() && unit.front() == ' ') unit.remove_prefix(1);
    static constexpr std::pair<std::string_view, double> units[] = {
        {"", 1.0},    {"pt", 1.0}, {"in", pointsPerInch}, {"mm", pointsPerMillimetre}, {"cm", 10 * pointsPerMillimetre},
        {"pc", 12.0},
    };
    for (const auto& [name, points] : units)
        if (unit == name) return value * points;
    return std::nullopt;
}

std::string fixed(double value, int decimals) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (error != std::errc()) return "?";
    std::string text(buffer, end);
    // A value that rounds to zero from below is still zero.
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

std::string trimmed(double value, int decimals) {
    std::string text = fixed(value, decimals);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

namespace {

bool wholeSixteenths(double points) {
    double sixteenths = points / (pointsPerInch / 16);
    return std::abs(sixteenths - std::round(sixteenths)) < 0.01 / (pointsPerInch / 16);
}

// Millimetres as a label's maker states them: whole where the size in points is within 0.2 mm
// of a whole number (a 28 mm label measures 79 pt, 27.87 mm), else to a tenth.
std::string millimetres(double points) {
    double mm = points / pointsPerMillimetre;
    return std::abs(mm - std::round(mm)) < 0.2 ? trimmed(std::round(mm), 0) : trimmed(mm, 1);
}

}  // namespace

std::string customMedia(double width, double height) {
    if (width > height) std::swap(width, height);
    std::string size;
    if (wholeSixteenths(width) && wholeSixteenths(height))
        size = trimmed(width / pointsPerInch, 4) + "x" + trimmed(height / pointsPerInch, 4) + "in";
    else size = millimetres(width) + "x" + millimetres(height) + "mm";
    return "custom_" + size + "_" + size;
}

}  // namespace sw::stocks

#include "core/Number.h"

#include <locale.h>
#include <stdlib.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace sw {

std::string formatNumber(float value) {
    if (value == 0.0f) value = 0.0f;  // no "-0"
    // The same digits in every locale: to_chars writes as printf's %.7G does in the C locale.
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<double>(std::fabs(value)),
                                   std::chars_format::general, 7)
                         .ptr;
    std::string text(1, std::signbit(value) ? '-' : ' ');
    for (const char* c = digits; c != end; ++c) text += *c == 'e' ? 'E' : *c;
    text += ' ';
    return text;
}

float numericValue(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;

    // Take the longest prefix that has the shape of a number: sign, digits, point, digits, exponent.
    std::string number;
    std::size_t i = pos;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    bool anyDigit = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        number += text[i++];
        anyDigit = true;
    }
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            number += text[i++];
            anyDigit = true;
        }
    }
    if (!anyDigit) return 0.0f;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
        bool expDigit = false;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
            exponent += text[j++];
            expDigit = true;
        }
        if (expDigit) number += exponent;
    }
    // A point is the decimal point whatever the user's locale says.
    static const locale_t plain = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtof_l(number.c_str(), nullptr, plain);
}

int roundHalfAway(float value) {
    if (std::isnan(value)) return 0;
    const double rounded = std::round(static_cast<double>(value));
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

}  // namespace sw

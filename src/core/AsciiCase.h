#pragma once

// Case in ASCII alone: A to Z and a to z trade places, every other byte (UTF-8's, above 127,
// among them) stays as it is. Unlike std::tolower and strcasecmp it does not follow LC_CTYPE, so
// a name matches the same way under every locale (the Turkish one's dotless i included).
#include <string>
#include <string_view>

namespace sw {

constexpr char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline void makeAsciiUpper(std::string& text) {
    for (char& c : text) c = asciiUpper(c);
}

inline std::string asciiLowered(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) c = asciiLower(c);
    return lowered;
}

constexpr bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

}  // namespace sw

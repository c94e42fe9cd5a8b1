#include "core/Printable.h"

#include <cstdint>

namespace sw {
namespace {

// The length of the well-formed UTF-8 sequence of two or more bytes at the start of `text` whose
// character is not a control (C1), or 0.
std::size_t wholeCharacter(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    char32_t character = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, character = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, character = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, character = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        character = (character << 6) | (byte(i) & 0x3Fu);
    }
    const char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (character < shortest[length] || character > 0x10FFFF) return 0;  // overlong or beyond
    if (character >= 0xD800 && character <= 0xDFFF) return 0;           // a surrogate
    if (character < 0xA0) return 0;                                      // C1 controls
    return length;
}

}  // namespace

std::string printable(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const auto byte = static_cast<std::uint8_t>(text.front());
        if (byte >= 0x20 && byte < 0x7F) {
            if (byte == '\\') out += '\\';
            out += static_cast<char>(byte);
            text.remove_prefix(1);
            continue;
        }
        if (const std::size_t length = byte >= 0x80 ? wholeCharacter(text) : 0) {
            out.append(text.substr(0, length));
            text.remove_prefix(length);
            continue;
        }
        out += '\\';
        switch (byte) {
            case '\a': out += 'a'; break;
            case '\b': out += 'b'; break;
            case '\t': out += 't'; break;
            case '\n': out += 'n'; break;
            case '\v': out += 'v'; break;
            case '\f': out += 'f'; break;
            case '\r': out += 'r'; break;
            case 0x1B: out += 'e'; break;
            default:
                out += 'x';
                out += hex[byte >> 4];
                out += hex[byte & 0x0F];
        }
        text.remove_prefix(1);
    }
    return out;
}

}  // namespace sw

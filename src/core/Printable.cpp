#include "core/Printable.h"

#include <cstdint>

#include "core/Utf8.h"

namespace sw {
namespace {

// The length of the well-formed UTF-8 sequence of two or more bytes at the start of `text` whose
// character is not a control (C1), or 0.
std::size_t wholeCharacter(std::string_view text) {
    char32_t character = 0;
    const std::size_t length = decodeUtf8(text, character);
    return length >= 2 && character >= 0xA0 ? length : 0;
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

#pragma once

// UTF-8 read and written by the program's own rules, whatever the locale.
#include <cstddef>
#include <string>
#include <string_view>

namespace sw {

// The length of the well-formed UTF-8 sequence at the start of `text` and its character, or 0
// when there is none there: no overlong forms, no surrogates, nothing past U+10FFFF.
inline std::size_t decodeUtf8(std::string_view text, char32_t& character) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length;
    char32_t least;
    if (lead < 0x80) {
        character = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, least = 0x80, character = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, least = 0x800, character = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, least = 0x10000, character = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        character = character << 6 | (byte(i) & 0x3F);
    }
    if (character < least || (character >= 0xD800 && character <= 0xDFFF) || character > 0x10FFFF) return 0;
    return length;
}

// The character at the start of `text`, taken off it; a byte that begins no well-formed
// sequence is taken alone, as U+FFFD.
inline char32_t takeUtf8(std::string_view& text) {
    char32_t character;
    std::size_t length = decodeUtf8(text, character);
    if (length == 0) length = 1, character = 0xFFFD;
    text.remove_prefix(length);
    return character;
}

inline void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace sw

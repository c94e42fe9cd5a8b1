#pragma once

// How many columns of a character grid text takes, as wcwidth says: a wide character (CJK, many
// emoji) two, a combining one none, any other one.
#include <cstddef>
#include <string_view>

namespace sw {

int columnsOf(char32_t character);

// The columns of UTF-8 text, a user-perceived character (a grapheme cluster: a base and its
// marks, a syllable of Hangul jamo, an emoji sequence) at a time: as many as its widest
// character takes, and one for a mark standing alone. A malformed byte takes one.
std::size_t columnsOf(std::string_view utf8);

// The bytes of the longest start of UTF-8 text that takes at most `columns`, never ending
// inside a grapheme cluster.
std::size_t bytesWithin(std::string_view utf8, std::size_t columns);

}  // namespace sw

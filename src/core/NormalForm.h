#pragma once

// Text in Unicode's normalization form C (NFC): a letter and its accents as one precomposed
// character wherever Unicode has one, the marks of a base in their canonical order. Files from
// macOS and some web exports hold names decomposed (NFD); after this they compare, count and print
// as the same names typed on any other machine.
#include <cstddef>
#include <string>
#include <string_view>

namespace sw {

// Whether NFC may differ from the text: it holds a character from U+0300 on. Every character
// below is a starter with no mark to take, so Latin-1 and the Latin Extended letters are
// NFC already, and this is a scan of the bytes.
bool mayNeedComposing(std::string_view utf8);

// The length of a start of the text of at least `least` bytes (all of it when shorter) that
// ends before a character below U+0300, where normalization cannot reach across: a long text is
// composed a piece at a time, each piece's result the same as the whole text's.
std::size_t composablePiece(std::string_view utf8, std::size_t least);

// Appends the text in NFC. A malformed byte, and the marks after it, are appended as they are,
// for the caller's own handling of malformed bytes.
void appendComposed(std::string_view utf8, std::string& out);

// The text in NFC: the text itself where it is NFC already, else what it holds composed, kept in
// `composed` for as long as the view is used.
std::string_view inComposedForm(std::string_view utf8, std::string& composed);

// A combining mark (a nonspacing, spacing or enclosing one): a part of the character before it.
bool isMark(char32_t character);

}  // namespace sw

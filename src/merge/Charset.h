#pragma once

// The text of an address list as the printer gets it: the program's own character set, one byte
// a character, nothing below code 32 but the line breaks of a field.
#include <string>
#include <string_view>

namespace sw::merge {

// Long texts are worked through this many bytes at a time, a stop signal looked for between the
// pieces: a 500 MB field then ends the command on Ctrl+C as quickly as a short list does.
inline constexpr std::size_t stopPiece = std::size_t{1} << 20;

// What a field holds: nothing but blanks (spaces, tabs, line breaks, other controls), printable
// ASCII alone, or anything else.
enum class FieldKind { blank, plain, other };
FieldKind fieldKind(std::string_view field);

// Whether the bytes are well-formed UTF-8.
bool isUtf8(std::string_view bytes);

// Windows-1252 bytes as UTF-8 (the codes it leaves undefined become the C1 controls).
std::string utf8FromWindows1252(std::string_view bytes);

// UTF-16 bytes, little- or big-endian, as UTF-8 (a lone surrogate becomes U+FFFD, an odd last
// byte is dropped). Spreadsheets export "Unicode text" so.
std::string utf8FromUtf16(std::string_view bytes, bool littleEndian);

// Appends UTF-8 text in the program's character set. A line feed is kept; every other control
// character becomes a space. A character the set lacks becomes its plain-letter form, as iconv
// transliterates it under C.UTF-8 whatever the user's locale, or "?". Returns whether any
// character had to be replaced so.
bool appendInCharset(std::string_view utf8, std::string& out);

}  // namespace sw::merge

#pragma once

// The text of an address list as the printer gets it: the program's own character set, one byte
// a character, nothing below code 32 but the line breaks of a field.
#include <cstdint>
#include <string>
#include <string_view>

namespace sw::addressfiles {

// Long texts are worked through this many bytes at a time, a stop signal looked for between the
// pieces: a 500 MB field then ends the command on Ctrl+C as quickly as a short list does.
inline constexpr std::size_t stopPiece = std::size_t{1} << 20;

// What a field holds: nothing but blanks (spaces, tabs, line breaks, other controls), printable
// ASCII alone, or anything else.
enum class FieldKind { blank, plain, other };
FieldKind fieldKind(std::string_view field);
// Whether fieldKind calls it blank, read only as far as its first character that is not: most
// fields a postal address asks about begin with a letter.
bool isBlank(std::string_view field);

// Whether the bytes are well-formed UTF-8.
bool isUtf8(std::string_view bytes);

// Windows-1252 bytes as UTF-8 (the codes it leaves undefined become the C1 controls).
std::string utf8FromWindows1252(std::string_view bytes);

// What utf8FromMixed found: whether any UTF-8 sequence of two or more bytes, and the lines
// (counted from 1, a CR LF, CR or LF ending each) that hold bytes read as Windows-1252.
struct MixedBytes {
    bool utf8 = false;
    std::uint32_t firstLine = 0;  // 0: none
    std::uint32_t lines = 0;
};
// Each well-formed UTF-8 sequence as it is, and only the bytes that are part of none as
// Windows-1252: one stray byte no longer garbles every accented name of a UTF-8 file.
std::string utf8FromMixed(std::string_view bytes, MixedBytes& found);

// Text in the program's character set (a saved layout's) as UTF-8.
std::string utf8FromCharset(std::string_view text);

// UTF-8 text composed (NFC) and its letters folded to one case, as Unicode folds them (STRASSE
// and Straße, Öffnung and öffnung come out the same), for matching names without regard to case.
std::string foldedCase(std::string_view utf8);

// One character folded as foldedCase folds it, in UTF-8 after what `out` holds.
void appendFoldedCase(std::string& out, char32_t character);

// UTF-16 bytes, little- or big-endian, as UTF-8 (a lone surrogate becomes U+FFFD, an odd last
// byte is dropped). Spreadsheets export "Unicode text" so.
std::string utf8FromUtf16(std::string_view bytes, bool littleEndian);

// Which UTF-16 the byte-order mark at the start of the bytes names, if they have one.
enum class Utf16Mark { none, littleEndian, bigEndian };
inline Utf16Mark utf16Mark(std::string_view bytes) {
    if (bytes.substr(0, 2) == "\xFF\xFE") return Utf16Mark::littleEndian;
    if (bytes.substr(0, 2) == "\xFE\xFF") return Utf16Mark::bigEndian;
    return Utf16Mark::none;
}

// Appends UTF-8 text in the program's character set, composed (NFC) first, so that a letter
// written with a combining accent is the set's accented letter. A line feed is kept; every other
// control character becomes a space. A character the set lacks becomes its plain-letter form, as
// iconv transliterates it under C.UTF-8 whatever the user's locale, or "?"; a combining mark left
// over is dropped, its base standing for both. Returns whether any character had to be replaced so.
bool appendInCharset(std::string_view utf8, std::string& out);

// Appends UTF-8 text for a page printer, which has every letter, composed (NFC): a line feed is
// kept, every other control character becomes a space.
void appendPageText(std::string_view utf8, std::string& out);

}  // namespace sw::addressfiles

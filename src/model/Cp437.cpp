#include "model/Cp437.h"

#include <array>

#include "core/Utf8.h"

namespace sw::cp437 {
namespace {

// The tables keep the rows of the code page, sixteen or eight codes a row.
// clang-format off
// Codes 0..31 and 127..255; 32..126 are ASCII. Code 0 shows as a blank, as on the PC screen.
constexpr std::array<char32_t, 32> low = {
    U' ',    U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};

constexpr std::array<char32_t, 129> high = {
    U'\u2302',
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',  // 80
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',  // 90
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',  // A0
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',  // B0
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',  // C0
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',  // D0
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',  // E0
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',  // F0
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0'};

// ASCII look-alikes for 128..255 on terminals that are neither UTF-8 nor able to draw lines.
constexpr char highAscii[] =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--24!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#_||~"
    "abGpSsmtPTOd8fen"
    "=+><||/=o.. n2# ";
// clang-format on

constexpr char32_t glyph(std::uint8_t code) {
    if (code < 32) return low[code];
    if (code < 127) return code;
    return high[code - 127];
}

// The other way, a code for each glyph up to the highest the set has (U+266B), so that a field of
// any length is turned into codes at one look-up a character. Where two codes share a glyph the
// lower is taken; code 0 is never given, as a typed blank is a blank, and so stands for "none".
constexpr auto codeOfGlyph = [] {
    std::array<std::uint8_t, 0x266C> codes{};
    for (int code = 255; code > 0; --code)
        if (code < 32 || code >= 127) codes[glyph(static_cast<std::uint8_t>(code))] = static_cast<std::uint8_t>(code);
    return codes;
}();

}  // namespace

char32_t toUnicode(std::uint8_t code) { return glyph(code); }

int fromUnicode(char32_t character) {
    if (character >= 32 && character < 127) return static_cast<int>(character);
    if (character >= codeOfGlyph.size()) return -1;
    const std::uint8_t code = codeOfGlyph[character];
    return code == 0 ? -1 : code;
}

char asciiFallback(std::uint8_t code) {
    if (code >= 32 && code < 127) return static_cast<char>(code);
    if (code < 32) return code == 0 ? ' ' : '*';
    if (code == 127) return '^';
    return highAscii[code - 128];
}

// clang-format off
char lineDrawing(std::uint8_t code) {
    switch (code) {
        case 218: case 201: case 213: case 214: return 'l';  // upper left corner
        case 191: case 187: case 184: case 183: return 'k';  // upper right corner
        case 192: case 200: case 211: case 212: return 'm';  // lower left corner
        case 217: case 188: case 189: case 190: return 'j';  // lower right corner
        case 196: case 205: return 'q';                      // horizontal line
        case 179: case 186: return 'x';                      // vertical line
        case 195: case 204: case 198: case 199: return 't';  // tee pointing right
        case 180: case 185: case 181: case 182: return 'u';  // tee pointing left
        case 194: case 203: case 209: case 210: return 'w';  // tee pointing down
        case 193: case 202: case 207: case 208: return 'v';  // tee pointing up
        case 197: case 206: case 215: case 216: return 'n';  // crossing
        case 219: case 220: case 223: case 221: case 222: return '0';  // solid block
        case 176: case 177: case 178: return 'a';            // checker board
        case 254: return '~';                                // bullet
        case 248: return 'f';                                // degree
        case 241: return 'g';                                // plus or minus
        case 242: return 'z';                                // greater or equal
        case 243: return 'y';                                // less or equal
        case 227: return '{';                                // pi
        case 156: return '}';                                // pound sterling
        default: return 0;
    }
}
// clang-format on

}  // namespace sw::cp437

namespace sw::cp437 {

std::string pageText(std::string_view codes) {
    std::string text;
    text.reserve(codes.size());
    for (const char code : codes) {
        const auto byte = static_cast<std::uint8_t>(code);
        appendUtf8(text, byte < 0x20 ? U' ' : toUnicode(byte));
    }
    return text;
}

}  // namespace sw::cp437

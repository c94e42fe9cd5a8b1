/*
 * Checks or converts a whole file's bytes in one pass, each function on its own and with no state
 * kept between calls. The converters build a new string and leave their input alone; the two that
 * read Windows-1252 share one table for 0x80 to 0x9F, the codes from 0xA0 up being their own code
 * points. Every pass calls signals::actOnStop from time to time, so that a stop need not wait for
 * the end of a huge file.
 */
#include "addressfiles/Charset.h"

// The bytes of an address file as UTF-8: checked, or decoded from Windows-1252, from a mix of
// the two, or from UTF-16.
#include <array>
#include <cstdint>
#include <cstring>

#include "core/Utf8.h"
#include "system/Signals.h"

namespace sw::addressfiles {
namespace {

// The C1 controls stand for the five codes Windows-1252 leaves undefined.
// clang-format off
constexpr std::array<char16_t, 32> windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
// clang-format on

}  // namespace

bool isUtf8(std::string_view bytes) {
    std::size_t i = 0, nextStop = stopPiece;
    while (i < bytes.size()) {
        if (i >= nextStop) {
            signals::actOnStop();
            nextStop = i + stopPiece;
        }
        // Eight ASCII bytes at a time.
        if (std::uint64_t chunk; i + 8 <= bytes.size()) {
            std::memcpy(&chunk, bytes.data() + i, 8);
            // The mask picks the top bit of each byte, so the test holds in either byte order.
            if ((chunk & 0x8080808080808080u) == 0) {
                i += 8;
                continue;
            }
        }
        // A two-byte sequence (the accented Latin letters) without the general decoding.
        if (const auto lead = static_cast<unsigned char>(bytes[i]);
            lead >= 0xC2 && lead <= 0xDF && i + 1 < bytes.size() &&
            (static_cast<unsigned char>(bytes[i + 1]) & 0xC0) == 0x80) {
            i += 2;
            continue;
        }
        // Left for the general decoder are longer sequences, malformed bytes, and ASCII that is
        // near a non-ASCII byte or among the last seven.
        char32_t character;
        const std::size_t length = decodeUtf8(bytes.substr(i), character);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// Byte 0x80 becomes table entry 0, U+20AC, which takes three bytes; 0xE9 becomes U+00E9 in two.
// The eighth reserved on top is only a first guess, and the string grows past it.
std::string utf8FromWindows1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (std::size_t at = 0; at < bytes.size(); at += stopPiece) {
        if (at != 0) signals::actOnStop();
        for (const char c : bytes.substr(at, stopPiece)) {
            const auto code = static_cast<unsigned char>(c);
            if (code < 0x80) out += c;
            else appendUtf8(out, code < 0xA0 ? windows1252High[code - 0x80] : code);
        }
    }
    return out;
}

// Decides at each non-ASCII byte: a valid sequence is copied whole, otherwise that one byte is
// read as Windows-1252 and decoding resumes at the next. `found` is added to, not reset, and its
// firstLine of 0 means none yet.
std::string utf8FromMixed(std::string_view bytes, MixedBytes& found) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    std::uint32_t line = 1, lastBad = 0;
    std::size_t nextStop = stopPiece;
    for (std::size_t i = 0; i < bytes.size();) {
        if (i >= nextStop) {
            signals::actOnStop();
            nextStop = i + stopPiece;
        }
        const char c = bytes[i];
        if (static_cast<unsigned char>(c) < 0x80) {
            // A CR before an LF is not counted, so CRLF is one line break, counted at the LF.
            if (c == '\n' || (c == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) ++line;
            out += c;
            ++i;
            continue;
        }
        char32_t character;
        if (const std::size_t length = decodeUtf8(bytes.substr(i), character)) {
            out.append(bytes.substr(i, length));
            found.utf8 = true;
            i += length;
            continue;
        }
        const auto code = static_cast<unsigned char>(c);
        appendUtf8(out, code < 0xA0 ? windows1252High[code - 0x80] : code);
        if (found.firstLine == 0) found.firstLine = line;
        // Several such bytes on one line count once; lastBad starts at 0, which is no line's
        // number.
        if (lastBad != line) ++found.lines;
        lastBad = line;
        ++i;
    }
    return out;
}

std::string utf8FromUtf16(std::string_view bytes, bool littleEndian) {
    std::string out;
    out.reserve(bytes.size() / 2 * 3 / 2);
    const auto unit = [&](std::size_t i) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[i]), second = static_cast<unsigned char>(bytes[i + 1]);
        return littleEndian ? first | second << 8 : first << 8 | second;
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // This finds multiples of stopPiece only if that is a power of two. A surrogate pair can
        // step over one, which merely delays the look.
        if ((i & (stopPiece - 1)) == 0) signals::actOnStop();
        char32_t c = unit(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
            if (const char32_t low = unit(i + 2); low >= 0xDC00 && low <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        // A surrogate without its partner has no UTF-8 form, so U+FFFD takes its place; an odd
        // last byte is dropped by the loop's condition.
        appendUtf8(out, c >= 0xD800 && c <= 0xDFFF ? 0xFFFD : c);
    }
    return out;
}

}  // namespace sw::addressfiles

#include "addressfiles/Charset.h"

#include <iconv.h>
#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "core/AsciiCase.h"
#include "core/Locales.h"
#include "core/NormalForm.h"
#include "core/Utf8.h"
#include "model/Cp437.h"
#include "system/Signals.h"

namespace sw::addressfiles {
namespace {

// The plain-letter form of a character the set lacks, in ASCII, through iconv under C.UTF-8 so
// that the user's locale changes nothing. Each character is asked for once.
std::string plainLetters(char32_t character) {
    static std::mutex guard;
    static std::unordered_map<char32_t, std::string> known;
    const std::lock_guard<std::mutex> lock(guard);
    if (const auto found = known.find(character); found != known.end()) return found->second;
    std::string result = "?";
    const locale_t cUtf8 = cUtf8Locale();
    const locale_t previous = cUtf8 ? uselocale(cUtf8) : nullptr;
    if (const iconv_t converter = iconv_open("ASCII//TRANSLIT", "UTF-8"); converter != reinterpret_cast<iconv_t>(-1)) {
        std::string in;
        appendUtf8(in, character);
        char buffer[32];
        char* from = in.data();
        char* to = buffer;
        std::size_t left = in.size(), room = sizeof buffer;
        if (iconv(converter, &from, &left, &to, &room) != static_cast<std::size_t>(-1) && to != buffer) {
            result.assign(buffer, to);
            for (char& c : result)
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
        }
        iconv_close(converter);
    }
    if (previous) uselocale(previous);
    known.emplace(character, result);
    return result;
}

// The same from each thread's own memory of the characters it met last (a slot by the low bits),
// so that Polish or Czech names take no lock a character; a longer stand-in is asked for anew.
void appendPlainLetters(char32_t character, std::string& out) {
    struct Slot {
        char32_t character;  // 0 while empty: controls never come here
        std::uint8_t length;
        char text[11];
    };
    thread_local std::array<Slot, 512> recent{};
    Slot& slot = recent[character % recent.size()];
    if (slot.character != character) {
        const std::string text = plainLetters(character);
        if (text.size() > sizeof slot.text) {
            out += text;
            return;
        }
        slot.character = character;
        slot.length = static_cast<std::uint8_t>(text.size());
        std::memcpy(slot.text, text.data(), text.size());
    }
    out.append(slot.text, slot.length);
}

// Each byte's kind from a table: printable and not blank, outside ASCII, outside printable ASCII.
// A field is blank where no byte is visible or high.
constexpr unsigned visible = 1, high = 2, odd = 4;
constexpr auto kinds = [] {
    std::array<std::uint8_t, 256> table{};
    for (unsigned code = 0; code < 256; ++code)
        table[code] = static_cast<std::uint8_t>((code > 0x20 && code < 0x7F ? visible : 0) | (code >= 0x80 ? high : 0) |
                                                (code < 0x20 || code >= 0x7F ? odd : 0));
    return table;
}();

}  // namespace

FieldKind fieldKind(std::string_view field) {
    unsigned seen = 0;
    for (std::size_t at = 0; at < field.size(); at += stopPiece) {
        if (at != 0) signals::actOnStop();
        for (const char c : field.substr(at, stopPiece)) seen |= kinds[static_cast<unsigned char>(c)];
    }
    if ((seen & (visible | high)) == 0) return FieldKind::blank;
    return seen & odd ? FieldKind::other : FieldKind::plain;
}

bool isBlank(std::string_view field) {
    for (std::size_t at = 0; at < field.size(); at += stopPiece) {
        if (at != 0) signals::actOnStop();
        for (const char c : field.substr(at, stopPiece))
            if (kinds[static_cast<unsigned char>(c)] & (visible | high)) return false;
    }
    return true;
}

std::string utf8FromCharset(std::string_view text) {
    std::string out;
    for (const char c : text) appendUtf8(out, cp437::toUnicode(static_cast<std::uint8_t>(c)));
    return out;
}

void appendFoldedCase(std::string& out, char32_t c) {
    const locale_t cUtf8 = cUtf8Locale();
    if (c < 0x80) {
        out += asciiLower(static_cast<char>(c));
    } else if (c == 0xDF || c == 0x1E9E) {  // sharp s folds to "ss", as its capital is written
        out += "ss";
    } else if (c == 0x3C2) {  // final sigma
        appendUtf8(out, 0x3C3);
    } else if (cUtf8) {
        // Through the capital and back, so that the forms that share a capital (the long s, the
        // Kelvin sign, the dotless i) meet.
        appendUtf8(out, static_cast<char32_t>(towlower_l(towupper_l(static_cast<wint_t>(c), cUtf8), cUtf8)));
    } else {
        appendUtf8(out, c);
    }
}

std::string foldedCase(std::string_view utf8) {
    // Composed first, so that a name written decomposed is the same name.
    std::string composed;
    utf8 = inComposedForm(utf8, composed);
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) appendFoldedCase(out, takeUtf8(utf8));
    return out;
}

namespace {

// appendInCharset for text in NFC.
bool appendComposedInCharset(std::string_view utf8, std::string& out) {
    // Each character's code is a look-up; they gather in a small buffer that is added to `out` a
    // piece at a time, as a field may hold hundreds of millions of them.
    bool replaced = false;
    char piece[4096];
    std::size_t used = 0, sinceStop = 0;
    const auto flush = [&] {
        // Grown as a character at a time would grow it, so that no label made ahead holds more room.
        if (out.size() + used > out.capacity()) {
            std::size_t room = out.capacity();
            while (room < out.size() + used) room *= 2;
            out.reserve(room);
        }
        out.append(piece, used);
        used = 0;
    };
    while (!utf8.empty()) {
        if (used > sizeof piece - 64) flush();
        if (sinceStop >= stopPiece) {
            signals::actOnStop();
            sinceStop = 0;
        }
        // Printable ASCII as it stands, up to the room left.
        std::size_t plain = 0;
        for (const std::size_t most = std::min(utf8.size(), sizeof piece - used);
             plain < most && utf8[plain] >= 0x20 && utf8[plain] < 0x7F; ++plain)
            piece[used + plain] = utf8[plain];
        if (plain > 0) {
            used += plain;
            utf8.remove_prefix(plain);
            sinceStop += plain;
            continue;
        }
        char32_t character;
        std::size_t length;
        if (const auto lead = static_cast<unsigned char>(utf8[0]);
            lead >= 0xC2 && lead <= 0xDF && utf8.size() > 1 && (static_cast<unsigned char>(utf8[1]) & 0xC0) == 0x80)
            length = 2, character = (lead & 0x1Fu) << 6 | (static_cast<unsigned char>(utf8[1]) & 0x3Fu);
        else if ((length = decodeUtf8(utf8, character)) == 0)
            length = 1, character = 0xFFFD;  // not from the reader, which checks first
        utf8.remove_prefix(length);
        sinceStop += length;
        if (character == '\n') {
            piece[used++] = '\n';
        } else if (character < 0x20 || (character >= 0x7F && character < 0xA0)) {
            piece[used++] = ' ';
        } else if (const int code = cp437::fromUnicode(character); code >= 0x80) {
            piece[used++] = static_cast<char>(code);
        } else if (isMark(character)) {
            // A mark no precomposed letter of the set holds: its base stands for the two, as
            // transliteration drops the accents it cannot keep.
            replaced = true;
        } else {
            flush();
            appendPlainLetters(character, out);
            replaced = true;
        }
    }
    flush();
    return replaced;
}

// Calls `append(piece)` for each piece of the text in NFC, composed a piece of about stopPiece
// bytes at a time (a 500 MB field needs no second copy of itself), a stop signal looked for
// between them.
template <typename Append>
void inComposedPieces(std::string_view utf8, Append append) {
    std::string composed;
    for (bool first = true; !utf8.empty(); first = false) {
        if (!first) signals::actOnStop();
        const std::string_view piece = utf8.substr(0, composablePiece(utf8, stopPiece));
        utf8.remove_prefix(piece.size());
        if (!mayNeedComposing(piece)) {
            append(piece);
            continue;
        }
        composed.clear();
        appendComposed(piece, composed);
        append(std::string_view(composed));
    }
}

// Printable ASCII and line feeds are page text as they are.
bool standsInPageText(char c) { return (c >= 0x20 && c < 0x7F) || c == '\n'; }

void appendComposedPageText(std::string_view utf8, std::string& out) {
    while (!utf8.empty()) {
        // A stretch of what stands as it is is added at once.
        std::size_t kept = 0;
        while (kept < utf8.size() && standsInPageText(utf8[kept])) ++kept;
        out.append(utf8.data(), kept);
        utf8.remove_prefix(kept);
        if (utf8.empty()) break;
        char32_t character;
        const std::size_t length = decodeUtf8(utf8, character);
        if (length == 0) out += "\xEF\xBF\xBD";  // not from the reader, which checks first
        else if (character < 0x20 || (character >= 0x7F && character < 0xA0)) out += ' ';
        else out.append(utf8.substr(0, length));
        utf8.remove_prefix(length == 0 ? 1 : length);
    }
}

}  // namespace

bool appendInCharset(std::string_view utf8, std::string& out) {
    bool replaced = false;
    inComposedPieces(utf8, [&](std::string_view piece) { replaced |= appendComposedInCharset(piece, out); });
    return replaced;
}

void appendPageText(std::string_view utf8, std::string& out) {
    // Lines of printable ASCII, as most addresses are, stand as they are: one look, one copy. A
    // long text goes by the pieces, so that a stop is still looked for between them.
    if (utf8.size() <= stopPiece && std::all_of(utf8.begin(), utf8.end(), standsInPageText)) {
        out += utf8;
        return;
    }
    inComposedPieces(utf8, [&](std::string_view piece) { appendComposedPageText(piece, out); });
}

}  // namespace sw::addressfiles

#include "core/Columns.h"

#include <locale.h>
#include <utf8proc.h>

#include <algorithm>
#include <cwchar>

#include "core/Locales.h"
#include "core/NormalForm.h"
#include "core/Utf8.h"

namespace sw {

int columnsOf(char32_t character) {
    if (character >= 0x20 && character < 0x7F) return 1;
    // wcwidth knows Unicode only under a UTF-8 locale, whatever the program's own is.
    const locale_t utf8 = cUtf8Locale();
    if (!utf8) return 1;
    const locale_t before = uselocale(utf8);
    const int width = wcwidth(static_cast<wchar_t>(character));
    uselocale(before);
    return width < 0 ? 1 : width;
}

namespace {

// Calls `each(end, columns)` for every grapheme cluster, `end` the bytes up to its end, until it
// returns false.
template <typename Each>
void walk(std::string_view utf8, Each each) {
    // Printable ASCII is a cluster a byte, a column each.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) {
        for (std::size_t at = 1; at <= utf8.size(); ++at)
            if (!each(at, 1)) return;
        return;
    }
    // A malformed byte comes off as U+FFFD, one column wide.
    std::string_view rest = utf8;
    char32_t previous = takeUtf8(rest);
    int widest = columnsOf(previous);
    if (widest == 0 && isMark(previous)) widest = 1;  // drawn on a dotted circle of its own
    utf8proc_int32_t state = 0;
    while (!rest.empty()) {
        const std::size_t start = utf8.size() - rest.size();
        const char32_t character = takeUtf8(rest);
        const int width = columnsOf(character);
        if (utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(previous),
                                             static_cast<utf8proc_int32_t>(character), &state)) {
            if (!each(start, widest)) return;
            widest = width == 0 && isMark(character) ? 1 : width;
        } else {
            widest = std::max(widest, width);
        }
        previous = character;
    }
    each(utf8.size(), widest);
}

}  // namespace

std::size_t columnsOf(std::string_view utf8) {
    if (utf8.empty()) return 0;
    std::size_t total = 0;
    walk(utf8, [&](std::size_t, int columns) {
        total += static_cast<std::size_t>(columns);
        return true;
    });
    return total;
}

std::size_t bytesWithin(std::string_view utf8, std::size_t columns) {
    // No cluster takes more columns than it has bytes (a wide character has three or four), so
    // text of no more bytes than the columns is all within them: a fitted label's lines, and
    // most lines that fit a grid, are not walked.
    if (utf8.size() <= columns) return utf8.size();
    std::size_t used = 0, bytes = 0;
    walk(utf8, [&](std::size_t end, int width) {
        if (used + static_cast<std::size_t>(width) > columns) return false;
        used += static_cast<std::size_t>(width);
        bytes = end;
        return true;
    });
    return bytes;
}

}  // namespace sw

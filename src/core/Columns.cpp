#include "core/Columns.h"

#include <locale.h>

#include <cwchar>

#include "core/Locales.h"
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

// Calls `each(bytes, columns)` for every character until it returns false.
template <typename Each>
void walk(std::string_view utf8, Each each) {
    // A malformed byte comes off as U+FFFD, one column wide.
    for (std::string_view rest = utf8; !rest.empty();) {
        const int columns = columnsOf(takeUtf8(rest));
        if (!each(utf8.size() - rest.size(), columns)) return;
    }
}

}  // namespace

std::size_t columnsOf(std::string_view utf8) {
    std::size_t total = 0;
    walk(utf8, [&](std::size_t, int columns) {
        total += static_cast<std::size_t>(columns);
        return true;
    });
    return total;
}

std::size_t bytesWithin(std::string_view utf8, std::size_t columns) {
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

#include "core/NormalForm.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdlib>

namespace sw {

bool mayNeedComposing(std::string_view utf8) {
    // In well-formed UTF-8 a byte from 0xCC on leads a character from U+0300 on; a malformed one
    // only sends the text the slow way.
    return std::any_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xCC; });
}

std::size_t composablePiece(std::string_view utf8, std::size_t least) {
    for (std::size_t at = std::max<std::size_t>(least, 1); at < utf8.size(); ++at) {
        // An ASCII byte, or the lead byte of U+0080 to U+02FF.
        if (const auto byte = static_cast<unsigned char>(utf8[at]); byte < 0x80 || (byte >= 0xC0 && byte < 0xCC))
            return at;
    }
    return utf8.size();
}

void appendComposed(std::string_view utf8, std::string& out) {
    if (!mayNeedComposing(utf8)) {
        out += utf8;
        return;
    }
    utf8proc_uint8_t* composed = nullptr;
    // The options of utf8proc_NFC, with the length given: a field may hold a NUL.
    const utf8proc_ssize_t length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()), static_cast<utf8proc_ssize_t>(utf8.size()),
                     &composed, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    if (length < 0) out += utf8;
    else out.append(reinterpret_cast<const char*>(composed), static_cast<std::size_t>(length));
    std::free(composed);
}

bool isMark(char32_t character) {
    const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(character));
    return category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_MC || category == UTF8PROC_CATEGORY_ME;
}

}  // namespace sw

#include "core/NormalForm.h"

#include <utf8proc.h>

#include <algorithm>
#include <vector>

namespace sw {
namespace {

// A byte before which normalization cannot reach: ASCII, or the lead byte of U+0080 to U+02FF.
bool startsStable(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x80 || (byte >= 0xC0 && byte < 0xCC);
}

}  // namespace

bool mayNeedComposing(std::string_view utf8) {
    // In well-formed UTF-8 a byte from 0xCC on leads a character from U+0300 on; a malformed one
    // only sends the text the slow way.
    return std::any_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xCC; });
}

std::size_t composablePiece(std::string_view utf8, std::size_t least) {
    for (std::size_t at = std::max<std::size_t>(least, 1); at < utf8.size(); ++at)
        if (startsStable(utf8[at])) return at;
    return utf8.size();
}

namespace {

void composeStretch(std::string_view utf8, std::string& out) {
    // utf8proc_map's steps into this thread's own buffer: it decomposes twice (to size its result)
    // and allocates for each text, which made a decomposed list print in 2.4 times the time.
    thread_local std::vector<utf8proc_int32_t> buffer;
    // The options of utf8proc_NFC, with the length given: a field may hold a NUL.
    const auto options = static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE);
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
    const auto size = static_cast<utf8proc_ssize_t>(utf8.size());
    if (buffer.size() < utf8.size()) buffer.resize(utf8.size());
    utf8proc_ssize_t length =
        utf8proc_decompose(bytes, size, buffer.data(), static_cast<utf8proc_ssize_t>(buffer.size()), options);
    if (length > static_cast<utf8proc_ssize_t>(buffer.size())) {
        buffer.resize(static_cast<std::size_t>(length));
        length = utf8proc_decompose(bytes, size, buffer.data(), length, options);
    }
    if (length >= 0) length = utf8proc_normalize_utf32(buffer.data(), length, options);
    if (length >= 0) length = utf8proc_reencode(buffer.data(), length, options);
    if (length < 0) out += utf8;  // malformed: left as it is
    else out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(length));
}

}  // namespace

void appendComposed(std::string_view utf8, std::string& out) {
    // Only the stretches that hold a character from U+0300 on go through utf8proc, each from the
    // character below U+0300 before it to the next one: most of a name is copied as it is.
    while (!utf8.empty()) {
        const auto high =
            std::find_if(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xCC; });
        if (high == utf8.end()) break;
        std::size_t begin = static_cast<std::size_t>(high - utf8.begin());
        while (begin > 0 && !startsStable(utf8[begin])) --begin;
        const std::size_t first = static_cast<std::size_t>(high - utf8.begin());
        const std::size_t end = first + composablePiece(utf8.substr(first), 1);
        out += utf8.substr(0, begin);
        composeStretch(utf8.substr(begin, end - begin), out);
        utf8.remove_prefix(end);
    }
    out += utf8;
}

bool isMark(char32_t character) {
    const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(character));
    return category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_MC || category == UTF8PROC_CATEGORY_ME;
}

std::string_view inComposedForm(std::string_view utf8, std::string& composed) {
    if (!mayNeedComposing(utf8)) return utf8;
    composed.clear();
    appendComposed(utf8, composed);
    return composed;
}

}  // namespace sw

#pragma once

#include <string_view>

namespace sw {

// `text` without the leading and trailing characters that `blanks` holds; what a field or a
// line counts as blank differs by source, so each caller names its own.
inline std::string_view trimmed(std::string_view text, std::string_view blanks) {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace sw

#include "collation/Collator.h"

#include <unicode/ucol.h>
#include <unicode/uvernum.h>

#include "core/Utf8.h"
#include "system/DynamicLibrary.h"

namespace sw::collation {
namespace {

// ICU's C functions carry its major version in their names (ucol_open_72): its headers rename
// them so, and the name is taken after that renaming.
#define SW_ICU_STRING(x) #x
#define SW_ICU(name) SW_ICU_STRING(name)

struct Icu {
    decltype(&ucol_open) open = nullptr;
    decltype(&ucol_close) close = nullptr;
    decltype(&ucol_setAttribute) setAttribute = nullptr;
    decltype(&ucol_getSortKey) getSortKey = nullptr;

    static DynamicLibrary openLibrary() { return DynamicLibrary("libicui18n.so." SW_ICU(U_ICU_VERSION_MAJOR_NUM)); }
    bool lookUp(DynamicLibrary& library) {
        return library.find(open, SW_ICU(ucol_open)) && library.find(close, SW_ICU(ucol_close)) &&
               library.find(setAttribute, SW_ICU(ucol_setAttribute)) &&
               library.find(getSortKey, SW_ICU(ucol_getSortKey));
    }
};

const Icu& icu() { return LoadedLibrary<Icu>::get().calls; }

}  // namespace

std::string icuPackage() { return "libicu" SW_ICU(U_ICU_VERSION_MAJOR_NUM); }

std::string icuLocale(std::string_view posix) {
    const std::string_view name = posix.substr(0, posix.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return "";
    return std::string(name);
}

Collator::Collator(std::string_view posixLocale) {
    if (!LoadedLibrary<Icu>::get().ok()) return;
    const Icu& library = icu();
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = library.open(icuLocale(posixLocale).c_str(), &status);
    if (U_FAILURE(status) || !collator) return;
    library.setAttribute(collator, UCOL_STRENGTH, UCOL_TERTIARY, &status);
    library.setAttribute(collator, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    if (U_FAILURE(status)) {
        library.close(collator);
        return;
    }
    collator_ = collator;
}

Collator::~Collator() {
    if (collator_) icu().close(static_cast<UCollator*>(collator_));
}

void Collator::appendKey(std::string_view utf8, std::string& out) {
    text_.clear();
    while (!utf8.empty()) {
        const char32_t c = takeUtf8(utf8);
        if (c < 0x10000) {
            text_ += static_cast<char16_t>(c);
        } else {
            text_ += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            text_ += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    const auto length = static_cast<int32_t>(text_.size());
    const std::size_t start = out.size();
    // Most keys fit in a guess; ICU says how long one is when it does not.
    out.resize(start + text_.size() * 4 + 16);
    auto* room = reinterpret_cast<uint8_t*>(out.data() + start);
    int32_t made = icu().getSortKey(static_cast<UCollator*>(collator_), text_.data(), length, room,
                                    static_cast<int32_t>(out.size() - start));
    if (made > static_cast<int32_t>(out.size() - start)) {
        out.resize(start + static_cast<std::size_t>(made));
        room = reinterpret_cast<uint8_t*>(out.data() + start);
        made = icu().getSortKey(static_cast<UCollator*>(collator_), text_.data(), length, room, made);
    }
    out.resize(start + static_cast<std::size_t>(made));
}

}  // namespace sw::collation

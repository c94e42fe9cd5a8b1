#pragma once

#include <locale.h>

namespace sw {

// The character classes of C.UTF-8 (its LC_CTYPE), made once for the whole program: widths and
// letter cases for all of Unicode, the same whatever the user's locale. Null where the C library
// has no such locale; callers then keep to ASCII. Never freed: any thread may use it until exit.
inline locale_t cUtf8Locale() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

}  // namespace sw

#pragma once

// The order of the user's language for sorting text, from ICU's collation. The library is loaded
// when a collator is first made, never at start-up: only a sort pays for it.
#include <memory>
#include <string>
#include <string_view>

namespace sw::collation {

// ICU's name for the collation of a POSIX locale name: its language and territory ("de_DE" of
// "de_DE.UTF-8@euro"); the root collation ("") for C, POSIX and C.*.
std::string icuLocale(std::string_view posix);

// The package of the ICU the program is built against ("libicu72"): only that version's library
// is loaded, its functions being named for it.
std::string icuPackage();

class Collator {
public:
    // For a POSIX locale name, as LC_COLLATE gives it. available() is false when ICU cannot be
    // loaded or knows nothing for the name.
    explicit Collator(std::string_view posixLocale);
    ~Collator();
    Collator(const Collator&) = delete;
    Collator& operator=(const Collator&) = delete;

    bool available() const { return collator_ != nullptr; }
    // Appends the sort key of UTF-8 text: keys compared byte by byte (unsigned) order as the
    // language does, at tertiary strength (case and accents only break ties), punctuation and
    // blanks counted.
    void appendKey(std::string_view utf8, std::string& out);

private:
    void* collator_ = nullptr;
    std::u16string text_;
};

}  // namespace sw::collation

#pragma once

// The street suffixes and secondary unit designators of US addresses as the Postal Service
// standardises them: "Avenue", "Av" and "Aven" are all "ave", "Suite" is "ste".
#include <string_view>

namespace sw::postal {

// The standard abbreviation of a word of a street line, given in small letters without
// punctuation ("boulevard", "blvd"); the word itself where it is no suffix or unit word. A word
// that is both (key) takes its meaning as a suffix.
std::string_view uspsStandardWord(std::string_view word);

}  // namespace sw::postal

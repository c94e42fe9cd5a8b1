#pragma once

// What tells two postal addresses apart when one household's members are gathered: the parts of
// the address, never the name or the organisation, each in a form that spelling does not change.
#include <string>
#include <string_view>

#include "postal/PostalAddress.h"

namespace sw::postal {

// Appends the text as it is compared: its letters folded to one case as Unicode folds them in
// full (Straße and STRASSE alike), composed (NFC), punctuation left out and each run of blanks
// one blank, none at either end. A byte that is not UTF-8 stays as it is.
void appendComparable(std::string_view text, std::string& key);

// Appends the key of an address made by makeAddress: its street lines with the PO box, town,
// region, postal code and country as resolved, each comparable, apart by a control byte that no
// comparable text holds. In a US address the street suffixes and unit words of the street lines
// are their standard abbreviations ("Avenue" and "Ave.", "Suite" and "Ste"). False where the
// address has nothing to compare but its country, which every address has (the home country where
// it names none): a card without an address is the same place as no other.
bool appendAddressKey(const PostalAddress& address, std::string& key);

}  // namespace sw::postal

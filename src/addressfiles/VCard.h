#pragma once

// Address books as phones and mail programs export them: vCard 2.1, 3.0 and 4.0, read into the
// table a CSV file makes, so that the postal address, the placeholders, --sort and --unique work
// on them as on any export.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "addressfiles/Csv.h"

namespace sw::addressfiles {

// Whether the file's first line that is not blank is BEGIN:VCARD, in any case, in UTF-8 or (after
// its byte-order mark) in UTF-16.
bool isVCardFile(std::string_view bytes);

// A card whose END:VCARD never comes: "FILE:LINE: a card is not closed (no END:VCARD)", line
// being its BEGIN:VCARD's.
struct UnclosedCard : Failure {
    UnclosedCard(const std::string& fileName, std::uint32_t line);
    std::uint32_t line;
};

// The cards as a table: its first row the names of the columns (Full Name, First Name, ...,
// Street, City, Country), then a row for each card with a postal address, the line of its
// BEGIN:VCARD as the row's line. Each card without one is left out with a warning on `warnings`
// ("FILE:LINE: card N (NAME) has no postal address"). Throws UnclosedCard, and TooLarge past 4 GiB.
// A file in UTF-16 with its byte-order mark is read as the text it holds.
// Whether a card's fields (one for each column of the table's first row) leave a line to print:
// the rules of the home country may leave out all a card's address has.
using CardCheck = std::function<bool(const CsvTable& table, const std::vector<std::string_view>& fields)>;

// A card that fails `printsSomething`, where it is given, is left out as one without an address is.
CsvTable readVCards(std::string_view bytes, const std::string& fileName, std::FILE* warnings,
                    const CardCheck& printsSomething = {});

}  // namespace sw::addressfiles

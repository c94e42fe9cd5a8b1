#pragma once

// The postal address of a row, made from the columns an address book's export names: the name,
// the organisation, the street lines, the PO box, the locality in the country's order, and the
// country where the mail leaves the home country.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "addressfiles/Csv.h"
#include "addressfiles/VCard.h"

namespace sw::postal {

inline constexpr std::size_t noColumn = static_cast<std::size_t>(-1);

// The columns of one of a row's addresses (Home, Business, ...). A part may have several (Address
// and Street, Town and City): a row's part is the first of them that it fills.
struct AddressColumns {
    std::vector<std::size_t> street, poBox, city, region, code, country;
    std::vector<std::size_t> moreStreet;  // second (and third) street lines, in the file's order
    // The whole address as one text (Google's "Formatted", Outlook's "Home Address" beside "Home
    // Street"): its lines stand for the parts only in a row whose parts are all empty.
    std::size_t formatted = noColumn;

    bool any() const;
};

// What a header's names say about its columns. Each kind's first column counts.
struct PostalColumns {
    std::size_t fullName = noColumn, first = noColumn, middle = noColumn, last = noColumn, prefix = noColumn,
                suffix = noColumn, organization = noColumn;
    // Mailing, Address 1, Address 2, Home, Business, Work, Other, then the unprefixed one: a
    // row's address is the first of them that has a street or a city.
    std::array<AddressColumns, 8> addresses;

    // A name column and a street or city column: the postal address is the default layout.
    bool recognised() const;
    bool hasName() const;
    bool hasStreet() const;
    bool hasLocality() const;
    bool hasPostcode() const;
    // Any column of the name, the organisation or an address: what {@address} is made of.
    bool anyColumn() const;
};

// The columns that the header's names (UTF-8) name, without regard to case, blanks and punctuation.
PostalColumns recogniseColumns(const addressfiles::CsvTable& table, const addressfiles::CsvRow& header);

// Whether a header's column of that name is an address's postal code ("Zip", "PLZ", ...).
bool namesPostcode(std::string_view columnName);

// The parts of an address as its placeholders give them, each of its lines apart by '\n'.
enum class Part : std::uint8_t { name, familyName, organization, street, locality, postcode, country, address };
inline constexpr std::size_t partCount = 8;

struct PostalAddress {
    std::string name, organization, street, poBox, locality, postcode, country, all;
    // The alpha-2 code of the country the address is in: the one its country names, the home
    // country where it names none; empty where its country's text names no country.
    std::string_view countryCode;
    // The family name and the given names, made as a row is where it has a family name's column
    // filled (nameSplit then true), else from `name` when first asked for.
    std::string family, given;
    bool nameSplit = false;
    // The town and the region apart, as comparing two addresses takes them: the row's own
    // text, for as long as the row's fields are there.
    std::string_view city, region;

    // The part's text; street holds the PO box after the street lines.
    std::string_view part(Part part);
    const std::string& familyName();
    const std::string& givenNames();

private:
    std::string streetAndBox_;
};

// Makes the address of `row`; `home` is the alpha-2 code of the home country.
void makeAddress(const PostalColumns& columns, const addressfiles::CsvTable& table, const addressfiles::CsvRow& row,
                 std::string_view home, PostalAddress& address);

// The address of a row given as its fields, one for each of the header's columns.
void makeAddress(const PostalColumns& columns, const std::vector<std::string_view>& fields, std::string_view home,
                 PostalAddress& address);

// For readVCards: whether a card's postal address, as mail from `home` writes it, has a line of
// text. Its columns are recognised from the table's first row when the first card comes.
addressfiles::CardCheck printsAnAddress(std::string home);

// The keys --sort orders the rows of `table` by, on the same rows: the part of each, and for the
// name (as address books list people) the family name, then the given names.
addressfiles::CsvTable sortKeys(const addressfiles::CsvTable& table, std::size_t first, const PostalColumns& columns,
                                std::string_view home, Part part);

}  // namespace sw::postal

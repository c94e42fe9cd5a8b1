#pragma once

// Countries as addresses name them, and the order each one's post writes the town, the region
// and the postal code in.
#include <cstddef>
#include <string>
#include <string_view>

namespace sw::postal {

struct CountryNames {
    const char* alpha2;
    const char* alpha3;
    const char* names;  // English and the country's own, apart by "|"
};
extern const CountryNames countryNames[];
extern const std::size_t countryCount;

// The alpha-2 code of the country a text names: an alpha-2 or alpha-3 code, or a name, without
// regard to case, surrounding blanks or full stops ("U.K."). Empty for text that names none.
std::string_view countryCode(std::string_view text);

// The territory of a locale's name ("de_DE.UTF-8" gives "DE"); empty for C, POSIX and names
// without one.
std::string territoryOf(std::string_view localeName);

// The country whose mail is domestic: `chosen` when it names a country (empty when it does not),
// else the territory of the locale addresses are written for (LC_ALL, LC_ADDRESS, LANG), else US.
std::string homeCountry(std::string_view chosen);

// Appends the locality lines of an address in `country`'s order (an alpha-2 code, or empty for
// the order of countries not listed), apart by '\n'. An empty part takes its separator with it.
void appendLocality(std::string_view country, std::string_view city, std::string_view region, std::string_view code,
                    std::string& out);

}  // namespace sw::postal

#include "postal/Countries.h"

#include <cstdlib>
#include <string>
#include <unordered_map>

#include "core/AsciiCase.h"
#include "core/Trimmed.h"
#include "core/NormalForm.h"
#include "core/Utf8.h"
#include "addressfiles/Charset.h"

namespace sw::postal {
namespace {

// A name as compared: letters folded (foldedCase), full stops gone, runs of blanks one space, none at
// either end.
std::string folded(std::string_view text) {
    std::string composed;  // a name written decomposed (NFD) is the same name
    text = inComposedForm(text, composed);
    std::string out;
    bool blank = false;
    std::size_t at = 0;
    while (at < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (c < 0x80) {
            ++at;
            if (c == '.') continue;
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                blank = !out.empty();
                continue;
            }
            if (blank) out += ' ';
            blank = false;
            out += asciiLower(static_cast<char>(c));
            continue;
        }
        char32_t code = 0;
        const std::size_t length = decodeUtf8(text.substr(at), code);
        if (blank) out += ' ';
        blank = false;
        if (length == 0) {  // not UTF-8: compared as it is
            out += static_cast<char>(c);
            ++at;
            continue;
        }
        addressfiles::appendFoldedCase(out, code);
        at += length;
    }
    return out;
}

const std::unordered_map<std::string, const char*>& countryIndex() {
    static const std::unordered_map<std::string, const char*> index = [] {
        std::unordered_map<std::string, const char*> made;
        for (std::size_t i = 0; i < countryCount; ++i) {
            const CountryNames& country = countryNames[i];
            made.emplace(folded(country.alpha2), country.alpha2);
            made.emplace(folded(country.alpha3), country.alpha2);
            std::string_view names = country.names;
            while (!names.empty()) {
                const std::size_t end = std::min(names.find('|'), names.size());
                made.emplace(folded(names.substr(0, end)), country.alpha2);
                names.remove_prefix(std::min(end + 1, names.size()));
            }
        }
        // What people write besides the standard's names.
        for (const char* britain : {"uk", "great britain", "england", "scotland", "wales", "northern ireland"})
            made.emplace(britain, "GB");
        made.emplace("america", "US");
        return made;
    }();
    return index;
}

// Each country's locality lines: C the city, R the region, Z the postal code, anything else the
// separators, '\n' a new line.
std::string_view localityOrder(std::string_view country) {
    static const std::unordered_map<std::string_view, std::string_view> orders = [] {
        std::unordered_map<std::string_view, std::string_view> made{
            {"US", "C, R Z"},  {"CA", "C R  Z"},  {"AU", "C R Z"},  {"NZ", "C Z"},
            {"GB", "C\nR\nZ"}, {"IE", "C\nR\nZ"}, {"ES", "Z C\nR"}, {"IT", "Z C R"},
        };
        for (const char* codeFirst :
             {"DE", "AT", "CH", "LI", "FR", "BE", "NL", "LU", "DK", "NO", "SE", "FI", "IS", "PL", "CZ", "SK", "PT"})
            made.emplace(codeFirst, "Z C");
        return made;
    }();
    const auto found = orders.find(country);
    return found == orders.end() ? std::string_view("C R Z") : found->second;
}

std::string_view trimmed(std::string_view text) { return sw::trimmed(text, " \t"); }

}  // namespace

std::string_view countryCode(std::string_view text) {
    const auto& index = countryIndex();
    const auto found = index.find(folded(text));
    return found == index.end() ? std::string_view() : std::string_view(found->second);
}

std::string territoryOf(std::string_view localeName) {
    const std::size_t underscore = localeName.find('_');
    if (underscore == std::string_view::npos) return {};
    std::string_view territory = localeName.substr(underscore + 1);
    territory = territory.substr(0, territory.find_first_of(".@"));
    return std::string(countryCode(territory).empty() || territory.size() != 2 ? std::string_view()
                                                                               : countryCode(territory));
}

std::string homeCountry(std::string_view chosen) {
    if (!chosen.empty()) return std::string(countryCode(chosen));
    // The locale's name as setlocale() would choose it for LC_ADDRESS, without setting it.
    for (const char* variable : {"LC_ALL", "LC_ADDRESS", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        const std::string territory = territoryOf(value);
        return territory.empty() ? "US" : territory;
    }
    return "US";
}

void appendLocality(std::string_view country, std::string_view city, std::string_view region, std::string_view code,
                    std::string& out) {
    // As a layout's placeholders: the separator before a part goes with it, a line's first part
    // has none, and a line with no part goes.
    const std::string_view order = localityOrder(country);
    bool anyLine = false, anyOnLine = false;
    std::size_t separator = 0;  // where the text before the next part begins
    for (std::size_t i = 0; i < order.size(); ++i) {
        const char c = order[i];
        if (c == '\n') {
            anyOnLine = false;
            continue;
        }
        if (c != 'C' && c != 'R' && c != 'Z') continue;
        const std::string_view part = trimmed(c == 'C' ? city : c == 'R' ? region : code);
        if (!part.empty()) {
            if (anyOnLine) out += order.substr(separator, i - separator);
            else if (anyLine) out += '\n';
            out += part;
            anyLine = anyOnLine = true;
        }
        separator = i + 1;
    }
}

}  // namespace sw::postal

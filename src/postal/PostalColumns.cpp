// What a header's names say of its columns: the name, the organisation, and each address's parts.
#include "postal/PostalAddress.h"

#include <algorithm>
#include <unordered_map>

#include "core/NormalForm.h"
#include "core/Utf8.h"
#include "addressfiles/Charset.h"

namespace sw::postal {
namespace {

enum class Kind {
    fullName,
    first,
    middle,
    last,
    prefix,
    suffix,
    organization,
    street,
    moreStreet,
    poBox,
    city,
    region,
    code,
    country
};

// The names of columns as compared: letters and digits, folded by foldedCase as a placeholder's
// column name is (so that a header is one name to both), and nothing else.
std::string key(std::string_view name) {
    std::string composed;  // a name written decomposed (NFD) is the same name
    name = inComposedForm(name, composed);
    std::string out;
    std::size_t at = 0;
    while (at < name.size()) {
        char32_t c = 0;
        const std::size_t length = decodeUtf8(name.substr(at), c);
        if (length == 0) {
            ++at;
            continue;
        }
        at += length;
        if (c < 0x80 && !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) continue;
        addressfiles::appendFoldedCase(out, c);
    }
    return out;
}

const std::unordered_map<std::string, Kind>& personNames() {
    static const std::unordered_map<std::string, Kind> names{
        {"name", Kind::fullName},
        {"fullname", Kind::fullName},
        {"displayname", Kind::fullName},
        {"firstname", Kind::first},
        {"givenname", Kind::first},
        {"vorname", Kind::first},
        {"middlename", Kind::middle},
        {"additionalname", Kind::middle},
        {"lastname", Kind::last},
        {"familyname", Kind::last},
        {"surname", Kind::last},
        {"nachname", Kind::last},
        {"nameprefix", Kind::prefix},
        {"title", Kind::prefix},
        {"namesuffix", Kind::suffix},
        {"suffix", Kind::suffix},
        {"company", Kind::organization},
        {"organization", Kind::organization},
        {"organisation", Kind::organization},
        {"organizationname", Kind::organization},
        {"organization1name", Kind::organization},
        {"firma", Kind::organization},
    };
    return names;
}

// The parts of an address, alone or after a prefix.
const std::unordered_map<std::string, Kind>& addressNames() {
    static const std::unordered_map<std::string, Kind> names{
        {"street", Kind::street},
        {"address", Kind::street},
        {"addressline1", Kind::street},
        {"address1", Kind::street},
        {"streetaddress", Kind::street},
        {"strasse", Kind::street},
        {"address2", Kind::moreStreet},
        {"addressline2", Kind::moreStreet},
        {"extendedaddress", Kind::moreStreet},
        {"street2", Kind::moreStreet},
        {"street3", Kind::moreStreet},
        {"pobox", Kind::poBox},
        {"city", Kind::city},
        {"town", Kind::city},
        {"locality", Kind::city},
        {"ort", Kind::city},
        {"state", Kind::region},
        {"province", Kind::region},
        {"region", Kind::region},
        {"county", Kind::region},
        {"zip", Kind::code},
        {"zipcode", Kind::code},
        {"postcode", Kind::code},
        {"postalcode", Kind::code},
        {"plz", Kind::code},
        {"country", Kind::country},
        {"countryregion", Kind::country},
        {"countrycode", Kind::country},
        {"land", Kind::country},
    };
    return names;
}

// In the order a row's addresses are tried; the unprefixed one is last.
constexpr std::string_view prefixes[] = {"mailing", "address1", "address2", "home", "business", "work", "other"};
constexpr std::size_t unprefixed = 7;

void take(std::size_t& slot, std::size_t column) {
    if (slot == noColumn) slot = column;
}

void place(AddressColumns& address, Kind kind, std::size_t column) {
    switch (kind) {
        case Kind::street: address.street.push_back(column); break;
        case Kind::moreStreet: address.moreStreet.push_back(column); break;
        case Kind::poBox: address.poBox.push_back(column); break;
        case Kind::city: address.city.push_back(column); break;
        case Kind::region: address.region.push_back(column); break;
        case Kind::code: address.code.push_back(column); break;
        default: address.country.push_back(column); break;
    }
}

}  // namespace

bool AddressColumns::any() const {
    return !street.empty() || !poBox.empty() || !city.empty() || !region.empty() || !code.empty() || !country.empty() ||
           !moreStreet.empty() || formatted != noColumn;
}

bool PostalColumns::hasName() const {
    return fullName != noColumn || first != noColumn || middle != noColumn || last != noColumn;
}

bool PostalColumns::hasStreet() const {
    return std::any_of(addresses.begin(), addresses.end(), [](const AddressColumns& a) {
        return !a.street.empty() || !a.poBox.empty() || !a.moreStreet.empty() || a.formatted != noColumn;
    });
}

bool PostalColumns::hasLocality() const {
    return std::any_of(addresses.begin(), addresses.end(),
                       [](const AddressColumns& a) { return !a.city.empty() || !a.region.empty() || !a.code.empty(); });
}

bool PostalColumns::hasPostcode() const {
    return std::any_of(addresses.begin(), addresses.end(), [](const AddressColumns& a) { return !a.code.empty(); });
}

bool PostalColumns::anyColumn() const {
    return hasName() || organization != noColumn ||
           std::any_of(addresses.begin(), addresses.end(), [](const AddressColumns& a) { return a.any(); });
}

bool PostalColumns::recognised() const {
    return hasName() && std::any_of(addresses.begin(), addresses.end(),
                                    [](const AddressColumns& a) { return !a.street.empty() || !a.city.empty(); });
}

bool namesPostcode(std::string_view columnName) {
    const auto part = addressNames().find(key(columnName));
    return part != addressNames().end() && part->second == Kind::code;
}

PostalColumns recogniseColumns(const addressfiles::CsvTable& table, const addressfiles::CsvRow& header) {
    PostalColumns columns;
    std::size_t plainName = noColumn;  // "Name": the full name, or the last beside a first name
    // "Home Address" and the like: the whole address where its prefix has a Street column too.
    std::array<std::size_t, unprefixed> wholeAddress;
    wholeAddress.fill(noColumn);
    for (std::size_t c = 0; c < header.fieldCount; ++c) {
        const std::string name = key(table.field(header, c));
        if (name.empty()) continue;
        if (const auto person = personNames().find(name); person != personNames().end()) {
            switch (person->second) {
                case Kind::fullName: take(name == "name" ? plainName : columns.fullName, c); break;
                case Kind::first: take(columns.first, c); break;
                case Kind::middle: take(columns.middle, c); break;
                case Kind::last: take(columns.last, c); break;
                case Kind::prefix: take(columns.prefix, c); break;
                case Kind::suffix: take(columns.suffix, c); break;
                default: take(columns.organization, c); break;
            }
            continue;
        }
        const auto& parts = addressNames();
        if (const auto part = parts.find(name); part != parts.end()) {
            place(columns.addresses[unprefixed], part->second, c);
            continue;
        }
        for (std::size_t p = 0; p < unprefixed; ++p) {
            if (name.compare(0, prefixes[p].size(), prefixes[p]) != 0) continue;
            std::string_view rest = std::string_view(name).substr(prefixes[p].size());
            if (rest == "formatted") {
                take(columns.addresses[p].formatted, c);
                break;
            }
            if (rest == "address" && (prefixes[p] == "home" || prefixes[p] == "business" || prefixes[p] == "other"))
                take(wholeAddress[p], c);
            auto part = parts.find(std::string(rest));
            // "Home Address PO Box", "Home Address City": the word "address" between them.
            if (part == parts.end() && rest.size() > 7 && rest.compare(0, 7, "address") == 0)
                part = parts.find(std::string(rest.substr(7)));
            if (part == parts.end()) continue;
            place(columns.addresses[p], part->second, c);
            break;
        }
    }
    for (std::size_t p = 0; p < unprefixed; ++p) {
        AddressColumns& address = columns.addresses[p];
        if (wholeAddress[p] == noColumn || address.street.size() < 2) continue;
        address.street.erase(std::find(address.street.begin(), address.street.end(), wholeAddress[p]));
        take(address.formatted, wholeAddress[p]);
    }
    if (plainName != noColumn) {
        if (columns.first != noColumn && columns.last == noColumn) columns.last = plainName;
        else take(columns.fullName, plainName);
    }
    return columns;
}

}  // namespace sw::postal

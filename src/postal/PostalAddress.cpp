#include "postal/PostalAddress.h"

#include <algorithm>
#include <unordered_map>

#include "core/Trimmed.h"
#include "core/Utf8.h"
#include "addressfiles/Charset.h"
#include "postal/Countries.h"
#include "system/Signals.h"

namespace sw::merge {
namespace {

enum class Kind { fullName, first, middle, last, prefix, suffix, organization,
                  street, moreStreet, poBox, city, region, code, country };

// The names of columns as compared: letters and digits, folded by foldedCase as a placeholder's
// column name is (so that a header is one name to both), and nothing else.
std::string key(std::string_view name) {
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
        appendFoldedCase(out, c);
    }
    return out;
}

const std::unordered_map<std::string, Kind>& personNames() {
    static const std::unordered_map<std::string, Kind> names{
        {"name", Kind::fullName},       {"fullname", Kind::fullName},         {"displayname", Kind::fullName},
        {"firstname", Kind::first},     {"givenname", Kind::first},           {"vorname", Kind::first},
        {"middlename", Kind::middle},   {"additionalname", Kind::middle},
        {"lastname", Kind::last},       {"familyname", Kind::last},           {"surname", Kind::last},
        {"nachname", Kind::last},
        {"nameprefix", Kind::prefix},   {"title", Kind::prefix},
        {"namesuffix", Kind::suffix},   {"suffix", Kind::suffix},
        {"company", Kind::organization}, {"organization", Kind::organization}, {"organisation", Kind::organization},
        {"organizationname", Kind::organization}, {"organization1name", Kind::organization},
        {"firma", Kind::organization},
    };
    return names;
}

// The parts of an address, alone or after a prefix.
const std::unordered_map<std::string, Kind>& addressNames() {
    static const std::unordered_map<std::string, Kind> names{
        {"street", Kind::street},         {"address", Kind::street},       {"addressline1", Kind::street},
        {"address1", Kind::street},       {"streetaddress", Kind::street}, {"strasse", Kind::street},
        {"address2", Kind::moreStreet},   {"addressline2", Kind::moreStreet}, {"extendedaddress", Kind::moreStreet},
        {"street2", Kind::moreStreet},    {"street3", Kind::moreStreet},
        {"pobox", Kind::poBox},
        {"city", Kind::city},             {"town", Kind::city},            {"locality", Kind::city},
        {"ort", Kind::city},
        {"state", Kind::region},          {"province", Kind::region},      {"region", Kind::region},
        {"county", Kind::region},
        {"zip", Kind::code},              {"zipcode", Kind::code},         {"postcode", Kind::code},
        {"postalcode", Kind::code},       {"plz", Kind::code},
        {"country", Kind::country},       {"countryregion", Kind::country}, {"countrycode", Kind::country},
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
        case Kind::street: take(address.street, column); break;
        case Kind::moreStreet: address.moreStreet.push_back(column); break;
        case Kind::poBox: take(address.poBox, column); break;
        case Kind::city: take(address.city, column); break;
        case Kind::region: take(address.region, column); break;
        case Kind::code: take(address.code, column); break;
        default: take(address.country, column); break;
    }
}

std::string_view trimmed(std::string_view text) { return sw::trimmed(text, " \t\r\n"); }

// A field's lines, trimmed, after what `out` holds; blank ones go.
void appendLines(std::string_view field, std::string& out) {
    while (!field.empty()) {
        const std::size_t end = std::min(field.find('\n'), field.size());
        const std::string_view line = trimmed(field.substr(0, end));
        if (fieldKind(line) != FieldKind::blank) {
            if (!out.empty()) out += '\n';
            out += line;
        }
        field.remove_prefix(std::min(end + 1, field.size()));
    }
}

std::string_view fieldAt(const CsvTable& table, const CsvRow& row, std::size_t column) {
    return column == noColumn ? std::string_view() : table.field(row, column);
}

// Blank as a label takes it: nothing but blanks and control codes.
bool filled(const CsvTable& table, const CsvRow& row, std::size_t column) {
    return fieldKind(fieldAt(table, row, column)) != FieldKind::blank;
}

}  // namespace

bool AddressColumns::any() const {
    return street != noColumn || poBox != noColumn || city != noColumn || region != noColumn || code != noColumn ||
           country != noColumn || !moreStreet.empty();
}

bool PostalColumns::hasName() const {
    return fullName != noColumn || first != noColumn || middle != noColumn || last != noColumn;
}

bool PostalColumns::hasStreet() const {
    return std::any_of(addresses.begin(), addresses.end(), [](const AddressColumns& a) {
        return a.street != noColumn || a.poBox != noColumn || !a.moreStreet.empty();
    });
}

bool PostalColumns::hasLocality() const {
    return std::any_of(addresses.begin(), addresses.end(), [](const AddressColumns& a) {
        return a.city != noColumn || a.region != noColumn || a.code != noColumn;
    });
}

bool PostalColumns::recognised() const {
    return hasName() && std::any_of(addresses.begin(), addresses.end(), [](const AddressColumns& a) {
        return a.street != noColumn || a.city != noColumn;
    });
}

PostalColumns recogniseColumns(const CsvTable& table, const CsvRow& header) {
    PostalColumns columns;
    std::size_t plainName = noColumn;  // "Name": the full name, or the last beside a first name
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
            auto part = parts.find(std::string(rest));
            // "Home Address PO Box", "Home Address City": the word "address" between them.
            if (part == parts.end() && rest.size() > 7 && rest.compare(0, 7, "address") == 0)
                part = parts.find(std::string(rest.substr(7)));
            if (part == parts.end()) continue;
            place(columns.addresses[p], part->second, c);
            break;
        }
    }
    if (plainName != noColumn) {
        if (columns.first != noColumn && columns.last == noColumn) columns.last = plainName;
        else take(columns.fullName, plainName);
    }
    return columns;
}

std::string_view PostalAddress::part(Part part) {
    switch (part) {
        case Part::name: return name;
        case Part::organization: return organization;
        case Part::street:
            if (poBox.empty()) return street;
            streetAndBox_ = street;
            if (!street.empty()) streetAndBox_ += '\n';
            return streetAndBox_ += poBox;
        case Part::locality: return locality;
        case Part::country: return country;
        default: break;
    }
    all.clear();
    for (const std::string* line : {&name, &organization, &street, &poBox, &locality, &country}) {
        if (line->empty()) continue;
        if (!all.empty()) all += '\n';
        all += *line;
    }
    return all;
}

void makeAddress(const PostalColumns& columns, const CsvTable& table, const CsvRow& row, std::string_view home,
                 PostalAddress& address) {
    for (std::string* part : {&address.name, &address.organization, &address.street, &address.poBox,
                              &address.locality, &address.country})
        part->clear();
    if (filled(table, row, columns.fullName)) {
        appendLines(fieldAt(table, row, columns.fullName), address.name);
    } else {
        for (const std::size_t c : {columns.prefix, columns.first, columns.middle, columns.last, columns.suffix}) {
            const std::string_view part = trimmed(fieldAt(table, row, c));
            if (fieldKind(part) == FieldKind::blank) continue;
            if (!address.name.empty()) address.name += ' ';
            address.name += part;
        }
    }
    appendLines(fieldAt(table, row, columns.organization), address.organization);
    if (address.organization == address.name) address.organization.clear();

    const AddressColumns* chosen = nullptr;
    for (const AddressColumns& candidate : columns.addresses)
        if (filled(table, row, candidate.street) || filled(table, row, candidate.city)) {
            chosen = &candidate;
            break;
        }
    if (!chosen) {  // no street or city anywhere: the first address that holds anything
        for (const AddressColumns& candidate : columns.addresses) {
            bool any = false;
            for (const std::size_t c : {candidate.poBox, candidate.region, candidate.code, candidate.country})
                any = any || filled(table, row, c);
            for (const std::size_t c : candidate.moreStreet) any = any || filled(table, row, c);
            if (any) {
                chosen = &candidate;
                break;
            }
        }
        if (!chosen) return;
    }
    appendLines(fieldAt(table, row, chosen->street), address.street);
    for (const std::size_t c : chosen->moreStreet) appendLines(fieldAt(table, row, c), address.street);
    appendLines(fieldAt(table, row, chosen->poBox), address.poBox);
    const std::string_view country = trimmed(fieldAt(table, row, chosen->country));
    const std::string_view code = country.empty() ? home : postal::countryCode(country);
    postal::appendLocality(code, fieldAt(table, row, chosen->city), fieldAt(table, row, chosen->region),
                           fieldAt(table, row, chosen->code), address.locality);
    // Domestic mail stays domestic: the home country is not written.
    if (!country.empty() && code != home) appendLines(country, address.country);
}

CsvTable partColumn(const CsvTable& table, std::size_t first, const PostalColumns& columns, std::string_view home,
                    Part part) {
    CsvTable keys;
    PostalAddress address;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        if ((r & 0xFFF) == 0) signals::actOnStop();
        if (r >= first) {
            makeAddress(columns, table, table.rows[r], home, address);
            keys.text += address.part(part);
        }
        keys.rows.endRow(keys.text.size(), table.rows[r].line);
    }
    return keys;
}

}  // namespace sw::merge

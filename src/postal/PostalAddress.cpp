#include "postal/PostalAddress.h"

#include <algorithm>

#include "core/Trimmed.h"
#include "addressfiles/Charset.h"
#include "postal/Countries.h"
#include "system/Signals.h"

namespace sw::merge {
namespace {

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

// The first of a part's columns that the row fills, else none.
std::size_t firstFilled(const std::vector<std::size_t>& part, const CsvTable& table, const CsvRow& row) {
    for (const std::size_t c : part)
        if (filled(table, row, c)) return c;
    return noColumn;
}

bool anyFilled(const std::vector<std::size_t>& part, const CsvTable& table, const CsvRow& row) {
    return firstFilled(part, table, row) != noColumn;
}

// Whether the row fills any part of the address that a formatted address would stand in for.
bool partsFilled(const AddressColumns& address, const CsvTable& table, const CsvRow& row) {
    for (const auto* part : {&address.street, &address.moreStreet, &address.city, &address.region, &address.code,
                             &address.country})
        if (anyFilled(*part, table, row)) return true;
    return false;
}

// The row's formatted address, where it is what the row has of this address.
bool formattedOnly(const AddressColumns& address, const CsvTable& table, const CsvRow& row) {
    return filled(table, row, address.formatted) && !partsFilled(address, table, row);
}

}  // namespace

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
        if (anyFilled(candidate.street, table, row) || anyFilled(candidate.city, table, row) ||
            formattedOnly(candidate, table, row)) {
            chosen = &candidate;
            break;
        }
    if (!chosen) {  // no street or city anywhere: the first address that holds anything
        for (const AddressColumns& candidate : columns.addresses)
            if (partsFilled(candidate, table, row) || anyFilled(candidate.poBox, table, row)) {
                chosen = &candidate;
                break;
            }
        if (!chosen) return;
    }
    if (formattedOnly(*chosen, table, row)) {
        // Written out by the address book already: its lines as they stand, the PO box among them.
        appendLines(fieldAt(table, row, chosen->formatted), address.street);
        return;
    }
    appendLines(fieldAt(table, row, firstFilled(chosen->street, table, row)), address.street);
    for (const std::size_t c : chosen->moreStreet) appendLines(fieldAt(table, row, c), address.street);
    appendLines(fieldAt(table, row, firstFilled(chosen->poBox, table, row)), address.poBox);
    const std::string_view country = trimmed(fieldAt(table, row, firstFilled(chosen->country, table, row)));
    const std::string_view code = country.empty() ? home : postal::countryCode(country);
    postal::appendLocality(code, fieldAt(table, row, firstFilled(chosen->city, table, row)),
                           fieldAt(table, row, firstFilled(chosen->region, table, row)),
                           fieldAt(table, row, firstFilled(chosen->code, table, row)), address.locality);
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

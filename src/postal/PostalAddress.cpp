/*
 * Turns one row of an address table into the parts a label prints and a sort compares. Both
 * makeAddress overloads wrap their source in Fields and hand it to makeFrom, which resets the
 * caller's PostalAddress and then fills in the name, the organisation and one address chosen from
 * the row's candidates. The family name is split off only when asked for, and the joined texts are
 * built inside the object. The card check and the sort keys run on the same path, each reusing one
 * PostalAddress from row to row.
 */
#include "postal/PostalAddress.h"

#include <algorithm>
#include <optional>

#include "core/Trimmed.h"
#include "addressfiles/Charset.h"
#include "postal/Countries.h"
#include "postal/PersonName.h"
#include "system/Signals.h"

namespace sw::postal {
namespace {

// With \r in the set, a field split at \n loses the CR of a CR LF as well.
std::string_view trimmed(std::string_view text) { return sw::trimmed(text, " \t\r\n"); }

// A field's lines, trimmed, after what `out` holds; blank ones go.
void appendLines(std::string_view field, std::string& out) {
    while (!field.empty()) {
        // The last line has no '\n', so end is the field's size; the second min below keeps
        // remove_prefix from going past it. "A\n\n B" added to an empty out gives "A\nB".
        const std::size_t end = std::min(field.find('\n'), field.size());
        const std::string_view line = trimmed(field.substr(0, end));
        if (!addressfiles::isBlank(line)) {
            if (!out.empty()) out += '\n';
            out += line;
        }
        field.remove_prefix(std::min(end + 1, field.size()));
    }
}

// A row's fields: a table's row, or a list of them in the header's order.
class Fields {
public:
    Fields(const addressfiles::CsvTable& table, const addressfiles::CsvRow& row) : table_(&table), row_(&row) {}
    explicit Fields(const std::vector<std::string_view>& list) : list_(&list) {}
    // A column the header lacks, or one past the end of a short list, reads as empty, so callers
    // need not test for either.
    std::string_view operator[](std::size_t column) const {
        if (column == noColumn) return {};
        if (table_) return table_->field(*row_, column);
        return column < list_->size() ? (*list_)[column] : std::string_view();
    }

private:
    // Either table_ and row_ are set or list_ is, and table_ decides which is read. All three are
    // borrowed and must outlive this object.
    const addressfiles::CsvTable* table_ = nullptr;
    const addressfiles::CsvRow* row_ = nullptr;
    const std::vector<std::string_view>* list_ = nullptr;
};

// Blank as a label takes it: nothing but blanks and control codes.
bool filled(const Fields& row, std::size_t column) { return !addressfiles::isBlank(row[column]); }

// The field of the first of a part's columns that the row fills, else none (empty).
std::string_view firstFilled(const std::vector<std::size_t>& part, const Fields& row) {
    for (const std::size_t c : part)
        if (const std::string_view field = row[c]; !addressfiles::isBlank(field)) return field;
    return {};
}

bool anyFilled(const std::vector<std::size_t>& part, const Fields& row) { return !firstFilled(part, row).empty(); }

// Whether the row fills any part of the address that a formatted address would stand in for.
bool partsFilled(const AddressColumns& address, const Fields& row) {
    // The PO box is not asked about here: a row with only a box and a formatted address still uses
    // the formatted one.
    for (const auto* part :
         {&address.street, &address.moreStreet, &address.city, &address.region, &address.code, &address.country})
        if (anyFilled(*part, row)) return true;
    return false;
}

// The row's formatted address, where it is what the row has of this address.
bool formattedOnly(const AddressColumns& address, const Fields& row) {
    return filled(row, address.formatted) && !partsFilled(address, row);
}

void makeFrom(const PostalColumns& columns, const Fields& row, std::string_view home, PostalAddress& address) {
    // The object still holds the previous row, and appendLines adds to what it finds, so each text
    // must be emptied first.
    for (std::string* part : {&address.name, &address.organization, &address.street, &address.poBox, &address.locality,
                              &address.postcode, &address.country})
        part->clear();
    address.city = address.region = {};
    // Stands for rows that return early below, without a country of their own.
    address.countryCode = home;
    // When false, family and given may still hold an earlier row's name; familyName() replaces
    // them before they are read.
    address.nameSplit = filled(row, columns.last);
    if (address.nameSplit) {
        address.family = trimmed(row[columns.last]);
        address.given.clear();
        for (const std::size_t c : {columns.first, columns.middle}) {
            const std::string_view part = trimmed(row[c]);
            if (addressfiles::isBlank(part)) continue;
            if (!address.given.empty()) address.given += ' ';
            address.given += part;
        }
    }
    // A full name wins over the single columns for what is printed, even where the family name
    // above came from its own column.
    if (filled(row, columns.fullName)) {
        appendLines(row[columns.fullName], address.name);
    } else {
        for (const std::size_t c : {columns.prefix, columns.first, columns.middle, columns.last, columns.suffix}) {
            const std::string_view part = trimmed(row[c]);
            if (addressfiles::isBlank(part)) continue;
            if (!address.name.empty()) address.name += ' ';
            address.name += part;
        }
    }
    appendLines(row[columns.organization], address.organization);
    if (address.organization == address.name) address.organization.clear();

    // The first pass wants a street, a city or a formatted address, so a first address holding
    // only a country does not hide a second one with a street.
    const AddressColumns* chosen = nullptr;
    // Most headers name one of the eight addresses, or two: the others have no column to ask about.
    for (const AddressColumns& candidate : columns.addresses)
        if (candidate.any() &&
            (anyFilled(candidate.street, row) || anyFilled(candidate.city, row) || formattedOnly(candidate, row))) {
            chosen = &candidate;
            break;
        }
    if (!chosen) {  // no street or city anywhere: the first address that holds anything
        for (const AddressColumns& candidate : columns.addresses)
            if (partsFilled(candidate, row) || anyFilled(candidate.poBox, row)) {
                chosen = &candidate;
                break;
            }
        if (!chosen) return;
    }
    if (formattedOnly(*chosen, row)) {
        // Written out by the address book already: its lines as they stand, the PO box among them.
        appendLines(row[chosen->formatted], address.street);
        // City, region, postcode, locality and country stay empty here, so a sort by postcode sees
        // an empty key for such a row.
        return;
    }
    // The street columns are alternatives and the first filled one is taken; the moreStreet
    // columns each add their lines.
    appendLines(firstFilled(chosen->street, row), address.street);
    for (const std::size_t c : chosen->moreStreet) appendLines(row[c], address.street);
    appendLines(firstFilled(chosen->poBox, row), address.poBox);
    const std::string_view postcode = firstFilled(chosen->code, row);
    appendLines(postcode, address.postcode);
    const std::string_view country = trimmed(firstFilled(chosen->country, row));
    // No country means home. One that is not recognised gives an empty code, for which
    // appendLocality uses its default order.
    const std::string_view code = country.empty() ? home : postal::countryCode(country);
    address.countryCode = code;
    const std::string_view city = firstFilled(chosen->city, row), region = firstFilled(chosen->region, row);
    address.city = trimmed(city);
    address.region = trimmed(region);
    postal::appendLocality(code, city, region, postcode, address.locality);
    // Domestic mail stays domestic: the home country is not written.
    if (!country.empty() && code != home) appendLines(country, address.country);
}

}  // namespace

// The result views this object's own text: it holds only until the next makeAddress, and a joined
// one only until the same part is asked for again.
std::string_view PostalAddress::part(Part part) {
    switch (part) {
        case Part::name: return name;
        case Part::familyName: return familyName();
        case Part::organization: return organization;
        case Part::street:
            if (poBox.empty()) return street;
            streetAndBox_ = street;
            if (!street.empty()) streetAndBox_ += '\n';
            return streetAndBox_ += poBox;
        case Part::locality: return locality;
        case Part::postcode: return postcode;
        case Part::country: return country;
        default: break;
    }
    // Part::address ends up here. The postcode is not listed because the locality already contains
    // it.
    all.clear();
    for (const std::string* line : {&name, &organization, &street, &poBox, &locality, &country}) {
        if (line->empty()) continue;
        if (!all.empty()) all += '\n';
        all += *line;
    }
    return all;
}

const std::string& PostalAddress::familyName() {
    // Split once and kept; only makeFrom clears the flag, so a name changed by other means is not
    // split again.
    if (!nameSplit) splitName(name, family, given);
    nameSplit = true;
    return family;
}

const std::string& PostalAddress::givenNames() {
    // Called for its effect: it fills given when the name is not split yet.
    familyName();
    return given;
}

void makeAddress(const PostalColumns& columns, const addressfiles::CsvTable& table, const addressfiles::CsvRow& row,
                 std::string_view home, PostalAddress& address) {
    makeFrom(columns, Fields(table, row), home, address);
}

void makeAddress(const PostalColumns& columns, const std::vector<std::string_view>& fields, std::string_view home,
                 PostalAddress& address) {
    makeFrom(columns, Fields(fields), home, address);
}

addressfiles::CardCheck printsAnAddress(std::string home) {
    return [home = std::move(home), columns = std::optional<PostalColumns>(), address = PostalAddress()](
               const addressfiles::CsvTable& table, const std::vector<std::string_view>& fields) mutable {
        // Recognised from the header row on the first call and kept, so one check serves one
        // table.
        if (!columns) columns = recogniseColumns(table, table.rows[0]);
        // A name or an organisation always prints: only cards without one are made, once here
        // and once more as labels.
        const Fields row(fields);
        for (const std::size_t c : {columns->fullName, columns->prefix, columns->first, columns->middle, columns->last,
                                    columns->suffix, columns->organization})
            if (filled(row, c)) return true;
        // With home "US", a card holding only the country "America" comes out empty, while "Great
        // Britain" is written and so prints.
        makeAddress(*columns, fields, home, address);
        return addressfiles::fieldKind(address.part(Part::address)) != addressfiles::FieldKind::blank;
    };
}

addressfiles::CsvTable sortKeys(const addressfiles::CsvTable& table, std::size_t first, const PostalColumns& columns,
                                std::string_view home, Part part) {
    addressfiles::CsvTable keys;
    PostalAddress address;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        // Looks for a stop request at rows 0, 4096, 8192 and so on.
        if ((r & 0xFFF) == 0) signals::actOnStop();
        if (r >= first) {
            makeAddress(columns, table, table.rows[r], home, address);
            if (part == Part::name) {
                // Two fields, so that the family name and the given names can be compared
                // separately.
                keys.text += address.familyName();
                keys.rows.endField(keys.text.size());
                keys.text += address.givenNames();
            } else {
                keys.text += address.part(part);
            }
        }
        // Rows before first get an empty key row, so row r of the keys belongs to row r of the
        // table.
        keys.rows.endRow(keys.text.size(), table.rows[r].line);
    }
    return keys;
}

}  // namespace sw::postal

#pragma once

// The postal address that the columns of a CSV text make, as lines.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "addressfiles/Csv.h"
#include "postal/PostalAddress.h"

namespace sw::test {

using Lines = std::vector<std::string>;

inline Lines split(std::string_view text) {
    Lines lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

// The address of the second row of a CSV text, its lines apart; nullopt where the header is not
// taken for an address book's.
inline std::optional<Lines> addressOf(const std::string& csv, std::string_view home = "US") {
    const addressfiles::CsvTable table = addressfiles::readCsv(csv, 0, "list.csv");
    const postal::PostalColumns columns = postal::recogniseColumns(table, table.rows[0]);
    if (!columns.recognised()) return std::nullopt;
    postal::PostalAddress address;
    postal::makeAddress(columns, table, table.rows[1], home, address);
    return split(address.part(postal::Part::address));
}

}  // namespace sw::test

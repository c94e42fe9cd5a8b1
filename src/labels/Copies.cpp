#include "labels/Copies.h"

#include "core/Printable.h"
#include "core/Trimmed.h"
#include "system/Signals.h"

namespace sw::labels {

bool copiesFrom(const addressfiles::CsvTable& table, std::size_t first, std::size_t column, const std::string& fileName,
                std::FILE* warnings, std::vector<std::uint16_t>& copies) {
    copies.assign(table.rows.size(), 1);
    bool fine = true;
    for (std::size_t r = first; r < table.rows.size(); ++r) {
        if ((r & 0xFFF) == 0) signals::actOnStop();
        const std::string_view text = trimmed(table.field(table.rows[r], column), " \t");
        if (text.empty()) continue;
        // Leading zeros count for nothing, as in any spreadsheet's number: 00003 is 3.
        std::string_view digits = text;
        while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
        unsigned value = 0;
        bool number = digits.size() <= 4;
        for (const char c : digits) {
            number = number && c >= '0' && c <= '9';
            value = value * 10 + static_cast<unsigned>(c - '0');
        }
        if (number && value <= 1000) {
            copies[r] = static_cast<std::uint16_t>(value);
            continue;
        }
        fine = false;
        std::fprintf(warnings, "%s\n",
                     printable(fileName + ":" + std::to_string(table.rows[r].line) + ": address " +
                               std::to_string(r - first + 1) + ": copies '" + std::string(text) +
                               "' is not a whole number from 0 to 1000")
                         .c_str());
    }
    return fine;
}

void repeatByCopies(std::vector<std::uint32_t>& order, const std::vector<std::uint16_t>& copies) {
    std::vector<std::uint32_t> repeated;
    for (const std::uint32_t row : order) repeated.insert(repeated.end(), copies[row], row);
    order = std::move(repeated);
}

}  // namespace sw::labels

#include "merge/VCard.h"

#include <array>
#include <limits>

#include "core/Printable.h"
#include "merge/Charset.h"
#include "merge/VCardLines.h"

namespace sw::merge {
namespace {

using vcard::sameName;

// The table's columns: names the postal address knows.
constexpr std::array<std::string_view, 14> columnNames = {
    "Full Name", "Name Prefix", "First Name", "Middle Name", "Last Name", "Name Suffix", "Organization",
    "PO Box", "Address 2", "Street", "City", "Region", "Postal Code", "Country"};

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// How much a card's ADR is preferred: 4.0's lowest PREF=, else 3.0's TYPE=pref, else 2.1's bare
// PREF, else the first; lower is better.
std::pair<int, unsigned long> preference(const std::vector<vcard::Parameter>& parameters) {
    std::pair<int, unsigned long> rank{3, 0};
    for (const vcard::Parameter& parameter : parameters) {
        if (sameName(parameter.name, "PREF") && !parameter.value.empty()) {
            unsigned long number = 0;
            for (const char c : parameter.value)
                if (c >= '0' && c <= '9' && number < 1000000) number = number * 10 + static_cast<unsigned long>(c - '0');
            rank = std::min(rank, {0, number});
        } else if (sameName(parameter.name, "TYPE")) {
            for (const std::string& type : vcard::components(parameter.value, "\n"))
                for (std::size_t at = 0; at <= type.size();) {
                    const std::size_t end = std::min(type.find('\n', at), type.size());
                    if (sameName(std::string_view(type).substr(at, end - at), "PREF")) rank = std::min(rank, {1, 0});
                    at = end + 1;
                }
        } else if (parameter.value.empty() && sameName(parameter.name, "PREF")) {
            rank = std::min(rank, {2, 0});
        }
    }
    return rank;
}

struct Card {
    std::uint32_t line = 0;
    std::string fullName, organization;
    std::vector<std::string> name, address;  // N's and the chosen ADR's components
    std::pair<int, unsigned long> rank{std::numeric_limits<int>::max(), 0};

    std::string_view part(const std::vector<std::string>& parts, std::size_t i) const {
        return i < parts.size() ? std::string_view(parts[i]) : std::string_view();
    }
    // As the warnings name it: FN, else N's parts.
    std::string shownName() const {
        if (!trimmed(fullName).empty()) return std::string(trimmed(fullName));
        std::string shown;
        for (const std::size_t i : {3, 1, 2, 0, 4}) {
            const std::string_view piece = trimmed(part(name, i));
            if (piece.empty()) continue;
            if (!shown.empty()) shown += ' ';
            shown += piece;
        }
        return shown;
    }
};

void addField(CsvTable& table, std::string_view text, bool last = false) {
    table.text += text;
    if (table.text.size() > textLimit) throw TooLarge{};
    if (!last) table.rows.endField(table.text.size());
}

void addCard(CsvTable& table, const Card& card) {
    addField(table, card.fullName);
    for (const std::size_t i : {3, 1, 2, 0, 4}) addField(table, card.part(card.name, i));
    addField(table, card.organization);
    for (std::size_t i = 0; i < 7; ++i) addField(table, card.part(card.address, i), i == 6);
    table.rows.endRow(table.text.size(), card.line);
}

}  // namespace

bool isVCardFile(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    const std::size_t first = bytes.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return false;
    const std::string_view line = bytes.substr(first, bytes.find_first_of("\r\n", first) - first);
    return sameName(trimmed(line), "BEGIN:VCARD");
}

CsvTable readVCards(std::string_view bytes, const std::string& fileName, std::FILE* warnings) {
    CsvTable table;
    for (std::size_t i = 0; i < columnNames.size(); ++i) addField(table, columnNames[i], i + 1 == columnNames.size());
    table.rows.endRow(table.text.size(), 1);
    vcard::LineReader reader(bytes);
    vcard::ContentLine line;
    Card card;
    int depth = 0;
    std::uint64_t number = 0;
    while (reader.next(line)) {
        const bool card_edge = sameName(trimmed(line.value), "VCARD");
        if (sameName(line.name, "BEGIN") && card_edge) {
            if (depth++ == 0) {
                card = Card{};
                card.line = line.line;
                ++number;
                reader.setVersion21(false);
            }
            continue;
        }
        if (depth == 0) continue;  // text between the cards
        if (sameName(line.name, "END") && card_edge) {
            if (--depth > 0) continue;
            if (!card.address.empty()) {
                addCard(table, card);
            } else {
                const std::string name = card.shownName();
                const std::string text = fileName + ":" + std::to_string(card.line) + ": card " + std::to_string(number) +
                                         (name.empty() ? "" : " (" + name + ")") + " has no postal address";
                std::fprintf(warnings, "%s\n", printable(text).c_str());
            }
            continue;
        }
        if (depth > 1) continue;  // a card inside the card (2.1's AGENT)
        if (sameName(line.name, "VERSION")) {
            reader.setVersion21(trimmed(line.value) == "2.1");
        } else if (sameName(line.name, "FN")) {
            card.fullName = vcard::components(line.value, ",", false)[0];
        } else if (sameName(line.name, "N")) {
            card.name = vcard::components(line.value, " ");
        } else if (sameName(line.name, "ORG")) {
            card.organization = vcard::components(line.value, ",")[0];
        } else if (sameName(line.name, "ADR")) {
            std::vector<std::string> parts = vcard::components(line.value, ", ");
            parts.resize(7);  // PO box, extended, street, locality, region, code, country; no more
            bool any = false;
            for (const std::string& part : parts) any = any || fieldKind(part) != FieldKind::blank;
            const auto rank = preference(line.parameters);
            if (any && rank < card.rank) {
                card.address = std::move(parts);
                card.rank = rank;
            }
        }
    }
    if (depth > 0) throw UnclosedCard{card.line};
    return table;
}

}  // namespace sw::merge

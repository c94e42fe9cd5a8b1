#include "addressfiles/VCard.h"

#include <algorithm>
#include <array>
#include <limits>

#include "core/Printable.h"
#include "core/Trimmed.h"
#include "addressfiles/Charset.h"
#include "addressfiles/VCardLines.h"

namespace sw::addressfiles {
namespace {

using vcard::sameName;

// The table's columns: names the postal address knows.
constexpr std::array<std::string_view, 14> columnNames = {
    "Full Name", "Name Prefix", "First Name", "Middle Name", "Last Name", "Name Suffix", "Organization",
    "PO Box",    "Address 2",   "Street",     "City",        "Region",    "Postal Code", "Country"};

std::string_view trimmed(std::string_view text) { return sw::trimmed(text, " \t\r\n"); }

// How much a card's ADR is preferred: 4.0's lowest PREF=, else 3.0's TYPE=pref, else 2.1's bare
// PREF, else the first; lower is better.
std::pair<int, unsigned long> preference(const std::vector<vcard::Parameter>& parameters) {
    std::pair<int, unsigned long> rank{3, 0};
    for (const vcard::Parameter& parameter : parameters) {
        if (sameName(parameter.name, "PREF") && !parameter.value.empty()) {
            unsigned long number = 0;
            for (const char c : parameter.value)
                if (c >= '0' && c <= '9' && number < 1000000)
                    number = number * 10 + static_cast<unsigned long>(c - '0');
            rank = std::min(rank, {0, number});
        } else if (sameName(parameter.name, "TYPE")) {
            if (vcard::listsPref(parameter.value)) rank = std::min(rank, {1, 0});
        } else if (parameter.value.empty() && sameName(parameter.name, "PREF")) {
            rank = std::min(rank, {2, 0});
        }
    }
    return rank;
}

// A value as its line gave it, still escaped: a view of the file's bytes where it is one, else a
// copy of the reader's, kept until the card ends.
class Held {
public:
    Held() = default;
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    void clear() { view_ = {}; }
    void hold(const vcard::ContentLine& line) {
        if (line.fromFile) {
            view_ = line.value;
        } else {
            copy_.assign(line.value);  // its memory kept for the next card's
            view_ = copy_;
        }
    }
    std::string_view view() const { return view_; }

private:
    std::string_view view_;
    std::string copy_;
};

// The card being read, taken apart and unescaped only once it ends, straight into the table.
struct Card {
    static constexpr std::size_t nameParts = 5, addressParts = 7;  // N's; ADR's PO box to country
    std::uint32_t line = 0;
    Held fullName, name, organization, address;  // FN, N, ORG and the chosen ADR
    bool hasAddress = false;
    std::pair<int, unsigned long> rank;

    void restart(std::uint32_t at) {
        line = at;
        for (Held* held : {&fullName, &name, &organization, &address}) held->clear();
        hasAddress = false;
        rank = {std::numeric_limits<int>::max(), 0};
    }
    // As the warnings name it: FN, else N's parts.
    std::string shownName() const {
        std::string whole;
        vcard::appendUnescaped(fullName.view(), ",", whole);
        if (!trimmed(whole).empty()) return std::string(trimmed(whole));
        std::array<std::string_view, nameParts> parts;
        vcard::componentViews(name.view(), parts.data(), parts.size());
        std::string shown;
        for (const std::size_t i : {3, 1, 2, 0, 4}) {
            std::string part;
            vcard::appendUnescaped(parts[i], " ", part);
            const std::string_view piece = trimmed(part);
            if (piece.empty()) continue;
            if (!shown.empty()) shown += ' ';
            shown += piece;
        }
        return shown;
    }
};

// The next field of the row: `text` unescaped, its commas as `comma`; the row's last ends with it.
// Where it ends goes on `ends`, when given.
void addField(CsvTable& table, const std::string& fileName, std::string_view text, std::string_view comma,
              bool last = false, std::vector<std::size_t>* ends = nullptr) {
    vcard::appendUnescaped(text, comma, table.text);
    if (table.text.size() > textLimit) throw TooLarge(fileName);
    if (!last) table.rows.endField(table.text.size());
    if (ends) ends->push_back(table.text.size());
}

// Adds the card's row unless the check finds nothing in it to print; returns whether it did.
bool addCard(CsvTable& table, const std::string& fileName, const Card& card, const CardCheck& check,
             std::vector<std::size_t>& ends, std::vector<std::string_view>& views) {
    const std::size_t begin = table.text.size(), fieldsBefore = table.rows.fields();
    ends.clear();
    addField(table, fileName, card.fullName.view(), ",", false, &ends);
    std::array<std::string_view, Card::addressParts> parts;
    vcard::componentViews(card.name.view(), parts.data(), Card::nameParts);
    for (const std::size_t i : {3, 1, 2, 0, 4}) addField(table, fileName, parts[i], " ", false, &ends);
    vcard::componentViews(card.organization.view(), parts.data(), 1);
    addField(table, fileName, parts[0], ",", false, &ends);
    vcard::componentViews(card.address.view(), parts.data(), Card::addressParts);
    for (std::size_t i = 0; i < parts.size(); ++i)
        addField(table, fileName, parts[i], ", ", i + 1 == parts.size(), &ends);
    if (check) {
        std::vector<std::string_view>& fields = views;
        fields.clear();
        for (std::size_t f = 0, start = begin; f < ends.size(); start = ends[f++])
            fields.push_back(std::string_view(table.text).substr(start, ends[f] - start));
        if (!check(table, fields)) {
            table.text.resize(begin);
            table.rows.dropFields(fieldsBefore);
            return false;
        }
    }
    table.rows.endRow(table.text.size(), card.line);
    return true;
}

// The first line of UTF-16 text (after its mark) that is not blank, while it is ASCII and no
// longer than BEGIN:VCARD with blanks around it could be; else nothing. The file is not decoded
// for it: a large CSV file in UTF-16 is decoded once, by the CSV reader.
std::string firstUtf16Line(std::string_view bytes, bool littleEndian) {
    std::string line;
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        const unsigned char first = static_cast<unsigned char>(bytes[at]),
                            second = static_cast<unsigned char>(bytes[at + 1]);
        const unsigned unit = littleEndian ? first | second << 8 : second | first << 8;
        if (unit >= 0x80) return {};
        const char c = static_cast<char>(unit);
        if (c == '\r' || c == '\n') {
            if (!trimmed(line).empty()) return line;
            line.clear();
        } else if (!(line.empty() && (c == ' ' || c == '\t'))) {
            line += c;
            if (line.size() > 64) return {};
        }
    }
    return line;
}

}  // namespace

bool isVCardFile(std::string_view bytes) {
    if (const Utf16Mark mark = utf16Mark(bytes); mark != Utf16Mark::none)
        return sameName(trimmed(firstUtf16Line(bytes.substr(2), mark == Utf16Mark::littleEndian)), "BEGIN:VCARD");
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    const std::size_t first = bytes.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return false;
    const std::string_view line = bytes.substr(first, bytes.find_first_of("\r\n", first) - first);
    return sameName(trimmed(line), "BEGIN:VCARD");
}

UnclosedCard::UnclosedCard(const std::string& fileName, std::uint32_t line)
    : Failure(fileName + ":" + std::to_string(line) + ": a card is not closed (no END:VCARD)"), line(line) {}

CsvTable readVCards(std::string_view bytes, const std::string& fileName, std::FILE* warnings,
                    const CardCheck& printsSomething) {
    // UTF-16 is read as the UTF-8 it is; the reader's views of it last no longer than this call.
    std::string decoded;
    if (const Utf16Mark mark = utf16Mark(bytes); mark != Utf16Mark::none) {
        decoded = utf8FromUtf16(bytes.substr(2), mark == Utf16Mark::littleEndian);
        bytes = decoded;
    }
    CsvTable table;
    for (std::size_t i = 0; i < columnNames.size(); ++i)
        addField(table, fileName, columnNames[i], ",", i + 1 == columnNames.size());
    table.rows.endRow(table.text.size(), 1);
    vcard::LineReader reader(bytes);
    vcard::ContentLine line;
    Card card;
    card.restart(0);
    // The card's fields for the check: where they end in the table's text, and views of them.
    std::vector<std::size_t> ends;
    std::vector<std::string_view> views;
    int depth = 0;
    std::uint64_t number = 0;
    while (reader.next(line)) {
        const bool begin = sameName(line.name, "BEGIN"), end = !begin && sameName(line.name, "END");
        const bool cardEdge = (begin || end) && sameName(trimmed(line.value), "VCARD");
        if (begin && cardEdge) {
            if (depth++ == 0) {
                card.restart(line.line);
                ++number;
                reader.setVersion21(false);
            }
            continue;
        }
        if (depth == 0) continue;  // text between the cards
        if (end && cardEdge) {
            if (--depth > 0) continue;
            if (!card.hasAddress || !addCard(table, fileName, card, printsSomething, ends, views)) {
                const std::string name = card.shownName();
                const std::string text = fileName + ":" + std::to_string(card.line) + ": card " +
                                         std::to_string(number) + (name.empty() ? "" : " (" + name + ")") +
                                         " has no postal address";
                std::fprintf(warnings, "%s\n", printable(text).c_str());
            }
            continue;
        }
        if (depth > 1) continue;  // a card inside the card (2.1's AGENT)
        if (sameName(line.name, "VERSION")) {
            reader.setVersion21(trimmed(line.value) == "2.1");
        } else if (sameName(line.name, "FN")) {
            card.fullName.hold(line);
        } else if (sameName(line.name, "N")) {
            card.name.hold(line);
        } else if (sameName(line.name, "ORG")) {
            card.organization.hold(line);
        } else if (sameName(line.name, "ADR")) {
            if (!vcard::showsText(line.value, Card::addressParts)) continue;
            const auto rank = preference(line.parameters);
            if (rank < card.rank) {
                card.address.hold(line);
                card.rank = rank;
                card.hasAddress = true;
            }
        }
    }
    if (depth > 0) throw UnclosedCard(fileName, card.line);
    return table;
}

}  // namespace sw::addressfiles

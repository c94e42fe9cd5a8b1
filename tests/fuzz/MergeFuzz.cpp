// The mailing list's reader and label making on hostile address files. The input's first byte
// picks the delimiter (or a guess), the header, and the sheet; up to the first separator the rest
// is a layout, one line a line (none: the plain layout), and the remainder is the file. Checked:
// no crash or hang (the sanitizers and the fuzzer's timeout), rows that begin on lines in order
// and hold a field that is not blank, and labels that fit once cut and whose bytes would never
// command a printer. (A saved label's own control codes print as the program prints them; the
// layouts here have none, so that any on a label came from the file.) An address book's rows are
// gathered into households too: each row in exactly one, whose label is made.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzChecks.h"
#include "addressfiles/Charset.h"
#include "addressfiles/Csv.h"
#include "labels/Households.h"
#include "labels/Layout.h"

namespace {

using namespace sw::addressfiles;
using namespace sw::labels;
using namespace sw::postal;
using sw::fuzz::broken;
using sw::fuzz::checkCutLines;

constexpr std::string_view separator = "\xff\xffSW\xff\xff";

std::vector<std::string> layoutLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty() && lines.size() < 9) {
        const auto end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        for (char& c : lines.back())
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t choice = data[0];
    std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<std::string> layout;
    if (const auto at = input.find(separator); at != std::string_view::npos) {
        layout = layoutLines(input.substr(0, at));
        input.remove_prefix(at + separator.size());
    }
    const char delimiters[] = {0, ',', ';', '\t'};
    const bool header = choice & 4;
    const std::size_t width = 8 + (choice >> 3) % 43, height = 2 + (choice >> 3) % 8;

    CsvTable table;
    try {
        table = readCsv(std::string(input), delimiters[choice & 3], "list.csv");
    } catch (const UnclosedQuote& quote) {
        if (quote.line == 0) broken("an unclosed quote on line 0");
        return 0;
    }
    std::uint32_t lastLine = 0;
    for (const CsvRow& row : table.rows) {
        if (row.line < lastLine || row.line == 0) broken("rows out of line order");
        lastLine = row.line;
        bool filled = false;
        for (std::size_t c = 0; c < row.fieldCount; ++c) filled |= fieldKind(table.field(row, c)) != FieldKind::blank;
        if (!filled) broken("a blank row was kept");
    }
    if (table.rows.empty()) return 0;
    const Columns columns = columnsOf(table, header, "list.csv");
    std::vector<LayoutLine> parsed;
    try {
        parsed = parseLayout(layout.empty() ? plainLayout(std::min<std::size_t>(columns.count, 64)) : layout, columns);
    } catch (const UsageError&) {
        return 0;
    }
    const LabelMaker maker(std::move(parsed), table, &columns.postal);
    // The plain layout's own maker makes what its lines would.
    const bool plain = layout.empty() && columns.count <= 64;
    const LabelMaker plainMaker(columns.count, table);
    MadeLabel label, plainLabel;
    for (std::size_t r = header ? 1 : 0; r < table.rows.size(); ++r) {
        maker.make(table.rows[r], label);
        if (plain) {
            plainMaker.make(table.rows[r], plainLabel);
            if (plainLabel.text != label.text || plainLabel.lines != label.lines ||
                plainLabel.replaced != label.replaced)
                broken("the plain layout's maker differs from its lines");
        }
        fitProblems(label, width, height);
        cutToFit(label, width, height);
        if (label.lines.size() > height) broken("more lines than the label holds after the cut");
        checkCutLines(label, width);
    }
    if (!header || !(columns.postal.hasStreet() || columns.postal.hasLocality() || columns.postal.hasPostcode()))
        return 0;
    std::vector<std::uint32_t> order;
    for (std::uint32_t r = 1; r < table.rows.size(); ++r) order.push_back(r);
    const std::size_t rows = order.size();
    const Households households(order, table, columns.postal, "US");
    std::size_t members = 0;
    for (const std::uint32_t r : order) {
        members += households.members(r);
        households.make(maker, r, label);
    }
    if (members != rows) broken("a row in no household, or in two");
    return 0;
}

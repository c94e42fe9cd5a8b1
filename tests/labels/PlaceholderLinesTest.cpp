// The lines a placeholder makes, from a field's line breaks or from the parts of an address:
// each starts where the placeholder's text begins, on continuous stock and on pages alike.
#include <gtest/gtest.h>

#include "doubles/InProcessMerge.h"

namespace sw::test {
namespace {

using Lines = std::vector<std::string>;

// The label of a CSV text's first address, made for a page printer (UTF-8, columns not bytes).
Lines pageLabel(const std::string& csv, const Lines& layout) {
    const addressfiles::CsvTable table = addressfiles::readCsv(csv, 0, "list.csv");
    const labels::Columns columns = labels::columnsOf(table, true, "list.csv");
    labels::LabelMaker maker(labels::parseLayout(layout, columns), table, &columns.postal, "US");
    maker.makeForPages();
    labels::MadeLabel label;
    maker.make(table.rows[1], label);
    Lines lines;
    for (std::size_t i = 0; i < label.lines.size(); ++i) lines.emplace_back(label.line(i));
    return lines;
}

const std::string address = "Name,Street,City,Note\nJohn Smith,1 Main St,Springfield,\"one\ntwo\"\n";

TEST(PlaceholderLines, EachLineStartsWhereThePlaceholderDoes) {
    const struct {
        Lines layout;
        Lines label;
    } cases[] = {
        // A saved label's line keeps its blank column on every line of the address.
        {{" {@address}"}, {" John Smith", " 1 Main St", " Springfield"}},
        {{"To: {@address} (by post)"}, {"To: John Smith", "    1 Main St", "    Springfield (by post)"}},
        {{" {name}: {note}!", " {@street}"}, {" John Smith: one", "             two!", " 1 Main St"}},
        // The second placeholder begins on the first one's last line.
        {{"{note} / {note}"}, {"one", "two / one", "      two"}},
    };
    for (const auto& c : cases) {
        const ListOutcome out = runList(address, {"--lines", "9"}, c.layout);
        ASSERT_EQ(out.status, 0) << out.warnings;
        EXPECT_EQ(labelsOf(out.printed, 9), std::vector<Lines>{c.label}) << c.layout[0];
    }
    // A page counts columns: a letter of two bytes is one, a wide one two.
    EXPECT_EQ(pageLabel(address, {"Zo\x89: {@address}"}),
              (Lines{"Zo\xC3\xAB: John Smith", "     1 Main St", "     Springfield"}));
    EXPECT_EQ(pageLabel("City,Note\n\xE6\x9D\xB1\xE4\xBA\xAC,\"a\nb\"\n", {"{city} {note}"}),
              (Lines{"\xE6\x9D\xB1\xE4\xBA\xAC a", "     b"}));
}

}  // namespace
}  // namespace sw::test

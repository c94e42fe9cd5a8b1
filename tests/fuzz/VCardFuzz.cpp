// The vCard reader and the postal address on hostile vCard files. The input's first byte picks
// the sheet; the rest is the file. Checked: no crash or hang (the sanitizers and the fuzzer's
// timeout), a table whose every row has the reader's columns and whose cards begin on lines in
// order, and labels that fit once cut and whose bytes would never command a printer.
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "FuzzChecks.h"
#include "labels/Layout.h"
#include "addressfiles/VCard.h"
#include "postal/PostalAddress.h"

using namespace sw::addressfiles;
using namespace sw::labels;
using namespace sw::postal;
using sw::fuzz::broken;
using sw::fuzz::checkCutLines;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static std::FILE* const warnings = std::fopen("/dev/null", "w");
    const std::uint8_t choice = data[0];
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t width = 8 + (choice >> 3) % 43, height = 2 + (choice >> 3) % 8;
    const std::string home = (choice & 1) ? "DE" : "US";
    CsvTable table;
    try {
        table = readVCards(input, "cards.vcf", warnings, printsAnAddress(home));
    } catch (const UnclosedCard& card) {
        if (card.line == 0) broken("an unclosed card on line 0");
        return 0;
    }
    if (table.rows.empty()) broken("no row of names");
    std::uint32_t lastLine = 0;
    for (std::size_t r = 1; r < table.rows.size(); ++r) {
        const CsvRow& row = table.rows[r];
        if (row.fieldCount != table.rows[0].fieldCount) broken("a card with columns of its own");
        if (row.line <= lastLine) broken("cards out of line order");
        lastLine = row.line;
    }
    const Columns columns = columnsOf(table, true, "cards.vcf");
    if (!columns.postal.recognised()) broken("the reader's names are not an address book's");
    const LabelMaker maker(parseLayout({"{@address}", "{@name} {@street} {@locality} {@country}"}, columns), table,
                           &columns.postal, home);
    MadeLabel label;
    for (std::size_t r = 1; r < table.rows.size(); ++r) {
        maker.make(table.rows[r], label);
        if (label.lines.empty()) broken("a card with an address made no label");
        cutToFit(label, width, height);
        checkCutLines(label, width);
    }
    return 0;
}

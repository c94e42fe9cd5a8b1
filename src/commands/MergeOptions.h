#pragma once

// The mailing-list command's options, GNU style.
#include <cstdint>
#include <optional>
#include <string>

#include "cli/Options.h"
#include "labels/Addresses.h"
#include "printing/PageOptions.h"

namespace sw::merge {

struct MergeOptions {
    std::string file;             // "-" for standard input
    std::string label;            // a library title, or empty for the plain layout
    bool header = true;
    char delimiter = 0;           // 0: guessed from the first line
    std::optional<int> across, lines, chars;
    std::uint64_t skip = 0;
    std::uint64_t from = 1;
    std::uint64_t copies = 1;
    std::string copiesFrom;       // the field that gives each address's copies, or empty
    std::string sort;             // a field's name or number, or empty
    bool unique = false;
    Overflow overflow = Overflow::stop;
    std::string homeCountry;      // a country's code or name, or empty for the locale's
    std::string collation;        // the locale whose order --sort follows (LC_COLLATE's); empty: root
    bool dryRun = false;
    bool help = false;
    sheets::PageOptions pages;    // pages.stock null: the character printer's continuous stock
};

inline constexpr char mergeUsage[] = "Usage: stickerwrite merge [OPTIONS] FILE\n";

// The command's table: its options, their values and its --help.
const cli::Command& mergeCommand();

// The options a parsed command line gives; throws UsageError for a missing FILE or a second one.
MergeOptions optionsOf(const cli::Parsed& parsed);

// argv[0] is "merge". Throws UsageError for a bad option or value, or a missing FILE.
MergeOptions parseMergeOptions(int argc, char** argv);

}  // namespace sw::merge

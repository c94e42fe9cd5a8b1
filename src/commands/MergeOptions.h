#pragma once

// The mailing-list command's options, GNU style.
#include <cstdint>
#include <string>

#include "cli/Options.h"
#include "labels/MailingList.h"
#include "printing/PageOptions.h"

namespace sw::commands {

struct MergeOptions : labels::ListOptions {
    std::string label;  // a library title, or empty for the plain layout
    std::uint64_t skip = 0;
    std::uint64_t copies = 1;
    bool dryRun = false;
    bool help = false;
    print::PageOptions pages;  // pages.stock null: the character printer's continuous stock
};

inline constexpr char mergeUsage[] = "Usage: stickerwrite merge [OPTIONS] FILE\n";

// The command's table: its options, their values and its --help.
const cli::Command& mergeCommand();

// The options a parsed command line gives; throws UsageError for a missing FILE or a second one.
MergeOptions optionsOf(const cli::Parsed& parsed);

// argv[0] is "merge". Throws UsageError for a bad option or value, or a missing FILE.
MergeOptions parseMergeOptions(int argc, char** argv);

}  // namespace sw::commands

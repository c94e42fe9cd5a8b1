#pragma once

// The options every command that makes pages takes, and their checks: the stock, where the
// pages go, a nudge for a printer that prints off its mark, the face, its largest size and where
// the lines stand.
#include <cstdint>
#include <string>
#include <vector>

#include "cli/Options.h"
#include "pages/PageMaker.h"
#include "printing/CodeOptions.h"

namespace sw::stocks {
struct Stock;
}

namespace sw::print {

struct PageOptions {
    const stocks::Stock* stock = nullptr;  // null: no --stock, the text printer's own sheet
    std::string output;                    // FILE.pdf or FILE.png; empty: the spooler (or a dry run)
    bool dryRun = false;                   // the PDF on standard output
    pages::Point nudge;                    // in points, right and down
    double largest = 0;                    // the font size at most, in points; 0: the face's, else 12
    std::string font;                      // a pango font description; empty: DejaVu Sans Mono
    pages::Align align = pages::Align::natural;
    CodeOptions codes;  // set by codeOptionsOf
};

// --stock NAME, --output FILE, --nudge X,Y, --font DESCRIPTION, --font-size N and --align, for a
// command's table.
std::vector<cli::Option> pageOptions();

// The options as given, checked: an unknown stock, --output with another extension, --dry-run
// with --output or onto a terminal are usage mistakes, and so is a --font naming a family no
// installed font has. Without --stock, --output, --nudge, --font, --font-size and --align are
// mistakes too (a character printer has no pages).
PageOptions pageOptionsOf(const cli::Parsed& parsed);

// The summary's first word: "Printed " for a spooler's job, "Wrote " for pages into a file or
// onto standard output.
std::string verbOf(const PageOptions& options);

// A usage mistake unless the first `skip` places of a sheet of the stock can be left empty.
void checkSkip(const stocks::Stock& stock, std::uint64_t skip);

}  // namespace sw::print

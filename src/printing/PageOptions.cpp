/*
 * Declares the options that shape printed pages and turns their parsed values into one
 * PageOptions. Checking goes in two steps: nudgeGiven and outputNamed judge a single value's text
 * from the option table, while pageOptionsOf judges what depends on other options, the stock, the
 * fonts or the terminal. The first broken rule found there throws a UsageError, so options that
 * are returned have passed them all. checkSkip stands apart, since it needs the stock already
 * found.
 */
#include "printing/PageOptions.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "cli/Exit.h"
#include "core/AsciiCase.h"
#include "pages/PagesLibrary.h"
#include "stocks/Length.h"
#include "stocks/PageEdges.h"
#include "stocks/Stock.h"

namespace sw::print {
namespace {

// "X,Y" as two decimal numbers, or nothing.
bool twoNumbers(std::string_view text, double& x, double& y) {
    const std::string given(text);
    // Split at the first comma: in "1,2,3" the second part is "2,3", which the character test
    // below refuses.
    const std::size_t comma = given.find(',');
    if (comma == std::string::npos) return false;
    auto number = [](const std::string& part, double& value) {
        // strtod alone would also take leading blanks, exponents, hexadecimal, "inf" and "nan";
        // this set of characters keeps them out.
        if (part.empty() || part.find_first_not_of("+-.0123456789") != std::string::npos) return false;
        char* end = nullptr;
        errno = 0;
        value = std::strtod(part.c_str(), &end);
        // The whole part must be used up, so "1.2.3" fails although strtod reads 1.2 from it. The
        // bound holds either way: -1000 passes, 1000.5 does not.
        return errno == 0 && end == part.c_str() + part.size() && std::abs(value) <= 1000;
    };
    // When the first part fails the second is not read and y keeps its old value, so x and y count
    // only after a true result.
    return number(given.substr(0, comma), x) && number(given.substr(comma + 1), y);
}

// An empty refusal means the value is accepted; the numbers read here are dropped and
// pageOptionsOf reads them again.
cli::Refusal nudgeGiven(std::string_view text) {
    double x, y;
    return twoNumbers(text, x, y)
               ? ""
               : "--nudge takes two numbers of millimetres, X,Y (such as 1.5,-2), not '" + std::string(text) + "'";
}

cli::Refusal outputNamed(std::string_view file) {
    // The extension is the last one, in either case: "labels.old.PDF" passes. A bare ".pdf" counts
    // as a file name without an extension and is refused.
    const std::string extension = std::filesystem::path(file).extension().string();
    return equalsIgnoringAsciiCase(extension, ".pdf") || equalsIgnoringAsciiCase(extension, ".png")
               ? ""
               : "--output writes FILE.pdf or FILE.png, not '" + std::string(file) + "'";
}

}  // namespace

// An option a row, as --help lists them.
// clang-format off
std::vector<cli::Option> pageOptions() {
    return {
        {.name = "stock", .value = "NAME",
         .help = "labels on sheets or rolls for a page printer, such as\n"
                 "5160 or 'Avery L7160' (stickerwrite stocks lists them),\n"
                 "as PDF"},
        {.name = "output", .value = "FILE", .check = outputNamed,
         .help = "with --stock: the pages into FILE.pdf, or FILE.png at\n150 dpi (page 2 in FILE-2.png ...)"},
        {.name = "nudge", .value = "X,Y", .check = nudgeGiven,
         .help = "with --stock: everything moved X mm right and Y mm down"},
        {.name = "font", .value = "DESCRIPTION",
         .help = "with --stock: the face, as pango describes it, such as\n"
                 "'DejaVu Sans' or 'Noto Serif Bold 10' (by default\nDejaVu Sans Mono)"},
        {.name = "font-size", .value = "N", .range = {{4, 72}},
         .help = "with --stock: the characters N points at most, {}\n(by default the --font's size, else 12)"},
        {.name = "align", .value = "left|center|right", .choices = {"left", "center", "right"},
         .help = "with --stock: every line set so in the label (by default\n"
                 "left, a right-to-left line right)"},
    };
}
// clang-format on

PageOptions pageOptionsOf(const cli::Parsed& parsed) {
    PageOptions options;
    options.dryRun = parsed.has("dry-run");
    if (!parsed.has("stock")) {
        // --dry-run is not among these: given without --stock it passes, and the result has a null
        // stock.
        for (const char* name : {"output", "nudge", "font", "font-size", "align"})
            if (parsed.has(name))
                throw cli::UsageError("--" + std::string(name) + " is for pages: it takes --stock NAME as well");
        return options;
    }
    options.stock = &stocks::find(parsed.text("stock"));
    options.output = parsed.text("output");
    if (parsed.has("nudge")) {
        double x = 0, y = 0;
        // The result is not tested: nudgeGiven, the option's check in the table, reads the text
        // with this same function.
        twoNumbers(parsed.text("nudge"), x, y);
        options.nudge = {x * stocks::pointsPerMillimetre, y * stocks::pointsPerMillimetre};
        // Asked only now because it depends on the stock as well as on the distance, which it
        // takes in points.
        if (std::string refusal =
                stocks::nudgeRefusal(*options.stock, options.nudge.x, options.nudge.y, parsed.text("nudge"));
            !refusal.empty())
            throw cli::UsageError(refusal);
    }
    // 0 lies outside the option's range of 4 to 72, so it can stand for a size that was not given.
    options.largest = static_cast<double>(parsed.number("font-size", 0));
    const std::string& align = parsed.text("align");
    // The last arm is for no --align at all, as the table's choices name just the other three.
    options.align = align == "left"     ? pages::Align::left
                    : align == "center" ? pages::Align::center
                    : align == "right"  ? pages::Align::right
                                        : pages::Align::natural;
    if (parsed.has("font")) {
        options.font = parsed.text("font");
        // fontconfig would put another face in its place without a word: the family is looked
        // for by name first.
        if (const std::string refusal = pages::maker().fontRefusal(options.font.c_str()); !refusal.empty())
            throw cli::UsageError(refusal);
    }
    if (options.dryRun && !options.output.empty())
        throw cli::UsageError("--dry-run writes the PDF to standard output: it takes no --output");
    // Reached only with a stock, so a dry run of the text printer may still go to a terminal.
    if (options.dryRun && isatty(STDOUT_FILENO))
        throw cli::UsageError("--dry-run with --stock writes a PDF: send standard output to a file or a program");
    return options;
}

// At least one place must stay free for a label: on a sheet of 30 places 29 can be skipped and 30
// cannot. A skip of 0 is accepted for a roll too.
void checkSkip(const stocks::Stock& stock, std::uint64_t skip) {
    if (skip == 0) return;
    if (stock.roll) throw cli::UsageError("--skip is for sheets: " + stock.name() + " is a roll");
    if (skip >= stock.places.size())
        throw cli::UsageError("--skip " + std::to_string(skip) + " is past the places of a sheet: " + stock.name() +
                              " has " + std::to_string(stock.places.size()));
}

std::string verbOf(const PageOptions& options) {
    return options.dryRun || !options.output.empty() ? "Wrote " : "Printed ";
}

}  // namespace sw::print

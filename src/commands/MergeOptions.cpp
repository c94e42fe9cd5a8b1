/*
 * Defines the options of the merge command and turns a parsed command line into MergeOptions. The
 * table in mergeCommand() carries the rules for single values, which cli::parse applies;
 * optionsOf() then converts the values and checks what depends on several options together. Page
 * and code options come from the print functions and are spliced into the same table, so parsing
 * and help treat them like the rest. Mistakes found here are thrown as UsageError, before any
 * address file is opened.
 */
#include "commands/MergeOptions.h"

#include "cli/Exit.h"
#include "postal/Countries.h"

namespace sw::commands {
namespace {

constexpr std::uint64_t most = 1'000'000'000'000;  // far past any list, and exact in the counts

// An empty name and one of blanks alone both give npos, so both are refused; whether the list has
// such a field is not checked here.
cli::Refusal fieldNamed(std::string_view field) {
    return field.find_first_not_of(' ') == std::string_view::npos ? "--sort names no field" : "";
}

// Accepts whatever postal::countryCode finds a code for; the text is kept as typed, not replaced
// by that code.
cli::Refusal countryNamed(std::string_view country) {
    return postal::countryCode(country).empty()
               ? "--home-country takes a country's code or name, such as DE, not '" + std::string(country) + "'"
               : "";
}

cli::Refusal copiesField(std::string_view field) {
    return field.find_first_not_of(' ') == std::string_view::npos ? "--copies-from names no field" : "";
}

// The options of pages and their codes go before --dry-run and --help.
cli::Command withPageOptions(cli::Command command) {
    auto pages = print::pageOptions();
    const auto codes = print::codeOptions(true);
    pages.insert(pages.end(), codes.begin(), codes.end());
    // The place is counted from the end, so --dry-run and --help must stay the last two rows of
    // the table. The rows may shift freely otherwise, as cli::parse numbers them only when it
    // runs.
    command.options.insert(command.options.end() - 2, pages.begin(), pages.end());
    return command;
}

}  // namespace

// An option a row, as --help lists them.
// clang-format off
const cli::Command& mergeCommand() {
    // Built once, on the first call, and shared by parsing and help. The rows' texts are views, so
    // they must outlive the table, as string literals do. Designated initializers have to follow
    // the order of Option's members: .check before .help, .stopsParsing last. The delimiter takes
    // four choices but shows three, since a real tab character is accepted as well as the word.
    static const cli::Command command = withPageOptions({
        "merge",
        mergeUsage,
        "Prints one label per address of a CSV file (spreadsheets' and address books'\n"
        "exports) or a vCard file, on the label stock and through the printer the\n"
        "full-screen program uses, or with --stock on sheets or rolls as PDF. FILE -\n"
        "reads standard input. Nothing is printed when an address has a problem.\n",
        {
            {.name = "label", .value = "TITLE", .check = labels::titleRefusal,
             .help = "the layout: a saved label of the library here, whose\n"
                     "lines hold placeholders {name} (a column of the header)\n"
                     "or {3} (the third column); also its sheet. Without it:\n"
                     "the postal address where the header names an address\n"
                     "book's columns, else {1} to {n}, one a line"},
            {.name = "no-header", .help = "line 1 is an address too, not the columns' names"},
            {.name = "delimiter", .value = "C", .choices = {",", ";", "tab", "\t"}, .choicesShown = "',' ';' or 'tab'",
             .help = ", ; or tab (by default the one the first line uses most)"},
            {.name = "across", .value = "N", .range = {{1, 15}},
             .help = "labels across the sheet, {} (these three: by default\nthe sheet of STKRWRIT.CNF, or the one saved with --label)"},
            {.name = "lines", .value = "N", .range = {{2, 9}}, .help = "lines per label"},
            {.name = "chars", .value = "N", .range = {{8, 50}}, .help = "characters per label"},
            {.name = "skip", .value = "N", .range = {{0, 1'000'000}},
             .help = "leave the first N labels blank, {}\n(a partly used sheet)"},
            {.name = "from", .value = "N", .range = {{1, most}},
             .help = "start at address N in the order they print,\n{} (after a jam)"},
            {.name = "copies", .value = "N", .range = {{1, 1'000'000}}, .help = "each address N times in a row"},
            {.name = "copies-from", .value = "FIELD", .check = copiesField,
             .help = "each address as many times as that field says\n(0 to 1000; empty is 1)"},
            {.name = "sort", .value = "FIELD", .check = fieldNamed,
             .help = "in the order of that field (name or number),\nas the language of LC_COLLATE orders it"},
            {.name = "unique", .help = "leave out an address whose label equals an earlier one's"},
            {.name = "households", .help = "one label for the addresses of one postal address, its\n"
                                           "name line their names (Ann & Bob Doe)"},
            {.name = "overflow", .value = "stop|cut|skip", .choices = {"stop", "cut", "skip"},
             .help = "an address that does not fit: print nothing (status 1),\ncut it to the label, or leave it out"},
            {.name = "home-country", .value = "CC", .check = countryNamed,
             .help = "the country whose addresses are domestic: its name is\n"
                     "not printed (by default the locale's, else US)"},
            {.name = "dry-run", .help = "the printer's bytes on standard output, nothing printed\n(with --stock the PDF, into a file or a pipe)"},
            {.name = "help", .help = "show this text and exit", .stopsParsing = true},
        },
        "Status: 0 printed (warnings aside), 1 an error, 2 a usage mistake. Ctrl+C or\n"
        "another stop signal ends it by that signal (a shell shows 130 for Ctrl+C).\n"
        "See stickerwrite(1), sections MERGE and PAGES.\n",
    });
    return command;
}
// clang-format on

MergeOptions optionsOf(const cli::Parsed& parsed) {
    MergeOptions options;
    options.help = parsed.has("help");
    // Parsing stopped at --help, so the operands are empty and the test for a missing file below
    // would refuse a plain request for help.
    if (options.help) return options;
    options.label = parsed.text("label");
    options.header = !parsed.has("no-header");
    if (parsed.has("delimiter")) {
        const std::string& text = parsed.text("delimiter");
        // The table's choices leave only a comma, a semicolon, a tab or the word "tab" here, so
        // text[0] exists; the word needs its own case, or its 't' would become the delimiter.
        options.delimiter = text == "tab" ? '\t' : text[0];
    }
    // Each name is paired with a pointer to its field, which is written only when the option was
    // given. Otherwise the field keeps its default, by which printList can tell that no grid was
    // asked for. The table's ranges end at 50, so the values fit an int.
    for (auto [name, field] :
         {std::pair{"across", &options.across}, {"lines", &options.lines}, {"chars", &options.chars}})
        if (const auto given = parsed.numberIfGiven(name)) *field = static_cast<int>(*given);
    options.skip = parsed.number("skip", 0);
    // Addresses count from 1, so 1 leaves none out, whereas skip counts blank labels and starts at
    // 0.
    options.from = parsed.number("from", 1);
    options.copies = parsed.number("copies", 1);
    options.copiesFrom = parsed.text("copies-from");
    // Asks whether both were given instead of comparing values: --copies 1 equals the default, yet
    // is refused beside --copies-from too.
    if (parsed.has("copies") && parsed.has("copies-from"))
        throw cli::UsageError("--copies and --copies-from do not go together");
    options.sort = parsed.text("sort");
    options.unique = parsed.has("unique");
    options.households = parsed.has("households");
    const std::string& overflow = parsed.text("overflow");
    // The table admits just three words, so the last case is "stop" or no --overflow at all.
    options.overflow = overflow == "cut"    ? labels::Overflow::cut
                       : overflow == "skip" ? labels::Overflow::skip
                                            : labels::Overflow::stop;
    options.homeCountry = parsed.text("home-country");
    options.dryRun = parsed.has("dry-run");
    options.pages = print::pageOptionsOf(parsed);
    // Only --across clashes with a page stock; --lines and --chars remain allowed and set a fixed
    // grid there. The skip is checked here because its limit depends on the stock chosen, beyond
    // the general range in the table.
    if (options.pages.stock) {
        if (options.across) throw cli::UsageError("--across is for continuous stock: a page stock has its own places");
        print::checkSkip(*options.pages.stock, options.skip);
    }
    // Has to follow the assignment of options.pages, which it reads and which would otherwise
    // overwrite the codes.
    options.pages.codes = print::codeOptionsOf(parsed, options.pages);
    options.code = options.pages.codes.wanted();
    // Options may follow the file too; "--" ends them.
    const std::vector<std::string>& files = parsed.operands;
    // A lone "-" reaches this point as an operand, since getopt_long does not take it for an
    // option.
    if (files.empty()) throw cli::UsageError("no address file named (- reads standard input)");
    if (files.size() > 1) throw cli::UsageError("one address file at a time, not '" + files[1] + "' as well");
    options.file = files[0];
    // Comes after the file is known, because the code list's name is checked against it as well as
    // against the library and the configuration file.
    print::checkCodeListName(options.pages, {options.file, "STKRWRIT.LBS", "STKRWRIT.CNF"});
    return options;
}

// Throws the UsageErrors of both steps: those for single options from cli::parse, those for
// combinations and the file from optionsOf.
MergeOptions parseMergeOptions(int argc, char** argv) { return optionsOf(cli::parse(mergeCommand(), argc, argv)); }

}  // namespace sw::commands

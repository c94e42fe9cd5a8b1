#include "merge/MergeOptions.h"

#include <getopt.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "merge/Layout.h"

namespace sw::merge {
namespace {

enum Option { label = 1000, noHeader, delimiter, across, lines, chars, skip, from, copies, sort, unique, overflow, dryRun, help };

const option longOptions[] = {
    {"label", required_argument, nullptr, label},       {"no-header", no_argument, nullptr, noHeader},
    {"delimiter", required_argument, nullptr, delimiter}, {"across", required_argument, nullptr, across},
    {"lines", required_argument, nullptr, lines},       {"chars", required_argument, nullptr, chars},
    {"skip", required_argument, nullptr, skip},         {"from", required_argument, nullptr, from},
    {"copies", required_argument, nullptr, copies},     {"sort", required_argument, nullptr, sort},
    {"unique", no_argument, nullptr, unique},           {"overflow", required_argument, nullptr, overflow},
    {"dry-run", no_argument, nullptr, dryRun},          {"help", no_argument, nullptr, help},
    {nullptr, 0, nullptr, 0}};

// A whole number from least to most, written in decimal digits alone.
std::uint64_t number(const char* name, const char* text, std::uint64_t least, std::uint64_t most) {
    const std::string value = text;
    const std::string range = " takes a whole number from " + std::to_string(least) + " to " + std::to_string(most);
    if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos)
        throw UsageError(std::string("--") + name + range + ", not '" + value + "'");
    errno = 0;
    const unsigned long long parsed = std::strtoull(text, nullptr, 10);
    if (errno == ERANGE || parsed < least || parsed > most)
        throw UsageError(std::string("--") + name + range + ", not '" + value + "'");
    return parsed;
}

// The option getopt_long refused: a short one by its letter, a long one as written.
std::string offending(int argc, char** argv) {
    if (optopt != 0) return std::string("-") + static_cast<char>(optopt);
    return optind >= 1 && optind <= argc ? argv[optind - 1] : "?";
}

}  // namespace

MergeOptions parseMergeOptions(int argc, char** argv) {
    MergeOptions options;
    constexpr std::uint64_t most = 1'000'000'000'000;  // far past any list, and exact in the counts
    optind = 0;  // getopt starts afresh on every call
    opterr = 0;
    for (;;) {
        const int option = getopt_long(argc, argv, ":", longOptions, nullptr);
        if (option == -1) break;
        const char* value = optarg;
        switch (option) {
        case label:
            options.label = value;
            if (options.label.empty()) throw UsageError("--label takes a title of 1 to 15 characters");
            break;
        case noHeader: options.header = false; break;
        case delimiter: {
            const std::string text = value;
            if (text == "," || text == ";") options.delimiter = text[0];
            else if (text == "tab" || text == "\t") options.delimiter = '\t';
            else throw UsageError("--delimiter takes ',' ';' or 'tab', not '" + text + "'");
            break;
        }
        case across: options.across = static_cast<int>(number("across", value, 1, 15)); break;
        case lines: options.lines = static_cast<int>(number("lines", value, 2, 9)); break;
        case chars: options.chars = static_cast<int>(number("chars", value, 8, 50)); break;
        case skip: options.skip = number("skip", value, 0, 1'000'000); break;
        case from: options.from = number("from", value, 1, most); break;
        case copies: options.copies = number("copies", value, 1, 1'000'000); break;
        case sort:
            options.sort = value;
            if (options.sort.find_first_not_of(' ') == std::string::npos) throw UsageError("--sort names no field");
            break;
        case unique: options.unique = true; break;
        case overflow: {
            const std::string text = value;
            if (text == "stop") options.overflow = Overflow::stop;
            else if (text == "cut") options.overflow = Overflow::cut;
            else if (text == "skip") options.overflow = Overflow::skip;
            else throw UsageError("--overflow takes stop, cut or skip, not '" + text + "'");
            break;
        }
        case dryRun: options.dryRun = true; break;
        case help: options.help = true; return options;
        case ':': throw UsageError("option '" + offending(argc, argv) + "' needs a value");
        default: throw UsageError("unknown option '" + offending(argc, argv) + "'");
        }
    }
    // Options may follow the file too; "--" ends them.
    std::vector<std::string> files;
    for (int i = optind; i < argc; ++i) files.emplace_back(argv[i]);
    if (files.empty()) throw UsageError("no address file named (- reads standard input)");
    if (files.size() > 1) throw UsageError("one address file at a time, not '" + files[1] + "' as well");
    options.file = files[0];
    return options;
}

const char* mergeHelp() {
    return "Prints one label per address of a CSV file (spreadsheets' address exports), on the\n"
           "label stock and through the printer the full-screen program uses. FILE - reads\n"
           "standard input. Nothing is printed when an address has a problem.\n"
           "\n"
           "  --label TITLE      the layout: a saved label of the library here, whose lines hold\n"
           "                     placeholders {name} (a column of the header) or {3} (the third\n"
           "                     column); also its sheet. Without it: {1} to {n}, one a line\n"
           "  --no-header        line 1 is an address too, not the columns' names\n"
           "  --delimiter C      , ; or tab (by default the one the first line uses most)\n"
           "  --across N         labels across the sheet, 1 to 15     (by default the sheet of\n"
           "  --lines N          lines per label, 2 to 9               STKRWRIT.CNF, or the one\n"
           "  --chars N          characters per label, 8 to 50         saved with --label)\n"
           "  --skip N           leave the first N labels blank (a partly used sheet)\n"
           "  --from N           start at address N in the order they print (after a jam)\n"
           "  --copies N         each address N times in a row\n"
           "  --sort FIELD       in the order of that field (name or number), ignoring case\n"
           "  --unique           leave out an address whose label equals an earlier one's\n"
           "  --overflow stop|cut|skip  an address that does not fit: print nothing (status 1),\n"
           "                     cut it to the label, or leave it out\n"
           "  --dry-run          the printer's bytes on standard output, nothing printed\n"
           "  --help             show this text and exit\n"
           "\n"
           "Status: 0 printed (warnings aside), 1 an error, 2 a usage mistake, 130 Ctrl+C.\n"
           "See stickerwrite(1), section MERGE.\n";
}

}  // namespace sw::merge

// `stickerwrite stocks [PATTERN]`: the sheets and rolls that --stock takes, one a line.
#include "commands/Commands.h"

#include <string>

#include "cli/Exit.h"
#include "cli/StopSignalDisplay.h"
#include "model/Failure.h"
#include "destinations/StandardOutput.h"
#include "stocks/Catalogue.h"

namespace sw {
namespace {

// The table is built on the first call and lives until exit, so the reference stays good for as
// long as the command runs.
const cli::Command& stocksCommand() {
    static const cli::Command command{
        "stocks",
        "Usage: stickerwrite stocks [PATTERN]\n",
        "Lists the sheets and rolls of labels that --stock takes, sorted by name, one a\n"
        "line: name, sheet or roll, page size, label size, labels across x down (each\n"
        "layout's, and their sum, where a sheet has several). \"off the page\" marks a\n"
        "stock with a label past its page's edge, which --stock refuses. PATTERN keeps\n"
        "the names that hold it, without regard to case.\n",
        {
            {.name = "help", .help = "show this text and exit", .stopsParsing = true},
        },
        "The stocks are the built-in ones, those of the label-template database\n"
        "(/usr/share/libglabels-3.0/templates) and the user's own template files in\n"
        "$XDG_DATA_HOME/stickerwrite/stocks (~/.local/share/stickerwrite/stocks).\n"
        "Status: 0 listed, 1 no name holds PATTERN, 2 a usage mistake.\n"
        "See stickerwrite(1), section STOCKS.\n",
    };
    return command;
}

int listStocks(const cli::Parsed& parsed) {
    // The table has no entry for PATTERN, so it arrives as an operand: `stocks round a4` is
    // refused naming 'a4', the second one.
    if (parsed.operands.size() > 1)
        throw cli::UsageError("one PATTERN at most, not '" + parsed.operands[1] + "' as well");
    // No operand gives an empty pattern, just as typing '' does.
    const std::string pattern = parsed.operands.empty() ? std::string() : parsed.operands[0];
    // The whole list is gathered before any of it is written, so a pattern without a match leaves
    // standard output empty.
    std::string text;
    for (const stocks::Stock* stock : stocks::catalogue().list(pattern)) text += stocks::listingLine(*stock) + "\n";
    // Each stock adds at least its newline, so empty text means that none was listed. This is a
    // Failure and not a UsageError because the help gives the two different statuses, 1 and 2.
    if (text.empty()) throw Failure("no stock's name holds '" + pattern + "'");
    cli::StopSignalDisplay display;
    SystemCalls calls;
    writeStandardOutput(calls, text, display);
    return 0;
}

}  // namespace

// listStocks is passed on, not called here: it takes the command line already parsed.
int runStocks(int argc, char** argv) { return cli::runCommand(stocksCommand(), argc, argv, writeAnswer, listStocks); }

}  // namespace sw

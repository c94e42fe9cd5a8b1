// `stickerwrite print`: one saved label, or the test labels, without the full screen. On the
// label's own continuous stock it prints the bytes the label menu's printing prints; on a page
// stock it draws the labels as pages.
#include "commands/Commands.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/Exit.h"
#include "cli/StopSignalDisplay.h"
#include "files/DirectoryLock.h"
#include "files/LibraryLock.h"
#include "destinations/StandardOutput.h"
#include "destinations/StandardOutputPort.h"
#include "labels/Layout.h"
#include "labels/Sources.h"
#include "model/Failure.h"
#include "model/Printer.h"
#include "printing/ContinuousStock.h"
#include "printing/PageStock.h"
#include "printing/ProgressLine.h"
#include "stocks/Stock.h"
#include "system/Signals.h"

namespace sw {
namespace {

// An option a row, as --help lists them.
// clang-format off
cli::Command printCommandTable() {
    cli::Command command{
        "print",
        "Usage: stickerwrite print --label TITLE [OPTIONS]\n"
        "       stickerwrite print --test [OPTIONS]\n",
        "Prints a saved label of the library here, or the test labels that line the stock\n"
        "up, without the full screen. Without --stock: on the label's own continuous\n"
        "stock, the same bytes as the label menu's printing, through the same printer.\n"
        "With --stock: on sheets or a roll for a page printer, as one PDF job on the\n"
        "print spooler, or into a file.\n",
        {
            {.name = "label", .value = "TITLE", .check = labels::titleRefusal,
             .help = "the saved label, found as the load command finds it"},
            {.name = "test", .help = "the test labels: a row of asterisks a copy; with --stock\n"
                                     "a page of every label's outline and number"},
            {.name = "copies", .value = "N", .range = {{1, 1'000'000}},
             .help = "N labels (on continuous stock in whole rows),\n{}"},
            {.name = "skip", .value = "N", .range = {{0, 1'000}},
             .help = "with --stock: the first N places of the sheet left\nempty, {}"},
        },
        "Status: 0 printed, 1 an error, 2 a usage mistake. Ctrl+C or another stop\n"
        "signal ends it by that signal (a shell shows 130 for Ctrl+C).\n"
        "See stickerwrite(1), sections PRINT and PAGES.\n",
    };
    for (const cli::Option& option : print::pageOptions()) command.options.push_back(option);
    for (const cli::Option& option : print::codeOptions(false)) command.options.push_back(option);
    command.options.push_back({.name = "dry-run", .help = "the printer's bytes on standard output, nothing printed\n(with --stock the PDF, into a file or a pipe)"});
    command.options.push_back({.name = "help", .help = "show this text and exit", .stopsParsing = true});
    return command;
}
// clang-format on

const cli::Command& printCommand() {
    static const cli::Command command = printCommandTable();
    return command;
}

cli::Refusal forMerge(std::string_view) {
    return "--imb is for merge: its serial numbers and routing codes are a mailing list's";
}

// --imb is no option of print's; named here all the same, so that the mistake says where it goes.
const cli::Command& printCommandWithImb() {
    static const cli::Command command = [] {
        cli::Command table = printCommandTable();
        table.options.push_back({.name = "imb", .value = "FIELDS", .check = forMerge});
        return table;
    }();
    return command;
}

// Up to --help, which answers at once: what follows it is never parsed, and help lists no --imb.
bool namesImb(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--" || word == "--help") return false;
        if (word == "--imb" || word.substr(0, 6) == "--imb=") return true;
    }
    return false;
}

// Between the rows of a command's printout a stop signal is acted on.
class StopBetweenRows : public print::RowsWatch {
    void rowBegins(std::uint64_t) override { signals::actOnStop(); }
};

// On continuous stock, through the printer channel, as the label menu prints.
int onContinuousStock(SystemCalls& calls, const labels::OneLabel& label, bool test, std::uint64_t copies, bool dryRun) {
    print::checkPrinterLine(static_cast<std::size_t>(label.across), static_cast<std::size_t>(label.chars));
    cli::StopSignalDisplay display;
    const std::unique_ptr<PrinterPort> port = commandPrinterPort(calls, dryRun, display);
    Printer printer(*port, display);
    printer.setTitle(test ? "Stickerwrite test labels" : "Stickerwrite labels");
    StopBetweenRows watch;
    // The test labels a row a copy; the label in whole rows of the copies asked for.
    if (test) print::printRows(printer, print::testLines(label), copies, watch);
    else
        print::printRows(printer, print::sheetLines(label),
                         print::rowsFor(copies, static_cast<std::uint64_t>(label.across)), watch);
    printer.endPrintout();
    return 0;
}

// On a page stock: the label's lines with their own glyphs, or the alignment pages.
int onPageStock(SystemCalls& calls, const print::PageOptions& options, const labels::OneLabel& label, bool test,
                std::uint64_t copies, std::uint64_t skip) {
    const bool showProgress = isatty(STDERR_FILENO) == 1;
    print::TerminalProgress progress(stderr, copies, {});
    if (test) {
        const print::PagesPrinted printed =
            print::printAlignmentPages(calls, options, "Stickerwrite test labels", options.stock->roll ? copies : 1);
        if (showProgress)
            progress.finish(print::verbOf(options) + print::counted(printed.pages, "test page", "test pages"));
        return 0;
    }
    // The code's text as a list's template takes it.
    std::string code;
    labels::appendCodeText(options.codes.text, code);
    labels::OneLabelTexts texts(labels::pageText(label), std::move(code));
    // The label takes the size its own lines fit, not its continuous stock's grid; where none
    // does, it is cut at the least size, and said so before anything prints. A code that cannot
    // be drawn is no label worth printing.
    std::string codeProblem;
    if (const std::string problem = print::PageFit(options).problem(texts.label(0), codeProblem); !problem.empty())
        std::fprintf(stderr, "stickerwrite: the saved label %s; cut to fit\n", problem.c_str());
    if (!codeProblem.empty()) throw Failure("Nothing printed: " + codeProblem);
    const print::PagesPrinted printed = print::printPages(calls, options, "Stickerwrite labels", 0, 0, texts, copies,
                                                          skip, showProgress ? &progress : nullptr);
    if (showProgress)
        progress.finish(print::verbOf(options) + print::counted(printed.labels, "label", "labels") + " on " +
                        print::counted(printed.pages, "page", "pages"));
    return 0;
}

int printLabel(const cli::Parsed& parsed) {
    if (!parsed.operands.empty()) throw cli::UsageError("unexpected argument '" + parsed.operands[0] + "'");
    const bool test = parsed.has("test");
    if (!test && !parsed.has("label"))
        throw cli::UsageError("--label TITLE names the label to print (--test prints the test labels)");
    print::PageOptions pages = print::pageOptionsOf(parsed);
    if (test && parsed.has("code")) throw cli::UsageError("--code is for labels: the test page shows every place");
    pages.codes = print::codeOptionsOf(parsed, pages);
    print::checkCodeListName(pages, {"STKRWRIT.LBS", "STKRWRIT.CNF"});
    print::checkCodeRoom(pages);
    const std::uint64_t copies = parsed.number("copies", 1), skip = parsed.number("skip", 0);
    if (parsed.has("skip")) {
        if (!pages.stock) throw cli::UsageError("--skip is for pages: it takes --stock NAME as well");
        if (test) throw cli::UsageError("--skip is for labels: the test page shows every place");
        print::checkSkip(*pages.stock, skip);
    }
    const std::string title = parsed.has("label") ? labels::wantedTitle(parsed.text("label")) : "";
    // One Stickerwrite at a time in a directory and on a library, as for the mailing list.
    SystemCalls calls;
    DirectoryLock lock(calls, ".", "STKRWRIT.CNF", false);
    LibraryLock libraryLock(calls, "STKRWRIT.LBS");
    const labels::OneLabel label =
        labels::labelOf(title.empty() ? labels::configuredSheet(calls) : labels::savedLabel(calls, title));
    if (!pages.stock) return onContinuousStock(calls, label, test, copies, pages.dryRun);
    return onPageStock(calls, pages, label, test, copies, skip);
}

}  // namespace

int runPrint(int argc, char** argv) {
    return cli::runCommand(namesImb(argc, argv) ? printCommandWithImb() : printCommand(), argc, argv, writeAnswer,
                           printLabel);
}

}  // namespace sw

#include "commands/Merge.h"

#include "commands/Commands.h"

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <optional>

#include "cli/Exit.h"
#include "cli/StopSignalDisplay.h"
#include "destinations/StandardOutput.h"
#include "printing/ContinuousStock.h"
#include "printing/PageStock.h"
#include "printing/ProgressLine.h"
#include "labels/MailingList.h"
#include "labels/Sources.h"
#include "destinations/StandardOutputPort.h"
#include "files/DirectoryLock.h"
#include "files/LibraryLock.h"
#include "model/Display.h"
#include "model/Printer.h"
#include "system/Signals.h"

namespace sw::commands {

namespace {

// "after 8,537 of 30,000 labels (resume with --from 8538)": the --from of the first address not
// wholly printed, its copies all counted.
std::string resumeHint(const labels::MailingList& list, const print::SheetRun& run, std::uint64_t written,
                       std::uint64_t total) {
    std::string hint = "after " + print::grouped(written) + " of " + print::counted(total, "label", "labels");
    if (written < total) hint += " (resume with --from " + std::to_string(list.fromOf(written / run.copies)) + ")";
    return hint;
}

// "for 312 addresses", and with --households "for 312 addresses in 287 households".
std::string addressesOf(const labels::MailingList& list) {
    const std::size_t addresses = list.addresses(), households = list.households();
    std::string text = " for " + print::counted(addresses, "address", "addresses");
    if (households > 0) text += " in " + print::counted(households, "household", "households");
    return text;
}

// The summary's count of the labels an IMb left without a barcode for being abroad, after a comma.
std::string withoutBarcode(std::uint64_t labels) {
    if (labels == 0) return "";
    return ", " + print::counted(labels, "label", "labels") + " without a barcode (not US)";
}

}  // namespace

void checkSheet(const MergeOptions& options, const labels::LayoutSource& source) {
    if (options.pages.stock) return;  // a page stock has its own places
    const LabelConfig sheet = labels::sheetOf(options, source);
    print::checkPrinterLine(static_cast<std::size_t>(sheet.labelsAcross),
                            static_cast<std::size_t>(sheet.charsPerLabel));
}

int printList(SystemCalls& calls, const MergeOptions& options, const labels::LayoutSource& source, std::string bytes,
              PrinterPort& port, Display& display, std::FILE* warnings, bool showProgress) {
    checkSheet(options, source);
    const print::PageFaces faces(options.pages.font);
    const bool pages = options.pages.stock != nullptr;
    // On pages each label takes the size its own lines fit, unless the command line gives a grid;
    // a code is measured on either.
    std::optional<print::PageFit> fit;
    const print::CodeOptions& codes = options.pages.codes;
    if (pages && !options.lines && !options.chars) fit.emplace(options.pages);
    else if (pages && codes.kind != sw::pages::CodeKind::none) {
        const LabelConfig sheet = labels::sheetOf(options, source);
        fit.emplace(options.pages, static_cast<int>(sheet.charsPerLabel), static_cast<int>(sheet.linesPerLabel));
    }
    labels::MailingList list(options, source, std::move(bytes), pages, warnings, pages ? &faces : nullptr,
                             fit ? &*fit : nullptr);
    if (list.nothingToPrint()) return list.status();
    print::SheetRun run;
    run.across = list.across();
    run.size = list.size();
    run.skip = options.skip;
    run.copies = options.copies;
    if (codes.kind == sw::pages::CodeKind::imb) print::checkSerials(codes.imb, list.labelsWithCode() * run.copies);
    if (options.pages.stock) {
        print::TerminalProgress progress(warnings, list.count() * run.copies, {});
        const print::PagesPrinted printed =
            print::printPages(calls, options.pages, "Stickerwrite mailing list",
                              fit && fit->fitsEach() ? 0 : static_cast<int>(run.size.width),
                              fit && fit->fitsEach() ? 0 : static_cast<int>(run.size.height), list, run.copies,
                              run.skip, showProgress ? &progress : nullptr);
        if (showProgress)
            progress.finish(print::verbOf(options.pages) + print::counted(printed.labels, "label", "labels") +
                            addressesOf(list) + " on " + print::counted(printed.pages, "page", "pages") +
                            withoutBarcode(printed.withoutBarcode));
        return 0;
    }

    Printer printer(port, display);
    printer.setTitle("Stickerwrite mailing list");
    const std::uint64_t total = list.count() * run.copies;
    print::TerminalProgress progress(warnings, total, [&] { printer.flush(); });
    print::LabelsWritten written(printer);
    print::Printed printed;
    try {
        printed = print::printSheet(printer, list, run, [&](std::uint64_t done) {
            written.rowHanded(done);
            if (showProgress) progress.update(done);
        });
        printer.endPrintout();
    } catch (const Interrupted& stop) {
        // What reached a printer file or device stays printed: the stop says where to go on.
        if (!port.keepsWhatWasWritten() || printer.bytesWritten() == 0) throw;
        throw Interrupted(stop.signalNumber(), resumeHint(list, run, written.count(), total));
    }
    // A dry run prints nothing: its summary says what it wrote.
    if (showProgress)
        progress.finish((options.dryRun ? "Wrote " : "Printed ") + print::counted(printed.labels, "label", "labels") +
                        addressesOf(list) + (list.households() > 0 ? ", " : " in ") +
                        print::counted(printed.rows, "row", "rows"));
    return 0;
}

namespace {

// The locale whose order --sort follows: LC_COLLATE as the environment sets it, taken for this
// command alone (its messages and numbers stay the program's own). A locale the system has not
// installed is still named to ICU, which brings its own.
std::string collationLocale() {
    if (const char* set = std::setlocale(LC_COLLATE, "")) return set;
    for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) return value;
    return "C";
}

int mergeInDirectory(const MergeOptions& options) {
    print::checkCodeRoom(options.pages);
    const std::string title = options.label.empty() ? "" : labels::wantedTitle(options.label);
    // Like the full-screen program: one Stickerwrite at a time in a directory. Where the directory
    // cannot be locked (NFS), the configuration file a program there has made is locked in its
    // place; the command itself makes no file.
    SystemCalls calls;
    DirectoryLock lock(calls, ".", "STKRWRIT.CNF", false);
    // And one at a time on a library, whatever directory reaches it through a link.
    LibraryLock libraryLock(calls, "STKRWRIT.LBS");
    const labels::LayoutSource source =
        title.empty() ? labels::configuredSheet(calls) : labels::savedLabel(calls, title);
    // A sheet the printer cannot take is a mistake of the call: said before the file is read.
    checkSheet(options, source);
    std::string bytes = labels::readWhole(calls, options.file, options.file == "-" ? "standard input" : options.file);
    cli::StopSignalDisplay display;
    const std::unique_ptr<PrinterPort> port = commandPrinterPort(calls, options.dryRun, display);
    // Progress only where a person watches stderr, and not into a printout shown on the same terminal.
    const bool showProgress = isatty(STDERR_FILENO) && !(options.dryRun && isatty(STDOUT_FILENO));
    return printList(calls, options, source, std::move(bytes), *port, display, stderr, showProgress);
}

}  // namespace

}  // namespace sw::commands

namespace sw {

int runMerge(int argc, char** argv) {
    return cli::runCommand(commands::mergeCommand(), argc, argv, writeAnswer, [](const cli::Parsed& parsed) {
        commands::MergeOptions options = commands::optionsOf(parsed);
        if (!options.sort.empty()) options.collation = commands::collationLocale();
        return commands::mergeInDirectory(options);
    });
}

}  // namespace sw

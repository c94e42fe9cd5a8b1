#include "commands/Merge.h"

#include "commands/Commands.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <optional>

#include "cli/Exit.h"
#include "cli/StopSignalDisplay.h"
#include "core/Printable.h"
#include "library/LibraryRecord.h"
#include "addressfiles/Charset.h"
#include "labels/Copies.h"
#include "postal/PostalAddress.h"
#include "printing/ContinuousStock.h"
#include "printing/PageStock.h"
#include "printing/ProgressLine.h"
#include "labels/Sources.h"
#include "addressfiles/VCard.h"
#include "destinations/StandardOutputPort.h"
#include "files/DirectoryLock.h"
#include "files/LibraryLock.h"
#include "model/Display.h"
#include "model/Failure.h"
#include "model/Printer.h"
#include "postal/Countries.h"
#include "system/Signals.h"

namespace sw::merge {
namespace {

// A run that prints nothing ends with a stop that came during it acted on, as a printing one does.
int endWithoutPrinting(int status) {
    signals::actOnStop();
    return status;
}

// The home country, the option's where it names one.
std::string homeCountryOf(const MergeOptions& options) {
    const std::string home = postal::homeCountry(options.homeCountry);
    if (home.empty())
        throw UsageError("--home-country takes a country's code or name, such as DE, not '" + options.homeCountry + "'");
    return home;
}

// A list with no address in it: said, as nothing else would show why nothing printed.
int noAddresses(const std::string& name, std::FILE* warnings) {
    signals::actOnStop();
    std::fprintf(warnings, "stickerwrite: %s holds no addresses\n", printable(name).c_str());
    return 0;
}

}  // namespace

int printList(SystemCalls& calls, const MergeOptions& options, const LayoutSource& source, std::string bytes,
              PrinterPort& port, Display& display, std::FILE* warnings, bool showProgress) {
    const std::string name = options.file == "-" ? "standard input" : options.file;
    LabelConfig sheet = source.sheet;
    if (options.across) sheet.labelsAcross = static_cast<float>(*options.across);
    if (options.lines) sheet.linesPerLabel = static_cast<float>(*options.lines);
    if (options.chars) sheet.charsPerLabel = static_cast<float>(*options.chars);
    CsvTable table;
    // A vCard file's table always has its row of names.
    const bool cards = isVCardFile(bytes), header = options.header || cards;
    try {
        table = cards ? readVCards(bytes, name, warnings)
                      : readCsv(std::move(bytes), options.delimiter, [&](std::uint32_t line, const std::string& text) {
                            std::fprintf(warnings, "%s\n", printable(name + ":" + std::to_string(line) + ": " + text).c_str());
                        });
    } catch (const TooLarge&) {
        throw tooLarge(name);
    } catch (const UnclosedQuote& quote) {
        throw Failure(name + ":" + std::to_string(quote.line) + ": a quoted field is not closed");
    } catch (const UnclosedCard& card) {
        throw Failure(name + ":" + std::to_string(card.line) + ": a card is not closed (no END:VCARD)");
    }
    if (cards) std::string().swap(bytes);
    if (table.rows.size() <= (header ? 1u : 0u)) return noAddresses(name, warnings);
    const Columns columns = columnsOf(table, header, name);
    const std::string home = homeCountryOf(options);
    // An address book's export prints as addresses; any other file a column a line.
    const bool postal = source.lines.empty() && columns.postal.recognised();
    LabelMaker maker = source.lines.empty() && !postal
                                 ? LabelMaker(columns.count, table)
                                 : LabelMaker(parseLayout(postal ? std::vector<std::string>{"{@address}"} : source.lines,
                                                          columns),
                                              table, &columns.postal, home);
    if (options.pages.stock) maker.makeForPages();
    std::optional<std::size_t> sortColumn;
    CsvTable sortKeys;  // a part of the address to sort on, made for each row
    if (!options.sort.empty()) {
        sortColumn = columns.find(options.sort);
        if (isPart(*sortColumn))
            sortKeys = partColumn(table, header ? 1 : 0, columns.postal, home, partOf(*sortColumn));
    }

    std::optional<std::size_t> copiesColumn;
    if (!options.copiesFrom.empty()) {
        copiesColumn = columns.find(options.copiesFrom);
        if (isPart(*copiesColumn)) throw UsageError("--copies-from takes a column, not a part of the address");
    }

    print::SheetRun run;
    run.across = static_cast<std::size_t>(sheet.labelsAcross);
    run.size = {static_cast<std::size_t>(sheet.charsPerLabel), static_cast<std::size_t>(sheet.linesPerLabel)};
    run.skip = options.skip;
    run.copies = options.copies;
    bool fits = true;
    Order order =
        checkAddresses(table, header ? 1 : 0, maker, run.size, options.overflow, name, warnings, fits);
    std::vector<std::uint16_t> copies;
    const bool copiesFine = !copiesColumn || copiesFrom(table, header ? 1 : 0, *copiesColumn, name, warnings, copies);
    if (!fits && options.overflow == Overflow::stop) {
        std::fprintf(warnings, "stickerwrite: nothing printed: the addresses above do not fit the label "
                               "(--overflow cut or skip prints the list)\n");
        return 1;
    }
    if (!copiesFine) {
        std::fprintf(warnings, "stickerwrite: nothing printed: the copies above are not whole numbers from 0 to 1000\n");
        return 1;
    }
    std::unique_ptr<collation::Collator> collator;
    if (sortColumn) {
        collator = std::make_unique<collation::Collator>(options.collation);
        if (!collator->available()) {
            std::fprintf(warnings, "stickerwrite: the collation library (ICU) cannot be loaded: sorted by "
                                   "character codes\n");
            collator.reset();
        }
    }
    if (sortColumn && isPart(*sortColumn)) {
        sortByColumn(order.listed(), sortKeys, 0, collator.get());
        sortColumn.reset();
    }
    const std::size_t addresses =
        arrange(order, table, maker, run.size, sortColumn, collator.get(), options.unique, options.from);
    if (order.empty()) {
        if (addresses > 0)
            std::fprintf(warnings, "stickerwrite: --from %llu is past the last address (%zu)\n",
                         static_cast<unsigned long long>(options.from), addresses);
        return endWithoutPrinting(0);
    }
    std::size_t printedAddresses = order.size();
    if (copiesColumn) {
        std::vector<std::uint32_t>& rows = order.listed();
        printedAddresses = static_cast<std::size_t>(
            std::count_if(rows.begin(), rows.end(), [&](std::uint32_t row) { return copies[row] > 0; }));
        repeatByCopies(rows, copies);
        if (order.empty()) return endWithoutPrinting(0);
    }
    ListTexts texts(table, maker, order, run.size);
    if (options.pages.stock) {
        TerminalProgress progress(warnings, order.size() * run.copies, {});
        const sheets::PagesPrinted printed =
            sheets::printPages(calls, options.pages, "Stickerwrite mailing list", static_cast<int>(run.size.width),
                               static_cast<int>(run.size.height), texts, run.copies, run.skip,
                               showProgress ? &progress : nullptr);
        if (showProgress)
            progress.finish(sheets::verbOf(options.pages) + grouped(printed.labels) +
                            (printed.labels == 1 ? " label" : " labels") + " for " + grouped(printedAddresses) +
                            (printedAddresses == 1 ? " address" : " addresses") + " on " + grouped(printed.pages) +
                            (printed.pages == 1 ? " page" : " pages"));
        return 0;
    }

    Printer printer(port, display);
    printer.setTitle("Stickerwrite mailing list");
    const std::uint64_t total = order.size() * run.copies;
    TerminalProgress progress(warnings, total, [&] { printer.flush(); });
    const print::Printed printed = print::printSheet(printer, texts, run, [&](std::uint64_t done) {
        if (showProgress) progress.update(done);
    });
    printer.endPrintout();
    // A dry run prints nothing: its summary says what it wrote.
    if (showProgress)
        progress.finish((options.dryRun ? "Wrote " : "Printed ") + grouped(printed.labels) +
                        (printed.labels == 1 ? " label" : " labels") + " for " + grouped(printedAddresses) +
                        (printedAddresses == 1 ? " address" : " addresses") + " in " + grouped(printed.rows) +
                        (printed.rows == 1 ? " row" : " rows"));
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
    const std::string title = options.label.empty() ? "" : wantedTitle(options.label);
    // Like the full-screen program: one Stickerwrite at a time in a directory. Where the directory
    // cannot be locked (NFS), the configuration file a program there has made is locked in its
    // place; the command itself makes no file.
    SystemCalls calls;
    DirectoryLock lock(calls, ".", "STKRWRIT.CNF", false);
    // And one at a time on a library, whatever directory reaches it through a link.
    LibraryLock libraryLock(calls, "STKRWRIT.LBS");
    const LayoutSource source = title.empty() ? configuredSheet(calls) : savedLabel(calls, title);
    std::string bytes = readWhole(calls, options.file, options.file == "-" ? "standard input" : options.file);
    cli::StopSignalDisplay display;
    const std::unique_ptr<PrinterPort> port = commandPrinterPort(calls, options.dryRun, display);
    // Progress only where a person watches stderr, and not into a printout shown on the same terminal.
    const bool showProgress = isatty(STDERR_FILENO) && !(options.dryRun && isatty(STDOUT_FILENO));
    return printList(calls, options, source, std::move(bytes), *port, display, stderr, showProgress);
}

}  // namespace

}  // namespace sw::merge

namespace sw {

int runMerge(int argc, char** argv) {
    return cli::runCommand(merge::mergeCommand(), argc, argv,
                           [](const cli::Parsed& parsed) {
                               merge::MergeOptions options = merge::optionsOf(parsed);
                               if (!options.sort.empty()) options.collation = merge::collationLocale();
                               return merge::mergeInDirectory(options);
                           });
}

}  // namespace sw

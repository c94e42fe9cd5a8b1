/*
 * Draws a mailing list onto a page stock, one address at a time in the given order. Each label's
 * lines are gathered once and handed to the page run for every copy, and the run's own counts feed
 * the progress line and the summary.
 */
#include "printing/PagePrinter.h"

#include <string_view>

#include "labels/LabelFeed.h"
#include "printing/ProgressLine.h"
#include "printing/PageRun.h"

namespace sw::merge {

int printPages(const sheets::PageOptions& options, const CsvTable& table, const LabelMaker& maker,
               const Order& order, std::size_t addresses, const SheetRun& run, std::FILE* out,
               bool showProgress) {
    sheets::PageRun pages(options, "Stickerwrite mailing list", static_cast<int>(run.size.width),
                          static_cast<int>(run.size.height));
    LabelFeed feed(table, maker, order, run.size);
    const std::uint64_t total = order.size() * run.copies;
    TerminalProgress progress(out, total, {});
    // The skip comes before the first label, so that the empty places are the ones at the start.
    pages.skip(run.skip);
    std::vector<std::string_view> lines;
    for (std::size_t a = 0; a < order.size(); ++a) {
        const MadeLabel& label = feed.label(a);
        lines.clear();
        for (std::size_t i = 0; i < label.lines.size(); ++i) lines.push_back(label.line(i));
        // Copies of a label stay together: two addresses with three copies come out as A A A B B
        // B, the 6 labels of total.
        for (std::uint64_t c = 0; c < run.copies; ++c) {
            pages.label(lines);
            if (showProgress) progress.update(pages.labels(), pages.pages());
        }
    }
    // The pages are ended before the summary, which therefore appears only if finish returns.
    pages.finish();
    if (showProgress) {
        const std::uint64_t labels = pages.labels(), sheets = pages.pages();
        progress.finish(sheets::verbOf(options) + grouped(labels) + (labels == 1 ? " label" : " labels") + " for " +
                        grouped(addresses) + (addresses == 1 ? " address" : " addresses") + " on " +
                        grouped(sheets) + (sheets == 1 ? " page" : " pages"));
    }
    return 0;
}

}  // namespace sw::merge

#include "merge/SheetPrinter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <future>
#include <string>

#include "model/Printer.h"

namespace sw::merge {

std::uint64_t rowsFor(const SheetRun& run, std::size_t addresses) {
    if (addresses == 0) return 0;
    const std::uint64_t places = run.skip + addresses * run.copies;
    return (places + run.across - 1) / run.across;
}

namespace {

// Whether any byte of the text is a control code (below 32): eight at a time, the last eight
// overlapping those already seen.
bool holdsControl(std::string_view text) {
    constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
    auto below32 = [&](std::size_t at) {
        std::uint64_t chunk;
        std::memcpy(&chunk, text.data() + at, 8);
        return (chunk - 32 * ones) & ~chunk & highs;
    };
    if (text.size() < 8) {
        for (const char c : text)
            if (static_cast<unsigned char>(c) < 32) return true;
        return false;
    }
    std::uint64_t found = below32(text.size() - 8);
    for (std::size_t at = 0; at + 8 <= text.size(); at += 8) found |= below32(at);
    return found != 0;
}

// The labels of the list made in batches on other cores, a few batches ahead of the rows that
// print. Asked for in the order they print; a batch stays where it is until two batches later,
// so the labels of one row can be read together.
class LabelFeed {
public:
    static constexpr std::size_t batch = 8192, inFlight = 4, ring = inFlight + 2;

    LabelFeed(const CsvTable& table, const LabelMaker& maker, const std::vector<std::uint32_t>& order, LabelSize size)
        : table_(table), maker_(maker), order_(order), size_(size) {
        for (auto& labels : batches_) labels.resize(batch);
        for (std::size_t b = 0; b < inFlight; ++b) launch(b);
    }

    const MadeLabel& label(std::size_t address) {
        const std::size_t wanted = address / batch;
        while (collected_ <= wanted) {
            pending_.front().get();
            pending_.pop_front();
            // Into the buffer of the batch before the one before this.
            launch(collected_++ + inFlight);
        }
        return batches_[wanted % ring][address % batch];
    }

private:
    void launch(std::size_t number) {
        const std::size_t start = number * batch;
        if (start >= order_.size()) return;
        pending_.push_back(std::async(std::launch::async, [this, start, labels = &batches_[number % ring]] {
            const std::size_t end = std::min(order_.size(), start + batch);
            for (std::size_t a = start; a < end; ++a) {
                MadeLabel& label = (*labels)[a - start];
                maker_.make(table_.rows[order_[a]], label);
                cutToFit(label, size_.width, size_.height);
            }
        }));
    }

    const CsvTable& table_;
    const LabelMaker& maker_;
    const std::vector<std::uint32_t>& order_;
    LabelSize size_;
    std::array<std::vector<MadeLabel>, ring> batches_;
    std::deque<std::future<void>> pending_;
    std::size_t collected_ = 0;
};

}  // namespace

Printed printSheet(Printer& printer, const CsvTable& table, const LabelMaker& maker,
                   const std::vector<std::uint32_t>& order, const SheetRun& run,
                   const std::function<void(std::uint64_t)>& afterRow) {
    const std::uint64_t labels = order.size() * run.copies;
    const std::uint64_t rows = rowsFor(run, order.size());
    const std::size_t width = run.size.width;
    LabelFeed feed(table, maker, order, run.size);
    std::vector<const MadeLabel*> row(run.across);
    std::string sheetLine, rowBytes;
    sheetLine.reserve(run.across * (width + 1));
    // A sheet line that fits on the printer line and holds no control code goes as its text and
    // CR LF; any other takes the channel's own breaking.
    const bool lineFits = run.across * (width + 1) < static_cast<std::size_t>(Printer::lineWidth);
    auto appendLine = [&](std::string& bytes, std::string_view line) {
        if (lineFits && !holdsControl(line)) {
            bytes += line;
            bytes += "\r\n";
        } else {
            bytes += Printer::lineBytes(line);
        }
    };
    std::uint64_t done = 0;
    for (std::uint64_t r = 0; r < rows; ++r) {
        for (std::size_t k = 0; k < run.across; ++k) {
            // Place p of the sheet holds label p - skip, when there is one.
            const std::uint64_t place = r * run.across + k;
            const bool filled = place >= run.skip && place - run.skip < labels;
            row[k] = filled ? &feed.label(static_cast<std::size_t>((place - run.skip) / run.copies)) : nullptr;
            done += filled;
        }
        // Where the channel gathers lines, the row's bytes go to it as one; otherwise line by line,
        // so a printer that holds a line holds that line.
        const bool whole = printer.gathers();
        rowBytes.clear();
        for (std::size_t i = 0; i < run.size.height; ++i) {
            sheetLine.clear();
            for (std::size_t k = 0; k < run.across; ++k) {
                const std::size_t start = sheetLine.size();
                if (row[k] && i < row[k]->lines.size()) sheetLine += row[k]->line(i);
                sheetLine.append(width + 1 - (sheetLine.size() - start), ' ');
            }
            if (whole)
                appendLine(rowBytes, sheetLine);
            else
                printer.printLine(sheetLine);
        }
        if (whole) {
            rowBytes += " \r\n";
            printer.printLines(rowBytes);
        } else {
            printer.printLine(" ");
        }
        if (afterRow) afterRow(done);
    }
    return {done, rows};
}

}  // namespace sw::merge

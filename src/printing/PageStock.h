#pragma once

// A page stock: labels drawn by the page module onto the stock's places, the pages going as they
// fill to a file, to standard output or to one job on the print spooler.
#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "labels/Addresses.h"
#include "labels/Sources.h"
#include "pages/PageMaker.h"
#include "printing/PageOptions.h"
#include "printing/ProgressLine.h"

namespace sw {
class SystemCalls;
}  // namespace sw

namespace sw::print {

struct PagesPrinted {
    std::uint64_t labels = 0;
    std::uint64_t pages = 0;
    std::uint64_t withoutBarcode = 0;  // with --imb: labels outside the US, which take none
};

// A label measured as the page stock draws it, through the page module: with each label fitted
// on its own (chars and lines 0), what keeps it from fitting the stock's label at the least
// size; and on any grid, what keeps its code from being drawn.
class PageFit : public labels::LabelFit {
public:
    // The page module loaded here, once: every address of a list is measured.
    explicit PageFit(const PageOptions& options, int chars = 0, int lines = 0);
    // The settings point into the fit's own places and face.
    PageFit(const PageFit&) = delete;
    PageFit& operator=(const PageFit&) = delete;
    bool fitsEach() const override { return settings_.fitEach; }
    std::string problem(const labels::MadeLabel& label, std::string& code) const override;

private:
    pages::Maker& maker_;
    std::vector<pages::Point> places_;
    std::string font_;
    pages::Settings settings_;
    ImbFields imb_;
};

// The labels, each `copies` times in a row, after `skip` empty places, as one document titled
// so (the spooler's job's title); the run's progress on `progress` when there is one. Each label
// carries the options' code, and the list of the codes is written beside the pages. The labels'
// grid is `chars` by `lines`; with both 0 each label takes the size its own lines fit. Where the pages go is settled
// before anything is made: with no
// --output and no dry run the spooler must have a destination, and a grid the stock would draw
// too small is refused, each a Failure (status 1). A run that does not finish leaves no job and
// no file behind.
PagesPrinted printPages(SystemCalls& calls, const PageOptions& options, const std::string& title, int chars, int lines,
                        labels::LabelTexts& labels, std::uint64_t copies, std::uint64_t skip,
                        TerminalProgress* progress);

// The faces the page module draws with, the one the font description names (empty: the
// default) and those it falls back on, asked about a label's characters: the module is loaded
// the first time (a Failure when it is missing or memory runs out).
class PageFaces : public labels::Faces {
public:
    explicit PageFaces(std::string font) : font_(std::move(font)) {}
    void missing(const labels::MadeLabel& label, std::vector<Missing>& found) const override;

private:
    std::string font_;
    // Found once for all the checking threads (a thread that comes first finds it too): finding
    // it looks for the address space the first page needs, system calls too many to make for
    // every address. Not std::call_once, which cannot pass on the Failure of a missing module.
    mutable std::atomic<pages::Maker*> maker_{nullptr};
};

// Empty when the stock's labels can hold the code of that kind (or there is none), else why not,
// after the stock's name: "Avery 5160 labels are 66.7 mm wide; ...".
std::string codeRoomRefusal(pages::Maker& maker, const PageOptions& options, pages::CodeKind kind);

// `count` alignment pages: every place's outline and number.
PagesPrinted printAlignmentPages(SystemCalls& calls, const PageOptions& options, const std::string& title,
                                 std::uint64_t count);

}  // namespace sw::print

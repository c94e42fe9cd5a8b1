#pragma once

// A page stock: labels drawn by the page module onto the stock's places, the pages going as they
// fill to a file, to standard output or to one job on the print spooler.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "labels/Sources.h"
#include "pages/PageMaker.h"
#include "printing/PageOptions.h"
#include "printing/ProgressLine.h"

namespace sw {
class PageSink;
class SystemCalls;
}  // namespace sw

namespace sw::print {

class PageRun {
public:
    // Where the pages go is settled here and nothing is made yet: with no --output and no dry
    // run, the spooler must have a destination (a Failure, status 1, when it has none). A grid
    // the stock would draw too small is a Failure too. `title` names the spooler's job.
    PageRun(SystemCalls& calls, const PageOptions& options, const std::string& title, int chars, int lines);
    ~PageRun();
    PageRun(const PageRun&) = delete;
    PageRun& operator=(const PageRun&) = delete;

    // The next place's label: its lines in UTF-8.
    void label(const std::vector<std::string_view>& lines);
    void skip(std::uint64_t places);
    void alignmentPage();
    // Ends the document and hands it over; a run not finished leaves no job and no file behind.
    void finish();

    std::uint64_t labels() const { return labels_; }
    std::uint64_t pages() const { return document_ ? document_->pagesBegun() : 0; }

private:
    void check(bool ok);

    const stocks::Stock& stock_;
    std::vector<pages::Point> places_;
    std::unique_ptr<PageSink> sink_;
    std::unique_ptr<pages::Document> document_;
    std::vector<pages::Line> lines_;
    std::uint64_t labels_ = 0;
};

struct PagesPrinted {
    std::uint64_t labels = 0;
    std::uint64_t pages = 0;
};

// The labels, each `copies` times in a row, after `skip` empty places, as one document titled so; the run's progress on
// `progress` when there is one. The labels' grid is `chars` by `lines`.
PagesPrinted printPages(SystemCalls& calls, const PageOptions& options, const std::string& title, int chars,
                        int lines, merge::LabelTexts& labels, std::uint64_t copies, std::uint64_t skip,
                        TerminalProgress* progress);

// `count` alignment pages: every place's outline and number.
PagesPrinted printAlignmentPages(SystemCalls& calls, const PageOptions& options, const std::string& title,
                                 std::uint64_t count);

}  // namespace sw::print

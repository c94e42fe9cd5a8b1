#include "printing/PageStock.h"

#include <cstring>
#include <filesystem>
#include <new>
#include <memory>
#include <string_view>
#include <vector>

#include "model/Failure.h"
#include "pages/PageMaker.h"
#include "pages/PagesLibrary.h"
#include "printing/CodeList.h"
#include "printing/PageOptions.h"
#include "destinations/PageSinks.h"
#include "stocks/Stock.h"
#include "system/Signals.h"

namespace sw::print {
namespace {

// The module's own failure, or memory run out on either side of it: one wording for all.
Failure cannotMakePages(const char* why) { return Failure(std::string("Cannot make pages: ") + why); }

// What the module is told of the stock, the face and the grid (both 0: each label fitted).
pages::Settings settingsOf(const PageOptions& options, const std::vector<pages::Point>& places, int chars, int lines) {
    const stocks::Stock& stock = *options.stock;
    pages::Settings settings;
    settings.sheet = {stock.pageWidth, stock.pageHeight, stock.labelWidth, stock.labelHeight, stock.cornerRadius,
                      stock.marginX,   stock.marginY,    places.data(),    places.size()};
    settings.chars = chars;
    settings.lines = lines;
    settings.fitEach = chars == 0 && lines == 0;
    settings.largest = options.largest;
    settings.nudge = options.nudge;
    settings.font = options.font.c_str();
    settings.align = options.align;
    settings.code = options.codes.kind;
    return settings;
}

// A label's lines as the module takes them: views of the label's own text.
void linesOf(const labels::MadeLabel& label, std::vector<pages::Line>& lines) {
    lines.resize(label.lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i] = {label.text.data() + label.lines[i].first, label.lines[i].second};
}

std::vector<pages::Point> placesOf(const stocks::Stock& stock) {
    std::vector<pages::Point> places;
    for (const stocks::Place& place : stock.places) places.push_back({place.x, place.y});
    return places;
}

// One run of pages: one document, its pages handed to the sink as they fill.
class PageRun {
public:
    // Where the pages go is settled here and nothing is made yet.
    PageRun(SystemCalls& calls, const PageOptions& options, const std::string& title, int chars, int lines);
    ~PageRun();
    PageRun(const PageRun&) = delete;
    PageRun& operator=(const PageRun&) = delete;

    // The next place's label: its lines and its code's value in UTF-8.
    void label(const std::vector<pages::Line>& lines, std::string_view code);
    void skip(std::uint64_t places);
    void alignmentPage();
    // Ends the document and hands it over; a run not finished leaves no job and no file behind.
    void finish();

    std::uint64_t labels() const { return labels_; }
    std::uint64_t pages() const { return document_ ? document_->pagesBegun() : 0; }

private:
    void check(bool ok);
    // The module's refusal of the stock; memory that ran out is the run's failure, not the stock's.
    Failure refusal(const char* why) const;

    const stocks::Stock& stock_;
    std::vector<pages::Point> places_;
    std::unique_ptr<PageSink> sink_;
    std::unique_ptr<pages::Document> document_;
    std::uint64_t labels_ = 0;
};

PageRun::PageRun(SystemCalls& calls, const PageOptions& options, const std::string& title, int chars, int lines)
    : stock_(*options.stock), places_(placesOf(stock_)) {
    pages::Settings settings = settingsOf(options, places_, chars, lines);
    settings.title = title.c_str();
    const bool png = namesPngPages(options.output);
    settings.format = png ? pages::Format::png : pages::Format::pdf;
    pages::Maker& maker = pages::maker();
    // A grid too small is refused before any destination is looked for or any file made.
    if (maker.fontSize(settings) == 0) throw refusal(maker.error());
    sink_ = pageSink(calls, options.output, options.dryRun, stock_, title);
    document_.reset(maker.start(settings, *sink_));
    if (!document_) throw refusal(maker.error());
}

Failure PageRun::refusal(const char* why) const {
    if (std::strcmp(why, pages::outOfMemory) == 0) return cannotMakePages(why);
    return Failure(stock_.name() + ": " + why);
}

PageRun::~PageRun() {
    // What the module still flushes when its document goes is not wanted any more.
    if (sink_) sink_->refuse();
    document_.reset();
}

void PageRun::check(bool ok) {
    if (ok) return;
    sink_->rethrow();
    throw cannotMakePages(document_->error());
}

void PageRun::label(const std::vector<pages::Line>& lines, std::string_view code) {
    signals::actOnStop();
    check(document_->label(lines.data(), lines.size(), {code.data(), code.size()}));
    ++labels_;
}

void PageRun::skip(std::uint64_t places) { check(document_->skip(static_cast<std::size_t>(places))); }

void PageRun::alignmentPage() {
    signals::actOnStop();
    check(document_->alignmentPage());
}

void PageRun::finish() {
    check(document_->finish());
    sink_->complete();
}

PagesPrinted printEach(SystemCalls& calls, const PageOptions& options, const std::string& title, int chars, int lines,
                       labels::LabelTexts& labels, std::uint64_t copies, std::uint64_t skip,
                       TerminalProgress* progress) {
    PageRun run(calls, options, title, chars, lines);
    LabelCodes codes(calls, options.codes);
    run.skip(skip);
    std::vector<pages::Line> text;
    for (std::uint64_t a = 0; a < labels.count(); ++a) {
        const labels::MadeLabel& label = labels.label(a);
        linesOf(label, text);
        for (std::uint64_t c = 0; c < copies; ++c) {
            run.label(text, codes.next(label, run.labels()));
            if (progress) progress->update(run.labels(), run.pages());
        }
    }
    codes.seal();
    run.finish();
    codes.commit();
    return {run.labels(), run.pages(), codes.withoutBarcode()};
}

}  // namespace

void PageFaces::missing(const labels::MadeLabel& label, std::vector<Missing>& found) const {
    pages::Maker* loaded = maker_.load(std::memory_order_acquire);
    if (!loaded) maker_.store(loaded = &pages::maker(), std::memory_order_release);
    pages::Maker& maker = *loaded;
    // Kept for their capacity: every address of a list is asked about, on each checking thread.
    thread_local std::vector<pages::Line> lines;
    thread_local std::vector<pages::MissingCharacter> missing(8);
    linesOf(label, lines);
    std::size_t total = 0;
    for (;;) {
        if (!maker.missingCharacters(font_.c_str(), lines.data(), lines.size(), missing.data(), missing.size(), total))
            throw cannotMakePages(pages::outOfMemory);
        if (total <= missing.size()) break;
        missing.resize(total);
    }
    for (std::size_t i = 0; i < total; ++i) found.push_back({missing[i].character, missing[i].package});
}

PageFit::PageFit(const PageOptions& options, int chars, int lines)
    : maker_(pages::maker()),
      places_(placesOf(*options.stock)),
      font_(options.font),
      settings_(settingsOf(options, places_, chars, lines)),
      imb_(options.codes.imb) {
    settings_.font = font_.c_str();
}

std::string PageFit::problem(const labels::MadeLabel& label, std::string& code) const {
    // Kept for its capacity: every address of a list is measured, on each checking thread.
    thread_local std::vector<pages::Line> lines;
    linesOf(label, lines);
    pages::Fit fit;
    // A barcode is measured with the first serial: every serial makes a barcode of the same bars' count.
    thread_local std::string value;
    value = label.code;
    if (settings_.code == pages::CodeKind::imb && !value.empty()) value = imb_.value(imb_.firstSerial, label.code);
    const pages::Code given =
        settings_.code == pages::CodeKind::none ? pages::Code{} : pages::Code{value.data(), value.size()};
    if (!maker_.fit(settings_, lines.data(), lines.size(), given, fit)) throw cannotMakePages(maker_.error());
    fit.codeProblem[sizeof fit.codeProblem - 1] = '\0';
    code = fit.codeProblem;
    if (!settings_.fitEach || fit.size > 0) return "";
    std::string why;
    if (fit.wideLine > 0) why = "line " + std::to_string(fit.wideLine) + " is too wide";
    if (fit.lines > fit.held)
        why +=
            (why.empty() ? "" : ", and ") + std::to_string(fit.lines) + " lines, it holds " + std::to_string(fit.held);
    return "does not fit the label at " + std::to_string(static_cast<int>(pages::leastFittedSize)) + " pt: " + why;
}

PagesPrinted printPages(SystemCalls& calls, const PageOptions& options, const std::string& title, int chars, int lines,
                        labels::LabelTexts& labels, std::uint64_t copies, std::uint64_t skip,
                        TerminalProgress* progress) {
    // Memory that runs out on this side of the module is reported as the module reports its own.
    try {
        return printEach(calls, options, title, chars, lines, labels, copies, skip, progress);
    } catch (const std::bad_alloc&) {
        throw cannotMakePages(pages::outOfMemory);
    }
}

std::string codeRoomRefusal(pages::Maker& maker, const PageOptions& options, pages::CodeKind kind) {
    if (kind == pages::CodeKind::none) return "";
    const std::vector<pages::Point> places = placesOf(*options.stock);
    pages::Settings settings = settingsOf(options, places, 0, 0);
    settings.code = kind;
    const char* why = maker.codeRefusal(settings);
    return !why || !*why ? "" : options.stock->name() + " " + why;
}

PagesPrinted printAlignmentPages(SystemCalls& calls, const PageOptions& options, const std::string& title,
                                 std::uint64_t count) {
    // The alignment page draws no grid: any size of one will do.
    PageRun run(calls, options, title, 1, 1);
    for (std::uint64_t page = 0; page < count; ++page) run.alignmentPage();
    run.finish();
    return {run.labels(), run.pages()};
}

}  // namespace sw::print

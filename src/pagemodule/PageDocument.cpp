/*
 * Draws labels onto pages through cairo, in points from the page's top left, for one PDF stream or
 * one PNG image a page. Each label asks nextPlace() for room, which ends a full page and begins
 * another; the text's glyphs collect in runs_ and reach cairo only when endPage() draws them.
 * Cairo's output goes through toSink() into pending_, and flush() passes it to the sink in blocks.
 * A refusal by the sink is remembered in sinkRefused_ for the rest of the document, and cairo
 * keeps its own errors, so healthy() can report either one later. finish() has to come last, as it
 * hands over the final bytes.
 */
#include "pagemodule/PageDocument.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace sw::pages {
namespace {

constexpr double dotsPerInch = 150;
constexpr double pngScale = dotsPerInch / pointsPerInch;

// The cast keeps UTF-8 bytes from 0x80 up from turning negative and passing as blank. An empty
// line counts as blank.
bool blank(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// How many of the lines are left once the blank ones at the end are dropped.
std::size_t withoutTrailingBlanks(const Line* lines, std::size_t count) {
    while (count > 0 && blank({lines[count - 1].text, lines[count - 1].size})) --count;
    return count;
}

}  // namespace

double largestSize(const Settings& settings, const Metrics& metrics) {
    return settings.largest > 0 ? settings.largest : metrics.size > 0 ? metrics.size : 12;
}

// Metrics are for a font size of 1, so each quotient is the size at which the grid just fills the
// room. With 30 characters of advance 0.6, a width of 180 allows 10; with 5 lines of height 1.2, a
// height of 72 allows 12; the result is then 10, unless the largest size is less.
double gridSize(const Settings& settings, const Metrics& metrics) {
    // Beside the code, when the labels carry one.
    const Box room = gridRoom(settings);
    const double width = room.width, height = room.height;
    if (width <= 0 || height <= 0) return 0;
    const double size = std::min({largestSize(settings, metrics), width / (settings.chars * metrics.advance),
                                  height / (settings.lines * metrics.lineHeight())});
    return size >= leastSize ? size : 0;
}

PageDocument::PageDocument(const Settings& settings, Sink& sink, double size)
    : settings_(settings),
      places_(settings.sheet.places, settings.sheet.places + settings.sheet.placeCount),
      sink_(sink),
      font_(settings.font ? settings.font : "") {
    // The copied settings still point at the caller's places and font name, so they are turned to
    // the document's own copies.
    settings_.sheet.places = places_.data();
    settings_.font = font_.c_str();
    // Without places the page has one label at its top left corner, so that label() has an entry
    // to index.
    if (places_.empty()) places_.push_back({});
    const double width = settings.sheet.pageWidth, height = settings.sheet.pageHeight;
    if (settings.format == Format::png) {
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(std::lround(width * pngScale)),
                                              static_cast<int>(std::lround(height * pngScale)));
    } else {
        // Cairo keeps this pointer for its writes, so the document must stay at one address while
        // the surface lives.
        surface_ = cairo_pdf_surface_create_for_stream(toSink, this, width, height);
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, settings.title);
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "Stickerwrite");
    }
    cr_ = cairo_create(surface_);
    // Later drawing is in points for both formats. The scale is set before the fonts are made from
    // this context, because a cairo scaled font carries the transformation it was made for.
    if (settings.format == Format::png) cairo_scale(cr_, pngScale, pngScale);
    fonts_ = std::make_unique<Fonts>(cr_, font_, size);
    size_ = size;
}

// When finish() was not called, destroying a PDF surface finishes it and calls toSink() from here,
// so the sink must still exist. Bytes left in pending_ are not handed over then.
PageDocument::~PageDocument() {
    numbers_.reset();
    fonts_.reset();
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
    if (bars_) cairo_font_face_destroy(bars_);
}

// cairo writes a PDF a few bytes at a time (22 on average): the sink gets them in blocks.
cairo_status_t PageDocument::toSink(void* closure, const unsigned char* bytes, unsigned int size) {
    auto* document = static_cast<PageDocument*>(closure);
    if (document->sinkRefused_) return CAIRO_STATUS_WRITE_ERROR;
    document->pending_.insert(document->pending_.end(), bytes, bytes + size);
    if (document->pending_.size() >= flushAt && !document->flush()) return CAIRO_STATUS_WRITE_ERROR;
    return CAIRO_STATUS_SUCCESS;
}

bool PageDocument::flush() {
    // A refusing sink is not called again, and the bytes are dropped either way so that they do
    // not pile up.
    if (!sinkRefused_ && !pending_.empty() && !sink_.write(pending_.data(), pending_.size())) sinkRefused_ = true;
    pending_.clear();
    return !sinkRefused_;
}

bool PageDocument::healthy() {
    cairo_status_t status = cairo_status(cr_);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface_);
    if (status == CAIRO_STATUS_SUCCESS && !sinkRefused_) return true;
    // The refusal is looked at first: toSink() turns it into a cairo write error, whose words
    // would hide that the reason is the sink's.
    error_ = sinkRefused_ ? "" : cairo_status_to_string(status);
    return false;
}

void PageDocument::beginPage() {
    if (!sink_.startPage(++pages_)) sinkRefused_ = true;
    // One image surface serves all the PNG pages, so white paint wipes the page before.
    if (settings_.format == Format::png) {
        cairo_set_source_rgb(cr_, 1, 1, 1);
        cairo_paint(cr_);
    }
    // Paired with the restore in endPage(), so that the nudge does not add up from page to page.
    cairo_save(cr_);
    cairo_translate(cr_, settings_.nudge.x, settings_.nudge.y);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    pageOpen_ = true;
    place_ = 0;
}

bool PageDocument::endPage() {
    // Runs and barcodes are drawn before the restore, while the nudge still applies.
    drawRuns(*fonts_);
    drawPageBars();
    cairo_restore(cr_);
    pageOpen_ = false;
    if (settings_.format == Format::png) {
        cairo_surface_flush(surface_);
        if (!sinkRefused_) {
            const cairo_status_t status = cairo_surface_write_to_png_stream(surface_, toSink, this);
            // The image is whole before the next page's file is begun.
            flush();
            if (status != CAIRO_STATUS_SUCCESS && !sinkRefused_) {
                error_ = cairo_status_to_string(status);
                return false;
            }
        }
    } else {
        cairo_show_page(cr_);
    }
    return healthy();
}

// A full page is ended only when another place is wanted. With 10 places, the tenth label leaves
// the page open, and the eleventh or finish() ends it, so no empty page follows.
bool PageDocument::nextPlace() {
    if (pageOpen_ && place_ == places_.size() && !endPage()) return false;
    if (!pageOpen_) beginPage();
    return !sinkRefused_ || healthy();
}

void PageDocument::drawRuns(Fonts& fonts) {
    for (Run& run : runs_) {
        if (run.font < 0) continue;
        if (!run.glyphs.empty()) {
            cairo_scaled_font_t* font = fonts.font(run.font);
            if (run.scale == 1) {
                cairo_set_scaled_font(cr_, font);
            } else {
                // The same face at another size: its outlines scale with the font matrix, unhinted.
                cairo_matrix_t matrix;
                cairo_scaled_font_get_font_matrix(font, &matrix);
                cairo_matrix_scale(&matrix, run.scale, run.scale);
                cairo_font_options_t* options = cairo_font_options_create();
                cairo_scaled_font_get_font_options(font, options);
                cairo_set_font_face(cr_, cairo_scaled_font_get_font_face(font));
                cairo_set_font_matrix(cr_, &matrix);
                cairo_set_font_options(cr_, options);
                cairo_font_options_destroy(options);
            }
            // Cairo requires the clusters' byte and glyph counts to add up to exactly the text and
            // glyphs passed here.
            cairo_show_text_glyphs(cr_, run.text.data(), static_cast<int>(run.text.size()), run.glyphs.data(),
                                   static_cast<int>(run.glyphs.size()), run.clusters.data(),
                                   static_cast<int>(run.clusters.size()), cairo_text_cluster_flags_t{});
        }
        // The run is marked free but its vectors keep their capacity, and runFor() takes it again
        // for a later page.
        run.font = -1;
        run.glyphs.clear();
        run.clusters.clear();
        run.text.clear();
    }
    // Its indexes point at runs that have just been freed.
    current_.clear();
}

Fit fitLines(Fonts& fonts, const Box& room, const Line* lines, std::size_t count) {
    const Metrics& metrics = fonts.metrics();
    Fit fit;
    count = withoutTrailingBlanks(lines, count);
    fit.lines = count;
    const double width = std::max(room.width, 0.0), height = std::max(room.height, 0.0);
    const double lineHeight = metrics.lineHeight(), largest = fonts.size();
    // A hair's slack: a label that fits exactly is not refused for the last bit of a double.
    constexpr double slack = 1e-9;
    fit.held = static_cast<std::size_t>(std::floor(height / (lineHeight * leastFittedSize) + slack));
    // Height sets the first limit and each line's width may lower it. At a largest size of 12, two
    // lines of height 1.2 in a room 48 high could reach 20, so 12 stands; a line measuring 192 in
    // a width of 144 brings it to 9. One measuring 300 would need 5.76, below leastFittedSize, so
    // the size is 0 and that line is reported.
    double size = count > 0 ? std::min(largest, height / (count * lineHeight)) : largest;
    for (std::size_t i = 0; i < count; ++i) {
        const double wide = lineWidth(fonts, {lines[i].text, lines[i].size});
        if (wide <= 0) continue;
        size = std::min(size, largest * width / wide);
        if (fit.wideLine == 0 && wide * leastFittedSize / largest > width * (1 + slack)) fit.wideLine = i + 1;
    }
    // A size within the slack below the least is raised to exactly the least.
    fit.size = size >= leastFittedSize * (1 - slack) ? std::max(size, leastFittedSize) : 0;
    return fit;
}

bool PageDocument::label(const Line* lines, std::size_t count, Code code) {
    if (!nextPlace()) return false;
    const Point place = places_[place_++];
    // The lines take the room the code leaves them; a value fit() refuses is drawn without its
    // code, as the lines alone.
    Layout layout{textArea(settings_.sheet), {}};
    const bool coded = settings_.code != CodeKind::none && code.size > 0 &&
                       placeCode(settings_, {code.value, code.size}, symbol_, layout, Purpose::drawing).empty();
    const Box& room = layout.text;
    const Metrics& metrics = fonts_->metrics();
    // On the grid a proportional face's line stops at the text area's edge too.
    Cut cut{settings_.chars, metrics.monospace ? 0 : room.width};
    double size = fonts_->size();
    if (settings_.fitEach) {
        const Fit fit = fitLines(*fonts_, room, lines, count);
        count = fit.lines;
        cut = {0, 0};
        size = fit.size;
        // Nothing fits whole: the least size is used, with the lines past the bottom left out and
        // the rest cut at the edge.
        if (size == 0) {
            size = leastFittedSize;
            count = std::min(count, fit.held);
            cut.width = std::max(room.width, 0.0);
        }
    } else {
        count = std::min(count, static_cast<std::size_t>(std::max(settings_.lines, 0)));
        // Trimmed after the grid's limit, so blanks that become last also go: a text line, two
        // blanks and another text line on a grid of 3 leave one line to centre.
        count = withoutTrailingBlanks(lines, count);
    }
    // current_ holds runs for one scale only. Clearing it makes runFor() search again, and it
    // finds an earlier run of the same font and scale if there is one.
    if (size / fonts_->size() != scale_) {
        scale_ = size / fonts_->size();
        current_.clear();
    }
    size_ = size;
    const double lineHeight = metrics.lineHeight() * size;
    // The block of lines is centred in height: three lines of 12 in a room 72 high start 18 below
    // its top.
    const double top = place.y + room.y + (room.height - count * lineHeight) / 2;
    for (std::size_t i = 0; i < count; ++i)
        putLine(*fonts_, {lines[i].text, lines[i].size}, {place.x + room.x, place.x + room.x + room.width},
                top + i * lineHeight + metrics.ascent * size, cut, settings_.align);
    if (coded) drawCode(layout, place);
    return true;
}

// Pages passed over are still begun and ended: from the start, skipping 12 places on a sheet of 10
// puts out one empty page and opens a second.
bool PageDocument::skip(std::size_t places) {
    for (; places > 0; --places) {
        if (!nextPlace()) return false;
        ++place_;
    }
    return true;
}

bool PageDocument::alignmentPage() {
    if (pageOpen_ && !endPage()) return false;
    beginPage();
    const Sheet& sheet = settings_.sheet;
    // The digits of the highest number, so that one size suits them all.
    const double digits = static_cast<double>(std::to_string(places_.size()).size());
    // The numbers in the program's own face, whatever the labels' face.
    const Metrics& metrics = faceMetrics("");
    const double size = std::min(
        {12.0, sheet.labelHeight / 2 / metrics.lineHeight(), sheet.labelWidth * 0.8 / (digits * metrics.advance)});
    if (!numbers_ || numbers_->size() != size) numbers_ = std::make_unique<Fonts>(cr_, "", size);
    scale_ = 1;
    current_.clear();
    cairo_set_line_width(cr_, 1);
    // Held to half the shorter side, beyond which the corner arcs would overlap.
    const double r = std::min({sheet.cornerRadius, sheet.labelWidth / 2, sheet.labelHeight / 2});
    for (std::size_t p = 0; p < places_.size(); ++p) {
        const double x = places_[p].x, y = places_[p].y, w = sheet.labelWidth, h = sheet.labelHeight;
        // Without a new sub-path, cairo would join this arc to the last outline by a line. The
        // outlines gather in one path, stroked once after the loop.
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
        cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
        cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
        cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr_);
        const std::string number = std::to_string(p + 1);
        // The number's box, ascent to descent, centred on the label's centre.
        putLine(*numbers_, number, {x, x + w}, y + h / 2 + (metrics.ascent - metrics.descent) / 2 * size, {},
                Align::center);
    }
    cairo_stroke(cr_);
    // Drawn before endPage(), which draws with fonts_: a run's font index has meaning only in the
    // Fonts it came from.
    drawRuns(*numbers_);
    return endPage();
}

bool PageDocument::finish() {
    if (pageOpen_ && !endPage()) return false;
    // Finishing a PDF surface writes its remaining bytes through toSink(), so the flush and the
    // check come after it.
    cairo_surface_finish(surface_);
    flush();
    return healthy();
}

}  // namespace sw::pages

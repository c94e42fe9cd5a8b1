#pragma once

// A document of label pages on a cairo surface: a PDF stream, or one PNG image a page.
#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "pagemodule/Fonts.h"
#include "pages/PageMaker.h"

namespace sw::pages {

// The size the settings' grid is drawn at, or 0 when it would be smaller than the least size.
inline constexpr double leastSize = 4;
double gridSize(const Settings& settings, const Metrics& metrics);
// The largest size a label is drawn at: the settings', else the face's own, else 12 points.
double largestSize(const Settings& settings, const Metrics& metrics);

class PageDocument : public Document {
public:
    PageDocument(const Settings& settings, Sink& sink, double size);
    ~PageDocument() override;

    bool label(const Line* lines, std::size_t count) override;
    bool skip(std::size_t places) override;
    bool alignmentPage() override;
    bool finish() override;
    std::size_t pagesBegun() const override { return pages_; }
    double fontSize() const override { return fonts_->size(); }
    const char* error() const override { return error_.c_str(); }

private:
    // A page's glyphs for one face, drawn together when the page ends: one call to cairo a face.
    struct Run {
        std::vector<cairo_glyph_t> glyphs;
        std::vector<cairo_text_cluster_t> clusters;
        std::string text;
    };
    static cairo_status_t toSink(void* closure, const unsigned char* bytes, unsigned int size);
    // Hands the pending bytes to the sink; false once it has refused.
    bool flush();
    static constexpr std::size_t flushAt = 64 * 1024;

    bool nextPlace();  // ends a full page and begins the next as needed
    void beginPage();
    bool endPage();
    // The text area across: where a left-to-right line begins and a right-to-left one ends.
    struct Span {
        double left, right;
    };
    // Lays the line's characters in the span as `align` says, its baseline at y, as far as
    // `columns` reach (0: all of them) and the span's right edge: on the grid in a monospaced face,
    // by each glyph's advance in a proportional one. A line that needs shaping goes to putShaped.
    void putLine(Fonts& fonts, std::string_view line, const Span& span, double y, int columns, Align align);
    // The line shaped as a run of text and drawn at once, cut where the grid's columns end.
    void putShaped(Fonts& fonts, std::string_view line, const Span& span, double y, int columns, Align align);
    // One of a shaped line's runs, from x on the baseline at y, into the page's runs.
    void putRun(Fonts& fonts, int font, const PangoGlyphItem& item, const char* text, double x, double y);
    void drawRuns(Fonts& fonts);
    bool healthy();

    Settings settings_;
    std::vector<Point> places_;
    Sink& sink_;
    std::string font_;
    Metrics metrics_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    std::unique_ptr<Fonts> fonts_, numbers_;
    std::vector<Run> runs_;
    std::vector<unsigned char> pending_;  // bytes not yet handed to the sink
    // The line being shaped, its glyphs' places and its clusters, kept for their capacity.
    std::string shaped_;
    std::vector<double> advances_;
    struct Cluster {
        int first, end;     // its glyphs
        int offset, bytes;  // its characters in the run's text
    };
    std::vector<Cluster> clusters_;
    std::size_t place_ = 0;  // the next place on the page
    std::size_t pages_ = 0;
    bool pageOpen_ = false;
    bool sinkRefused_ = false;
    std::string error_;
};

}  // namespace sw::pages

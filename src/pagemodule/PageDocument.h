#pragma once

// A document of label pages on a cairo surface: a PDF stream, or one PNG image a page.
#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "pagemodule/Codes.h"
#include "pagemodule/Fonts.h"
#include "pages/PageMaker.h"

namespace sw::pages {

// The size the settings' grid is drawn at, or 0 when it would be smaller than the least size.
inline constexpr double leastSize = 4;
double gridSize(const Settings& settings, const Metrics& metrics);
// The largest size a label is drawn at: the settings', else the face's own, else 12 points.
double largestSize(const Settings& settings, const Metrics& metrics);

// A line's width at the fonts' size, as a label lays it: on the grid, by the glyphs' advances,
// or shaped.
double lineWidth(Fonts& fonts, std::string_view line);
// How the lines fit the room, measured with `fonts` at the largest size.
Fit fitLines(Fonts& fonts, const Box& room, const Line* lines, std::size_t count);

class PageDocument : public Document {
public:
    PageDocument(const Settings& settings, Sink& sink, double size);
    ~PageDocument() override;

    bool label(const Line* lines, std::size_t count, Code code) override;
    bool skip(std::size_t places) override;
    bool alignmentPage() override;
    bool finish() override;
    std::size_t pagesBegun() const override { return pages_; }
    double fontSize() const override { return size_; }
    const char* error() const override { return error_.c_str(); }

private:
    // A page's glyphs for one face at one size, drawn together when the page ends: one call to
    // cairo a face and size.
    struct Run {
        int font = -1;     // -1: free
        double scale = 1;  // the size drawn at, to the fonts' own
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
    // How a line is cut: at `columns` of the grid (0: none), and where it would pass `width`.
    struct Cut {
        int columns = 0;
        double width = 0;
    };
    // Lays the line's characters in the span as `align` says, its baseline at y, at the fonts'
    // size times scale_, as far as the cut lets it: on the grid in a monospaced face, by each
    // glyph's advance in a proportional one. A line that needs shaping goes to putShaped.
    void putLine(Fonts& fonts, std::string_view line, const Span& span, double y, const Cut& cut, Align align);
    // The line shaped as a run of text and drawn at once, cut as the cut says.
    void putShaped(Fonts& fonts, std::string_view line, const Span& span, double y, const Cut& cut, Align align);
    // The run the glyphs of this font at scale_ go into.
    Run& runFor(int font);
    // One of a shaped line's runs, from x on the baseline at y, into the page's runs.
    void putRun(int font, const PangoGlyphItem& item, const char* text, double x, double y);
    void drawRuns(Fonts& fonts);
    bool healthy();
    void drawCode(const Layout& layout, Point place);
    void drawBars(const Layout& layout, Point place);
    // The page's barcodes, all in one run of their glyphs.
    void drawPageBars();
    void drawModules(const Layout& layout, Point place);

    Settings settings_;
    std::vector<Point> places_;
    Sink& sink_;
    std::string font_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    std::unique_ptr<Fonts> fonts_, numbers_;
    Symbol symbol_;
    // The Intelligent Mail barcode's bars, four to a glyph, as the glyphs of a font of the
    // document's own, so that each shape is drawn once and each barcode is a run of 17 glyphs.
    cairo_font_face_t* bars_ = nullptr;
    std::vector<cairo_glyph_t> barGlyphs_;
    std::vector<Run> runs_;
    std::vector<int> current_;  // each font's run at scale_ in runs_, -1 none yet
    double scale_ = 1;
    double size_ = 0;                     // the last label's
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

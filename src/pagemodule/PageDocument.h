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

    bool nextPlace();  // ends a full page and begins the next as needed
    void beginPage();
    bool endPage();
    // Lays the line's characters on the grid from x, its baseline at y, as far as `columns`
    // reach (0: all of them).
    void putLine(Fonts& fonts, std::string_view line, double x, double y, int columns);
    void drawRuns(Fonts& fonts);
    bool healthy();

    Settings settings_;
    std::vector<Point> places_;
    Sink& sink_;
    Metrics metrics_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    std::unique_ptr<Fonts> fonts_, numbers_;
    std::vector<Run> runs_;
    std::size_t place_ = 0;  // the next place on the page
    std::size_t pages_ = 0;
    bool pageOpen_ = false;
    bool sinkRefused_ = false;
    std::string error_;
};

}  // namespace sw::pages

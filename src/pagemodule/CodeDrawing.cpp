// A label's code drawn beside its lines: an Intelligent Mail barcode as a run of glyphs of its
// bars, the other codes as a 1-bit image of their modules (in a PDF an image mask, a few
// hundred bytes a code).
#include <algorithm>
#include <cstdint>
#include <new>

#include "pagemodule/PageDocument.h"

namespace sw::pages {
namespace {

// The bars go four to a glyph: cairo's cost is by the glyph, and a barcode is then a run of 17
// of them (the last holds one bar) rather than 65. A glyph's index holds how many bars it has
// (its bits from 8 up) and each bar's shape in two bits, the first bar lowest: F, A, D or T.
// The 260 shapes each drawn once in the document's font, in inches at a size of 72 points, from
// the barcode's bottom (the baseline) up; no index is 0, a font's .notdef.
constexpr std::size_t barsAGlyph = 4;
enum Bar : unsigned { full, ascending, descending, trackerOnly };

cairo_status_t renderBars(cairo_scaled_font_t*, unsigned long glyph, cairo_t* cr, cairo_text_extents_t* extents) {
    constexpr double inch = pointsPerInch;
    const unsigned long count = glyph >> 8;
    for (unsigned long i = 0; i < count; ++i) {
        const auto bar = static_cast<Bar>(glyph >> (2 * i) & 3);
        // A tracker centred in a full bar's height; an ascender from the tracker's foot up, a
        // descender from the baseline to the tracker's top.
        const double bottom = bar == full || bar == descending ? 0
                              : bar == ascending               ? imb::full - imb::ascender
                                                               : (imb::full - imb::tracker) / 2;
        const double height = bar == full ? imb::full : bar == trackerOnly ? imb::tracker : imb::ascender;
        cairo_rectangle(cr, static_cast<double>(i) * imb::pitch / inch, -(bottom + height) / inch, imb::barWidth / inch,
                        height / inch);
    }
    cairo_fill(cr);
    extents->x_advance = static_cast<double>(count) * imb::pitch / inch;
    return CAIRO_STATUS_SUCCESS;
}

unsigned long shapeOf(char bar) {
    switch (bar) {
        case 'F': return full;
        case 'A': return ascending;
        case 'D': return descending;
        default: return trackerOnly;
    }
}

}  // namespace

void PageDocument::drawCode(const Layout& layout, Point place) {
    if (symbol_.kind == CodeKind::imb) return drawBars(layout, place);
    cairo_save(cr_);
    drawModules(layout, place);
    cairo_restore(cr_);
}

void PageDocument::drawBars(const Layout& layout, Point place) {
    const double x = place.x + layout.code.x, baseline = place.y + layout.code.y + layout.code.height;
    const std::string& bars = symbol_.bars;
    for (std::size_t first = 0; first < bars.size(); first += barsAGlyph) {
        const std::size_t count = std::min(barsAGlyph, bars.size() - first);
        unsigned long glyph = count << 8;
        for (std::size_t i = 0; i < count; ++i) glyph |= shapeOf(bars[first + i]) << (2 * i);
        barGlyphs_.push_back({glyph, x + static_cast<double>(first) * imb::pitch, baseline});
    }
}

void PageDocument::drawPageBars() {
    if (barGlyphs_.empty()) return;
    if (!bars_) {
        bars_ = cairo_user_font_face_create();
        cairo_user_font_face_set_render_glyph_func(bars_, renderBars);
    }
    cairo_save(cr_);
    cairo_set_font_face(cr_, bars_);
    // An inch to the em: cairo takes a user font's ascent, by which it bounds the glyphs' ink,
    // for an em, far above the bars.
    cairo_set_font_size(cr_, pointsPerInch);
    // One cluster of no text: the bars add nothing to the text layer, where they would read as
    // unknown characters.
    const cairo_text_cluster_t cluster{0, static_cast<int>(barGlyphs_.size())};
    cairo_show_text_glyphs(cr_, "", 0, barGlyphs_.data(), static_cast<int>(barGlyphs_.size()), &cluster, 1,
                           cairo_text_cluster_flags_t{});
    cairo_restore(cr_);
    barGlyphs_.clear();
}

void PageDocument::drawModules(const Layout& layout, Point place) {
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_A1, symbol_.columns, symbol_.rows);
    // Never a label silently without its code.
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        throw std::bad_alloc();
    }
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int row = 0; row < symbol_.rows; ++row) {
        auto* words = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(row) * stride);
        for (int column = 0; column < symbol_.columns; ++column)
            // cairo's A1 pixels fill each 32-bit word from its low bit on a little-endian
            // machine, from its high bit on a big-endian one.
            if (symbol_.dark(row, column)) {
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
                words[column / 32] |= std::uint32_t{1} << (column % 32);
#else
                words[column / 32] |= std::uint32_t{1} << (31 - column % 32);
#endif
            }
    }
    cairo_surface_mark_dirty(image);
    cairo_translate(cr_, place.x + layout.code.x, place.y + layout.code.y);
    cairo_scale(cr_, layout.code.width / symbol_.columns, layout.code.height / symbol_.rows);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image);
    // Square modules, sharp at every resolution.
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_mask(cr_, pattern);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(image);
}

}  // namespace sw::pages

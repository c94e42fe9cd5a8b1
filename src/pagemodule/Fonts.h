#pragma once

// The face the labels are drawn in (DejaVu Sans Mono unless a font description names another),
// and the faces fontconfig falls back on for the characters it lacks: each character's glyph looked up once for lines
// of simple text, and a layout that shapes the lines that need it.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sw::pages {

inline constexpr const char* face = "DejaVu Sans Mono,monospace";

// A pango font description read as pango reads it, DejaVu Sans Mono's family where it names
// none; freed by the caller.
PangoFontDescription* describe(std::string_view description);

// The face's own proportions, per em: the advance of a column (a digit's, in a proportional
// face), and the ascent and descent whose sum is the line height; the description's own size in
// points, 0 when it gives none.
struct Metrics {
    double advance = 0, ascent = 0, descent = 0;
    double size = 0;
    bool monospace = true;  // every character a column's advance: laid on the grid
    double lineHeight() const { return ascent + descent; }
};

// Unhinted, with glyph positions left unrounded: the grid is laid out in exact fractions of a
// point, and the same on every surface.
void setExactFontOptions(PangoContext* context);

// Measured through pango, once a description.
const Metrics& faceMetrics(const std::string& description);

// Empty when fontconfig has every family the description names, else why not, with the closest
// installed families.
std::string fontRefusal(std::string_view description);

struct Glyph {
    int font = -1;  // -1: nothing to draw (no face has it)
    unsigned long index = 0;
    double advance = 0;  // per em
    // Drawn alone, as shaping would draw it in any left-to-right line: no mark, no joining or
    // reordering script, no right-to-left letter, nothing a face might combine with its
    // neighbours.
    bool alone = false;
};

// The faces at one size, for drawing on one cairo context.
class Fonts {
public:
    Fonts(cairo_t* cr, const std::string& description, double size);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    double size() const { return size_; }
    const Metrics& metrics() const { return *metrics_; }
    const Glyph& glyph(char32_t character) {
        if (character < ascii_.size() && asciiKnown_[character]) return ascii_[character];
        return lookUp(character);
    }
    cairo_scaled_font_t* font(int index) const { return scaled_[static_cast<std::size_t>(index)]; }
    // The line laid out by pango as a run of text, its runs in the bidirectional algorithm's
    // visual order and its direction taken from its first strong character; valid until the
    // next call. A glyph no face has is pango's unknown glyph.
    PangoLayoutLine* shape(std::string_view text);
    // The font's index for font(), or -1 when cairo cannot draw it.
    int indexOf(PangoFont* font);

private:
    const Glyph& lookUp(char32_t character);

    double size_;
    const Metrics* metrics_;
    PangoContext* context_ = nullptr;
    PangoLayout* layout_ = nullptr;
    PangoLayout* lines_ = nullptr;
    std::vector<PangoFont*> fonts_;
    std::vector<cairo_scaled_font_t*> scaled_;
    std::array<Glyph, 128> ascii_{};
    std::array<bool, 128> asciiKnown_{};
    std::unordered_map<char32_t, Glyph> others_;
};

}  // namespace sw::pages

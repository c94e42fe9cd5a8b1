/*
 * Turns a font description into the measurements and pango objects that label text is sized and
 * drawn with. Proportions are measured once per description at a large size and kept per em, so
 * they can be scaled to whatever size fits. A Fonts object then serves two paths on one cairo
 * context: single characters go through a cached glyph lookup, and whole lines that need shaping
 * go through a layout of their own. A glyph names its face by an index into the object's own font
 * list. Measuring and drawing contexts get the same exact options, without which their widths
 * would disagree.
 */
#include "pagemodule/Fonts.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "core/AsciiCase.h"
#include "core/EditDistance.h"

namespace sw::pages {

PangoFontDescription* describe(std::string_view description) {
    const std::string text(description);
    PangoFontDescription* described = pango_font_description_from_string(text.c_str());
    const char* family = pango_font_description_get_family(described);
    // Only the family is filled in, so a description giving just a size or a weight keeps it. Null
    // and an empty name both count as none.
    if (!family || !*family) pango_font_description_set_family(described, face);
    return described;
}

void setExactFontOptions(PangoContext* context) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    // The context keeps its own copy of the options, so this one can be freed here.
    cairo_font_options_destroy(options);
    // Sizes in points are then lengths in the surface's units.
    pango_cairo_context_set_resolution(context, 72);
    // Rounding would add up along a line: an advance of 7.22 points would become 7, and forty
    // columns would end nearly 9 points short of the width computed from the metrics.
    pango_context_set_round_glyph_positions(context, FALSE);
}

namespace {

PangoFontDescription* describeAt(std::string_view text, double size) {
    PangoFontDescription* description = describe(text);
    // Replaces whatever size the description gave. Pango takes the size in 1/1024 units, so 12 is
    // passed as 12288.
    pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
    return description;
}

Metrics measure(const std::string& text) {
    // At 1000 points the figures come out in thousandths of an em, with pango's 1/1024 to spare.
    constexpr double em = 1000;
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    setExactFontOptions(context);
    Metrics metrics;
    if (PangoFontDescription* given = pango_font_description_from_string(text.c_str())) {
        // Read from the untouched description, since describeAt() overwrites the size in its own:
        // "Sans 12" comes back as 12288 and is stored as 12.
        if (pango_font_description_get_set_fields(given) & PANGO_FONT_MASK_SIZE)
            metrics.size = pango_font_description_get_size(given) / double(PANGO_SCALE);
        pango_font_description_free(given);
    }
    PangoFontDescription* description = describeAt(text, em);
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, description);
    // The samples are ten characters long, hence the division by 10. Digits 0.602 em wide measure
    // 6020 points for ten, or 6164480 pango units, and the divisions bring that back to 0.602.
    const auto width = [&](const char* sample) {
        pango_layout_set_text(layout, sample, -1);
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        return logical.width / 10.0 / PANGO_SCALE / em;
    };
    metrics.advance = width("0000000000");
    // A narrow and a wide letter must both match the digit. Exact comparison of doubles works here
    // because equal pango widths go through the same arithmetic.
    metrics.monospace = width("iiiiiiiiii") == metrics.advance && width("MMMMMMMMMM") == metrics.advance;
    // When no font loads, ascent and descent stay 0 and so does the line height, which
    // CairoMaker::fontSize() reports as no font found.
    if (PangoFont* font = pango_context_load_font(context, description)) {
        PangoFontMetrics* figures = pango_font_get_metrics(font, nullptr);
        metrics.ascent = pango_font_metrics_get_ascent(figures) / double(PANGO_SCALE) / em;
        metrics.descent = pango_font_metrics_get_descent(figures) / double(PANGO_SCALE) / em;
        pango_font_metrics_unref(figures);
        g_object_unref(font);
    }
    g_object_unref(layout);
    pango_font_description_free(description);
    g_object_unref(context);
    return metrics;
}

}  // namespace

const Metrics& faceMetrics(const std::string& description) {
    // Documents on several threads may ask at once; a map's nodes stay where they are.
    static std::mutex lock;
    static std::map<std::string, Metrics> measured;
    // Held through the measuring too, so threads asking for the same new description measure it
    // once. Entries are never removed, which lets Fonts keep a pointer to its metrics.
    const std::lock_guard<std::mutex> held(lock);
    const auto found = measured.find(description);
    if (found != measured.end()) return found->second;
    return measured.emplace(description, measure(description)).first->second;
}

namespace {

// Family names as fontconfig compares them: without regard to case or blanks.
std::string folded(std::string_view name) {
    // "DejaVu Sans Mono" becomes "dejavusansmono", and so does "dejavu sansmono".
    std::string out;
    for (const char c : name)
        if (c != ' ') out += asciiLower(c);
    return out;
}

}  // namespace

std::string fontRefusal(std::string_view description) {
    // Parsed directly and not through describe(), which would fill in the default family and hide
    // that none was named.
    PangoFontDescription* given = pango_font_description_from_string(std::string(description).c_str());
    const char* families = pango_font_description_get_family(given);
    const std::string named = families ? families : "";
    pango_font_description_free(given);
    if (named.empty()) return "";
    PangoFontFamily** installed = nullptr;
    int count = 0;
    pango_font_map_list_families(pango_cairo_font_map_get_default(), &installed, &count);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.emplace_back(pango_font_family_get_name(installed[i]));
    // Only the array is the caller's to free: the families belong to the font map, and their names
    // have been copied.
    g_free(installed);
    // fontconfig's generic families always resolve to some installed face.
    static const char* const generic[] = {"monospace", "mono",    "sans-serif", "sans",  "serif",
                                          "system-ui", "cursive", "fantasy",    "emoji", "math"};
    std::size_t start = 0;
    // Walks the comma-separated families. For "Foo, Sans" the first piece ends at 3 and the next
    // starts at 4; the second ends at 9, the string's size, and start becomes 10, which ends the
    // loop. A trailing comma yields one empty piece, skipped by the key.empty() test.
    while (start <= named.size()) {
        std::size_t end = std::min(named.find(',', start), named.size());
        std::string family = named.substr(start, end - start);
        start = end + 1;
        family.erase(0, family.find_first_not_of(' '));
        family.erase(family.find_last_not_of(' ') + 1);
        const std::string key = folded(family);
        if (key.empty() ||
            std::any_of(std::begin(generic), std::end(generic), [&](const char* g) { return key == g; }) ||
            std::any_of(names.begin(), names.end(), [&](const std::string& n) { return folded(n) == key; }))
            continue;
        // The nearest names come first, and equally distant ones keep the order pango listed them
        // in. The first unknown family ends the search, so the reordered list is not used again.
        std::stable_sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
            return editDistance(folded(a), key) < editDistance(folded(b), key);
        });
        std::string closest;
        for (std::size_t i = 0; i < std::min<std::size_t>(3, names.size()); ++i)
            closest += (i == 0 ? "" : ", ") + names[i];
        return "--font names a family no installed font has: '" + family + "'" +
               (closest.empty() ? std::string(" (no font is installed)") : " (the closest: " + closest + ")");
    }
    return "";
}

Fonts::Fonts(cairo_t* cr, const std::string& text, double size) : size_(size), metrics_(&faceMetrics(text)) {
    context_ = pango_cairo_create_context(cr);
    setExactFontOptions(context_);
    // Two layouts, because shape() hands out a line borrowed from lines_: a glyph lookup in
    // between sets its text on layout_ and leaves that line valid.
    layout_ = pango_layout_new(context_);
    lines_ = pango_layout_new(context_);
    PangoFontDescription* description = describeAt(text, size);
    pango_layout_set_font_description(layout_, description);
    pango_layout_set_font_description(lines_, description);
    pango_font_description_free(description);
    // A line is one paragraph whatever separators it holds; its direction is its own (auto-dir).
    pango_layout_set_single_paragraph_mode(lines_, TRUE);
    pango_layout_set_auto_dir(lines_, TRUE);
}

Fonts::~Fonts() {
    // The scaled fonts are not released here: each belongs to its PangoFont, and the reference
    // taken in indexOf() kept it usable.
    for (PangoFont* font : fonts_) g_object_unref(font);
    g_object_unref(lines_);
    g_object_unref(layout_);
    g_object_unref(context_);
}

PangoLayoutLine* Fonts::shape(std::string_view text) {
    pango_layout_set_text(lines_, text.data(), static_cast<int>(text.size()));
    return pango_layout_get_line_readonly(lines_, 0);
}

int Fonts::indexOf(PangoFont* font) {
    std::size_t index = 0;
    while (index < fonts_.size() && fonts_[index] != font) ++index;
    if (index == fonts_.size()) {
        // Both lists grow together so that one index serves both. A face without a scaled font is
        // stored too, as a null entry, and gives -1 on later calls as well.
        fonts_.push_back(PANGO_FONT(g_object_ref(font)));
        scaled_.push_back(pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font)));
    }
    return scaled_[index] ? static_cast<int>(index) : -1;
}

namespace {

// Scripts whose letters take no context: each is the same glyph wherever it stands.
bool standsAlone(char32_t character) {
    const auto c = static_cast<gunichar>(character);
    // Marks, joiners and direction controls act on their neighbours, so looking one up alone would
    // not show what shaping draws.
    switch (g_unichar_type(c)) {
        case G_UNICODE_NON_SPACING_MARK:
        case G_UNICODE_SPACING_MARK:
        case G_UNICODE_ENCLOSING_MARK:
        case G_UNICODE_FORMAT:  // joiners, bidirectional controls, tags
        case G_UNICODE_LINE_SEPARATOR:
        case G_UNICODE_PARAGRAPH_SEPARATOR:
        case G_UNICODE_UNASSIGNED:
        case G_UNICODE_SURROGATE: return false;
        default: break;
    }
    // Flags are pairs of regional indicators; skin tones modify the emoji before them.
    if ((c >= 0x1F1E6 && c <= 0x1F1FF) || (c >= 0x1F3FB && c <= 0x1F3FF)) return false;
    // The right-to-left blocks: their punctuation and the tatweel are of no script of their own
    // yet turn or join the line.
    if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
        (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF))
        return false;
    // Conjoining jamo build syllables; the precomposed syllables stand alone.
    if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0xA960 && c <= 0xA97F) || (c >= 0xD7B0 && c <= 0xD7FF)) return false;
    // Digits, spaces and much punctuation are of the common script. A script not listed, such as
    // Devanagari or Thai, is left to shaping.
    switch (g_unichar_get_script(c)) {
        case G_UNICODE_SCRIPT_COMMON:
        case G_UNICODE_SCRIPT_LATIN:
        case G_UNICODE_SCRIPT_GREEK:
        case G_UNICODE_SCRIPT_CYRILLIC:
        case G_UNICODE_SCRIPT_ARMENIAN:
        case G_UNICODE_SCRIPT_GEORGIAN:
        case G_UNICODE_SCRIPT_HAN:
        case G_UNICODE_SCRIPT_HIRAGANA:
        case G_UNICODE_SCRIPT_KATAKANA:
        case G_UNICODE_SCRIPT_BOPOMOFO:
        case G_UNICODE_SCRIPT_HANGUL: return true;
        default: return false;
    }
}

}  // namespace

// Pango itemizes the character alone: the face that has it, as fontconfig's fallback orders
// them, and that face's glyph.
const Glyph& Fonts::lookUp(char32_t character) {
    Glyph found;
    gchar text[8];
    const gint length = g_unichar_to_utf8(static_cast<gunichar>(character), text);
    pango_layout_set_text(layout_, text, length);
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout_, 0);
    if (line && line->runs) {
        auto* run = static_cast<PangoGlyphItem*>(line->runs->data);
        const PangoGlyph glyph = run->glyphs->num_glyphs > 0 ? run->glyphs->glyphs[0].glyph : PANGO_GLYPH_EMPTY;
        if (glyph != PANGO_GLYPH_EMPTY && !(glyph & PANGO_GLYPH_UNKNOWN_FLAG) && run->item->analysis.font) {
            const int index = indexOf(run->item->analysis.font);
            // This replaces the whole Glyph, so the advance and the alone flag have to be filled
            // in afterwards. Without a drawable glyph, font stays -1 but the advance still counts.
            if (index >= 0) found = {index, glyph};
        }
        // A space's advance too, and a blank character's: a proportional line is laid by them.
        for (int g = 0; g < run->glyphs->num_glyphs; ++g)
            found.advance += run->glyphs->glyphs[g].geometry.width / double(PANGO_SCALE) / size_;
    }
    found.alone = standsAlone(character);
    if (character < ascii_.size()) {
        asciiKnown_[character] = true;
        return ascii_[character] = found;
    }
    // References into an unordered_map survive its growth, so a glyph returned earlier stays valid
    // as others are added.
    return others_[character] = found;
}

}  // namespace sw::pages

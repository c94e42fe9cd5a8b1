// A label's lines laid out on the page: on the grid a character at a time when the text is
// simple, else shaped by pango as a run of text.
#include <algorithm>
#include <string>
#include <string_view>

#include "core/Columns.h"
#include "core/Utf8.h"
#include "pagemodule/PageDocument.h"

namespace sw::pages {

namespace {

// What is drawn for a character of a line: codes below 32 and C1 controls are spaces, and so are
// the line and paragraph separators, which would break the line in two.
char32_t drawn(char32_t character) {
    if (character < 0x20 || (character >= 0x7F && character < 0xA0) || character == 0x2028 || character == 0x2029)
        return U' ';
    return character;
}

// Shaped only when a character would look otherwise in context: most lines are plain Latin.
bool needsShaping(Fonts& fonts, std::string_view line) {
    if (std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return false;
    for (std::string_view rest = line; !rest.empty();) {
        const char32_t character = drawn(takeUtf8(rest));
        if (character >= 0x80 && !fonts.glyph(character).alone) return true;
    }
    return false;
}

// The characters drawn, as many grapheme clusters as the grid's columns hold (0: all), counted
// as the label's fit was.
void drawnText(std::string_view line, int columns, std::string& text) {
    text.clear();
    if (columns > 0) line = line.substr(0, bytesWithin(line, static_cast<std::size_t>(columns)));
    while (!line.empty()) appendUtf8(text, drawn(takeUtf8(line)));
}

double extentOf(PangoLayoutLine* line, double& x) {
    PangoRectangle logical;
    pango_layout_line_get_extents(line, nullptr, &logical);
    x = logical.x / double(PANGO_SCALE);
    return logical.width / double(PANGO_SCALE);
}

// Where a line `width` wide begins in the span.
double lineStart(double left, double right, double width, Align align, bool rightToLeft) {
    if (align == Align::natural) align = rightToLeft ? Align::right : Align::left;
    switch (align) {
        case Align::right: return right - width;
        case Align::center: return (left + right - width) / 2;
        default: return left;
    }
}

// A proportional line may end a hair past the edge in the sums of its advances.
constexpr double edgeSlack = 1e-6;

}  // namespace

double lineWidth(Fonts& fonts, std::string_view line) {
    const Metrics& metrics = fonts.metrics();
    const bool ascii =
        std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // Most lines: a column a byte.
    if (ascii && metrics.monospace) return static_cast<double>(line.size()) * metrics.advance * fonts.size();
    if (!ascii && needsShaping(fonts, line)) {
        std::string text;
        drawnText(line, 0, text);
        PangoLayoutLine* laidOut = fonts.shape(text);
        double x = 0;
        return laidOut ? extentOf(laidOut, x) : 0;
    }
    double width = 0;
    int columns = 0;
    while (!line.empty()) {
        const char32_t character = drawn(takeUtf8(line));
        if (metrics.monospace) columns += columnsOf(character);
        else width += fonts.glyph(character).advance;
    }
    return (metrics.monospace ? columns * metrics.advance : width) * fonts.size();
}

PageDocument::Run& PageDocument::runFor(int font) {
    const auto index = static_cast<std::size_t>(font);
    if (current_.size() <= index) current_.resize(index + 1, -1);
    int& at = current_[index];
    if (at < 0) {
        std::size_t found = 0;
        while (found < runs_.size() && !(runs_[found].font == font && runs_[found].scale == scale_) &&
               runs_[found].font >= 0)
            ++found;
        if (found == runs_.size()) runs_.emplace_back();
        runs_[found].font = font;
        runs_[found].scale = scale_;
        at = static_cast<int>(found);
    }
    return runs_[static_cast<std::size_t>(at)];
}

void PageDocument::putLine(Fonts& fonts, std::string_view line, const Span& span, double y, const Cut& cut,
                           Align align) {
    if (needsShaping(fonts, line)) return putShaped(fonts, line, span, y, cut, align);
    const Metrics& metrics = fonts.metrics();
    const bool grid = metrics.monospace;
    const double size = fonts.size() * scale_, cell = metrics.advance * size;
    const int columns = cut.columns;
    double start = span.left;
    // A line set left on the grid is cut where its columns end as it is laid; any other is
    // measured first: how far it goes, as the cut allows, and how wide.
    if (!grid || (align != Align::natural && align != Align::left) || cut.width > 0) {
        std::size_t end = 0;
        double width = 0;
        int column = 0;
        for (std::string_view rest = line; !rest.empty();) {
            const std::size_t before = rest.size();
            const char32_t character = drawn(takeUtf8(rest));
            const int columnsTaken = columnsOf(character);
            const double next = grid ? (column + columnsTaken) * cell : width + fonts.glyph(character).advance * size;
            if ((columns > 0 && column + columnsTaken > columns) || (cut.width > 0 && next > cut.width + edgeSlack))
                break;
            column += columnsTaken;
            width = next;
            end += before - rest.size();
        }
        line = line.substr(0, end);
        start = lineStart(span.left, span.right, width, align, false);
    }
    double x = start;
    int column = 0;
    while (!line.empty()) {
        const char32_t character = drawn(takeUtf8(line));
        const int columnsTaken = columnsOf(character);
        if (columns > 0 && column + columnsTaken > columns) break;
        const Glyph& glyph = fonts.glyph(character);
        const double at = grid ? start + column * cell : x;
        column += columnsTaken;
        x += glyph.advance * size;
        if (character == U' ' || glyph.font < 0) continue;
        Run& run = runFor(glyph.font);
        run.glyphs.push_back({glyph.index, at, y});
        // The character re-encoded: a malformed byte is U+FFFD in the text layer, and cairo
        // refuses a string that is not UTF-8.
        const std::size_t before = run.text.size();
        appendUtf8(run.text, character);
        run.clusters.push_back({static_cast<int>(run.text.size() - before), 1});
    }
}

void PageDocument::putShaped(Fonts& fonts, std::string_view line, const Span& span, double y, const Cut& cut,
                             Align align) {
    std::string& text = shaped_;
    drawnText(line, cut.columns, text);
    PangoLayoutLine* laidOut = fonts.shape(text);
    if (!laidOut) return;
    double x = 0, width = extentOf(laidOut, x) * scale_;
    // Cut at the edge from its logical end, a character at a time: a rare line, shaped again.
    while (cut.width > 0 && width > cut.width + edgeSlack && !text.empty()) {
        std::size_t last = text.size() - 1;
        while (last > 0 && (static_cast<unsigned char>(text[last]) & 0xC0) == 0x80) --last;
        text.resize(last);
        if (!(laidOut = fonts.shape(text))) return;
        width = extentOf(laidOut, x) * scale_;
    }
    // Unless told otherwise, a right-to-left line ends at the text area's right edge, as a
    // left-to-right one begins at its left.
    double pen =
        lineStart(span.left, span.right, width, align, laidOut->resolved_dir == PANGO_DIRECTION_RTL) - x * scale_;
    for (const GSList* each = laidOut->runs; each; each = each->next) {
        const auto* run = static_cast<const PangoGlyphItem*>(each->data);
        const PangoGlyphString* glyphs = run->glyphs;
        const int index = run->item->analysis.font ? fonts.indexOf(run->item->analysis.font) : -1;
        const double start = pen;
        for (int g = 0; g < glyphs->num_glyphs; ++g)
            pen += glyphs->glyphs[g].geometry.width / double(PANGO_SCALE) * scale_;
        if (index >= 0) putRun(index, *run, text.data() + run->item->offset, start, y);
    }
}

// The run's glyphs go out left to right, a cluster at a time with its characters in logical
// order: a PDF reader puts a right-to-left word's characters back in order itself, but splits a
// word drawn from its right end into letters.
void PageDocument::putRun(int font, const PangoGlyphItem& item, const char* text, double x, double y) {
    const PangoGlyphString& glyphs = *item.glyphs;
    std::vector<double>& at = advances_;
    at.resize(static_cast<std::size_t>(glyphs.num_glyphs));
    for (int g = 0; g < glyphs.num_glyphs; ++g) {
        at[static_cast<std::size_t>(g)] = x;
        x += glyphs.glyphs[g].geometry.width / double(PANGO_SCALE) * scale_;
    }
    std::vector<Cluster>& clusters = clusters_;
    clusters.clear();
    for (int g = 0; g < glyphs.num_glyphs;) {
        const int first = g, offset = glyphs.log_clusters[g];
        while (g < glyphs.num_glyphs && glyphs.log_clusters[g] == offset) ++g;
        clusters.push_back({first, g, offset, 0});
    }
    // Each cluster's characters run to where the next one in logical order begins: in a
    // right-to-left run that is the cluster drawn before it.
    const bool backward = item.item->analysis.level % 2;
    const std::size_t count = clusters.size();
    for (std::size_t c = 0; c < count; ++c) {
        const std::size_t next = backward ? c - 1 : c + 1;  // past either end: the run's end
        const int end = next < count ? clusters[next].offset : item.item->length;
        clusters[c].bytes = end - clusters[c].offset;
    }
    Run& run = runFor(font);
    for (const Cluster& cluster : clusters) {
        const std::string_view characters(text + cluster.offset, static_cast<std::size_t>(cluster.bytes));
        if (characters == " ") continue;  // as on the grid: a space is where nothing is drawn
        int shown = 0;
        for (int g = cluster.first; g < cluster.end; ++g) {
            const PangoGlyphInfo& glyph = glyphs.glyphs[g];
            // A glyph no face has is left blank, as on the grid, not pango's box of hex digits.
            if (glyph.glyph == PANGO_GLYPH_EMPTY || (glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG)) continue;
            run.glyphs.push_back(
                {glyph.glyph, at[static_cast<std::size_t>(g)] + glyph.geometry.x_offset / double(PANGO_SCALE) * scale_,
                 y + glyph.geometry.y_offset / double(PANGO_SCALE) * scale_});
            ++shown;
        }
        if (shown == 0) continue;
        run.clusters.push_back({static_cast<int>(characters.size()), shown});
        run.text += characters;
    }
}

}  // namespace sw::pages

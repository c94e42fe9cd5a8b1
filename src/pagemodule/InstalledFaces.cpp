#include "pagemodule/InstalledFaces.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <iterator>
#include <memory>

#include "pagemodule/Fonts.h"

namespace sw::pages {

InstalledFaces::InstalledFaces(const std::string& text) {
    map_ = pango_cairo_font_map_new();
    context_ = pango_font_map_create_context(map_);
    PangoFontDescription* description = describe(text);
    pango_font_description_set_absolute_size(description, 12 * PANGO_SCALE);
    // The faces in the order fontconfig falls back on them for the labels' face: pango itemizes
    // a line with the first of them that covers each character.
    fontset_ = pango_font_map_load_fontset(map_, context_, description, pango_language_get_default());
    pango_font_description_free(description);
    for (char32_t c = 0; c < ascii_.size(); ++c) ascii_[c] = needsNoGlyph(c) || lookUp(c);
}

InstalledFaces::~InstalledFaces() {
    if (fontset_) g_object_unref(fontset_);
    g_object_unref(context_);
    g_object_unref(map_);
}

InstalledFaces& installedFaces(const std::string& description) {
    // A run asks about one description, from each of its checking threads: the last one asked
    // is found without the lock.
    thread_local InstalledFaces* last = nullptr;
    thread_local std::string lastDescription;
    if (last && lastDescription == description) return *last;
    static std::mutex mutex;
    static std::unordered_map<std::string, std::unique_ptr<InstalledFaces>>* const made =
        new std::unordered_map<std::string, std::unique_ptr<InstalledFaces>>;
    const std::lock_guard<std::mutex> lock(mutex);
    std::unique_ptr<InstalledFaces>& faces = (*made)[description];
    if (!faces) faces = std::make_unique<InstalledFaces>(description);
    lastDescription = description;
    return *(last = faces.get());
}

bool InstalledFaces::hasOther(char32_t character) {
    if (needsNoGlyph(character)) return true;
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto known = others_.find(character);
    if (known != others_.end()) return known->second;
    return others_[character] = lookUp(character);
}

bool InstalledFaces::lookUp(char32_t character) {
    if (!fontset_) return false;
    const auto c = static_cast<gunichar>(character);
    // The fontset's best face for it, which is its first face when none has it.
    PangoFont* font = pango_fontset_get_font(fontset_, c);
    if (!font) return false;
    const bool has = pango_font_has_char(font, c);
    g_object_unref(font);
    return has;
}

namespace {

struct Range {
    char32_t first, last;
};

bool within(const Range* begin, const Range* end, char32_t c) {
    const Range* at = std::upper_bound(begin, end, c, [](char32_t value, const Range& r) { return value < r.first; });
    return at != begin && c <= std::prev(at)->last;
}

// Default_Ignorable_Code_Point as Unicode's DerivedCoreProperties lists it, reserved stretches
// included: shaping draws these as nothing, so no face needs them.
constexpr Range ignorable[] = {
    {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C},   {0x115F, 0x1160},   {0x17B4, 0x17B5},   {0x180B, 0x180F},
    {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x206F},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},
    {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

// Symbols, punctuation and forms that go with Chinese, Japanese and Korean text: radicals,
// ideographic punctuation, enclosed and compatibility forms, full and half widths.
constexpr Range cjkForms[] = {
    {0x2E80, 0x2FFF}, {0x3000, 0x33FF}, {0xFE10, 0xFE1F}, {0xFE30, 0xFE4F}, {0xFF00, 0xFFEF}, {0x1F200, 0x1F2FF},
};

// The emoji blocks: pictographs, faces, transport, regional indicators (flags) and the like.
constexpr Range emoji[] = {
    {0x1F191, 0x1F19A}, {0x1F1E6, 0x1F1FF}, {0x1F300, 0x1F64F}, {0x1F680, 0x1F6FF},
    {0x1F7E0, 0x1F7FF}, {0x1F900, 0x1F9FF}, {0x1FA70, 0x1FAFF},
};

// Signs of no one script that fonts-noto-core has no face for: Znamenny notation, Kaktovik
// numerals, Ottoman Siyaq numbers.
constexpr Range commonBeyondCore[] = {{0x1CF00, 0x1CFCF}, {0x1D2C0, 0x1D2DF}, {0x1ED00, 0x1ED4F}};

template <std::size_t size>
bool within(const Range (&ranges)[size], char32_t c) {
    return within(ranges, ranges + size, c);
}

}  // namespace

bool needsNoGlyph(char32_t character) {
    // Controls and the line and paragraph separators are drawn as spaces.
    if (character < 0x20 || (character >= 0x7F && character < 0xA0)) return true;
    if (g_unichar_type(static_cast<gunichar>(character)) == G_UNICODE_SPACE_SEPARATOR) return true;
    return character == 0x2028 || character == 0x2029 || within(ignorable, character);
}

const char* debianPackageFor(char32_t character) {
    constexpr const char *cjk = "fonts-noto-cjk", *colourEmoji = "fonts-noto-color-emoji", *core = "fonts-noto-core";
    const auto script = g_unichar_get_script(static_cast<gunichar>(character));
    switch (script) {
        case G_UNICODE_SCRIPT_HAN:
        case G_UNICODE_SCRIPT_HIRAGANA:
        case G_UNICODE_SCRIPT_KATAKANA:
        case G_UNICODE_SCRIPT_BOPOMOFO:
        case G_UNICODE_SCRIPT_HANGUL: return cjk;
        default: break;
    }
    if (within(cjkForms, character)) return cjk;
    if (within(emoji, character)) return colourEmoji;
    // fonts-noto-core has a face for every script up to Yezidi but these, and none after it;
    // private use and unassigned characters are of no script.
    switch (script) {
        case G_UNICODE_SCRIPT_INVALID_CODE:
        case G_UNICODE_SCRIPT_UNKNOWN:
        case G_UNICODE_SCRIPT_MAKASAR:
        case G_UNICODE_SCRIPT_NANDINAGARI:
        case G_UNICODE_SCRIPT_CHORASMIAN:
        case G_UNICODE_SCRIPT_DIVES_AKURU:
        case G_UNICODE_SCRIPT_KHITAN_SMALL_SCRIPT: return "";
        default: break;
    }
    if (script > G_UNICODE_SCRIPT_YEZIDI || within(commonBeyondCore, character)) return "";
    return core;
}

}  // namespace sw::pages

#pragma once

// Whether any installed face has a character, asked before anything is drawn: the question
// pango's fallback answers when the labels' face lacks the character, answered the same way.
#include <pango/pango.h>

#include <array>
#include <mutex>
#include <string>
#include <unordered_map>

namespace sw::pages {

class InstalledFaces {
public:
    // The faces fontconfig falls back on for the font description (empty: the labels' default).
    explicit InstalledFaces(const std::string& description);
    ~InstalledFaces();
    InstalledFaces(const InstalledFaces&) = delete;
    InstalledFaces& operator=(const InstalledFaces&) = delete;

    // Safe from several threads at once; each character is looked up once.
    bool has(char32_t character) {
        if (character < ascii_.size()) return ascii_[character];
        return hasOther(character);
    }

private:
    bool hasOther(char32_t character);
    bool lookUp(char32_t character);  // with mutex_ held

    // A font map of its own: pango's default one is per thread, and the checks run on several.
    PangoFontMap* map_ = nullptr;
    PangoContext* context_ = nullptr;
    PangoFontset* fontset_ = nullptr;
    std::array<bool, 128> ascii_{};  // filled at construction, read without the lock
    std::mutex mutex_;
    std::unordered_map<char32_t, bool> others_;
};

// Those of a description, made the first time it is asked about and kept while the program
// runs, as the module is; safe from several threads at once.
InstalledFaces& installedFaces(const std::string& description);

// Drawn as a space or as nothing whatever the faces hold: controls, spaces, and the characters
// Unicode calls default-ignorable (joiners, variation selectors, bidirectional controls, tags).
bool needsNoGlyph(char32_t character);

// Debian's package of faces that have the character, or "" where none is known.
const char* debianPackageFor(char32_t character);

}  // namespace sw::pages

// The page module's entry point. Everything that can throw is caught here, at the boundary.
#include <cairo.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "core/Utf8.h"
#include "pagemodule/Codes.h"
#include "pagemodule/Fonts.h"
#include "pagemodule/InstalledFaces.h"
#include "pagemodule/PageDocument.h"
#include "pages/PageMaker.h"

namespace sw::pages {
namespace {

// Why the call in flight failed, asked from inside its catch: no exception may cross the boundary,
// so each is told as the error() the program reads.
std::string failureReason() {
    // Rethrows the exception being handled to sort it by type; called with none in flight, the
    // bare throw would end the program. bad_alloc has to be caught before std::exception, its
    // base, or its own text would never be chosen.
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return outOfMemory;
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
        return "the page module failed";
    }
}

// The problem into the fit's room for it, cut at a character's start where it is too long.
template <std::size_t room>
void copyProblem(const std::string& problem, char (&into)[room]) {
    // One byte is kept for the terminator. With room for 8, six letters and a two-byte character
    // make 8 bytes: the size starts at 7, where the next byte is a continuation byte, and steps
    // back to 6, dropping the split character whole. A problem that fits skips the loop.
    std::size_t size = std::min(problem.size(), room - 1);
    while (size > 0 && size < problem.size() && (static_cast<unsigned char>(problem[size]) & 0xC0) == 0x80) --size;
    problem.copy(into, size);
    into[size] = '\0';
}

// The document with every call caught: what escapes is an error text, never an exception.
class GuardedDocument : public Document {
public:
    explicit GuardedDocument(std::unique_ptr<PageDocument> document) : document_(std::move(document)) {}
    bool label(const Line* lines, std::size_t count, Code code) override {
        return guard([&] { return document_->label(lines, count, code); });
    }
    bool skip(std::size_t places) override {
        return guard([&] { return document_->skip(places); });
    }
    bool alignmentPage() override {
        return guard([&] { return document_->alignmentPage(); });
    }
    bool finish() override {
        return guard([&] { return document_->finish(); });
    }
    std::size_t pagesBegun() const override { return document_->pagesBegun(); }
    double fontSize() const override { return document_->fontSize(); }
    // The text of a caught exception comes before the document's own error, and stays once set.
    const char* error() const override { return error_.empty() ? document_->error() : error_.c_str(); }

private:
    template <typename Call>
    bool guard(Call call) {
        try {
            return call();
        } catch (...) {
            error_ = failureReason();
        }
        // Reached only after a catch, as a finished call has returned. An exception may carry an
        // empty text, and an empty error_ would make error() answer with the document's own text
        // instead.
        if (error_.empty()) error_ = "the page module failed";
        return false;
    }
    std::unique_ptr<PageDocument> document_;
    std::string error_;
};

class CairoMaker : public Maker {
public:
    // Settles the size for both the program and start(). The refusals made here return 0 with the
    // reason in error_, which is cleared first so that an earlier failure is not reported again.
    double fontSize(const Settings& settings) override {
        error_.clear();
        try {
            const Metrics& metrics = faceMetrics(settings.font ? settings.font : "");
            // Written as a negated test so that a NaN is refused along with zero. The line height
            // is 0 when measure() could load no font.
            if (!(metrics.advance > 0 && metrics.lineHeight() > 0)) {
                error_ = settings.font && *settings.font
                             ? "no font found for '" + std::string(settings.font) + "'"
                             : "no monospaced font found (fonts-dejavu-core holds DejaVu Sans Mono)";
                return 0;
            }
            // The grid's columns and lines matter only when one size serves every label, so with
            // fitEach they may be 0; the page's size is needed either way.
            if ((!settings.fitEach && (settings.chars < 1 || settings.lines < 1)) || settings.sheet.pageWidth <= 0 ||
                settings.sheet.pageHeight <= 0) {
                error_ = "a page or label without a size";
                return 0;
            }
            // Each label takes its own size, from the largest down.
            if (settings.fitEach) return largestSize(settings, metrics);
            const double size = gridSize(settings, metrics);
            if (size == 0)
                error_ = "a grid of " + std::to_string(settings.chars) + " x " + std::to_string(settings.lines) +
                         " characters would be smaller than 4 points";
            return size;
        } catch (...) {
            error_ = failureReason();
        }
        return 0;
    }

    // Null means failure, with the reason in error(), whether the size was refused or the
    // construction threw. The maker keeps no pointer to the document it returns.
    Document* start(const Settings& settings, Sink& sink) override {
        const double size = fontSize(settings);
        if (size == 0) return nullptr;
        try {
            return new GuardedDocument(std::make_unique<PageDocument>(settings, sink, size));
        } catch (...) {
            error_ = failureReason();
        }
        return nullptr;
    }
    const char* error() const override { return error_.c_str(); }

    const char* fontRefusal(const char* description) override {
        try {
            // The qualifier is needed: inside the class the bare name means this member. An empty
            // text means the font is accepted, so a failure has to leave some text. The returned
            // pointer reads refusal_, which codeRefusal() overwrites too.
            refusal_ = pages::fontRefusal(description ? description : "");
        } catch (...) {
            refusal_ = "the page module failed";
        }
        return refusal_.c_str();
    }

    // Collects the distinct characters no face has, in the order they first appear. At most room
    // of them are written, but total counts them all: with room 2 and three missing, found holds
    // two and total is 3. The working list is local, so calls share only the installed faces,
    // which do their own locking.
    bool missingCharacters(const char* font, const Line* lines, std::size_t count, MissingCharacter* found,
                           std::size_t room, std::size_t& total) override {
        total = 0;
        try {
            InstalledFaces& faces = installedFaces(font ? font : "");
            std::vector<char32_t> missing;
            for (std::size_t i = 0; i < count; ++i) {
                for (std::string_view rest(lines[i].text, lines[i].size); !rest.empty();) {
                    const char32_t character = takeUtf8(rest);
                    if (faces.has(character) || std::find(missing.begin(), missing.end(), character) != missing.end())
                        continue;
                    // Written before the push, while the list's size is still this character's own
                    // index.
                    if (missing.size() < room) found[missing.size()] = {character, debianPackageFor(character)};
                    missing.push_back(character);
                }
            }
            total = missing.size();
            return true;
        } catch (...) {
            // The total is still 0 here, though some entries of found may have been written
            // already.
            return false;
        }
    }

    bool fit(const Settings& settings, const Line* lines, std::size_t count, Code code, Fit& fit) override {
        try {
            // The code first, outside the lock: libzint keeps nothing between calls.
            std::string problem;
            Layout layout;
            // The lines get the whole text area unless placeCode() makes room for a code. An empty
            // code value is treated as no code.
            layout.text = textArea(settings.sheet);
            if (settings.code != CodeKind::none && code.size > 0) {
                Symbol symbol;
                problem = placeCode(settings, {code.value, code.size}, symbol, layout, Purpose::measuring);
            }
            // One measuring face for every thread: pango's font maps and layouts are not to be
            // shared unguarded.
            const std::lock_guard<std::mutex> held(measuring_);
            const std::string font = settings.font ? settings.font : "";
            const Metrics& metrics = faceMetrics(font);
            const double largest = largestSize(settings, metrics);
            // The measuring face is kept between calls with its glyph lookups, and rebuilt only
            // when the description or the largest size changes.
            if (!fonts_ || font != font_ || fonts_->size() != largest) {
                // Dropped before the new one is built, so if building throws, fonts_ is null and
                // the next call tries again.
                fonts_.reset();
                if (!cr_) {
                    // Nothing is drawn on this one-pixel surface: Fonts needs a cairo context to
                    // make its pango context from.
                    surface_ = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
                    cr_ = cairo_create(surface_);
                }
                fonts_ = std::make_unique<Fonts>(cr_, font, largest);
                font_ = font;
            }
            fit = fitLines(*fonts_, layout.text, lines, count);
            // Has to follow the assignment above, which overwrites the whole fit. A code that
            // cannot be placed still returns true: the lines are fitted and the problem travels
            // with them.
            copyProblem(problem, fit.codeProblem);
            return true;
        } catch (...) {
            const std::string reason = failureReason();
            // The lock taken in the try block was released when the exception left it, so taking
            // it again here cannot deadlock.
            const std::lock_guard<std::mutex> held(measuring_);
            error_ = reason;
        }
        return false;
    }

    const char* codeRefusal(const Settings& settings) override {
        try {
            refusal_ = pages::codeRefusal(settings, faceMetrics(settings.font ? settings.font : ""));
        } catch (...) {
            refusal_ = "the page module failed";
        }
        return refusal_.c_str();
    }

private:
    std::string error_, refusal_;
    // Guards the surface, context, face and description below, which fit() shares between threads,
    // and the error text fit() writes on failure.
    std::mutex measuring_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    std::unique_ptr<Fonts> fonts_;
    std::string font_;
};

}  // namespace
}  // namespace sw::pages

// Exported under its plain C name so that it can be looked up in the loaded module. Another
// boundary version gets null, since calls through a differently laid out class would go astray.
// The maker is built on the first matching call and the same one is returned after that; it is
// static, so the caller must not delete it.
extern "C" __attribute__((visibility("default"))) sw::pages::Maker* stickerwrite_pages_maker(int version) {
    if (version != sw::pages::boundaryVersion) return nullptr;
    static sw::pages::CairoMaker maker;
    return &maker;
}

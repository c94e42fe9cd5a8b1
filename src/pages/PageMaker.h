#pragma once

// The boundary of the page module, the shared library that draws labels on pages with cairo and
// pango. The program loads it only when a command makes pages, so that neither those libraries
// nor fontconfig cost the full-screen program anything. Only plain data crosses: lengths in
// points from the page's top left (x right, y down), text in UTF-8, bytes out through a sink.
// No exception crosses either way: a call that fails returns false and says why in error().
#include <cstddef>

namespace sw::pages {

// Bumped whenever anything below changes, so that a program never drives a module built for
// another boundary.
inline constexpr int boundaryVersion = 6;
// The reason error() gives when memory ran out, which the program reports as it reports its own.
inline constexpr char outOfMemory[] = "out of memory";

struct Point {
    double x = 0, y = 0;
};

// Where the labels sit on each page: a sheet holds several places, a roll's page one.
struct Sheet {
    double pageWidth = 0, pageHeight = 0;
    double labelWidth = 0, labelHeight = 0, cornerRadius = 0;
    double marginX = 0, marginY = 0;  // the text area inside each label
    const Point* places = nullptr;    // a page's labels, in order across then down
    std::size_t placeCount = 0;
};

enum class Format { pdf, png };

// Where a line stands across the text area; natural: a left-to-right line against its left
// edge, a right-to-left one against its right.
enum class Align { natural, left, center, right };

// A code drawn on every label beside its lines, encoded by libzint.
enum class CodeKind { none, imb, qr, datamatrix, code128, aztec };

struct Settings {
    Sheet sheet;
    int chars = 0, lines = 0;  // the grid of characters every label holds, unless fitEach
    // Each label at the largest size at which its own lines fit its text area, not below
    // leastFittedSize; one that does not fit then is drawn at that size, each line cut at the
    // text area's edge and the lines past its bottom left out.
    bool fitEach = false;
    double largest = 12;  // the font size, in points, at most; 0: the face's size, else 12
    Point nudge;          // everything drawn moves so far, in points
    Format format = Format::pdf;
    const char* title = "";  // the PDF's title
    // A pango font description ("DejaVu Sans", "Noto Sans Bold 10"); empty: DejaVu Sans Mono.
    // Without a family it is DejaVu Sans Mono's, in that style.
    const char* font = "";
    Align align = Align::natural;
    // The kind of code each label may carry: an Intelligent Mail barcode stands under the lines,
    // a 2D code against the text area's right edge, a Code 128 along its bottom; the lines fit
    // the rest.
    CodeKind code = CodeKind::none;
};

// Where the bytes go. For PNG every page is an image of its own, begun with startPage; a PDF is
// one stream, whose pages are announced the same way as they begin. Returning false stops the
// document: the sink keeps its own reason.
class Sink {
public:
    virtual bool startPage(std::size_t number) = 0;  // from 1
    virtual bool write(const unsigned char* bytes, std::size_t size) = 0;

protected:
    ~Sink() = default;
};

struct Line {
    const char* text = nullptr;  // UTF-8; codes below 32 are drawn as spaces
    std::size_t size = 0;
};

// The value one label's code encodes, in UTF-8 (an Intelligent Mail barcode's: its 20-digit
// tracking code, a dash and its routing code of 0, 5, 9 or 11 digits); size 0: this label has
// no code.
struct Code {
    const char* value = nullptr;
    std::size_t size = 0;
};

inline constexpr double leastFittedSize = 6;

// How a label's own lines fit its text area (Settings::fitEach).
struct Fit {
    double size = 0;           // the size they are drawn at; 0: none from leastFittedSize up
    std::size_t lines = 0;     // the label's lines, blank ones at its end left out
    std::size_t held = 0;      // the lines the text area holds at leastFittedSize
    std::size_t wideLine = 0;  // from 1: the first line wider than the text area then; 0: none
    // Why the label's code cannot be drawn (the symbology cannot encode the value, or its modules
    // would be smaller than 0.25 mm in the room the label has), in the words that follow
    // "FILE:LINE: address N: "; empty: it can, or there is none. Room for the longest: its value
    // shown in 40 characters of up to 8 bytes each (a C1 control written \xc2\x85), and the sizes.
    char codeProblem[512] = {};
};

// One document, drawn label by label; pages go to the sink as they fill.
class Document {
public:
    virtual ~Document() = default;
    // The next place's label, with its code when the settings name a kind and code.size > 0.
    virtual bool label(const Line* lines, std::size_t count, Code code) = 0;
    // Leaves the next places empty.
    virtual bool skip(std::size_t places) = 0;
    // A page of its own holding each place's outline and its number at its centre.
    virtual bool alignmentPage() = 0;
    // Ends the last page and the document.
    virtual bool finish() = 0;
    virtual std::size_t pagesBegun() const = 0;
    virtual double fontSize() const = 0;
    // Why the last call failed; empty when the sink refused.
    virtual const char* error() const = 0;
};

// A character that no installed face has, and Debian's package of faces that have it ("" where
// none is known).
struct MissingCharacter {
    char32_t character = 0;
    const char* package = "";  // lives as long as the module
};

class Maker {
public:
    // The size the grid would be drawn at, or 0 with the reason in error(): a grid drawn smaller
    // than 4 points is refused.
    virtual double fontSize(const Settings& settings) = 0;
    // A new document, or null with the reason in error(): a grid refused as fontSize() refuses
    // it is refused before a byte is written.
    virtual Document* start(const Settings& settings, Sink& sink) = 0;
    virtual const char* error() const = 0;
    // Empty when every family the font description names is installed (or is a generic name such
    // as monospace), else why not, naming the closest installed families.
    virtual const char* fontRefusal(const char* description) = 0;
    // The characters of the lines that neither the face the description names (as Settings::font
    // does) nor any installed face it falls back on has, so that they would print blank:
    // each once, in the order they first come, the first `room` of them into `found` and how
    // many there are into `total` (a caller with too little room asks again). Characters that
    // need no glyph (spaces, controls, default-ignorable ones such as joiners) are never among
    // them. May be called from several threads at once; false when memory ran out.
    virtual bool missingCharacters(const char* font, const Line* lines, std::size_t count, MissingCharacter* found,
                                   std::size_t room, std::size_t& total) = 0;
    // How the lines would fit a label of the settings' sheet, face and largest size, beside the
    // code (settings.code) when it has one; safe to call from several threads at once. The code
    // is checked whether or not the settings fit each label. False, with the reason in error(),
    // when they cannot be measured.
    virtual bool fit(const Settings& settings, const Line* lines, std::size_t count, Code code, Fit& fit) = 0;
    // Empty when the stock's labels can hold the settings' kind of code, else why not, in the
    // words that follow the stock's name: "labels are 66.7 mm wide; an Intelligent Mail barcode
    // needs 80.7 mm with its clear zones", or "labels are 7.0 mm high; an Intelligent Mail
    // barcode with two lines of text needs N mm" (the lines at leastFittedSize, at the line
    // height the pages use). Lives until the next call.
    virtual const char* codeRefusal(const Settings& settings) = 0;

protected:
    ~Maker() = default;
};

}  // namespace sw::pages

// The module's one entry point: its maker, or null when the module was built for another
// boundary version.
extern "C" sw::pages::Maker* stickerwrite_pages_maker(int version);
using StickerwritePagesEntry = sw::pages::Maker* (*)(int version);

#include "pagemodule/Codes.h"

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>

#include "core/Printable.h"
#include "core/Utf8.h"
#include "pagemodule/Fonts.h"

namespace sw::pages {
namespace {

constexpr double leastModule = 0.25 * pointsPerMm;
// Modules are whole dots of a 300 dpi laser printer where the room allows, so that every module
// prints the same width; 2D codes at most 4 dots (0.34 mm, read by a phone at arm's length), a
// Code 128 at most 6 (0.51 mm), since its length takes nothing from the lines.
constexpr double dot = pointsPerInch / 300;
constexpr int most2dDots = 4, mostCode128Dots = 6;
// A Code 128's bars: a quarter inch high, as hand-held scanners want them, but at most a third of
// the text area's height, and a little apart from the lines above.
constexpr double code128Height = 0.25 * pointsPerInch, code128Gap = 1.5;

const char* nameOf(CodeKind kind) {
    switch (kind) {
        case CodeKind::imb: return "Intelligent Mail barcode";
        case CodeKind::qr: return "QR code";
        case CodeKind::datamatrix: return "Data Matrix code";
        case CodeKind::code128: return "Code 128";
        case CodeKind::aztec: return "Aztec code";
        default: return "code";
    }
}

// The standard quiet zone, in modules, on every side (a Code 128's at its ends).
int quietZone(CodeKind kind) {
    switch (kind) {
        case CodeKind::qr: return 4;
        case CodeKind::datamatrix: return 1;
        case CodeKind::code128: return 10;
        default: return 0;
    }
}

bool twoDimensional(CodeKind kind) {
    return kind == CodeKind::qr || kind == CodeKind::datamatrix || kind == CodeKind::aztec;
}

// The value as a message shows it: its first 40 characters or so, controls written C-style.
std::string shown(std::string_view value) {
    constexpr std::size_t most = 40;
    std::size_t end = 0;
    for (std::size_t characters = 0; end < value.size() && characters < most; ++characters) {
        char32_t character;
        const std::size_t length = decodeUtf8(value.substr(end), character);
        end += length ? length : 1;
    }
    return "\"" + printable(value.substr(0, end)) + (end < value.size() ? "...\"" : "\"");
}

// Why the code of this kind cannot hold or show the value: its name, the value, then `why`.
std::string refusal(CodeKind kind, std::string_view value, const std::string& why) {
    return std::string(nameOf(kind)) + ": " + shown(value) + why;
}

std::string millimetres(double points) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", points / pointsPerMm);
    return text;
}

// The largest module up to `mostDots` dots that `room` holds `modules` of, or 0 below 0.25 mm.
double moduleFor(double room, int modules, int mostDots) {
    const double largest = room / modules;
    if (largest < leastModule * (1 - 1e-9)) return 0;
    const double dots = std::min<double>(mostDots, std::floor(largest / dot + 1e-9));
    return dots * dot >= leastModule ? dots * dot : largest;
}

std::string imbRefusal(std::string_view value) {
    return refusal(CodeKind::imb, value,
                   " is not a tracking code (20 digits, the second 0 to 4) and a routing code (0, 5, 9 or 11 digits)");
}

struct Deleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

// Whether the value has the form libzint takes for an Intelligent Mail barcode (20 digits, the
// second 0 to 4, then a dash and 0, 5, 9 or 11 digits, or none), as encode() would say it.
std::string imbProblem(std::string_view value) {
    const auto digits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::string_view tracking = value.substr(0, value.find('-'));
    const std::string_view routing = tracking.size() < value.size() ? value.substr(tracking.size() + 1) : "";
    const std::size_t size = routing.size();
    if (tracking.size() == 20 && digits(tracking) && tracking[1] <= '4' && digits(routing) &&
        (size == 0 || size == 5 || size == 9 || size == 11))
        return "";
    return imbRefusal(value);
}

}  // namespace

std::string encode(CodeKind kind, std::string_view value, Symbol& symbol, Purpose purpose) {
    symbol.kind = kind;
    symbol.rows = symbol.columns = 0;
    symbol.modules.clear();
    symbol.bars.clear();
    symbol.value = value;
    const std::string_view name = nameOf(kind);
    // An Intelligent Mail barcode's value is digits and a dash, which libzint checks.
    for (std::string_view rest = kind == CodeKind::imb ? "" : value; !rest.empty();) {
        char32_t character;
        const std::size_t length = decodeUtf8(rest, character);
        if (length == 0) return refusal(kind, value, " is not UTF-8 text");
        rest.remove_prefix(length);
        // Code 128 holds ASCII, and Latin-1 by its shifts.
        if (kind == CodeKind::code128 && character > 0xFF) {
            std::string one;
            appendUtf8(one, character);
            return refusal(kind, value, " has a character a Code 128 cannot hold: \"" + printable(one) + "\"");
        }
    }
    std::unique_ptr<zint_symbol, Deleter> zint(ZBarcode_Create());
    if (!zint) throw std::bad_alloc();
    switch (kind) {
        case CodeKind::imb: zint->symbology = BARCODE_USPS_IMAIL; break;
        case CodeKind::qr:
            zint->symbology = BARCODE_QRCODE;
            zint->option_1 = 2;  // error correction M: a label gets rubbed and written on
            if (purpose == Purpose::measuring) zint->option_3 = (0 + 1) << 8;  // the first mask, unweighed
            break;
        case CodeKind::datamatrix:
            zint->symbology = BARCODE_DATAMATRIX;
            zint->option_3 = DM_SQUARE;
            break;
        case CodeKind::code128: zint->symbology = BARCODE_CODE128; break;
        case CodeKind::aztec: zint->symbology = BARCODE_AZTEC; break;
        default: return "";
    }
    zint->input_mode = kind == CodeKind::imb ? DATA_MODE : UNICODE_MODE;
    zint->show_hrt = 0;
    const int status = ZBarcode_Encode(zint.get(), reinterpret_cast<const unsigned char*>(value.data()),
                                       static_cast<int>(value.size()));
    if (status == ZINT_ERROR_MEMORY) throw std::bad_alloc();
    if (status >= ZINT_ERROR) {
        if (kind == CodeKind::imb) return imbRefusal(value);
        if (status == ZINT_ERROR_TOO_LONG)
            return refusal(kind, value,
                           " is too long (" + std::to_string(value.size()) + " bytes) for a " + std::string(name));
        return refusal(kind, value, " cannot be encoded in a " + std::string(name));
    }
    const auto dark = [&](int row, int column) { return (zint->encoded_data[row][column >> 3] >> (column & 7)) & 1; };
    if (kind == CodeKind::imb) {
        // Three rows: the ascenders' part, the tracker, the descenders' part; a bar every other column.
        symbol.bars.reserve(imb::bars);
        for (int column = 0; column < zint->width; column += 2) {
            const bool up = dark(0, column), down = dark(2, column);
            symbol.bars += up && down ? 'F' : up ? 'A' : down ? 'D' : 'T';
        }
        return "";
    }
    symbol.rows = kind == CodeKind::code128 ? 1 : zint->rows;
    symbol.columns = zint->width;
    symbol.modules.resize(static_cast<std::size_t>(symbol.rows) * static_cast<std::size_t>(symbol.columns));
    for (int row = 0; row < symbol.rows; ++row)
        for (int column = 0; column < symbol.columns; ++column)
            symbol.modules[static_cast<std::size_t>(row * symbol.columns + column)] =
                static_cast<unsigned char>(dark(row, column));
    return "";
}

Box textArea(const Sheet& sheet) {
    return {sheet.marginX, sheet.marginY, sheet.labelWidth - 2 * sheet.marginX, sheet.labelHeight - 2 * sheet.marginY};
}

namespace {

// An Intelligent Mail barcode's bars: the first at the text area's left edge or its clear zone's
// width in, whichever is further; the bottom likewise at the text area's bottom or the clear
// zone's height up. The lines go above its top clear zone.
Layout imbLayout(const Sheet& sheet) {
    Layout layout;
    const double bottom = sheet.labelHeight - std::max(sheet.marginY, imb::clearAboveAndBelow);
    layout.code = {std::max(sheet.marginX, imb::clearAcross), bottom - imb::full, imb::length, imb::full};
    layout.text = textArea(sheet);
    layout.text.height = layout.code.y - imb::clearAboveAndBelow - sheet.marginY;
    return layout;
}

}  // namespace

std::string layOut(const Settings& settings, const Symbol& symbol, Layout& layout) {
    const Sheet& sheet = settings.sheet;
    const Box area = textArea(sheet);
    layout = {};
    layout.text = area;
    const std::string_view name = nameOf(symbol.kind);
    const int quiet = quietZone(symbol.kind);
    if (symbol.kind == CodeKind::imb) {
        layout = imbLayout(sheet);
        if (layout.code.x + imb::length + imb::clearAcross > sheet.labelWidth + 1e-9 || layout.text.height <= 0)
            return std::string(name) + ": the label is too small for it";
        return "";
    }
    if (twoDimensional(symbol.kind)) {
        // Square against the text area's right edge, in its height's middle.
        // An Aztec code has no quiet zone: a module's gap keeps the lines off it.
        const int side = std::max(symbol.rows, symbol.columns) + 2 * quiet, gap = quiet == 0 ? 1 : 0;
        const double module = moduleFor(std::min(area.height, area.width), side + gap, most2dDots);
        if (module == 0)
            return refusal(symbol.kind, symbol.value,
                           " makes " + std::to_string(symbol.columns) + " x " + std::to_string(symbol.rows) +
                               " modules, which need " + millimetres((side + gap) * leastModule) +
                               " mm square with their quiet zone at 0.25 mm a module; the text area is " +
                               millimetres(area.width) + " x " + millimetres(area.height) + " mm");
        const double left = area.x + area.width - (side + gap) * module;
        layout.code = {left + (gap + quiet) * module, area.y + (area.height - side * module) / 2 + quiet * module,
                       symbol.columns * module, symbol.rows * module};
        // The grid's room, beside a square as high as the text area, is never wider than this.
        layout.text.width = left - area.x;
        return "";
    }
    // A Code 128 along the text area's bottom, from its left edge.
    const int length = symbol.columns + 2 * quiet;
    const double module = moduleFor(area.width, length, mostCode128Dots);
    if (module == 0)
        return refusal(symbol.kind, symbol.value,
                       " makes " + std::to_string(symbol.columns) + " modules, which need " +
                           millimetres(length * leastModule) +
                           " mm with their quiet zones at 0.25 mm a module; the text area is " +
                           millimetres(area.width) + " mm wide");
    const double height = std::min(code128Height, area.height / 3);
    layout.code = {area.x + quiet * module, area.y + area.height - height, symbol.columns * module, height};
    layout.text.height = area.height - height - code128Gap;
    return "";
}

std::string placeCode(const Settings& settings, std::string_view value, Symbol& symbol, Layout& layout,
                      Purpose purpose) {
    std::string problem;
    if (settings.code == CodeKind::imb && purpose == Purpose::measuring) {
        symbol = {};
        symbol.kind = CodeKind::imb;
        symbol.value = value;
        problem = imbProblem(value);
    } else {
        problem = encode(settings.code, value, symbol, purpose);
    }
    if (problem.empty()) problem = layOut(settings, symbol, layout);
    if (!problem.empty()) layout = {textArea(settings.sheet), {}};
    return problem;
}

Box gridRoom(const Settings& settings) {
    const Sheet& sheet = settings.sheet;
    Box room = textArea(sheet);
    if (settings.code == CodeKind::imb) return imbLayout(sheet).text;
    if (settings.code == CodeKind::code128) room.height -= std::min(code128Height, room.height / 3) + code128Gap;
    // Beside the largest square the text area holds.
    if (twoDimensional(settings.code)) room.width -= room.height;
    return room;
}

std::string codeRefusal(const Settings& settings, const Metrics& metrics) {
    if (settings.code != CodeKind::imb) return "";
    const Sheet& sheet = settings.sheet;
    // Measured on the layout the barcode is drawn in: its right clear zone, and the label less the
    // lines' room above it.
    const Layout layout = imbLayout(sheet);
    const double width = layout.code.x + imb::length + imb::clearAcross;
    if (sheet.labelWidth < width - 1e-9)
        return "labels are " + millimetres(sheet.labelWidth) + " mm wide; an Intelligent Mail barcode needs " +
               millimetres(width) + " mm with its clear zones";
    const double height = sheet.labelHeight - layout.text.height + 2 * metrics.lineHeight() * leastFittedSize;
    if (sheet.labelHeight < height - 1e-9)
        return "labels are " + millimetres(sheet.labelHeight) +
               " mm high; an Intelligent Mail barcode with two lines of text needs " + millimetres(height) + " mm";
    return "";
}

}  // namespace sw::pages

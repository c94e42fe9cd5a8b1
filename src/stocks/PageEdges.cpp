#include "stocks/PageEdges.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "core/Printable.h"
#include "stocks/Length.h"

namespace sw::stocks {
namespace {

struct Box {
    double left, top, right, bottom;
};

// What must stay on the page at a place: the label on a sheet; on a roll, where the label is the
// page, its text area.
Box boxAt(const Stock& stock, const Place& place) {
    const double insetX = stock.roll ? stock.marginX : 0, insetY = stock.roll ? stock.marginY : 0;
    return {place.x + insetX, place.y + insetY, place.x + stock.labelWidth - insetX,
            place.y + stock.labelHeight - insetY};
}

// The first place whose box, moved by (dx, dy), reaches past `limits`. Each test is written so
// that a NaN or an infinity (width="1e308" laid out) counts as past.
std::optional<Overhang> firstPast(const Stock& stock, const Box& limits, double dx, double dy) {
    for (std::size_t i = 0; i < stock.places.size(); ++i) {
        const Box box = boxAt(stock, stock.places[i]);
        if (!(box.left + dx >= limits.left)) return Overhang{i, "left", box.left + dx};
        if (!(box.top + dy >= limits.top)) return Overhang{i, "top", box.top + dy};
        if (!(box.right + dx <= limits.right)) return Overhang{i, "right", box.right + dx};
        if (!(box.bottom + dy <= limits.bottom)) return Overhang{i, "bottom", box.bottom + dy};
    }
    return std::nullopt;
}

std::string pageNamed(const Stock& stock) {
    if (stock.paper.empty() || stock.paper == "Other")
        return "the " + trimmed(stock.pageWidth / pointsPerMillimetre, 1) + "x" +
               trimmed(stock.pageHeight / pointsPerMillimetre, 1) + "mm page";
    return "the " + printable(stock.paper) + " page";
}

std::string placeOf(const Stock& stock, const Overhang& overhang) {
    return "place " + std::to_string(overhang.place + 1) + " of " + std::to_string(stock.places.size());
}

}  // namespace

std::optional<Overhang> overhang(const Stock& stock) {
    // Edge-to-edge sheets are often described in rounded points, so that a row of three 70 mm
    // labels ends 0.15 mm past the A4 page they fill; less than a millimetre is such a rounding
    // (and inside the border no printer prints), not a row past the page.
    constexpr double slack = 1 * pointsPerMillimetre;
    return firstPast(stock, {-slack, -slack, stock.pageWidth + slack, stock.pageHeight + slack}, 0, 0);
}

std::string offThePage(const Stock& stock, const Overhang& overhang) {
    return printable(stock.name()) + ": " + placeOf(stock, overhang) + " lies outside " + pageNamed(stock) + " (its " +
           overhang.edge + " edge at " + millimetres(overhang.at) + ")";
}

std::string nudgeRefusal(const Stock& stock, double dx, double dy, std::string_view given) {
    if (dx == 0 && dy == 0) return {};
    // The page's edges, or as far as the template's own rounding already reaches past them: the
    // nudge is refused for what it moves, not for what the stock is.
    Box limits{0, 0, stock.pageWidth, stock.pageHeight};
    for (const Place& place : stock.places) {
        const Box box = boxAt(stock, place);
        limits = {std::min(limits.left, box.left), std::min(limits.top, box.top), std::max(limits.right, box.right),
                  std::max(limits.bottom, box.bottom)};
    }
    // A rounding error's worth, no more.
    constexpr double slack = 1e-6;
    const std::optional<Overhang> past = firstPast(
        stock, {limits.left - slack, limits.top - slack, limits.right + slack, limits.bottom + slack}, dx, dy);
    if (!past) return {};
    const std::string nudge = "--nudge " + std::string(given);
    const std::string to = std::string(past->edge) + " edge (to " + millimetres(past->at) + ")";
    if (stock.roll) {
        const bool across = past->edge[0] == 'l' || past->edge[0] == 'r';
        return nudge + " moves the text past the label's " + to + ": on a roll, a nudge stays within the label's " +
               millimetres(across ? stock.marginX : stock.marginY) + " margin";
    }
    return nudge + " moves " + placeOf(stock, *past) + " of " + printable(stock.name()) + " past " + pageNamed(stock) +
           "'s " + to;
}

std::string millimetres(double points) { return millimetreFigure(points) + " mm"; }

std::string millimetreFigure(double points) {
    const double mm = points / pointsPerMillimetre;
    if (std::isfinite(mm) && std::abs(mm) < 1e9) return fixed(mm, 1);
    // Past a thousand kilometres the figure only says how far; to_chars, not printf, so that it
    // reads the same whatever LC_NUMERIC says.
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, mm, std::chars_format::general, 3);
    return std::string(text, error == std::errc() ? end : text);
}

}  // namespace sw::stocks

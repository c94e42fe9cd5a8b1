#pragma once

// Whether a stock's labels lie on its page: a template may place rows past the page's edge, and
// what lies there is never printed.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "stocks/Stock.h"

namespace sw::stocks {

// The first edge of a label that lies off the page.
struct Overhang {
    std::size_t place = 0;  // counted from 0, in the stock's order of places
    const char* edge = "";  // "left", "top", "right" or "bottom"
    double at = 0;          // where that edge is, in points from the page's top left corner
};

// The first place whose label lies even partly off the page, less than a millimetre aside.
std::optional<Overhang> overhang(const Stock& stock);

// "Hisago ELM024: place 5 of 8 lies outside the A4 page (its bottom edge at 403.5 mm)".
std::string offThePage(const Stock& stock, const Overhang& overhang);

// Why the nudge `given`, `dx` right and `dy` down in points, cannot be taken: it moves a label
// past the page's edge, or on a roll, where the label is the page, the text area past the label's.
// Empty when it can.
std::string nudgeRefusal(const Stock& stock, double dx, double dy, std::string_view given);

// A length in millimetres for a message: "403.5 mm"; the figure alone: "403.5".
std::string millimetres(double points);
std::string millimetreFigure(double points);

}  // namespace sw::stocks

#pragma once

// A stock of labels for a page printer: a sheet that holds a grid of labels, or a roll whose
// every label is a page of its own. Lengths are in points (1/72 inch), measured from the page's
// top left corner, x to the right and y down.
#include <string>
#include <vector>

#include "model/Failure.h"

namespace sw::stocks {

// A label's top-left corner on the page, in points.
struct Place {
    double x = 0, y = 0;
};

// One layout's grid of places, as the listing shows it.
struct Layout {
    int across = 0, down = 0;
};

struct Stock {
    std::string brand, part;  // "Avery", "5160"
    std::string name() const { return brand.empty() ? part : brand + " " + part; }
    std::vector<std::string> aliases;      // other names of the same product ("Avery 8160" ...)
    bool roll = false;                     // one page per label, the page the label's size
    std::string paper;                     // "US-Letter", "A4", ...; empty for a roll
    std::string pwgMedia;                  // "na_letter_8.5x11in", "iso_a4_210x297mm", "custom_28x89mm_28x89mm"
    double pageWidth = 0, pageHeight = 0;  // a roll's page is the label laid long side across
    double labelWidth = 0, labelHeight = 0, cornerRadius = 0;  // as the label sits on the page
    double marginX = 0, marginY = 0;                           // the text area inside each label
    std::vector<Place> places;                                 // a page's places in order across then down
    std::vector<Layout> layouts;                               // the places' layouts in order, for the listing
};

// A stock named that is none or cannot be printed on: a mistake in how the command was called
// (status 2, reported with the command's usage).
struct StockMistake : Failure {
    explicit StockMistake(const std::string& message) : Failure(message, 2) {}
};

// The stock of that name among the user's template files, the database's and the built-in ones
// (in that order of precedence): "Avery 5160", "avery-5160", or the part alone ("5160", "l7160")
// where only one brand has it, without regard to case, blanks or hyphens. An unknown name is a
// usage mistake, "no stock 'X' (closest: A, B, C)"; a round or CD label, or one that lies off its
// page, a usage mistake that says so.
const Stock& find(const std::string& name);

}  // namespace sw::stocks

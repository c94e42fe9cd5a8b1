#pragma once

// Every stock the program knows, by name: the built-in ones, the label-template database's and
// the user's own template files, each over the one before where they share a name.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "stocks/Stock.h"
#include "stocks/Templates.h"

namespace sw::stocks {

// Where the template files are; an empty or missing folder holds none.
struct Folders {
    std::string database;  // the label-template database
    std::string user;      // the user's own, over the database
};

// /usr/share/libglabels-3.0/templates and $XDG_DATA_HOME/stickerwrite/stocks (by default
// ~/.local/share/stickerwrite/stocks).
Folders standardFolders();

// A name as names are compared: lower case, without blanks or hyphens ("Avery L-7160": "averyl7160").
std::string fold(std::string_view name);

class Catalogue {
public:
    explicit Catalogue(const Folders& folders);

    // As sw::stocks::find.
    const Stock& find(std::string_view name) const;
    // The printable stocks whose name holds `pattern` without regard to case, sorted by name.
    std::vector<const Stock*> list(std::string_view pattern = {}) const;
    // The `count` names of printable stocks (on their page) nearest to `name` in spelling.
    std::vector<std::string> closest(std::string_view name, std::size_t count = 3) const;
    // The template files and templates that could not be read.
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    struct Entry {
        Stock stock;
        std::string refusal;  // why it cannot be printed on; empty for a rectangular label
        std::string product;  // the same for all the names of one product
    };
    void add(TemplateFolder folder, const std::string& source, bool warnUnmatched);

    std::map<std::string, Entry> byName_;                     // by the folded name
    std::map<std::string, std::vector<std::string>> byPart_;  // folded part: folded names
    std::vector<std::string> warnings_;
};

// The catalogue of the standard folders, read when first asked for; the warnings of its reading
// go to stderr then.
const Catalogue& catalogue();

// The listing's line for a stock: "Avery 5160  sheet  US-Letter  66.7 x 25.4 mm  3 x 10", each
// layout's grid where there are several ("2 x 1 + 1 x 2 = 4"), and "  off the page" after a stock
// that --stock refuses for a label past its page's edge.
std::string listingLine(const Stock& stock);

}  // namespace sw::stocks

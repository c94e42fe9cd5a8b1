#include "stocks/Catalogue.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "core/EditDistance.h"
#include "core/AsciiCase.h"
#include "core/Printable.h"
#include "stocks/Length.h"
#include "stocks/PageEdges.h"

namespace sw::stocks {

Folders standardFolders() {
    Folders folders{"/usr/share/libglabels-3.0/templates", {}};
    // A relative XDG_DATA_HOME is to be ignored, as the base directory rules say.
    std::string base;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') base = data;
    else if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
        base = std::string(home) + "/.local/share";
    if (!base.empty()) folders.user = base + "/stickerwrite/stocks";
    return folders;
}

std::string fold(std::string_view name) {
    std::string folded;
    folded.reserve(name.size());
    for (char c : name) {
        if (c == ' ' || c == '\t' || c == '-') continue;
        folded.push_back(asciiLower(c));
    }
    return folded;
}

namespace {

// The message as it stands: the report of the failure escapes the outside text in it.
[[noreturn]] void mistake(const std::string& message) { throw StockMistake(message); }

}  // namespace

Catalogue::Catalogue(const Folders& folders) {
    PaperSizes papers = standardPaperSizes();
    add(builtInStocks(), "built-in", false);
    // The database's few templates that cannot be read are left out without a word: the user can
    // mend only their own files.
    std::vector<std::string> unheard;
    if (!folders.database.empty()) add(readTemplateFolder(folders.database, papers, unheard), "database", false);
    if (!folders.user.empty()) add(readTemplateFolder(folders.user, papers, warnings_), "user", true);

    // Product: its names, in the order of the stocks' keys. The product texts stay in the entries
    // while this lives.
    std::unordered_map<std::string_view, std::vector<std::string>> names;
    names.reserve(byName_.size());
    for (const auto& [key, entry] : byName_) names[entry.product].push_back(entry.stock.name());
    for (auto& [key, entry] : byName_) {
        const std::vector<std::string>& same = names.find(entry.product)->second;
        if (same.size() > 1) {
            const std::string own = entry.stock.name();
            for (const std::string& name : same)
                if (name != own) entry.stock.aliases.push_back(name);
        }
        byPart_[fold(entry.stock.part)].push_back(key);
    }
}

// One source's products and their equals over those of the sources before it. An equal is found
// among its own source's products first, so that a user's file that describes a product again
// leaves the database's equals of it as the database describes them.
void Catalogue::add(TemplateFolder folder, const std::string& source, bool warnUnmatched) {
    std::map<std::string, Entry> added;
    for (Product& product : folder.products) {
        std::string key = fold(product.stock.name());
        added.try_emplace(key, Entry{std::move(product.stock), std::move(product.refusal), source + ":" + key});
    }
    for (const Equivalent& equal : folder.equivalents) {
        std::string of = fold(equal.ofBrand + equal.ofPart);
        auto target = added.find(of);
        const Entry* entry = target != added.end() ? &target->second : nullptr;
        if (!entry) {
            auto earlier = byName_.find(of);
            if (earlier != byName_.end()) entry = &earlier->second;
        }
        if (!entry) {
            if (warnUnmatched)
                warnings_.push_back(printable(equal.brand + " " + equal.part) + " is the equal of " +
                                    printable(equal.ofBrand + " " + equal.ofPart) + ", which no template describes");
            continue;
        }
        Entry copy = *entry;
        copy.stock.brand = equal.brand;
        copy.stock.part = equal.part;
        added.try_emplace(fold(copy.stock.name()), std::move(copy));
    }
    // The nodes themselves move across; those whose names an earlier source has take their place.
    byName_.merge(added);
    for (auto& [key, entry] : added) byName_.find(key)->second = std::move(entry);
}

const Stock& Catalogue::find(std::string_view name) const {
    std::string key = fold(name);
    auto found = byName_.find(key);
    if (found == byName_.end()) {
        auto part = byPart_.find(key);
        if (part != byPart_.end() && part->second.size() > 1) {
            std::string makers;
            for (const std::string& each : part->second)
                makers += (makers.empty() ? "" : ", ") + byName_.at(each).stock.name();
            mistake("stock '" + std::string(name) + "' is more than one brand's (" + makers + "): name the brand too");
        }
        if (part != byPart_.end()) found = byName_.find(part->second.front());
    }
    if (found == byName_.end()) {
        std::string closest;
        for (const std::string& each : this->closest(name)) closest += (closest.empty() ? "" : ", ") + each;
        mistake("no stock '" + std::string(name) + "' (closest: " + closest + ")");
    }
    if (!found->second.refusal.empty())
        mistake(found->second.stock.name() + " is " + found->second.refusal +
                ": only rectangular labels are printed on pages");
    // Refused as it is chosen: the places off the page would take their labels and print nothing.
    if (const std::optional<Overhang> off = overhang(found->second.stock))
        mistake(offThePage(found->second.stock, *off));
    return found->second.stock;
}

std::vector<const Stock*> Catalogue::list(std::string_view pattern) const {
    std::string wanted = asciiLowered(pattern);
    std::vector<std::pair<std::string, const Stock*>> kept;
    for (const auto& [key, entry] : byName_) {
        std::string name = asciiLowered(entry.stock.name());
        if (entry.refusal.empty() && name.find(wanted) != std::string::npos) kept.emplace_back(name, &entry.stock);
    }
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first, a.second->brand, a.second->part) < std::tie(b.first, b.second->brand, b.second->part);
    });
    std::vector<const Stock*> stocks;
    for (const auto& [name, stock] : kept) stocks.push_back(stock);
    return stocks;
}

// Nearest by the edit distance of the folded names, the whole name's or the part's, so that a
// mistyped part number alone finds its product.
std::vector<std::string> Catalogue::closest(std::string_view name, std::size_t count) const {
    std::string wanted = fold(name);
    std::vector<std::pair<std::size_t, std::string>> scored;
    for (const auto& [key, entry] : byName_) {
        if (!entry.refusal.empty() || overhang(entry.stock)) continue;
        std::size_t distance = std::min(editDistance(wanted, key), editDistance(wanted, fold(entry.stock.part)));
        scored.emplace_back(distance, entry.stock.name());
    }
    count = std::min(count, scored.size());
    std::partial_sort(scored.begin(), scored.begin() + static_cast<std::ptrdiff_t>(count), scored.end());
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) names.push_back(scored[i].second);
    return names;
}

const Catalogue& catalogue() {
    // Never destroyed: freeing its thousands of stocks one by one would only make the exit wait.
    static const Catalogue* const standard = [] {
        const auto* read = new Catalogue(standardFolders());
        for (const std::string& warning : read->warnings()) std::fprintf(stderr, "stickerwrite: %s\n", warning.c_str());
        return read;
    }();
    return *standard;
}

const Stock& find(const std::string& name) { return catalogue().find(name); }

std::string listingLine(const Stock& stock) {
    constexpr double mm = pointsPerMillimetre;
    std::string paper = stock.roll ? "-"
                        : stock.paper == "Other"
                            ? trimmed(stock.pageWidth / mm, 1) + "x" + trimmed(stock.pageHeight / mm, 1) + "mm"
                            : stock.paper;
    // Several layouts each as a grid, and how many places they make together: "2 x 1 + 2 x 1 = 4".
    std::string grids;
    for (const Layout& layout : stock.layouts)
        grids += (grids.empty() ? "" : " + ") + std::to_string(layout.across) + " x " + std::to_string(layout.down);
    if (stock.layouts.size() > 1) grids += " = " + std::to_string(stock.places.size());
    return printable(stock.name()) + "  " + (stock.roll ? "roll" : "sheet") + "  " + paper + "  " +
           millimetreFigure(stock.labelWidth) + " x " + millimetreFigure(stock.labelHeight) + " mm  " + grids +
           (overhang(stock) ? "  off the page" : "");
}

}  // namespace sw::stocks

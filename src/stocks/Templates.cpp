#include "stocks/Templates.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/AsciiCase.h"
#include "core/Printable.h"
#include "stocks/Length.h"

namespace sw::stocks {

PaperSizes standardPaperSizes() {
    return {
        {"US-Letter", {8.5 * pointsPerInch, 11 * pointsPerInch, "na_letter_8.5x11in"}},
        {"A4", {210 * pointsPerMillimetre, 297 * pointsPerMillimetre, "iso_a4_210x297mm"}},
    };
}

namespace {

std::string trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

// Why one template is left out.
struct Unreadable {
    std::string why;
};

// A length attribute in points; an empty one is taken as not given. Only a position may be
// below zero (a text rectangle may reach past the label's edge).
enum class Sign { positive, any };
double length(const pugi::xml_node& node, const char* name, std::optional<double> fallback = std::nullopt,
              Sign sign = Sign::positive) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (attribute.empty() || attribute.value()[0] == '\0') {
        if (fallback) return *fallback;
        throw Unreadable{std::string(node.name()) + " has no " + name};
    }
    std::optional<double> points = parseLength(attribute.value());
    if (!points || (*points < 0 && sign == Sign::positive))
        throw Unreadable{std::string(node.name()) + " " + name + "=\"" + printable(attribute.value()) +
                         "\" is not a length"};
    return *points;
}

int count(const pugi::xml_node& node, const char* name) {
    std::string_view text = node.attribute(name).value();
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A thousand labels a row is far past any product; it keeps a stray figure from making
    // millions of places.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1 || value > 1000)
        throw Unreadable{std::string(node.name()) + " " + name + "=\"" + printable(text) + "\" is not a count"};
    return value;
}

// A PWG media name made of a size name and the sizes as the paper file writes them
// ("na_letter" "8.5in" "11in": "na_letter_8.5x11in"), in millimetres where the units differ.
std::string pwgMedia(std::string_view pwgSize, std::string_view width, std::string_view height) {
    if (pwgSize.empty()) return {};
    for (std::string_view unit : {"in", "mm"}) {
        if (width.ends_with(unit) && height.ends_with(unit)) {
            width.remove_suffix(2);
            height.remove_suffix(2);
            return std::string(pwgSize) + "_" + std::string(width) + "x" + std::string(height) + std::string(unit);
        }
    }
    std::optional<double> w = parseLength(width), h = parseLength(height);
    if (!w || !h) return {};
    return std::string(pwgSize) + "_" + trimmed(*w / pointsPerMillimetre, 2) + "x" +
           trimmed(*h / pointsPerMillimetre, 2) + "mm";
}

// The text area: a margin all round (Markup-margin) or a rectangle (Markup-rect), whose wider
// side sets the margin so the text stays inside it; the first markup that gives one counts.
void readMargins(const pugi::xml_node& label, Stock& stock) {
    for (pugi::xml_node markup : label.children()) {
        if (std::strcmp(markup.name(), "Markup-margin") == 0) {
            double size = length(markup, "size", 0.0);
            stock.marginX = length(markup, "x_size", size);
            stock.marginY = length(markup, "y_size", size);
            return;
        }
        if (std::strcmp(markup.name(), "Markup-rect") == 0) {
            double x = length(markup, "x1", 0.0, Sign::any), y = length(markup, "y1", 0.0, Sign::any);
            double w = length(markup, "w", stock.labelWidth - x), h = length(markup, "h", stock.labelHeight - y);
            stock.marginX = std::max({x, stock.labelWidth - x - w, 0.0});
            stock.marginY = std::max({y, stock.labelHeight - y - h, 0.0});
            return;
        }
    }
}

void readRectangle(const pugi::xml_node& label, Stock& stock) {
    stock.labelWidth = length(label, "width");
    stock.labelHeight = length(label, "height");
    if (stock.labelWidth <= 0 || stock.labelHeight <= 0) throw Unreadable{"the label has no size"};
    // The corner only draws the outline: a radius that cannot be read is a square corner.
    stock.cornerRadius = parseLength(label.attribute("round").value()).value_or(0.0);
    if (stock.cornerRadius < 0) stock.cornerRadius = 0;
    readMargins(label, stock);
    for (pugi::xml_node layout : label.children("Layout")) {
        int nx = count(layout, "nx"), ny = count(layout, "ny");
        double x0 = length(layout, "x0", 0.0, Sign::any), y0 = length(layout, "y0", 0.0, Sign::any);
        double dx = length(layout, "dx", 0.0), dy = length(layout, "dy", 0.0);
        stock.layouts.push_back({nx, ny});
        if (stock.places.size() + static_cast<std::size_t>(nx) * ny > 10000) throw Unreadable{"too many labels"};
        stock.places.reserve(stock.places.size() + static_cast<std::size_t>(nx) * ny);
        for (int row = 0; row < ny; ++row)
            for (int column = 0; column < nx; ++column) stock.places.push_back({x0 + column * dx, y0 + row * dy});
    }
    if (stock.places.empty()) throw Unreadable{"the label has no Layout"};
}

// A page of its own size holding one label is a roll's: laid long side across, one page a label.
void makeRoll(Stock& stock) {
    stock.roll = true;
    stock.paper.clear();
    if (stock.labelHeight > stock.labelWidth) {
        std::swap(stock.labelWidth, stock.labelHeight);
        std::swap(stock.marginX, stock.marginY);
    }
    stock.pageWidth = stock.labelWidth;
    stock.pageHeight = stock.labelHeight;
    stock.places = {Place{}};
    stock.layouts = {Layout{1, 1}};
    stock.pwgMedia = customMedia(stock.pageWidth, stock.pageHeight);
}

Product readProduct(const pugi::xml_node& node, const PaperSizes& papers) {
    Product product;
    Stock& stock = product.stock;
    pugi::xml_node label;
    for (pugi::xml_node child : node.children())
        if (std::strncmp(child.name(), "Label-", 6) == 0) {
            label = child;
            break;
        }
    std::string_view shape = label.name();
    if (shape == "Label-round") product.refusal = "a round label";
    else if (shape == "Label-cd") product.refusal = "a CD label";
    else if (shape == "Label-ellipse") product.refusal = "an oval label";
    else if (shape != "Label-rectangle") throw Unreadable{"the template has no label"};
    if (!product.refusal.empty()) return product;

    std::string size = node.attribute("size").value();
    if (size.empty() || size == "Other") {
        stock.paper = "Other";
        stock.pageWidth = length(node, "width");
        stock.pageHeight = length(node, "height");
    } else {
        auto paper = papers.find(size);
        if (paper == papers.end()) throw Unreadable{"no paper size \"" + printable(size) + "\" is known"};
        stock.paper = size;
        stock.pageWidth = paper->second.width;
        stock.pageHeight = paper->second.height;
        stock.pwgMedia = paper->second.pwgMedia;
    }
    if (stock.pageWidth <= 0 || stock.pageHeight <= 0) throw Unreadable{"the page has no size"};
    readRectangle(label, stock);
    auto near = [](double a, double b) { return a > b - 1 && a < b + 1; };
    bool ownSize = (near(stock.pageWidth, stock.labelWidth) && near(stock.pageHeight, stock.labelHeight)) ||
                   (near(stock.pageWidth, stock.labelHeight) && near(stock.pageHeight, stock.labelWidth));
    if (stock.paper == "Other" && stock.places.size() == 1 && ownSize) makeRoll(stock);
    else if (stock.pwgMedia.empty()) stock.pwgMedia = customMedia(stock.pageWidth, stock.pageHeight);
    return product;
}

// pugixml's words on a file it could not read, where it stopped, and what became of the file.
std::string notRead(const std::string& path, const pugi::xml_parse_result& parsed) {
    std::string words = parsed.description();
    if (!words.empty()) words[0] = asciiLower(words[0]);
    if (parsed.status != pugi::status_file_not_found && parsed.status != pugi::status_io_error)
        words += " at byte " + std::to_string(parsed.offset);
    return printable(path) + ": " + words + "; left out";
}

}  // namespace

void readPaperSizes(const std::string& path, PaperSizes& papers, std::vector<std::string>& warnings) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return;
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_file(path.c_str());
    if (!parsed) {
        warnings.push_back(notRead(path, parsed));
        return;
    }
    for (pugi::xml_node paper : document.document_element().children("Paper-size")) {
        std::string id = paper.attribute("id").value();
        std::optional<double> width = parseLength(paper.attribute("width").value());
        std::optional<double> height = parseLength(paper.attribute("height").value());
        if (id.empty() || !width || !height || *width <= 0 || *height <= 0) continue;
        papers[id] = {*width, *height,
                      pwgMedia(paper.attribute("pwg_size").value(), paper.attribute("width").value(),
                               paper.attribute("height").value())};
    }
}

void readTemplateFile(const std::string& path, const PaperSizes& papers, TemplateFolder& into,
                      std::vector<std::string>& warnings) {
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_file(path.c_str());
    if (!parsed) {
        warnings.push_back(notRead(path, parsed));
        return;
    }
    for (pugi::xml_node node : document.document_element().children("Template")) {
        // A name stands without the blanks a file may leave around it ("749303-70001 ").
        std::string brand = trim(node.attribute("brand").value()), part = trim(node.attribute("part").value());
        if (part.empty()) {
            warnings.push_back(printable(path) + ": a Template without a part is left out");
            continue;
        }
        if (pugi::xml_attribute equiv = node.attribute("equiv")) {
            into.equivalents.push_back({brand, part, brand, trim(equiv.value())});
            continue;
        }
        try {
            Product product = readProduct(node, papers);
            product.stock.brand = brand;
            product.stock.part = part;
            for (pugi::xml_node alias : node.children("Alias")) {
                std::string aliasBrand = alias.attribute("brand") ? trim(alias.attribute("brand").value()) : brand;
                std::string aliasPart = trim(alias.attribute("part").value());
                if (!aliasPart.empty()) into.equivalents.push_back({aliasBrand, aliasPart, brand, part});
            }
            into.products.push_back(std::move(product));
        } catch (const Unreadable& unreadable) {
            warnings.push_back(printable(path) + ": " + printable(brand) + " " + printable(part) + ": " +
                               unreadable.why + "; left out");
        }
    }
}

TemplateFolder readTemplateFolder(const std::string& folder, PaperSizes& papers, std::vector<std::string>& warnings) {
    TemplateFolder found;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        if (error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory)
            warnings.push_back(printable(folder) + ": " + error.message());
        return found;
    }
    std::vector<std::string> files;
    for (; entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        if (error) break;
        std::string name = entries->path().filename().string();
        // Only regular files: a FIFO of that name would hold the read up for ever.
        if (name.ends_with("-templates.xml") && entries->is_regular_file(error))
            files.push_back(entries->path().string());
    }
    std::sort(files.begin(), files.end());
    readPaperSizes(folder + "/paper-sizes.xml", papers, warnings);
    for (const std::string& file : files) readTemplateFile(file, papers, found, warnings);
    return found;
}

}  // namespace sw::stocks

#pragma once

// Labels with codes drawn by the page module, and the pages rendered by poppler and read as grey
// pixels and by zbar, tools that did not make them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Drawing.h"
#include "PageTools.h"
#include "pages/PageMaker.h"

namespace sw::test {

inline constexpr double mm = 72 / 25.4;

// Avery 5163 (4 x 2 in) and 5161 (4 x 1 in) on US Letter, L7163 (99.1 x 38.1 mm) on A4.
inline const Stock avery5163{"5163", 612, 792, 288, 144, 4.5, 2, 5, 11.25, 36, 301.5, 144};
inline const Stock avery5161{"5161", 612, 792, 288, 72, 4.5, 2, 10, 11.25, 36, 301.5, 72};
inline const Stock averyL7163{"L7163", 595.276, 841.89, 99.1 * mm, 38.1 * mm, 4.5, 2, 7, 13.2, 43.1, 289.1, 108};

struct CodedLabel {
    Label lines;
    std::string code;  // empty: none
};

inline pages::Settings codeSettings(const Stock& stock, const std::vector<pages::Point>& places, pages::CodeKind kind,
                                    int chars = 0, int lines = 0) {
    pages::Settings settings;
    settings.sheet = stock.sheet(places);
    settings.chars = chars;
    settings.lines = lines;
    settings.fitEach = chars == 0 && lines == 0;
    settings.code = kind;
    return settings;
}

// Draws the labels with their codes; the document's last font size.
inline double drawCoded(const pages::Settings& settings, const std::vector<CodedLabel>& labels,
                        const std::filesystem::path& path) {
    return drawDocument(settings, path, [&](pages::Document& document) {
        bool ok = true;
        for (const CodedLabel& label : labels) {
            const std::vector<pages::Line> lines = linesOf(label.lines);
            ok = ok && document.label(lines.data(), lines.size(), {label.code.data(), label.code.size()});
        }
        return ok;
    });
}

inline pages::Fit codeFit(const pages::Settings& settings, const Label& label, const std::string& code) {
    const std::vector<pages::Line> lines = linesOf(label);
    pages::Fit fit;
    EXPECT_TRUE(maker().fit(settings, lines.data(), lines.size(), {code.data(), code.size()}, fit)) << maker().error();
    return fit;
}

// A grey image: 0 black, 255 white.
struct Grey {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    bool dark(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x] < 128; }
};

// The first page's rectangle (in points) rendered by pdftoppm at `dpi` into a PGM, and read.
inline Grey rendered(const std::filesystem::path& pdf, double x, double y, double width, double height, int dpi,
                     const std::filesystem::path& pgm) {
    const double scale = dpi / 72.0;
    const auto px = [&](double points) { return std::to_string(static_cast<long>(points * scale)); };
    commandOutput("pdftoppm -f 1 -l 1 -gray -singlefile -r " + std::to_string(dpi) + " -x " + px(x) + " -y " + px(y) +
                  " -W " + px(width) + " -H " + px(height) + " " + quoted(pdf) + " " +
                  quoted(pgm.parent_path() / pgm.stem()));
    std::ifstream in(pgm, std::ios::binary);
    std::string magic;
    int most = 0;
    Grey grey;
    in >> magic >> grey.width >> grey.height >> most;
    in.get();
    grey.pixels.assign(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(magic, "P5");
    EXPECT_EQ(grey.pixels.size(), static_cast<std::size_t>(grey.width) * grey.height);
    if (grey.pixels.size() != static_cast<std::size_t>(grey.width) * grey.height) grey = {};
    return grey;
}

// What zbarimg reads in an image: "TYPE:value" lines.
inline std::string zbarRead(const std::filesystem::path& image) {
    return commandOutput("zbarimg -q " + quoted(image) + " 2>/dev/null");
}

}  // namespace sw::test

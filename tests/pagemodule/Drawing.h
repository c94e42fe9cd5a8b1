#pragma once

// The page module driven as the program drives it, into files, on stocks of the tests' own.
#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "pages/PageMaker.h"

namespace sw::test {

inline pages::Maker& maker() {
    static void* module = dlopen(PAGES_MODULE, RTLD_NOW | RTLD_LOCAL);
    if (!module) throw std::runtime_error(dlerror());
    auto entry = reinterpret_cast<StickerwritePagesEntry>(dlsym(module, "stickerwrite_pages_maker"));
    return *entry(pages::boundaryVersion);
}

// Sheets and a roll with the label-template database's figures, in points.
struct Stock {
    std::string name;
    double pageWidth, pageHeight, labelWidth, labelHeight, margin;
    int across, down;
    double x0, y0, dx, dy;
    std::vector<pages::Point> places() const {
        std::vector<pages::Point> all;
        for (int d = 0; d < down; ++d)
            for (int a = 0; a < across; ++a) all.push_back({x0 + a * dx, y0 + d * dy});
        return all;
    }
    // The sheet as the module takes it, its places those the caller keeps.
    pages::Sheet sheet(const std::vector<pages::Point>& at) const {
        return {pageWidth, pageHeight, labelWidth, labelHeight, 5, margin, margin, at.data(), at.size()};
    }
};
inline const Stock avery5160{"5160", 612, 792, 189, 72, 4.5, 3, 10, 11.25, 36, 200.25, 72};
inline const Stock avery7160{"7160", 595.276, 841.89, 181.4, 108, 5, 3, 7, 21.2, 43.9, 187.2, 108};
// A 28 x 89 mm address label laid long side across.
inline const Stock dymo30252{"30252", 252, 79, 252, 79, 2.835, 1, 1, 0, 0, 0, 0};

// Into a file, or for PNG into FILE, FILE-2 ...; fails when told to.
class FileSink : public pages::Sink {
public:
    explicit FileSink(std::filesystem::path path) : path_(std::move(path)) {}
    bool startPage(std::size_t number) override {
        if (number == 1 || path_.extension() == ".png") {
            auto name = path_;
            if (number > 1) name.replace_filename(path_.stem().string() + "-" + std::to_string(number) + ".png");
            out_.close();
            out_.open(name, std::ios::binary);
        }
        return true;
    }
    bool write(const unsigned char* bytes, std::size_t size) override {
        if (refuseAfter_ >= 0 && (refuseAfter_ -= static_cast<long>(size)) < 0) return false;
        out_.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
        return true;
    }
    void close() { out_.close(); }
    long refuseAfter_ = -1;

private:
    std::filesystem::path path_;
    std::ofstream out_;
};

using Label = std::vector<std::string>;

// The label's lines as the module takes them, pointing into the label.
inline std::vector<pages::Line> linesOf(const Label& label) {
    std::vector<pages::Line> lines;
    for (const std::string& line : label) lines.push_back({line.data(), line.size()});
    return lines;
}

struct PageRun {
    const Stock& stock;
    int chars, lines;  // both 0: each label fitted on its own
    std::size_t skip = 0;
    pages::Point nudge{};
    std::string font{};
    pages::Align align = pages::Align::natural;
    double largest = 12;
};

// A document of the settings into the file, its places filled by fill(document); the document's
// last font size.
template <class Fill>
double drawDocument(const pages::Settings& settings, const std::filesystem::path& path, Fill fill) {
    FileSink sink(path);
    pages::Document* document = maker().start(settings, sink);
    EXPECT_NE(document, nullptr) << maker().error();
    if (!document) return 0;
    bool ok = fill(*document);
    ok = ok && document->finish();
    EXPECT_TRUE(ok) << document->error();
    const double size = document->fontSize();
    delete document;
    sink.close();
    return size;
}

// Draws the labels (or, with none, the alignment page) into `path`; the font size.
inline double draw(const PageRun& run, const std::vector<Label>& labels, const std::filesystem::path& path,
                   pages::Format format = pages::Format::pdf) {
    const std::vector<pages::Point> places = run.stock.places();
    pages::Settings settings;
    settings.sheet = run.stock.sheet(places);
    settings.chars = run.chars;
    settings.lines = run.lines;
    settings.fitEach = run.chars == 0 && run.lines == 0;
    settings.nudge = run.nudge;
    settings.font = run.font.c_str();
    settings.align = run.align;
    settings.largest = run.largest;
    settings.format = format;
    return drawDocument(settings, path, [&](pages::Document& document) {
        bool ok = document.skip(run.skip);
        for (const Label& label : labels) {
            const std::vector<pages::Line> lines = linesOf(label);
            ok = ok && document.label(lines.data(), lines.size(), {});
        }
        if (labels.empty()) ok = document.alignmentPage();
        return ok;
    });
}

}  // namespace sw::test

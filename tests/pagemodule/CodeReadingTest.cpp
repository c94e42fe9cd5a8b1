// QR, Data Matrix, Aztec and Code 128 codes on page labels: read back by zbar from the pages
// poppler rendered, measured where zbar reads no such code, and the values a label cannot carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CodeTools.h"
#include "doubles/ScriptedProgram.h"

namespace sw::test {
namespace {

constexpr double textLeft = 4.5, textRight = 189 - 4.5, textTop = 4.5, textBottom = 72 - 4.5;
const Label address{"Ann Example", "1 Main St", "Springfield"};

// The box of the dark pixels right of x (or below y) in a label-sized render, in points from the
// label's top left.
struct Extent {
    double left = 1e9, top = 1e9, right = -1, bottom = -1;
};
Extent darkExtent(const Grey& grey, double scale, double fromX, double fromY) {
    Extent extent;
    for (int y = static_cast<int>(fromY * scale); y < grey.height; ++y)
        for (int x = static_cast<int>(fromX * scale); x < grey.width; ++x)
            if (grey.dark(x, y)) {
                extent.left = std::min(extent.left, x / scale), extent.right = std::max(extent.right, (x + 1) / scale);
                extent.top = std::min(extent.top, y / scale), extent.bottom = std::max(extent.bottom, (y + 1) / scale);
            }
    return extent;
}

TEST(Codes, AQrCodeAndACode128AreReadBackFromThePagesAndTheLinesKeepClearOfThem) {
    const std::vector<pages::Point> places = avery5160.places();
    const struct {
        pages::CodeKind kind;
        std::string value, read;
    } cases[] = {
        {pages::CodeKind::qr, "https://example.org/r/MEMBER-0042?list=spring", "QR-Code:"},
        {pages::CodeKind::code128, "SW-0012345", "CODE-128:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        TempDir dir;
        const pages::Settings settings = codeSettings(avery5160, places, c.kind);
        EXPECT_STREQ(codeFit(settings, address, c.value).codeProblem, "");
        drawCoded(settings, {{address, c.value}}, dir.path() / "code.pdf");
        commandOutput("pdftoppm -f 1 -l 1 -r 300 -gray -singlefile -x 0 -y 0 -W 900 -H 500 " +
                      quoted(dir.path() / "code.pdf") + " " + quoted(dir.path() / "page"));
        EXPECT_EQ(zbarRead(dir.path() / "page.pgm"), c.read + c.value + "\n");

        const pages::Point place = places[0];
        constexpr int dpi = 600;
        constexpr double scale = dpi / 72.0;
        const Grey grey = rendered(dir.path() / "code.pdf", place.x, place.y, 189, 72, dpi, dir.path() / "label.pgm");
        ASSERT_GT(grey.width, 0);
        std::vector<Word> words = pdfWords(dir.path() / "code.pdf");
        ASSERT_EQ(words.size(), 6u);
        if (c.kind == pages::CodeKind::qr) {
            // Square against the text area's right edge less its quiet zone of 4 modules, in the
            // height's middle; the lines left of that zone.
            const Extent code = darkExtent(grey, scale, words[1].xMax - place.x + 1, 0);
            // A module is a seventh of the finder pattern's top edge.
            int finder = 0;
            while (grey.dark(static_cast<int>(code.left * scale) + finder, static_cast<int>(code.top * scale) + 1))
                ++finder;
            const double side = code.right - code.left, module = finder / scale / 7;
            EXPECT_NEAR(code.bottom - code.top, side, 0.3);
            EXPECT_GE(module, 0.25 * mm);
            EXPECT_NEAR(code.right, textRight - 4 * module, 0.3);
            EXPECT_NEAR((code.top + code.bottom) / 2, 36, 0.3);
            for (const Word& word : words) EXPECT_LE(word.xMax - place.x, code.left - 4 * module + 0.1) << word.text;
        } else {
            // Along the text area's bottom from its left edge, past a quiet zone of 10 modules; the
            // lines above it.
            const Extent code = darkExtent(grey, scale, 0, words.back().yMax - place.y + 0.5);
            EXPECT_NEAR(code.bottom, textBottom, 0.3);
            EXPECT_GT(code.left, textLeft + 10 * 0.25 * mm - 0.2);
            EXPECT_LT(code.right, textRight - 10 * 0.25 * mm + 0.2);
            for (const Word& word : words) EXPECT_LT(word.yMax - place.y, code.top) << word.text;
        }
    }
}

TEST(Codes, PngPagesCarryTheCodesToo) {
    const std::vector<pages::Point> places = avery5163.places();
    TempDir dir;
    const std::string value = "https://example.org/r/12345678901234567890";
    FileSink sink(dir.path() / "page.png");
    pages::Settings settings = codeSettings(avery5163, places, pages::CodeKind::qr);
    settings.format = pages::Format::png;
    pages::Document* document = maker().start(settings, sink);
    ASSERT_NE(document, nullptr) << maker().error();
    const pages::Line line{"Ann", 3};
    EXPECT_TRUE(document->label(&line, 1, {value.data(), value.size()}) && document->finish()) << document->error();
    delete document;
    sink.close();
    EXPECT_EQ(zbarRead(dir.path() / "page.png"), "QR-Code:" + value + "\n");
}

TEST(Codes, DataMatrixAndAztecAreDrawnSquareAgainstTheTextAreasRightEdge) {
    const std::vector<pages::Point> places = avery5160.places();
    for (const auto kind : {pages::CodeKind::datamatrix, pages::CodeKind::aztec}) {
        TempDir dir;
        drawCoded(codeSettings(avery5160, places, kind), {{address, "MEMBER-0042 spring list"}},
                  dir.path() / "code.pdf");
        constexpr double scale = 600 / 72.0;
        const Grey grey =
            rendered(dir.path() / "code.pdf", places[0].x, places[0].y, 189, 72, 600, dir.path() / "label.pgm");
        ASSERT_GT(grey.width, 0);
        const std::vector<Word> words = pdfWords(dir.path() / "code.pdf");
        ASSERT_EQ(words.size(), 6u);
        const Extent code = darkExtent(grey, scale, words[1].xMax - places[0].x + 1, 0);
        const double side = code.right - code.left;
        EXPECT_NEAR(code.bottom - code.top, side, 0.3);
        EXPECT_GT(side, 5 * mm);
        EXPECT_LE(side, textBottom - textTop);
        // Data Matrix: a quiet zone of one module (of its 18); Aztec: none.
        EXPECT_NEAR(code.right, textRight - (kind == pages::CodeKind::datamatrix ? side / 18 : 0), 0.3);
    }
}

TEST(Codes, OnAGridTheSizeIsWorkedOutBesideTheLargestCodeTheLabelHolds) {
    const std::vector<pages::Point> places = avery5160.places();
    constexpr double width = textRight - textLeft, height = textBottom - textTop;
    const struct {
        pages::CodeKind kind;
        double size;
    } cases[] = {
        // Beside a square as high as the text area; above a quarter inch of bars and their gap.
        {pages::CodeKind::qr, (width - height) / (20 * 0.602)},
        {pages::CodeKind::aztec, (width - height) / (20 * 0.602)},
        {pages::CodeKind::code128, (height - 18 - 1.5) / (4 * 1.164)},
        {pages::CodeKind::none, 12},
    };
    for (const auto& c : cases) {
        const pages::Settings settings = codeSettings(avery5160, places, c.kind, 20, 4);
        EXPECT_NEAR(maker().fontSize(settings), c.size, 0.01);
        TempDir dir;
        drawCoded(settings, {{{std::string(20, 'W'), "1 Main St", "Springfield"}, "MEMBER-0042"}},
                  dir.path() / "grid.pdf");
        const Grey grey =
            rendered(dir.path() / "grid.pdf", places[0].x, places[0].y, 189, 72, 600, dir.path() / "label.pgm");
        ASSERT_GT(grey.width, 0);
        const std::vector<Word> words = pdfWords(dir.path() / "grid.pdf");
        ASSERT_EQ(words.size(), 5u);
        // The code clear of the grid's lines.
        if (c.kind == pages::CodeKind::code128) {
            const Extent code = darkExtent(grey, 600 / 72.0, 0, words.back().yMax - places[0].y + 0.5);
            EXPECT_GT(code.top, words.back().yMax - places[0].y);
        } else if (c.kind != pages::CodeKind::none) {
            const Extent code = darkExtent(grey, 600 / 72.0, words[0].xMax - places[0].x + 0.5, 0);
            EXPECT_GT(code.left, words[0].xMax - places[0].x);
            EXPECT_LT(code.right, textRight + 0.3);
        }
    }
}

TEST(Codes, AValueALabelCannotCarryIsItsProblemAndIsDrawnWithoutTheCode) {
    const std::vector<pages::Point> places = avery5160.places();
    const std::string longValue(3000, 'x');
    const struct {
        pages::CodeKind kind;
        std::string value, problem;  // the problem's start
    } cases[] = {
        {pages::CodeKind::qr, longValue, "QR code: \"" + std::string(40, 'x') + "...\" is too long (3000 bytes)"},
        {pages::CodeKind::code128, "Zoë 日本", "Code 128: \"Zoë 日本\" has a character a Code 128 cannot hold: \"日\""},
        {pages::CodeKind::qr, std::string(400, '7') + "\n" + std::string(400, 'y'),
         "QR code: \"" + std::string(40, '7') + "...\" makes 93 x 93 modules, which need 25.2 mm square"},
        {pages::CodeKind::code128, std::string(30, 'A'), "Code 128: \"" + std::string(30, 'A') + "\" makes 365"},
        {pages::CodeKind::imb, "12345", "Intelligent Mail barcode: \"12345\" is not a tracking code"},
        {pages::CodeKind::datamatrix, "bytes \xff\xfe", "Data Matrix code: \"bytes \\xff\\xfe\" is not UTF-8 text"},
        {pages::CodeKind::aztec, "MEMBER-0042", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        for (const bool fitEach : {true, false}) {
            pages::Settings settings = codeSettings(avery5160, places, c.kind, fitEach ? 0 : 30, fitEach ? 0 : 4);
            const pages::Fit fit = codeFit(settings, address, c.value);
            EXPECT_EQ(std::string(fit.codeProblem).substr(0, c.problem.size()), c.problem);
            if (c.problem.empty()) {
                EXPECT_STREQ(fit.codeProblem, "");
            }
        }
    }
    // A value shown in characters of several bytes each, and the message still whole to its end.
    std::string kanji;
    for (int i = 0; i < 600; ++i) kanji += "日";
    const std::string problem =
        codeFit(codeSettings(avery5160, places, pages::CodeKind::qr), address, kanji).codeProblem;
    const std::string start = "QR code: \"" + kanji.substr(0, 40 * 3) + "...\" makes ", end = "; the text area is ";
    EXPECT_EQ(problem.substr(0, start.size()), start);
    EXPECT_NE(problem.find(end), std::string::npos) << problem;
    EXPECT_EQ(problem.substr(problem.size() - 3), " mm") << problem;
    // Given to label() anyway, the value is left out and the lines have the whole text area.
    TempDir dir;
    const pages::Settings settings = codeSettings(avery5160, places, pages::CodeKind::qr);
    EXPECT_NEAR(codeFit(settings, {"Ann"}, longValue).size, 12, 1e-9);
    drawCoded(settings, {{{std::string(26, 'W')}, longValue}, {{"Ann"}, "short"}}, dir.path() / "two.pdf");
    const std::string images = commandOutput("pdfimages -list " + quoted(dir.path() / "two.pdf"));
    EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 3) << images;  // its two heading lines and one code
    const std::vector<Word> words = pdfWords(dir.path() / "two.pdf");
    ASSERT_EQ(words.size(), 2u);
    EXPECT_NEAR(words[0].xMax - places[0].x, textRight, 0.5);
}

TEST(Codes, AnAztecCodesRefusalCountsTheGapThatKeepsTheLinesOffIt) {
    // A text area 3.9 mm high: the code's 15 modules fit it at 0.25 mm, not with their gap of one.
    const Stock low{"low", 288, 30, 288, 5.9 * mm, 1 * mm, 1, 1, 0, 0, 0, 0};
    const std::vector<pages::Point> places = low.places();
    EXPECT_STREQ(codeFit(codeSettings(low, places, pages::CodeKind::aztec), {"Ann"}, "MEMBER-0042").codeProblem,
                 "Aztec code: \"MEMBER-0042\" makes 15 x 15 modules, which need 4.0 mm square with their quiet zone "
                 "at 0.25 mm a module; the text area is 99.6 x 3.9 mm");
}

}  // namespace
}  // namespace sw::test

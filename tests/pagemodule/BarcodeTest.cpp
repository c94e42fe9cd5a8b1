// The Intelligent Mail barcode on page labels, measured bar by bar on pages poppler rendered, and
// the stocks whose labels cannot hold it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CodeTools.h"
#include "doubles/ScriptedProgram.h"

namespace sw::test {
namespace {

constexpr double inch = 72;
// The Postal Service's published example: a tracking and routing code and the bars they make.
const std::string tracked = "01234567094987654321-01234567891";
const std::string bars = "AADTFFDFTDADTAADAATFDTDDAAADDTDTTDAFADADDDTFFFDDTTTADFAAADFTDAADA";

struct Bar {
    int left = 0, right = 0, top = 0, bottom = 0;  // pixels, inclusive
};

// The dark runs across row y, each followed up and down from its middle.
std::vector<Bar> barsAcross(const Grey& grey, int y) {
    std::vector<Bar> found;
    for (int x = 0; x < grey.width; ++x) {
        if (!grey.dark(x, y)) continue;
        Bar bar{x, x, y, y};
        while (bar.right + 1 < grey.width && grey.dark(bar.right + 1, y)) ++bar.right;
        const int middle = (bar.left + bar.right) / 2;
        while (bar.top > 0 && grey.dark(middle, bar.top - 1)) --bar.top;
        while (bar.bottom + 1 < grey.height && grey.dark(middle, bar.bottom + 1)) ++bar.bottom;
        found.push_back(bar);
        x = bar.right;
    }
    return found;
}

TEST(IntelligentMail, ThePostalServicesExampleAtTheBarsNominalSizesUnderTheLines) {
    const std::vector<pages::Point> places = avery5163.places();
    const pages::Settings settings = codeSettings(avery5163, places, pages::CodeKind::imb);
    TempDir dir;
    const Label lines{"Ann Example", "1 Main St", "Springfield IL 62701-1234"};
    drawCoded(settings, {{lines, tracked}}, dir.path() / "imb.pdf");

    // The label's lower part at 600 dpi: a pixel is 0.12 pt.
    constexpr int dpi = 600;
    constexpr double scale = dpi / inch, tolerance = 1.5;  // pixels
    const pages::Point label = places[0];
    const double regionTop = label.y + avery5163.labelHeight - 0.5 * inch;
    const Grey grey = rendered(dir.path() / "imb.pdf", label.x, regionTop, avery5163.labelWidth, 0.5 * inch, dpi,
                               dir.path() / "imb.pgm");
    ASSERT_GT(grey.width, 0);
    const double originX = static_cast<long>(label.x * scale), originY = static_cast<long>(regionTop * scale);
    // The first bar 0.125 in from the label's left edge (the text area's margin is less); the
    // bottom at the text area's bottom (its margin is more than the 0.028 in clear zone).
    const double left = (label.x + 0.125 * inch) * scale - originX;
    const double bottom = (label.y + avery5163.labelHeight - avery5163.margin) * scale - originY;
    const double top = bottom - 0.145 * dpi;
    const double trackerTop = bottom - (0.145 + 0.048) / 2 * dpi, trackerBottom = trackerTop + 0.048 * dpi;

    const std::vector<Bar> found = barsAcross(grey, static_cast<int>((trackerTop + trackerBottom) / 2));
    ASSERT_EQ(found.size(), 65u);
    std::string letters;
    for (std::size_t i = 0; i < found.size(); ++i) {
        const Bar& bar = found[i];
        const bool up = std::abs(bar.top - top) <= tolerance, down = std::abs(bar.bottom + 1 - bottom) <= tolerance;
        letters += up && down ? 'F' : up ? 'A' : down ? 'D' : 'T';
        SCOPED_TRACE("bar " + std::to_string(i + 1));
        EXPECT_NEAR(bar.left, left + static_cast<double>(i) * dpi / 22, tolerance);
        EXPECT_NEAR(bar.right + 1 - bar.left, 0.020 * dpi, tolerance);
        EXPECT_NEAR(bar.top, up ? top : trackerTop, tolerance);
        EXPECT_NEAR(bar.bottom + 1, down ? bottom : trackerBottom, tolerance);
    }
    EXPECT_EQ(letters, bars);

    // The lines in the text layer as they were, above the barcode's clear zone, and nothing of the
    // bars.
    std::string text;
    for (const Word& word : pdfWords(dir.path() / "imb.pdf")) {
        text += (text.empty() ? "" : " ") + word.text;
        EXPECT_LE(word.yMax, label.y + avery5163.labelHeight - avery5163.margin - (0.145 + 0.028) * inch + 0.1)
            << word.text;
    }
    EXPECT_EQ(text, "Ann Example 1 Main St Springfield IL 62701-1234");
}

TEST(IntelligentMail, TheLinesFitTheRoomAboveTheBarcodeAndALabelWithoutOneHasItAll) {
    const std::vector<pages::Point> places = avery5161.places();
    const pages::Settings fitted = codeSettings(avery5161, places, pages::CodeKind::imb);
    // 72 pt less the margins, the bars and the clear zone above them: 50.5 pt, 7 lines at 6 pt.
    const pages::Fit coded = codeFit(fitted, {"a", "b"}, tracked);
    EXPECT_EQ(coded.held, 7u);
    EXPECT_STREQ(coded.codeProblem, "");
    EXPECT_EQ(codeFit(fitted, {"a", "b"}, "").held, 9u);
    EXPECT_NEAR(codeFit(fitted, {"a", "b", "c", "d", "e"}, tracked).size, 50.544 / (5 * 1.164), 0.02);

    // On a grid the size is worked out in that room: 4 lines of 30 characters.
    const pages::Settings grid = codeSettings(avery5161, places, pages::CodeKind::imb, 30, 4);
    EXPECT_NEAR(maker().fontSize(grid), 50.544 / (4 * 1.164), 0.02);
    EXPECT_NEAR(maker().fontSize(codeSettings(avery5161, places, pages::CodeKind::none, 30, 4)), 12, 1e-9);

    // A label without a value (an address abroad) is drawn as one without any code.
    TempDir dir;
    drawCoded(fitted, {{{"Ann", "1 Main St"}, ""}, {{"Ann", "1 Main St"}, tracked}}, dir.path() / "two.pdf");
    const std::vector<Word> words = pdfWords(dir.path() / "two.pdf");
    ASSERT_EQ(words.size(), 8u);
    // Centred in the whole text area, and in the room above the barcode.
    const double whole = places[0].y + 36, room = places[1].y + 4.5 + 50.544 / 2;
    EXPECT_NEAR((words[0].yMin + words[3].yMax) / 2, whole, 1.5);
    EXPECT_NEAR((words[4].yMin + words[7].yMax) / 2, room, 1.5);
}

TEST(IntelligentMail, TheValuesTheListsCheckAcceptsAreTheOnesDrawn) {
    const std::vector<pages::Point> places = avery5163.places();
    const pages::Settings settings = codeSettings(avery5163, places, pages::CodeKind::imb);
    const std::string tracking = "00270123456200800001";
    const struct {
        std::string value;
        bool drawn;
    } cases[] = {
        {tracking + "-", true},
        {tracking, true},
        {tracking + "-12345", true},
        {tracking + "-123456789", true},
        {"04270123456200800001-12345678901", true},
        {tracking + "-1234", false},
        {tracking + "-1234567890", false},
        {"05270123456200800001-12345", false},  // a barcode identifier's second digit is 0 to 4
        {"0027012345620080000-12345", false},
        {"0027012345620080000A-12345", false},
        {tracking + "-12345-6789", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string problem = codeFit(settings, {"Ann"}, c.value).codeProblem;
        EXPECT_EQ(problem.empty(), c.drawn) << problem;
        if (!c.drawn) {
            EXPECT_EQ(problem, "Intelligent Mail barcode: \"" + c.value +
                                   "\" is not a tracking code (20 digits, the second 0 to 4) and a routing code (0, 5, "
                                   "9 or 11 digits)");
        }
        // The bars' font is in the document only when its barcode was drawn.
        TempDir dir;
        drawCoded(settings, {{{"Ann"}, c.value}}, dir.path() / "one.pdf");
        const std::string fonts = commandOutput("pdffonts " + quoted(dir.path() / "one.pdf"));
        EXPECT_EQ(fonts.find("Type 3") != std::string::npos, c.drawn) << fonts;
    }
}

TEST(IntelligentMail, AStockWhoseLabelsCannotHoldItIsRefusedNamingTheSizes) {
    const Stock shortLabel{"short", 288, 19.84, 288, 19.84, 1 * mm, 1, 1, 0, 0, 0, 0};
    const struct {
        const Stock* stock;
        const char* refusal;
    } cases[] = {
        {&avery5160, "labels are 66.7 mm wide; an Intelligent Mail barcode needs 80.7 mm with its clear zones"},
        // 1 mm margins, two lines of 6 points at the face's line height, the bars and their clear zones.
        {&shortLabel, "labels are 7.0 mm high; an Intelligent Mail barcode with two lines of text needs 11.3 mm"},
        {&avery5161, ""},
        {&avery5163, ""},
        {&averyL7163, ""},
    };
    for (const auto& c : cases) {
        const std::vector<pages::Point> places = c.stock->places();
        EXPECT_STREQ(maker().codeRefusal(codeSettings(*c.stock, places, pages::CodeKind::imb)), c.refusal)
            << c.stock->name;
        // The other codes are each label's own problem.
        EXPECT_STREQ(maker().codeRefusal(codeSettings(*c.stock, places, pages::CodeKind::qr)), "") << c.stock->name;
    }
}

}  // namespace
}  // namespace sw::test

// Each label fitted on its own, read back with poppler: the largest size at which its own lines
// fit the text area's width (measured with the face) and height, and below 6 points the label cut
// at the text area's edge and bottom.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doubles/ScriptedProgram.h"
#include "pages/PageMaker.h"
#include "Drawing.h"
#include "PageTools.h"

namespace sw::test {
namespace {

constexpr double advance = 0.602, lineHeight = 1.164;  // the monospaced face's, per em
const double textLeft = avery5160.x0 + avery5160.margin;
const double textRight = avery5160.x0 + avery5160.labelWidth - avery5160.margin;
const double textWidth = textRight - textLeft, textHeight = avery5160.labelHeight - 2 * avery5160.margin;

const PageRun fitted{avery5160, 0, 0};

pages::Fit fitOf(const Label& label, const std::string& font = "") {
    const std::vector<pages::Point> places = avery5160.places();
    pages::Settings settings;
    settings.sheet = avery5160.sheet(places);
    settings.fitEach = true;
    settings.font = font.c_str();
    const std::vector<pages::Line> lines = linesOf(label);
    pages::Fit fit;
    EXPECT_TRUE(maker().fit(settings, lines.data(), lines.size(), {}, fit)) << maker().error();
    return fit;
}

// The words of the first page whose text is one of a line's, in the order found.
std::vector<Word> wordsOf(const std::filesystem::path& pdf) {
    std::vector<Word> words;
    for (const Word& word : pdfWords(pdf))
        if (word.page == 1) words.push_back(word);
    return words;
}

TEST(Fitting, EachLabelTakesTheLargestSizeItsOwnLinesFitUpToTheLargest) {
    const std::string forty(40, 'x'), hebrew = "שלום עליכם שלום עליכם שלום עליכם שלום";
    const struct {
        Label label;
        double size;
    } cases[] = {
        {{"Ann", "1 Main St"}, 12},
        {{"a", "b", "c", "d", "e", "f", "g"}, textHeight / (7 * lineHeight)},          // the height decides
        {{"Ann", forty}, textWidth / (40 * advance)},                                  // the width decides
        {{"x", "x", "x", "x", "x", "x", "x", "", ""}, textHeight / (7 * lineHeight)},  // blank lines at the end go
    };
    for (const auto& c : cases) {
        TempDir dir;
        EXPECT_NEAR(draw(fitted, {c.label}, dir.path() / "one.pdf"), c.size, 0.01) << c.label[1];
        EXPECT_NEAR(fitOf(c.label).size, c.size, 0.01) << c.label[1];
        const std::vector<Word> words = wordsOf(dir.path() / "one.pdf");
        ASSERT_GE(words.size(), 2u);
        // Line after line at the size's line height, centred in the label's height.
        EXPECT_NEAR(words[1].yMin - words[0].yMin, lineHeight * c.size, 0.05) << c.label[1];
        const double used = words.back().yMax - words.front().yMin;
        EXPECT_NEAR(words.front().yMin - avery5160.y0, avery5160.labelHeight - (words.back().yMax - avery5160.y0), 1)
            << c.label[1] << " uses " << used;
        if (c.label[1] == forty) {
            EXPECT_NEAR(words[1].xMax, textRight, 0.3);
        }
    }
    // Labels side by side each at their own size, a shaped line fitted by its shaped width.
    TempDir dir;
    draw(fitted, {{"Ann"}, {forty}, {hebrew}}, dir.path() / "three.pdf");
    const std::vector<Word> words = wordsOf(dir.path() / "three.pdf");
    ASSERT_GE(words.size(), 3u);
    EXPECT_NEAR(words[0].yMax - words[0].yMin, words[1].yMax - words[1].yMin + (12 - textWidth / 40 / advance) * 1.164,
                0.1);
    double left = 1e9, right = 0;
    for (const Word& word : words)
        if (word.xMin > avery5160.x0 + 2 * avery5160.dx)
            left = std::min(left, word.xMin), right = std::max(right, word.xMax);
    EXPECT_NEAR(left, textLeft + 2 * avery5160.dx, 0.5);
    EXPECT_NEAR(right, textRight + 2 * avery5160.dx, 0.5);
}

TEST(Fitting, AProportionalFaceIsFittedByItsRealWidths) {
    const std::string wide(18, 'W'), narrow(40, 'i');
    TempDir dir;
    // Forty columns would decide on the grid; in DejaVu Sans forty i's are far narrower than the
    // text area, and eighteen W's are what decides.
    const PageRun run{avery5160, 0, 0, 0, {}, "DejaVu Sans"};
    EXPECT_DOUBLE_EQ(draw(run, {{narrow}}, dir.path() / "narrow.pdf"), 12);
    const double size = draw(run, {{narrow, wide}}, dir.path() / "wide.pdf");
    EXPECT_LT(size, 12);
    EXPECT_GT(size, 8);
    const std::vector<Word> words = wordsOf(dir.path() / "wide.pdf");
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[1].text, wide);
    EXPECT_NEAR(words[1].xMin, textLeft, 0.3);
    EXPECT_NEAR(words[1].xMax, textRight, 0.3);
    EXPECT_LT(words[0].xMax, textRight - 40);
}

TEST(Fitting, ALabelThatDoesNotFitAtSixPointsIsCutThereAtTheEdgeAndTheBottom) {
    const std::string sixty(60, 'x');
    Label tall;
    for (int i = 1; i <= 11; ++i) tall.push_back("line" + std::to_string(i));
    const struct {
        Label label;
        std::size_t wideLine, lines;
    } cases[] = {
        {{"Ann", sixty}, 2, 2},
        {tall, 0, 11},
        {{sixty, "b", "c", "d", "e", "f", "g", "h", "i", "j"}, 1, 10},
    };
    for (const auto& c : cases) {
        const pages::Fit fit = fitOf(c.label);
        EXPECT_EQ(fit.size, 0);
        EXPECT_EQ(fit.wideLine, c.wideLine);
        EXPECT_EQ(fit.lines, c.lines);
        EXPECT_EQ(fit.held, 9u);  // 63 points of 6-point lines
    }
    // The widest line 6 points hold fits.
    const double least = fitOf({std::string(static_cast<std::size_t>(textWidth / (6 * advance)), 'x')}).size;
    EXPECT_GE(least, 6);
    EXPECT_LT(least, 6.2);

    TempDir dir;
    EXPECT_DOUBLE_EQ(draw(fitted, {{"Ann", sixty}, tall}, dir.path() / "cut.pdf"), 6);
    const std::vector<Word> words = wordsOf(dir.path() / "cut.pdf");
    ASSERT_EQ(words.size(), 11u);
    // As many columns as 180 points hold at 6 points, the rest cut at the edge.
    EXPECT_EQ(words[1].text, std::string(static_cast<std::size_t>(textWidth / (6 * advance)), 'x'));
    EXPECT_LE(words[1].xMax, textRight + 0.01);
    EXPECT_EQ(words.back().text, "line9");
    EXPECT_LE(words.back().yMax, avery5160.y0 + avery5160.labelHeight - avery5160.margin + 0.5);
}

}  // namespace
}  // namespace sw::test

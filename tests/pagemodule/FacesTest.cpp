// A face of the user's choice, read back with poppler: a proportional face laid by its own
// advances, the lines set left, centred or right, the description's size, and a family no
// installed font has refused with the closest that are.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "doubles/ScriptedProgram.h"
#include "pages/PageMaker.h"
#include "Drawing.h"
#include "PageTools.h"

namespace sw::test {
namespace {

const double textLeft = avery5160.x0 + avery5160.margin;
const double textRight = avery5160.x0 + avery5160.labelWidth - avery5160.margin;

const Word* wordOf(const std::vector<Word>& words, const std::string& text) {
    for (const Word& word : words)
        if (word.text == text) return &word;
    return nullptr;
}

TEST(Faces, AProportionalFaceIsLaidByItsOwnAdvancesNotTheGrid) {
    TempDir dir;
    draw({avery5160, 20, 2, 0, {}, "DejaVu Serif"}, {{"iiii WWWW", "iiiiiiiiii"}}, dir.path() / "serif.pdf");
    const std::vector<Word> words = pdfWords(dir.path() / "serif.pdf");
    const Word *narrow = wordOf(words, "iiii"), *wide = wordOf(words, "WWWW");
    ASSERT_TRUE(narrow && wide);
    EXPECT_NEAR(narrow->xMin, textLeft, 0.5);
    // On the grid both would be four columns wide, and WWWW would begin at the sixth.
    EXPECT_LT((narrow->xMax - narrow->xMin) * 2.5, wide->xMax - wide->xMin);
    EXPECT_LT(wide->xMin, textLeft + 5 * 0.602 * 12 - 5);
    const std::string fonts = commandOutput("pdffonts " + quoted(dir.path() / "serif.pdf") + " 2>/dev/null");
    EXPECT_NE(fonts.find("DejaVuSerif"), std::string::npos) << fonts;
    EXPECT_EQ(fonts.find("DejaVuSansMono"), std::string::npos) << fonts;
}

TEST(Faces, ALineIsSetWhereAlignSaysAndARightToLeftOneRightOfItself) {
    struct Case {
        pages::Align align;
        std::string line, first, last;  // the line's leftmost and rightmost words as pdftotext gives them
        double left, right;             // where they should begin and end; NAN: anywhere
    };
    const double centre = (textLeft + textRight) / 2;
    for (const std::string& font : {std::string(), std::string("DejaVu Sans")}) {
        const Case cases[] = {
            {pages::Align::natural, "Jane Doe", "Jane", "Doe", textLeft, NAN},
            {pages::Align::left, "Jane Doe", "Jane", "Doe", textLeft, NAN},
            {pages::Align::right, "Jane Doe", "Jane", "Doe", NAN, textRight},
            {pages::Align::center, "Jane Doe", "Jane", "Doe", NAN, NAN},
            {pages::Align::natural, "שלום", "םולש", "םולש", NAN, textRight},
            {pages::Align::left, "שלום", "םולש", "םולש", textLeft, NAN},
            {pages::Align::center, "שלום", "םולש", "םולש", NAN, NAN},
        };
        for (const Case& c : cases) {
            TempDir dir;
            const PageRun run{avery5160, 28, 1, 0, {}, font, c.align};
            draw(run, {{c.line}}, dir.path() / "aligned.pdf");
            const std::vector<Word> words = pdfWords(dir.path() / "aligned.pdf");
            const auto find = [&](const std::string& text) {
                const Word* word = wordOf(words, text);
                if (!word && text == "םולש") word = wordOf(words, "שלום");
                return word;
            };
            const Word *first = find(c.first), *last = find(c.last);
            ASSERT_TRUE(first && last) << c.line << " in '" << font << "'";
            const std::string shown = c.line + " in '" + font + "'";
            if (!std::isnan(c.left)) {
                EXPECT_NEAR(first->xMin, c.left, 0.5) << shown;
            }
            if (!std::isnan(c.right)) {
                EXPECT_NEAR(last->xMax, c.right, 0.5) << shown;
            }
            if (c.align == pages::Align::center) {
                EXPECT_NEAR((first->xMin + last->xMax) / 2, centre, 0.5) << shown;
            }
        }
    }
}

TEST(Faces, TheLargestSizeIsTheSettingsElseTheDescriptionsElseTwelvePoints) {
    TempDir dir;
    // A grid that leaves the size to the largest: 10 characters, 1 line on 5160.
    EXPECT_DOUBLE_EQ(draw({avery5160, 10, 1, 0, {}, "DejaVu Sans Mono 8", {}, 0}, {{"x"}}, dir.path() / "a.pdf"), 8);
    EXPECT_DOUBLE_EQ(draw({avery5160, 10, 1, 0, {}, "DejaVu Sans Mono 8", {}, 10}, {{"x"}}, dir.path() / "b.pdf"), 10);
    EXPECT_DOUBLE_EQ(draw({avery5160, 10, 1, 0, {}, "DejaVu Sans Mono", {}, 0}, {{"x"}}, dir.path() / "c.pdf"), 12);
    // A description of a size alone keeps the program's face.
    EXPECT_DOUBLE_EQ(draw({avery5160, 10, 1, 0, {}, "8", {}, 0}, {{"x"}}, dir.path() / "d.pdf"), 8);
    const std::string fonts = commandOutput("pdffonts " + quoted(dir.path() / "d.pdf") + " 2>/dev/null");
    EXPECT_NE(fonts.find("DejaVuSansMono"), std::string::npos) << fonts;
}

TEST(Faces, AFamilyNoInstalledFontHasIsRefusedNamingTheClosest) {
    for (const char* fine : {"DejaVu Sans", "dejavu sans mono bold 10", "Monospace", "DejaVu Serif, serif", "10", ""})
        EXPECT_STREQ(maker().fontRefusal(fine), "") << fine;
    const std::string refusal = maker().fontRefusal("DejaVu Snas Bold 9");
    EXPECT_EQ(refusal.rfind("--font names a family no installed font has: 'DejaVu Snas' (the closest: DejaVu Sans", 0),
              0u)
        << refusal;
    EXPECT_NE(std::string(maker().fontRefusal("Sans, Nowhere Grotesk")).find("'Nowhere Grotesk'"), std::string::npos);
}

}  // namespace
}  // namespace sw::test

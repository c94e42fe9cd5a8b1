// The page module's documents, read back with pdfinfo, pdftotext -bbox and a PNG reader: every
// word where the grid puts it, pages of the stock's size, the alignment page's outlines and
// numbers, the refusals.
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

// The face's proportions per em, as its designers give them; the module measures its own.
constexpr double advance = 0.602, lineHeight = 1.164;

// Where the grid puts the word starting at `column` of line `line` of the label on `place`.
struct Expected {
    int page;
    double x, y;
    std::string text;
};
std::vector<Expected> wordsOf(const PageRun& run, const Label& label, std::size_t index, double size) {
    const std::size_t perPage = static_cast<std::size_t>(run.stock.across * run.stock.down);
    const std::size_t place = run.skip + index;
    const pages::Point corner = run.stock.places()[place % perPage];
    const double textHeight = run.stock.labelHeight - 2 * run.stock.margin;
    const double top = corner.y + run.stock.margin + (textHeight - label.size() * lineHeight * size) / 2;
    std::vector<Expected> words;
    for (std::size_t i = 0; i < label.size(); ++i) {
        // Columns count characters, not bytes.
        std::size_t column = 0, start = 0;
        std::string word;
        for (std::size_t at = 0; at <= label[i].size(); ++at) {
            const bool end = at == label[i].size() || label[i][at] == ' ';
            if (end && !word.empty())
                words.push_back({static_cast<int>(place / perPage) + 1,
                                 corner.x + run.stock.margin + start * advance * size, top + i * lineHeight * size,
                                 word});
            if (end) {
                word.clear();
                ++column;
                start = column;
            } else {
                if ((label[i][at] & 0xC0) != 0x80) ++column;
                word += label[i][at];
            }
        }
    }
    return words;
}

void expectWordsAt(const std::vector<Expected>& expected, const std::vector<Word>& found) {
    ASSERT_EQ(found.size(), expected.size()) << "words other than the labels' own";
    for (std::size_t w = 0; w < expected.size(); ++w) {
        const Expected& want = expected[w];
        bool seen = false;
        for (const Word& word : found) {
            if (word.page != want.page || word.text != want.text) continue;
            if (std::abs(word.xMin - want.x) <= 0.5 && std::abs(word.yMin - want.y) <= 0.5) seen = true;
        }
        EXPECT_TRUE(seen) << "'" << want.text << "' not at page " << want.page << " (" << want.x << ", " << want.y
                          << ")";
    }
}

struct StockCase {
    const Stock* stock;
    int chars, lines;
    std::size_t skip, labels;
    int pages;
};

class Sheets : public ::testing::TestWithParam<StockCase> {};

TEST_P(Sheets, EveryWordOfEveryLabelSitsOnTheGridOfItsPlace) {
    const StockCase& given = GetParam();
    const PageRun run{*given.stock, given.chars, given.lines, given.skip};
    std::vector<Label> labels;
    for (std::size_t k = 1; k <= given.labels; ++k)
        labels.push_back({"Label " + std::to_string(k), "Zoë Łódź", "┌─┐ │" + std::to_string(k * 7) + "│", ""});
    TempDir dir;
    const double size = draw(run, labels, dir.path() / "labels.pdf");

    const PdfInfo info = pdfInfo(dir.path() / "labels.pdf");
    EXPECT_EQ(info.pages, given.pages);
    EXPECT_NEAR(info.width, given.stock->pageWidth, 0.5);
    EXPECT_NEAR(info.height, given.stock->pageHeight, 0.5);
    EXPECT_EQ(info.rotation, "0");
    // The least of 12 points and what the text area's width and height allow.
    const double width = given.stock->labelWidth - 2 * given.stock->margin;
    const double height = given.stock->labelHeight - 2 * given.stock->margin;
    EXPECT_NEAR(size, std::min({12.0, width / (given.chars * advance), height / (given.lines * lineHeight)}), 0.01);

    std::vector<Expected> expected;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        Label lines = labels[k];
        lines.pop_back();  // an empty last line is not centred with the rest
        for (const Expected& word : wordsOf(run, lines, k, size)) expected.push_back(word);
    }
    expectWordsAt(expected, pdfWords(dir.path() / "labels.pdf"));
}

INSTANTIATE_TEST_SUITE_P(Stocks, Sheets,
                         ::testing::Values(StockCase{&avery5160, 28, 4, 2, 35, 2},
                                           StockCase{&avery7160, 24, 6, 20, 3, 2},
                                           StockCase{&dymo30252, 30, 4, 0, 3, 3}),
                         [](const auto& info) { return info.param.stock->name; });

TEST(Pages, AFullLineEndsAtTheRightEdgeWhenTheWidthDecidesTheSize) {
    TempDir dir;
    const PageRun run{avery5160, 30, 2};
    draw(run, {{std::string(30, 'W')}}, dir.path() / "full.pdf");
    const std::vector<Word> words = pdfWords(dir.path() / "full.pdf");
    ASSERT_EQ(words.size(), 1u);
    EXPECT_NEAR(words[0].xMin, avery5160.x0 + avery5160.margin, 0.5);
    EXPECT_NEAR(words[0].xMax, avery5160.x0 + avery5160.labelWidth - avery5160.margin, 0.5);
}

TEST(Pages, AWideCharacterTakesTwoColumnsAndPrinterCodesAreSpaces) {
    TempDir dir;
    const PageRun run{avery5160, 20, 1};
    const double size = draw(run,
                             {{"東京 x\x1b"
                               "y"}},
                             dir.path() / "wide.pdf");
    const double left = avery5160.x0 + avery5160.margin;
    for (const Word& word : pdfWords(dir.path() / "wide.pdf")) {
        if (word.text == "x") {
            EXPECT_NEAR(word.xMin, left + 5 * advance * size, 0.5);
        } else if (word.text == "東京") {  // where a CJK face is installed
            EXPECT_NEAR(word.xMin, left, 0.5);
        } else {
            EXPECT_EQ(word.text, "y");
            EXPECT_NEAR(word.xMin, left + 7 * advance * size, 0.5);
        }
    }
}

TEST(Pages, TheAlignmentPageNumbersEveryPlaceAtItsCentreWithAndWithoutANudge) {
    for (const pages::Point nudge : {pages::Point{}, pages::Point{5.67, -2.83}}) {
        TempDir dir;
        draw({avery5160, 28, 4, 0, nudge}, {}, dir.path() / "test.pdf");
        EXPECT_EQ(pdfInfo(dir.path() / "test.pdf").pages, 1);
        const std::vector<Word> words = pdfWords(dir.path() / "test.pdf");
        const auto places = avery5160.places();
        ASSERT_EQ(words.size(), places.size());
        for (std::size_t p = 0; p < places.size(); ++p) {
            bool seen = false;
            for (const Word& word : words)
                seen |= word.text == std::to_string(p + 1) &&
                        std::abs((word.xMin + word.xMax) / 2 - (places[p].x + 94.5 + nudge.x)) <= 0.5 &&
                        std::abs((word.yMin + word.yMax) / 2 - (places[p].y + 36 + nudge.y)) <= 0.5;
            EXPECT_TRUE(seen) << "number " << p + 1 << " nudged by " << nudge.x;
        }
    }
}

TEST(Pages, PngPagesAreAHundredAndFiftyDotsAnInchWithTheOutlineOnTheLabelsEdge) {
    TempDir dir;
    draw({avery5160, 28, 4}, {}, dir.path() / "test.png", pages::Format::png);
    // The first label's top edge, 36 points down, and a point inside it.
    const int x = static_cast<int>(std::lround((avery5160.x0 + 50) * 150 / 72));
    const PngPixel edge = pngPixel(dir.path() / "test.png", x, static_cast<int>(std::lround(36 * 150 / 72.0)));
    EXPECT_EQ(edge.width, 1275);
    EXPECT_EQ(edge.height, 1650);
    EXPECT_LT(edge.grey, 64);
    EXPECT_EQ(pngPixel(dir.path() / "test.png", x, 80).grey, 255);
    EXPECT_EQ(pngPixel(dir.path() / "test.png", x, 40).grey, 255);

    draw({avery7160, 24, 6}, {{"a"}, {"b"}}, dir.path() / "a4.png", pages::Format::png);
    EXPECT_EQ(pngPixel(dir.path() / "a4.png", 0, 0).height, 1754);
    EXPECT_EQ(pngPixel(dir.path() / "a4.png", 0, 0).width, 1240);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "a4-2.png"));
    draw({dymo30252, 30, 4}, {{"a"}, {"b"}}, dir.path() / "roll.png", pages::Format::png);
    EXPECT_EQ(pngPixel(dir.path() / "roll-2.png", 0, 0).width, 525);
}

pages::Settings grid5160(const std::vector<pages::Point>& places, int chars) {
    pages::Settings settings;
    settings.sheet = {612, 792, 189, 72, 5, 4.5, 4.5, places.data(), places.size()};
    settings.chars = chars;
    settings.lines = 4;
    return settings;
}

TEST(Pages, AGridSmallerThanFourPointsIsRefusedBeforeAByteIsWritten) {
    TempDir dir;
    const auto places = avery5160.places();
    const pages::Settings settings = grid5160(places, 80);
    FileSink sink(dir.path() / "small.pdf");
    EXPECT_EQ(maker().start(settings, sink), nullptr);
    EXPECT_STREQ(maker().error(), "a grid of 80 x 4 characters would be smaller than 4 points");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "small.pdf"));
}

TEST(Pages, ASinkThatRefusesStopsTheDocumentWithoutAReasonOfItsOwn) {
    const auto places = avery5160.places();
    const pages::Settings settings = grid5160(places, 28);
    TempDir dir;
    FileSink sink(dir.path() / "cut.pdf");
    sink.refuseAfter_ = 100;
    pages::Document* document = maker().start(settings, sink);
    ASSERT_NE(document, nullptr);
    const pages::Line line{"Jane Doe", 8};
    bool ok = true;
    for (int k = 0; k < 100 && ok; ++k) ok = document->label(&line, 1, {});
    ok = ok && document->finish();
    EXPECT_FALSE(ok);
    EXPECT_STREQ(document->error(), "");
    delete document;
}

}  // namespace
}  // namespace sw::test

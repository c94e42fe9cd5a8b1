// Lines that need shaping, read back with poppler: their text in logical order, marks on their
// base, right-to-left lines against the text area's right edge; and the PDF reaching the sink
// in blocks rather than cairo's few bytes at a time.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "doubles/ScriptedProgram.h"
#include "pages/PageMaker.h"
#include "Drawing.h"
#include "PageTools.h"

namespace sw::test {
namespace {

constexpr double advance = 0.602;  // the monospaced face's, per em
const double textLeft = avery5160.x0 + avery5160.margin;
const double textRight = avery5160.x0 + avery5160.labelWidth - avery5160.margin;

// pdftotext's text of the first page, its lines trimmed and the direction marks it adds gone.
std::vector<std::string> textLines(const std::filesystem::path& pdf) {
    const std::string text = commandOutput("pdftotext -f 1 -l 1 " + quoted(pdf) + " - 2>/dev/null");
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        if (at < text.size() && text[at] != '\n' && text[at] != '\f') {
            line += text[at];
            continue;
        }
        line = std::regex_replace(line, std::regex("\xE2\x80[\xAA-\xAE]"), "");
        if (!line.empty()) lines.push_back(line);
        line.clear();
    }
    return lines;
}

TEST(ShapedLines, TheTextLayerHoldsEachLineInLogicalOrder) {
    const Label label{"שלום עליכם", "مرحبا بالعالم", "Jose\xCC\x81 Mun\xCC\x83oz"};
    TempDir dir;
    draw({avery5160, 28, 4}, {label}, dir.path() / "scripts.pdf");
    EXPECT_EQ(textLines(dir.path() / "scripts.pdf"), label);
}

TEST(ShapedLines, ARightToLeftLineEndsAtTheRightEdgeWithItsFirstWordRightmost) {
    TempDir dir;
    draw({avery5160, 28, 2}, {{"שלום עליכם", "Jane Doe"}, {"Jane Doe", "שלום"}}, dir.path() / "hebrew.pdf");
    const std::vector<Word> words = pdfWords(dir.path() / "hebrew.pdf");
    // pdftotext's word boxes hold a right-to-left word's letters as drawn, left to right.
    const auto drawn = [](const std::string& text) {
        std::vector<std::string> letters;
        for (std::size_t at = 0; at < text.size(); ++at)
            if ((text[at] & 0xC0) != 0x80) letters.emplace_back(1, text[at]);
            else letters.back() += text[at];
        std::string reversed;
        for (auto letter = letters.rbegin(); letter != letters.rend(); ++letter) reversed += *letter;
        return reversed;
    };
    const auto find = [&](const std::string& text, double left) -> const Word* {
        for (const Word& word : words)
            if ((word.text == text || word.text == drawn(text)) && word.xMin > left - 1 &&
                word.xMin < left + avery5160.labelWidth)
                return &word;
        return nullptr;
    };
    const Word *first = find("שלום", textLeft), *second = find("עליכם", textLeft);
    ASSERT_TRUE(first && second);
    EXPECT_NEAR(first->xMax, textRight, 0.5);
    EXPECT_GT(first->xMin, second->xMax);
    EXPECT_NEAR(first->yMin, second->yMin, 0.1);
    // Left-to-right lines beside them stay at the left edge, on either line of the label.
    for (const double left : {textLeft, textLeft + avery5160.dx}) {
        const Word* jane = find("Jane", left);
        ASSERT_TRUE(jane);
        EXPECT_NEAR(jane->xMin, left, 0.5);
    }
    const Word* alone = find("שלום", textLeft + avery5160.dx);
    ASSERT_TRUE(alone);
    EXPECT_NEAR(alone->xMax, textRight + avery5160.dx, 0.5);
}

TEST(ShapedLines, ADecomposedAccentSitsOnItsBaseTakingNoColumnOfItsOwn) {
    TempDir dir;
    const double size = draw({avery5160, 28, 4}, {{"Jose\xCC\x81 x", "Jos\xC3\xA9 x"}}, dir.path() / "nfd.pdf");
    const std::vector<Word> words = pdfWords(dir.path() / "nfd.pdf");
    ASSERT_EQ(words.size(), 4u);
    for (const std::size_t w : {0u, 2u}) {
        EXPECT_NEAR(words[w].xMin, textLeft, 0.5) << words[w].text;
        EXPECT_NEAR(words[w].xMax - words[w].xMin, 4 * advance * size, 0.3) << words[w].text;
        // The word after it where the grid's sixth column begins, as after the precomposed one.
        EXPECT_NEAR(words[w + 1].xMin, textLeft + 5 * advance * size, 0.3);
    }
}

TEST(ShapedLines, ALineNeedingShapingIsCutWhereTheGridsColumnsEnd) {
    TempDir dir;
    // Ten columns: the marks take none, so all ten letters stay and the eleventh goes.
    draw({avery5160, 10, 1},
         {{"e\xCC\x81"
           "bcdefghij"
           "e\xCC\x81"
           "k"}},
         dir.path() / "cut.pdf");
    EXPECT_EQ(textLines(dir.path() / "cut.pdf"), std::vector<std::string>{"e\xCC\x81"
                                                                          "bcdefghij"});
}

TEST(ShapedLines, AMalformedByteIsTheReplacementCharacterNotAFailedPage) {
    TempDir dir;
    for (const std::string line : {"ab\xFF"
                                   "c",
                                   "e\xCC\x81\xFF"
                                   "c"}) {
        draw({avery5160, 28, 1}, {{line}}, dir.path() / "bad.pdf");
        const std::vector<std::string> text = textLines(dir.path() / "bad.pdf");
        ASSERT_EQ(text.size(), 1u);
        EXPECT_EQ(text[0].substr(text[0].size() - 4), "\xEF\xBF\xBD"
                                                      "c");
    }
}

// Counts what reaches it and keeps nothing.
class CountingSink : public pages::Sink {
public:
    bool startPage(std::size_t) override { return true; }
    bool write(const unsigned char*, std::size_t size) override {
        sizes.push_back(size);
        return true;
    }
    std::vector<std::size_t> sizes;
};

TEST(ShapedLines, ThePdfReachesTheSinkInBlocks) {
    const auto places = avery5160.places();
    pages::Settings settings;
    settings.sheet = {612, 792, 189, 72, 5, 4.5, 4.5, places.data(), places.size()};
    settings.chars = 28;
    settings.lines = 3;
    CountingSink sink;
    pages::Document* document = maker().start(settings, sink);
    ASSERT_NE(document, nullptr);
    bool ok = true;
    for (int k = 0; k < 3000 && ok; ++k) {
        const std::string name = "Jane Doe " + std::to_string(k), street = std::to_string(k) + " Main Street";
        const pages::Line lines[] = {{name.data(), name.size()}, {street.data(), street.size()}, {"Springfield", 11}};
        ok = document->label(lines, 3, {});
    }
    ASSERT_TRUE(ok && document->finish()) << document->error();
    delete document;
    ASSERT_GE(sink.sizes.size(), 2u);
    for (std::size_t w = 0; w + 1 < sink.sizes.size(); ++w) EXPECT_GE(sink.sizes[w], 64u * 1024) << "write " << w;
}

}  // namespace
}  // namespace sw::test

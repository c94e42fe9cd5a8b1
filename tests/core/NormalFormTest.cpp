// Text composed (NFC) and counted a grapheme cluster at a time.
#include <gtest/gtest.h>

#include <string>

#include "core/Columns.h"
#include "core/NormalForm.h"

namespace sw {
namespace {

std::string composed(std::string_view text) {
    std::string out;
    appendComposed(text, out);
    return out;
}

TEST(NormalForm, DecomposedLettersComeOutPrecomposed) {
    const struct {
        const char* text;
        const char* nfc;
    } cases[] = {
        {"Jose\u0301 Mun\u0303oz", "Jos\u00E9 Mu\u00F1oz"},
        // Two marks in either order are the one letter that has both.
        {"Nguye\u0302\u0303n", "Nguy\u1EC5n"},
        {"e\u0323\u0302", "\u1EC7"},
        {"e\u0302\u0323", "\u1EC7"},
        {"\u1100\u1161\u11A8", "\uAC01"},  // Hangul jamo: one syllable
        {"q\u0303", "q\u0303"},            // no precomposed letter: as it is
        {"\u212B", "\u00C5"},              // the Angstrom sign is the letter
        {"Zo\u00EB \u6771\u4EAC", "Zo\u00EB \u6771\u4EAC"},
        // A malformed byte and its marks left to the caller, the rest composed.
        {"\xFF\u0301"
         "e\u0301",
         "\xFF\u0301\u00E9"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(composed(c.text), c.nfc) << c.text;
}

TEST(NormalForm, PiecesComposeAsTheWholeDoes) {
    // Every place a long text may be cut at gives, piece by piece, the whole text's NFC: a cut
    // never falls between a letter and its marks, nor inside a character.
    const std::string text = "Jose\u0301 \u1100\u1161\u11A8e\u0323\u0302\u00E9\u0301x\u0301\u0327!";
    for (std::size_t least = 0; least <= text.size(); ++least) {
        std::string pieces;
        for (std::string_view rest = text; !rest.empty();) {
            const std::size_t length = composablePiece(rest, least);
            ASSERT_GT(length, 0u);
            appendComposed(rest.substr(0, length), pieces);
            rest.remove_prefix(length);
        }
        EXPECT_EQ(pieces, composed(text)) << least;
    }
    EXPECT_FALSE(mayNeedComposing("Stra\u00DFe \u0141\u00F3d\u017A"));
    EXPECT_TRUE(mayNeedComposing("e\u0301"));
}

TEST(Columns, AGraphemeClusterIsOneCharacterAndAWideOneTwo) {
    const struct {
        const char* text;
        std::size_t columns;
    } cases[] = {
        {"Jose\u0301", 4},
        {"Jos\u00E9", 4},
        {"\u0915\u093F\u0924\u093E\u092C", 3},  // Devanagari with spacing vowel signs
        {"\u1100\u1161\u11A8", 2},              // a Hangul syllable in jamo
        {"\U0001F469\u200D\U0001F4BB", 2},      // an emoji sequence
        {"\u6771\u4EAC", 4},
        {"\u0301a", 2},  // a mark alone is drawn in a cell of its own
        {"a\tb", 3},
        {"", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(columnsOf(std::string_view(c.text)), c.columns) << c.text;
        // No text takes more columns than it has bytes, which lets bytesWithin keep a short line
        // whole without walking it.
        EXPECT_LE(c.columns, std::string_view(c.text).size()) << c.text;
    }
    EXPECT_EQ(columnsOf(std::string_view("\xFF\xFE\x01")), 3u);  // malformed bytes and a control: a column each
    // A cut never parts a letter from its marks.
    const std::string_view name = "Jose\u0301\u0323 \u6771";
    EXPECT_EQ(bytesWithin(name, 3), 3u);
    EXPECT_EQ(bytesWithin(name, 4), 8u);
    EXPECT_EQ(bytesWithin(name, 6), 9u);
    EXPECT_EQ(bytesWithin(name, 7), name.size());
}

}  // namespace
}  // namespace sw

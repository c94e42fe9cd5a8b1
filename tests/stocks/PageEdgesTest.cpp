// Stocks whose labels lie past their page's edge: refused as they are chosen, marked in the
// listing; a nudge that moves a label (on a roll, the text) past the edge.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "doubles/ScriptedProgram.h"
#include "stocks/Catalogue.h"
#include "stocks/PageEdges.h"

namespace sw::test {
namespace {

using namespace sw::stocks;

// Rows and columns past the page as the database has them, labels no page holds, and an
// edge-to-edge sheet described in rounded points (three 198.57 pt labels across an A4 page of
// 595.28 pt: 0.15 mm over).
const std::string offPageTemplates = R"(<Glabels-templates>
  <Template brand="Far" part="Rows" size="A4">
    <Label-rectangle id="0" width="63mm" height="120mm"><Layout nx="2" ny="4" x0="10.5mm" y0="23.5mm" dx="63mm" dy="130mm"/></Label-rectangle>
  </Template>
  <Template brand="Far" part="Across" size="A4">
    <Label-rectangle id="0" width="20mm" height="20mm"><Layout nx="1" ny="1" x0="500mm" y0="0"/></Label-rectangle>
  </Template>
  <Template brand="Far" part="Long" size="Other" width="100mm" height="200mm">
    <Label-rectangle id="0" width="50mm" height="5000mm"><Layout nx="1" ny="2" x0="0" y0="0" dx="0" dy="10mm"/></Label-rectangle>
  </Template>
  <Template brand="Far" part="Huge" size="A4">
    <Label-rectangle id="0" width="1e308" height="20mm"><Layout nx="1" ny="1" x0="0" y0="0"/></Label-rectangle>
  </Template>
  <Template brand="Far" part="Left" size="US-Letter">
    <Label-rectangle id="0" width="1in" height="1in"><Layout nx="1" ny="1" x0="1in" y0="1in"/>
      <Layout nx="1" ny="1" x0="-3mm" y0="1in"/></Label-rectangle>
  </Template>
  <Template brand="Near" part="Edge" size="A4">
    <Label-rectangle id="0" width="198.570" height="102.121"><Layout nx="3" ny="8" x0="0" y0="12.566" dx="198.570" dy="102.121"/></Label-rectangle>
  </Template>
</Glabels-templates>
)";

struct OffPage {
    TempDir dir;
    Catalogue catalogue{[this] {
        std::filesystem::create_directories(dir.path() / "user");
        std::ofstream(dir.path() / "user/far-templates.xml") << offPageTemplates;
        return Folders{{}, (dir.path() / "user").string()};
    }()};
};

std::string refusalOf(const Catalogue& catalogue, const std::string& name) {
    try {
        catalogue.find(name);
    } catch (const StockMistake& mistake) {
        EXPECT_EQ(mistake.status(), 2) << name;
        return mistake.what();
    }
    return "found";
}

TEST(StockPageEdges, APlacePastThePageIsRefusedByName) {
    OffPage fixture;
    const struct {
        const char* name;
        const char* refusal;
    } cases[] = {
        {"Far Rows", "Far Rows: place 5 of 8 lies outside the A4 page (its bottom edge at 403.5 mm)"},
        {"Far Across", "Far Across: place 1 of 1 lies outside the A4 page (its right edge at 520.0 mm)"},
        {"Far Long", "Far Long: place 1 of 2 lies outside the 100x200mm page (its bottom edge at 5000.0 mm)"},
        {"Far Huge", "Far Huge: place 1 of 1 lies outside the A4 page (its right edge at 3.53e+307 mm)"},
        {"Far Left", "Far Left: place 2 of 2 lies outside the US-Letter page (its left edge at -3.0 mm)"},
        {"Near Edge", "found"},  // a rounding past the edge, not a label off the page
    };
    for (const auto& c : cases) EXPECT_EQ(refusalOf(fixture.catalogue, c.name), c.refusal) << c.name;
    // None is offered as the nearest name: it could not be printed on either.
    for (const std::string& name : fixture.catalogue.closest("Far Rows", 10)) EXPECT_NE(name.substr(0, 4), "Far ");
}

TEST(StockPageEdges, TheListingMarksThemAndCountsEveryLayout) {
    OffPage fixture;
    std::vector<std::string> lines;
    for (const Stock* stock : fixture.catalogue.list("far ")) lines.push_back(listingLine(*stock));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Far Across  sheet  A4  20.0 x 20.0 mm  1 x 1  off the page",
                         "Far Huge  sheet  A4  3.53e+307 x 20.0 mm  1 x 1  off the page",
                         "Far Left  sheet  US-Letter  25.4 x 25.4 mm  1 x 1 + 1 x 1 = 2  off the page",
                         "Far Long  sheet  100x200mm  50.0 x 5000.0 mm  1 x 2  off the page",
                         "Far Rows  sheet  A4  63.0 x 120.0 mm  2 x 4  off the page",
                     }));
}

TEST(StockPageEdges, ANudgeThatMovesALabelPastTheEdge) {
    OffPage fixture;
    const Catalogue builtIn(Folders{});
    constexpr double mm = 72 / 25.4;
    const struct {
        const Catalogue* catalogue;
        const char* stock;
        double x, y;  // millimetres
        const char* refusal;
    } cases[] = {
        // Avery 5160's outer columns are 4.0 mm from the page's sides, its rows 12.7 mm from top and bottom.
        {&builtIn, "5160", -3.9, 12.6, ""},
        {&builtIn, "5160", -5, 0,
         "--nudge -5,0 moves place 1 of 30 of Avery 5160 past the US-Letter page's left edge (to -1.0 mm)"},
        {&builtIn, "5160", 0, 13,
         "--nudge 0,13 moves place 28 of 30 of Avery 5160 past the US-Letter page's bottom edge (to 279.7 mm)"},
        // On a roll the label is the page: the text may move within the margin of 1 mm.
        {&builtIn, "30252", 1, -1, ""},
        {&builtIn, "30252", 1.5, 0,
         "--nudge 1.5,0 moves the text past the label's right edge (to 89.4 mm): on a roll, a nudge stays within the label's 1.0 mm margin"},
        {&builtIn, "30252", 0, -1.2,
         "--nudge 0,-1.2 moves the text past the label's top edge (to -0.2 mm): on a roll, a nudge stays within the label's 1.0 mm margin"},
        // A sheet that meets the edge (give or take its rounding) takes no nudge towards it.
        {&fixture.catalogue, "Near Edge", 0.1, 0,
         "--nudge 0.1,0 moves place 3 of 24 of Near Edge past the A4 page's right edge (to 210.3 mm)"},
        {&fixture.catalogue, "Near Edge", -0.1, 0,
         "--nudge -0.1,0 moves place 1 of 24 of Near Edge past the A4 page's left edge (to -0.1 mm)"},
        {&fixture.catalogue, "Near Edge", 0, 1, ""},
    };
    for (const auto& c : cases) {
        const std::string given = (std::ostringstream() << c.x << "," << c.y).str();
        EXPECT_EQ(nudgeRefusal(c.catalogue->find(c.stock), c.x * mm, c.y * mm, given), c.refusal)
            << c.stock << " " << given;
    }
}

}  // namespace
}  // namespace sw::test

// The stocks: lengths, the template files, names and their precedence, the listing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "doubles/ScriptedProgram.h"
#include "stocks/Catalogue.h"
#include "stocks/Length.h"

namespace sw::test {
namespace {

using namespace sw::stocks;

TEST(StockLength, UnitsAndMistakes) {
    const struct {
        const char* text;
        double points;  // below zero: not a length
    } cases[] = {
        {"2.625in", 189},
        {"25.4mm", 72},
        {"2.54cm", 72},
        {"1pc", 12},
        {"9pt", 9},
        {"181.4", 181.4},
        {" 5 ", 5},
        {"+3", 3},
        {"-1.5mm", -1.5 * 72 / 25.4},
        {"abc", -1000},
        {"5 furlongs", -1000},
        {"", -1000},
        {"in", -1000},
        {"1e999", -1000},
    };
    for (const auto& c : cases) {
        auto points = parseLength(c.text);
        if (c.points == -1000) EXPECT_FALSE(points) << c.text;
        else EXPECT_NEAR(points.value_or(-1e9), c.points, 1e-9) << c.text;
    }
}

TEST(StockLength, CustomMediaShorterSideFirstInInchesOrMillimetres) {
    EXPECT_EQ(customMedia(252, 79), "custom_28x89mm_28x89mm");
    EXPECT_EQ(customMedia(79, 252), "custom_28x89mm_28x89mm");
    EXPECT_EQ(customMedia(432, 288), "custom_4x6in_4x6in");
    EXPECT_EQ(customMedia(144, 54), "custom_0.75x2in_0.75x2in");
    EXPECT_EQ(customMedia(100.3 * 72 / 25.4, 50 * 72 / 25.4), "custom_50x100.3mm_50x100.3mm");
}

void write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

const std::string fixtureDatabase = R"(<?xml version="1.0"?>
<Glabels-templates xmlns="http://glabels.org/xmlns/3.0/">
  <Template brand="Acme" part="A-1" size="A4" _description="two layouts, no margin">
    <Label-rectangle id="0" width="50mm" height="20mm" round="2pt">
      <Layout nx="2" ny="1" x0="10mm" y0="5mm" dx="60mm" dy="20mm"/>
      <Layout nx="1" ny="2" x0="100" y0="200" dx="0" dy="1in"/>
    </Label-rectangle>
  </Template>
  <Template brand="Acme" part="A-2" equiv="A-1"/>
  <Template brand="Acme" part="R-9" size="A4">
    <Label-round id="0" radius="1in"><Layout nx="2" ny="2" x0="0" y0="0" dx="2in" dy="2in"/></Label-round>
  </Template>
  <Template brand="Acme" part="CD-1" size="A4">
    <Label-cd id="0" radius="2in" hole="0.5in"><Layout nx="1" ny="2" x0="0" y0="0" dx="0" dy="5in"/></Label-cd>
  </Template>
  <Template brand="Acme" part="T-1" size="Other" width="20mm" height="60mm">
    <Label-rectangle id="0" width="20mm" height="60mm">
      <Markup-rect x1="1mm" y1="2mm" w="17mm" h="57mm"/>
      <Layout nx="1" ny="1" x0="0" y0="0" dx="0" dy="0"/>
    </Label-rectangle>
  </Template>
  <Template brand="Acme" part="H-5" size="Half">
    <Label-rectangle id="0" width="1in" height="1in"><Markup-margin size="2mm"/>
      <Layout nx="1" ny="1" x0="0" y0="0" dx="0" dy="0"/></Label-rectangle>
  </Template>
  <Template brand="Zenith" part="5160" size="A4">
    <Label-rectangle id="0" width="1in" height="1in"><Layout nx="1" ny="1" x0="0" y0="0"/></Label-rectangle>
  </Template>
  <Template brand="Avery" part="5161" size="US-Letter">
    <Label-rectangle id="0" width="1in" height="1in"><Layout nx="1" ny="1" x0="0" y0="0"/></Label-rectangle>
  </Template>
</Glabels-templates>
)";

const std::string fixturePapers = R"(<Glabels-paper-sizes>
  <Paper-size id="Half" pwg_size="na_invoice" width="5.5in" height="8.5in"/>
</Glabels-paper-sizes>
)";

const std::string fixtureUser = R"(<Glabels-templates>
  <Template brand="Acme" part="A-1" size="US-Letter">
    <Label-rectangle id="0" width="1in" height="2in"><Layout nx="1" ny="1" x0="0" y0="0"/></Label-rectangle>
  </Template>
  <Template brand="Home" part="Jar" size="A4">
    <Label-rectangle id="0" width="1in" height="1in"><Markup-margin size="1mm"/>
      <Layout nx="1" ny="1" x0="0" y0="oops"/></Label-rectangle>
  </Template>
  <Template brand="Home" part="Box" size="A4">
    <Label-rectangle id="0" width="1in" height="1in"><Layout nx="3" ny="3" x0="0" y0="0" dx="1in" dy="1in"/></Label-rectangle>
    <Alias brand="Home" part="Crate"/>
  </Template>
  <Template brand="Home" part="Lid" equiv="Pot"/>
</Glabels-templates>
)";

struct Fixture {
    TempDir dir;
    Folders folders{(dir.path() / "database").string(), (dir.path() / "user").string()};
    Fixture() {
        write(dir.path() / "database/acme-templates.xml", fixtureDatabase);
        write(dir.path() / "database/paper-sizes.xml", fixturePapers);
        write(dir.path() / "database/notes.xml", "not read: not a template file");
        write(dir.path() / "user/mine-templates.xml", fixtureUser);
        write(dir.path() / "user/broken-templates.xml", "<Glabels-templates><Template");
    }
};

std::string mistakeOf(const Catalogue& catalogue, const std::string& name) {
    try {
        catalogue.find(name);
    } catch (const StockMistake& mistake) {
        return mistake.what();
    }
    return "found";
}

TEST(StockTemplates, GeometryOfSheetsRollsAndPapers) {
    Fixture fixture;
    Catalogue catalogue(fixture.folders);
    constexpr double mm = 72 / 25.4;

    const Stock& a2 = catalogue.find("acme a-2");  // the database's, its user's twin aside
    EXPECT_EQ(a2.name(), "Acme A-2");
    EXPECT_EQ(a2.paper, "A4");
    EXPECT_EQ(a2.pwgMedia, "iso_a4_210x297mm");
    EXPECT_NEAR(a2.labelWidth, 50 * mm, 1e-9);
    EXPECT_EQ(a2.cornerRadius, 2);
    EXPECT_EQ(a2.marginX, 0);
    EXPECT_EQ(a2.marginY, 0);
    ASSERT_EQ(a2.layouts.size(), 2u);
    EXPECT_EQ(a2.layouts[0].across, 2);
    EXPECT_EQ(a2.layouts[0].down, 1);
    EXPECT_EQ(a2.layouts[1].down, 2);
    // The first layout's places across then down, then the next's.
    ASSERT_EQ(a2.places.size(), 4u);
    EXPECT_NEAR(a2.places[1].x, 70 * mm, 1e-9);
    EXPECT_NEAR(a2.places[1].y, 5 * mm, 1e-9);
    EXPECT_EQ(a2.places[2].x, 100);
    EXPECT_EQ(a2.places[3].y, 272);
    // Its equal in the database is the user's own product now.
    EXPECT_EQ(a2.aliases, std::vector<std::string>{});
    EXPECT_EQ(catalogue.find("Home Crate").aliases, std::vector<std::string>{"Home Box"});

    // A page of the label's own size is a roll: laid long side across, the text area with it.
    const Stock& roll = catalogue.find("T-1");
    EXPECT_TRUE(roll.roll);
    EXPECT_EQ(roll.paper, "");
    EXPECT_NEAR(roll.pageWidth, 60 * mm, 1e-9);
    EXPECT_NEAR(roll.pageHeight, 20 * mm, 1e-9);
    EXPECT_EQ(roll.pageWidth, roll.labelWidth);
    EXPECT_NEAR(roll.marginX, 2 * mm, 1e-9);
    EXPECT_NEAR(roll.marginY, 2 * mm, 1e-9);  // the wider side of the rectangle
    EXPECT_EQ(roll.pwgMedia, "custom_20x60mm_20x60mm");

    const Stock& half = catalogue.find("H5");  // a paper of the database's paper file
    EXPECT_EQ(half.pwgMedia, "na_invoice_5.5x8.5in");
    EXPECT_EQ(half.pageWidth, 396);
    EXPECT_NEAR(half.marginX, 2 * mm, 1e-9);
}

TEST(StockTemplates, NamesPrecedenceAndMistakes) {
    Fixture fixture;
    Catalogue catalogue(fixture.folders);
    // The user's file over the database's, the database's over the built-in.
    EXPECT_EQ(catalogue.find("Acme A-1").paper, "US-Letter");
    EXPECT_EQ(catalogue.find("avery5161").labelWidth, 72);
    EXPECT_EQ(catalogue.find("Avery 5160").labelWidth, 189);
    EXPECT_EQ(catalogue.find("crate").places.size(), 9u);  // an Alias element

    const struct {
        const char* name;
        const char* mistake;
    } cases[] = {
        {"ACME - R 9", "Acme R-9 is a round label: only rectangular labels are printed on pages"},
        {"Acme CD-1", "Acme CD-1 is a CD label: only rectangular labels are printed on pages"},
        {"5160", "stock '5160' is more than one brand's (Avery 5160, Zenith 5160): name the brand too"},
        {"Acme A-3", "no stock 'Acme A-3' (closest: Acme A-1, Acme A-2, Acme H-5)"},
        // By the whole name or the part; a tie by name.
        {"Home Jar", "no stock 'Home Jar' (closest: Home Box, Acme A-1, Acme A-2)"},
        {"Avery 516", "no stock 'Avery 516' (closest: Avery 5160, Avery 5161, Avery 5162)"},
        {"\x1b[2J", "no stock '\x1b[2J' (closest: Acme A-2, Avery 5520, Avery 5522)"},
    };
    for (const auto& c : cases) EXPECT_EQ(mistakeOf(catalogue, c.name), c.mistake) << c.name;

    // The user's unreadable files and templates are named; the database's are not.
    std::string warnings;
    for (const std::string& warning : catalogue.warnings()) warnings += warning + "\n";
    // The parser's words, where it stopped, and that the file is left out.
    EXPECT_TRUE(
        std::regex_search(warnings, std::regex(R"(broken-templates\.xml: [a-z][^\n]* at byte [0-9]+; left out\n)")))
        << warnings;
    EXPECT_NE(warnings.find("mine-templates.xml: Home Jar: Layout y0=\"oops\" is not a length; left out"),
              std::string::npos)
        << warnings;
    EXPECT_NE(warnings.find("Home Lid is the equal of Home Pot, which no template describes"), std::string::npos)
        << warnings;
    EXPECT_EQ(catalogue.warnings().size(), 3u) << warnings;
}

std::vector<std::string> listing(const Catalogue& catalogue, std::string_view pattern) {
    std::vector<std::string> lines;
    for (const Stock* stock : catalogue.list(pattern)) lines.push_back(listingLine(*stock));
    return lines;
}

TEST(StockListing, LinesSortedAndKeptByPattern) {
    Fixture fixture;
    Catalogue catalogue(fixture.folders);
    EXPECT_EQ(listing(catalogue, "ACME"), (std::vector<std::string>{
                                              "Acme A-1  sheet  US-Letter  25.4 x 50.8 mm  1 x 1",
                                              "Acme A-2  sheet  A4  50.0 x 20.0 mm  2 x 1 + 1 x 2 = 4",
                                              "Acme H-5  sheet  Half  25.4 x 25.4 mm  1 x 1",
                                              "Acme T-1  roll  -  60.0 x 20.0 mm  1 x 1",
                                          }));
    EXPECT_EQ(listing(catalogue, "no such"), std::vector<std::string>{});
}

TEST(StockListing, BuiltInWithoutAnyDatabase) {
    Catalogue catalogue(Folders{});
    const std::vector<std::string> lines = listing(catalogue, "");
    for (const char* line :
         {"Avery 5160  sheet  US-Letter  66.7 x 25.4 mm  3 x 10",
          "Avery 8160  sheet  US-Letter  66.7 x 25.4 mm  3 x 10", "Avery L7160  sheet  A4  64.0 x 38.1 mm  3 x 7",
          "Avery L7651  sheet  A4  38.1 x 21.2 mm  5 x 13", "Dymo 30252  roll  -  88.9 x 27.9 mm  1 x 1",
          "Roll 4x6  roll  -  152.4 x 101.6 mm  1 x 1"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
    EXPECT_EQ(catalogue.find("dymo-30252").pwgMedia, "custom_28x89mm_28x89mm");
    EXPECT_EQ(catalogue.find("l7160").pwgMedia, "iso_a4_210x297mm");
}

const char* const databaseFolder = "/usr/share/libglabels-3.0/templates";

TEST(StockDatabase, TheInstalledDatabaseAndTheBuiltInFiguresAgree) {
    if (!std::filesystem::exists(std::filesystem::path(databaseFolder) / "avery-us-templates.xml"))
        GTEST_SKIP() << "the label-template database (glabels-data) is not installed";
    Catalogue database(Folders{databaseFolder, {}});
    EXPECT_TRUE(database.warnings().empty());
    EXPECT_GT(database.list().size(), 1400u);
    EXPECT_NE(mistakeOf(database, "Avery 5293").find("is a round label"), std::string::npos);

    // Each built-in sheet as the database describes it.
    Catalogue builtIn(Folders{});
    for (const Stock* stock : builtIn.list()) {
        if (stock->roll) continue;
        const Stock& there = database.find(stock->name());
        EXPECT_EQ(listingLine(there), listingLine(*stock));
        EXPECT_EQ(there.pwgMedia, stock->pwgMedia);
        EXPECT_NEAR(there.marginX, stock->marginX, 1e-6) << stock->name();
        EXPECT_NEAR(there.cornerRadius, stock->cornerRadius, 1e-6) << stock->name();
        ASSERT_EQ(there.places.size(), stock->places.size()) << stock->name();
        for (std::size_t i = 0; i < there.places.size(); ++i) {
            EXPECT_NEAR(there.places[i].x, stock->places[i].x, 1e-6) << stock->name() << " " << i;
            EXPECT_NEAR(there.places[i].y, stock->places[i].y, 1e-6) << stock->name() << " " << i;
        }
        for (const std::string& alias : stock->aliases)
            EXPECT_EQ(database.find(alias).places.size(), stock->places.size());
    }
}

}  // namespace
}  // namespace sw::test

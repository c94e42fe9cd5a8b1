// The postal address an address book's columns make: which names are recognised, each country's
// order, the home country, and the placeholders of its parts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "doubles/InProcessMerge.h"
#include "postal/AddressOf.h"
#include "postal/Countries.h"

namespace sw::test {
namespace {

// The locale's variables for one test.
class ScopedLocale {
public:
    // Saves all three variables before the first one is changed. A null argument means "not set",
    // so ScopedLocale("de_DE.UTF-8") also clears LC_ADDRESS and LANG, and nothing from the machine
    // that runs the tests leaks into the result.
    explicit ScopedLocale(const char* lcAll, const char* lcAddress = nullptr, const char* lang = nullptr) {
        for (std::size_t i = 0; i < 3; ++i) {
            const char* old = std::getenv(names_[i]);
            // The value is copied into a string because the pointer getenv gives may stop being
            // valid once setenv or unsetenv changes the same variable.
            saved_[i] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        set(0, lcAll), set(1, lcAddress), set(2, lang);
    }
    // A variable that was not set before is unset again, not left as an empty string. The
    // restoring runs at the end of the scope, also when an ASSERT leaves the test early.
    ~ScopedLocale() {
        for (std::size_t i = 0; i < 3; ++i) set(i, saved_[i] ? saved_[i]->c_str() : nullptr);
    }

private:
    // Null and "" differ here: null removes the variable, "" leaves it set but empty. The home
    // country cases rely on both. The 1 passed to setenv lets it replace a value that is already
    // there.
    void set(std::size_t i, const char* value) {
        if (value) setenv(names_[i], value, 1);
        else unsetenv(names_[i]);
    }
    // The order matches the constructor's arguments, and the same index is used for saved_.
    const char* names_[3] = {"LC_ALL", "LC_ADDRESS", "LANG"};
    std::optional<std::string> saved_[3];
};

// Each case is a header and one row, made with addressOf's default home of US. That is why "United
// States" is missing from the Home address below, while "Norway", "France" and "CA" get a line of
// their own.
TEST(PostalColumns, TheNamesExportsGiveTheirColumns) {
    const struct {
        const char* header;
        const char* row;
        // nullopt means that the header was not taken for an address book's, which differs from an
        // empty list of lines. In the case with Title to Company there are names but no street or
        // city column, so no address is made.
        std::optional<Lines> address;
    } cases[] = {
        {"Name,Street,City,State,Zip", "Jane Doe,12 High St,Springfield,IL,62701",
         Lines{"Jane Doe", "12 High St", "Springfield, IL 62701"}},
        {" full_NAME ,Address Line 1,Address Line 2,Town,ZIP Code", "Jane,1 Main,Apt 4,Salem,97301",
         Lines{"Jane", "1 Main", "Apt 4", "Salem 97301"}},
        {"Title,First Name,Middle Name,Last Name,Suffix,Company", "Dr.,Jane,Q.,Doe,Jr.,Acme", std::nullopt},
        {"Name Prefix,Given Name,Additional Name,Family Name,Name Suffix,Organization,Street Address,Locality",
         "Dr.,Jane,Q.,Doe,Jr.,Acme,1 Main,Salem", Lines{"Dr. Jane Q. Doe Jr.", "Acme", "1 Main", "Salem"}},
        {"Display Name,Organisation,Street,City", "Acme,Acme,1 Main,Salem", Lines{"Acme", "1 Main", "Salem"}},
        {"Surname,Organization Name,PO Box,Province,Postcode,Country Code,Street,City",
         "Doe,Acme,Box 7,ON,K1A 0B1,CA,,Ottawa", Lines{"Doe", "Acme", "Box 7", "Ottawa ON  K1A 0B1", "CA"}},
        {"Name,Organization 1 - Name,Address,Extended Address,Street 2,Street 3,City,Region,Postal Code,Country/Region",
         "Jo,Acme,1 Main,Floor 2,Wing B,Room 3,Oslo,,0150,Norway",
         Lines{"Jo", "Acme", "1 Main", "Floor 2", "Wing B", "Room 3", "0150 Oslo", "Norway"}},
        {"Name,P.O. Box,County,Zipcode,City", "Jo,12,Kent,ME1 1AA,Rochester",
         Lines{"Jo", "12", "Rochester, Kent ME1 1AA"}},
        // German exports; "Name" is the last name beside "Vorname" and the full name otherwise.
        {"Vorname;Name;Firma;Stra\xC3\x9F"
         "e;PLZ;Ort;Land",
         "Hans;Meier;Meier GmbH;Hauptstr. 1;10115;Berlin;Deutschland",
         Lines{"Hans Meier", "Meier GmbH", "Hauptstr. 1", "10115 Berlin", "Deutschland"}},
        {"Nachname;Vorname;STRASSE;Ort", "Meier;Hans;Hauptstr. 1;Berlin", Lines{"Hans Meier", "Hauptstr. 1", "Berlin"}},
        {"Name,Given Name,Family Name,Address 1 - City", "Jane Doe,Jane,Doe,Salem", Lines{"Jane Doe", "Salem"}},
        // Prefixed addresses: the first with a street or a city, Mailing first and the unprefixed last.
        {"Name,Home Street,Home City,Business Street,Business City,Mailing City,City", "Jo,,,1 Work Rd,Leeds,,York",
         Lines{"Jo", "1 Work Rd", "Leeds"}},
        {"Name,Other Street,Address 2 - Street,Address 1 - Street,Mailing Street,Street", "Jo,o,a2,a1,,u",
         Lines{"Jo", "a1"}},
        {"Name,Home Street,Home Street 2,Home Address PO Box,Home City,Home State,Home Postal Code,Home Country",
         "Jo,1 Elm,Unit 2,PO Box 9,Boise,ID,83702,United States",
         Lines{"Jo", "1 Elm", "Unit 2", "PO Box 9", "Boise, ID 83702"}},
        {"Name,Work Address,Work Address 2,Work City,Work ZipCode,Work Country", "Jo,1 Elm,Suite 5,Paris,75001,France",
         Lines{"Jo", "1 Elm", "Suite 5", "75001 Paris", "France"}},
        // With no street or city anywhere, the first address that holds anything.
        {"Name,Home City,Home State,Work Zip", "Jo,,OR,97301", Lines{"Jo", "OR"}},
        // Not an address book's: no name column, or no street or city column.
        {"Company,Street,City", "Acme,1 Main,Salem", std::nullopt},
        {"Name,Zip,Country", "Jo,97301,US", std::nullopt},
        {"Name,Address 1 - Formatted,Home Phone", "Jo,x,1", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(addressOf(std::string(c.header) + "\n" + c.row + "\n"), c.address) << c.header;
}

TEST(PostalColumns, EmptyPartsVanishAndLineBreaksStartLines) {
    // The quoted street holds a line break, a blank line and padding: "1 Main", "" and "  Apt 4 "
    // become two trimmed lines. The empty company leaves no line, and with neither city nor code
    // the state stands alone as "IL", without the comma.
    EXPECT_EQ(addressOf("Name,Company,Street,City,State,Zip\n"
                        "\"  Jane  \",,\"1 Main\n\n  Apt 4 \",,IL,\n"),
              (Lines{"Jane", "1 Main", "Apt 4", "IL"}));
    // A full name that is blank gives way to the parts of the name.
    EXPECT_EQ(addressOf("Full Name,First Name,Last Name,City\n \t,Jane,Doe,Salem\n"), (Lines{"Jane Doe", "Salem"}));
}

TEST(PostalCountries, EachCountrysOrder) {
    const struct {
        const char* country;
        const char* city;
        const char* region;
        const char* code;
        // The expected text may hold several lines, with a line break between them and none at the
        // end. Separators appear only between parts that are there: US without a region is
        // "Springfield 62701", without a city "IL 62701". In the NZ and DE cases the region is
        // dropped, in the ES one it gets a line even where it equals the city. Canada has two
        // spaces before the code.
        const char* locality;
    } cases[] = {
        {"US", "Springfield", "IL", "62701", "Springfield, IL 62701"},
        {"US", "Springfield", "", "62701", "Springfield 62701"},
        {"US", "", "IL", "62701", "IL 62701"},
        {"CA", "Ottawa", "ON", "K1A 0B1", "Ottawa ON  K1A 0B1"},
        {"AU", "Sydney", "NSW", "2000", "Sydney NSW 2000"},
        {"NZ", "Auckland", "Auckland", "1010", "Auckland 1010"},
        {"GB", "London", "Greater London", "SW1A 1AA", "London\nGreater London\nSW1A 1AA"},
        {"IE", "Cork", "", "T12 X70A", "Cork\nT12 X70A"},
        {"IE", "", "", "", ""},
        {"DE", "Berlin", "BE", "10115", "10115 Berlin"},
        {"CH", "Z\xC3\xBCrich", "", "8001", "8001 Z\xC3\xBCrich"},
        {"PT", "Lisboa", "", "1100-148", "1100-148 Lisboa"},
        {"ES", "Madrid", "Madrid", "28013", "28013 Madrid\nMadrid"},
        {"ES", "Madrid", "", "", "Madrid"},
        {"ES", "", "Madrid", "", "Madrid"},
        {"IT", "Roma", "RM", "00184", "00184 Roma RM"},
        {"JP", "Tokyo", "Tokyo-to", "100-0001", "Tokyo Tokyo-to 100-0001"},
        {"", "Anytown", "", "12345", "Anytown 12345"},
    };
    for (const auto& c : cases) {
        // appendLocality writes into the string it is given, so each case starts with an empty one
        // and the comparison sees that case's text alone.
        std::string locality;
        postal::appendLocality(c.country, c.city, c.region, c.code, locality);
        EXPECT_EQ(locality, c.locality) << c.country << " " << c.city;
    }
}

TEST(PostalCountries, CodesAndNamesOfCountries) {
    const struct {
        const char* text;
        // An empty code means that the text names no country. The cases hold that case does not
        // count, beyond ASCII too, nor do outer or doubled spaces or the dots of "U.S.A.", while a
        // lone "D" is not stretched to "DE".
        const char* code;
    } cases[] = {
        {"DE", "DE"},
        {"deu", "DE"},
        {"Germany", "DE"},
        {" DEUTSCHLAND ", "DE"},
        {"United States", "US"},
        {"USA", "US"},
        {"U.S.A.", "US"},
        {"united  states of america", "US"},
        {"UK", "GB"},
        {"Great Britain", "GB"},
        {"England", "GB"},
        {"\xC3\x96sterreich", "AT"},
        {"\xC3\xB6STERREICH", "AT"},
        {"Suisse", "CH"},
        {"Espa\xC3\xB1"
         "a",
         "ES"},
        {"Italia", "IT"},
        {"Nederland", "NL"},
        {"Polska", "PL"},
        {"Japan", "JP"},
        {"\xCE\x9A\xCE\x8E\xCE\xA0\xCE\xA1\xCE\x9F\xCE\xA3", "CY"},  // a capital sigma is a final one
        {"Narnia", ""},
        {"", ""},
        {"D", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(postal::countryCode(c.text), c.code) << c.text;
}

// The first variable that is set and not empty decides: "" in LC_ALL passes on to fr_FR, but
// "C.UTF-8" there ends the search, so the result is US although LC_ADDRESS says fr_FR. A territory
// that is no country, as in xx_QQ, gives US as well.
TEST(PostalCountries, TheHomeCountryIsChosenElseTheLocalesElseUs) {
    const struct {
        const char* lcAll;
        const char* lcAddress;
        const char* lang;
        const char* home;
    } cases[] = {
        {"de_DE.UTF-8", "fr_FR.UTF-8", "en_GB.UTF-8", "DE"},
        {"", "fr_FR.UTF-8", "en_GB.UTF-8", "FR"},
        {nullptr, nullptr, "en_GB.UTF-8", "GB"},
        {nullptr, nullptr, "sr_RS@latin", "RS"},
        {"C.UTF-8", "fr_FR.UTF-8", nullptr, "US"},
        {"POSIX", nullptr, nullptr, "US"},
        {nullptr, nullptr, nullptr, "US"},
        {"xx_QQ", nullptr, nullptr, "US"},
    };
    for (const auto& c : cases) {
        // The object needs a name: an unnamed temporary would put the old variables back at the
        // end of this statement, before homeCountry reads them.
        const ScopedLocale locale(c.lcAll, c.lcAddress, c.lang);
        EXPECT_EQ(postal::homeCountry(""), c.home) << (c.lcAll ? c.lcAll : "-") << (c.lang ? c.lang : "-");
    }
    // With a German locale in place, "AT" and "CH" can only come from the argument. "Narnia" gives
    // an empty code instead of DE, so a choice that names no country does not fall back to the
    // locale.
    const ScopedLocale locale("de_DE.UTF-8");
    EXPECT_EQ(postal::homeCountry("at"), "AT");
    EXPECT_EQ(postal::homeCountry("Schweiz"), "CH");
    EXPECT_EQ(postal::homeCountry("Narnia"), "");
}

TEST(PostalCountries, TheHomeCountryIsNotWrittenAndGivesTheOrderOfRowsWithoutOne) {
    // The row is left open after its last comma, so each case adds its own country and the line's
    // end. Adding the line's end alone makes a row with an empty country.
    const std::string csv = "Name,City,Region,Postcode,Country\nJo,Berlin,,10115,";
    // The country is compared as a country and not as text: "Deutschland" is the home "DE" and
    // gets no line, but still gives the German order.
    EXPECT_EQ(addressOf(csv + "Deutschland\n", "DE"), (Lines{"Jo", "10115 Berlin"}));
    EXPECT_EQ(addressOf(csv + "Deutschland\n", "US"), (Lines{"Jo", "10115 Berlin", "Deutschland"}));
    EXPECT_EQ(addressOf(csv + "\n", "DE"), (Lines{"Jo", "10115 Berlin"}));
    // The same row without a country follows the home's order, here the British one with the
    // postcode on its own line.
    EXPECT_EQ(addressOf(csv + "\n", "GB"), (Lines{"Jo", "Berlin", "10115"}));
    // Text that names no country is written as the file gives it, in the order of any other.
    EXPECT_EQ(addressOf(csv + "Narnia\n", "DE"), (Lines{"Jo", "Berlin 10115", "Narnia"}));
}

TEST(PostalLayout, AnAddressBooksExportPrintsAsAddresses) {
    // Without a chosen home country the expected lines depend on the locale, so it is fixed here
    // to make US the home.
    const ScopedLocale locale("en_US.UTF-8");
    const std::string csv = "First Name,Last Name,Street,City,State,Zip,Country,Phone\n"
                            "Jane,Doe,12 High St,Springfield,IL,62701,USA,555\n"
                            "Hans,Meier,Hauptstr. 1,Berlin,,10115,DE,556\n";
    ListOutcome out = runList(csv);
    // ASSERT stops the test here, so labels are not compared after a failed run, and the warnings
    // tell why it failed.
    ASSERT_EQ(out.status, 0) << out.warnings;
    // No layout is given, so the address is the layout and the Phone column is not printed. "USA"
    // is the home and vanishes; "DE" is printed just as the file has it.
    EXPECT_EQ(labelsOf(out.printed, 5), (std::vector<Lines>{{"Jane Doe", "12 High St", "Springfield, IL 62701"},
                                                            {"Hans Meier", "Hauptstr. 1", "10115 Berlin", "DE"}}));
    // Chosen, the home country wins over the locale's.
    out = runList(csv, {"--home-country", "de"});
    EXPECT_EQ(labelsOf(out.printed, 5), (std::vector<Lines>{{"Jane Doe", "12 High St", "Springfield, IL 62701", "USA"},
                                                            {"Hans Meier", "Hauptstr. 1", "10115 Berlin"}}));
    // A saved layout is the layout still, and a file not an address book's prints a column a line.
    out = runList(csv, {}, {"{phone}"});
    EXPECT_EQ(labelsOf(out.printed, 5), (std::vector<Lines>{{"555"}, {"556"}}));
    out = runList("Name,Phone\nJo,555\n");
    EXPECT_EQ(labelsOf(out.printed, 5), (std::vector<Lines>{{"Jo", "555"}}));
}

TEST(PostalLayout, ThePartsOfTheAddressAsPlaceholders) {
    const ScopedLocale locale("en_GB.UTF-8");
    const std::string csv = "Name,Company,Street,Street 2,PO Box,City,Postcode,Country\n"
                            "Jo,Acme,1 Main,Unit 2,Box 9,Leeds,LS1 1AA,UK\n"
                            "Ann,,,,,Rome,00184,Italia\n";
    ListOutcome out = runList(csv, {"--lines", "9"}, {"To: {@address} (by post)", "-- {@NAME}/{@organisation} --"});
    ASSERT_EQ(out.status, 0) << out.warnings;
    // Later lines of a part are indented by the width of the text before it, four spaces for "To:
    // ", and the text after it joins the last line. Ann has no company, so the slash goes too: "--
    // Ann --". "UK" is the home country here and is not written.
    EXPECT_EQ(labelsOf(out.printed, 9),
              (std::vector<Lines>{{"To: Jo", "    Acme", "    1 Main", "    Unit 2", "    Box 9", "    Leeds",
                                   "    LS1 1AA (by post)", "-- Jo/Acme --"},
                                  {"To: Ann", "    00184 Rome", "    Italia (by post)", "-- Ann --"}}));
    out = runList(csv, {"--lines", "9"}, {"{@street}", "[{@locality}]", "{@country}", "end"});
    ASSERT_EQ(out.status, 0) << out.warnings;
    // The indent is one space now, for "[". A line whose only part is empty vanishes, as
    // {@country} does for Jo and {@street} for Ann.
    EXPECT_EQ(labelsOf(out.printed, 9), (std::vector<Lines>{{"1 Main", "Unit 2", "Box 9", "[Leeds", " LS1 1AA]", "end"},
                                                            {"[00184 Rome]", "Italia", "end"}}));
}

TEST(PostalLayout, SortByAPartOfTheAddress) {
    // The rows are chosen so that the keys give different orders: by the full name it would be
    // Ann, bob, Zoe, by the family name it is Adams, Bell, Young.
    const ListOutcome out = runList("First Name,Last Name,City\nZoe,Adams,Oslo\nAnn,Young,Rome\nbob,Bell,Bonn\n",
                                    {"--sort", "@name"}, {"{@name}"});
    ASSERT_EQ(out.status, 0) << out.warnings;
    // By the family name, as address books list people.
    EXPECT_EQ(labelsOf(out.printed, 5), (std::vector<Lines>{{"Zoe Adams"}, {"bob Bell"}, {"Ann Young"}}));
}

// A header is one name to a placeholder and to the postal address alike: "C\u0131ty" (a dotless
// i, as the Turkish locale writes CITY in small letters) and "Stra\u017F\u017Fe" (long s) are
// {city} and {strasse}, so they are the city and the street of @address too.
TEST(PostalLayout, AHeaderNamesTheSameColumnToAPlaceholderAndToTheAddress) {
    // The literal is split before the "e" because a hex escape takes in every hex digit that
    // follows, and "\xBFe" would be read as one escape. The "t" after "\xB1" is no hex digit and
    // needs no split.
    const std::string csv = "Name,Stra\xC5\xBF\xC5\xBF"
                            "e,C\xC4\xB1ty\nJo,1 Main,Leeds\n";
    const ListOutcome out = runList(csv, {"--lines", "5"}, {"{strasse}/{city}", "{@address}"});
    ASSERT_EQ(out.status, 0) << out.warnings;
    EXPECT_EQ(labelsOf(out.printed, 5), (std::vector<Lines>{{"1 Main/Leeds", "Jo", "1 Main", "Leeds"}}));
}

TEST(PostalLayout, APartTheFileHasNoColumnsForIsAUsageMistake) {
    const struct {
        const char* csv;
        // An empty layout passes none to runList, so in those cases the mistake comes from the
        // --sort option alone.
        Lines layout;
        std::vector<std::string> options;
        // The message repeats the part as it was typed, as "@ORGANIZATION" shows. Only {@country}
        // may lack its column without a mistake, even with --no-header.
        const char* message;  // nullptr: no mistake
    } cases[] = {
        {"Phone\n1\n", {"{@name}"}, {}, "list.csv has no column to make \"@name\" of"},
        {"Name,City\nJo,Rome\n", {"{@organization}"}, {}, "list.csv has no column to make \"@organization\" of"},
        {"Name,City\nJo,Rome\n", {"{@street}"}, {}, "list.csv has no column to make \"@street\" of"},
        {"Name,Street\nJo,1 Main\n", {"{@locality}"}, {}, "list.csv has no column to make \"@locality\" of"},
        {"Name,Street\nJo,1 Main\n",
         {},
         {"--sort", "@ORGANIZATION"},
         "list.csv has no column to make \"@ORGANIZATION\" of"},
        {"Jo\n", {"{@name}"}, {"--no-header"}, "list.csv has no column to make \"@name\" of"},
        {"Name\nJo\n",
         {"{@zip}"},
         {},
         "\"@zip\" is no part of an address (@name, @family-name, @organization, @street, @locality, "
         "@postcode, @country, @address)"},
        {"Name,Street\nJo,1 Main\n", {}, {"--sort", "@postcode"}, "list.csv has no column to make \"@postcode\" of"},
        {"Phone\n1\n", {}, {"--sort", "@family-name"}, "list.csv has no column to make \"@family-name\" of"},
        {"Phone\n1\n", {"{@address}"}, {}, "list.csv has no column to make \"@address\" of"},
        {"Phone\n1\n", {"{@country}"}, {}, nullptr},
        {"Jo\n", {" {@address}"}, {"--no-header"}, "list.csv has no column to make \"@address\" of"},
        {"Jo\n", {"{@country}"}, {"--no-header"}, nullptr},
    };
    for (const auto& c : cases) {
        try {
            runList(c.csv, c.options, c.layout);
            // Reached only when runList did not throw, so a case that expects a message fails
            // here.
            EXPECT_EQ(c.message, nullptr) << c.csv;
        } catch (const cli::UsageError& mistake) {
            EXPECT_STREQ(mistake.what(), c.message ? c.message : "(no mistake)");
        }
    }
}

}  // namespace
}  // namespace sw::test

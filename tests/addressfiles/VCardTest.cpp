// vCard files as phones and mail programs write them, read into the table the postal address is
// made from.
#include <gtest/gtest.h>

#include "doubles/InProcessMerge.h"
#include "addressfiles/VCard.h"

namespace sw::test {
namespace {

using Lines = std::vector<std::string>;

// Every property line passed in must bring its own CR LF, since END:VCARD is put straight after
// the last one and has to begin a line to close the card.
std::string card(const std::string& lines) { return "BEGIN:VCARD\r\n" + lines + "END:VCARD\r\n"; }

// Reads the cards and returns the printed labels, each as its lines. A run that fails or warns
// fails the test here, so a case whose card is meant to be left out has to call runList itself.
std::vector<Lines> labels(const std::string& vcf, std::vector<std::string> options = {}, Lines layout = {}) {
    // The 9 lines here and the 9 that labelsOf cuts the output by must stay the same number, or
    // labels run into one another. Nine leaves room for the six lines of the 4.0 card below.
    options.insert(options.end(), {"--lines", "9", "--home-country", "US"});
    const ListOutcome out = runList(vcf, options, layout);
    EXPECT_EQ(out.status, 0) << out.warnings;
    EXPECT_EQ(out.warnings, "") << vcf;
    return labelsOf(out.printed, 9);
}

// The ADR parts come as box, extended address, street, town, region, postal code, country, and the
// label puts the street before the other two: ";Suite 5;1 Main St\nBack door" prints as 1 Main St,
// Back door, Suite 5. Folding depends on the version: 3.0 drops the blank that begins a continued
// line ("12 Hi", " gh St" is 12 High St), 2.1 keeps it ("1 Main", " St" is 1 Main St). In
// quoted-printable, =0D=0A begins a new label line, while a = at the line's end joins "Hof" and
// "2".
TEST(VCardReader, WhatEachVersionWrites) {
    const struct {
        const char* what;
        std::string vcf;
        // Expected in the printer's bytes, not UTF-8: ü is 81, ß E1, ö 94 and é 82. A literal is
        // split after \xE1 because the e that follows would be read as another hex digit.
        Lines label;
    } cases[] = {
        {"4.0, a group, escapes",
         card("VERSION:4.0\r\nFN:Ann Lee\r\nORG:Acme\\, Inc.;Sales\r\n"
              "item1.ADR;TYPE=work:;Suite 5;1 Main St\\nBack door;Salem;OR;97301;USA\r\n"),
         {"Ann Lee", "Acme, Inc.", "1 Main St", "Back door", "Suite 5", "Salem, OR 97301"}},
        {"3.0 folded, N without FN",
         card("VERSION:3.0\r\nN:Lee;Ann;Q.;Dr.;PhD\r\nADR;TYPE=HOME:;;12 Hi\r\n gh St;"
              "Spring\r\n\tfield;IL;62701;\r\n"),
         {"Dr. Ann Q. Lee PhD", "12 High St", "Springfield, IL 62701"}},
        {"2.1 quoted-printable with soft breaks and CHARSET",
         card("VERSION:2.1\r\nFN;CHARSET=UTF-8;ENCODING=QUOTED-"
              "PRINTABLE:J=C3=BCrgen\r\nADR;HOME;QUOTED-PRINTABLE;"
              "CHARSET=ISO-8859-1:;;Stra=DFe 1=0D=0AHof=\r\n2;K="
              "F6ln;;50667;Deutschland\r\n"),
         {"J\x81rgen",
          "Stra\xE1"
          "e 1",
          "Hof2", "50667 K\x94ln", "Deutschland"}},
        {"2.1 folding keeps its blank",
         card("VERSION:2.1\r\nFN:Ann\r\nADR:;;1 Main\r\n St;Rome;;;Italy\r\n"),
         {"Ann", "1 Main St", "Rome", "Italy"}},
        {"2.1 inline photo up to its blank line",
         card("VERSION:2.1\r\nFN:Ann\r\nPHOTO;ENCODING=BASE64;TYPE=JPEG:/9j/4A\r\n"
              "AQSkZJRgABAQ\r\nAAAQABAAD\r\n\r\nADR:;;1 Main;Rome;;;\r\n"),
         {"Ann", "1 Main", "Rome"}},
        {"a photo without its blank line",
         card("VERSION:2.1\r\nFN:Ann\r\nPHOTO;BASE64:/9j/4A\r\nAQSkZJRg==\r\n"
              "ADR:;;1 Main;Rome;;;\r\n"),
         {"Ann", "1 Main", "Rome"}},
        {"LF, any case, PO box, commas in a part",
         "begin:vcard\nversion:3.0\nfn:Ann\nadr:Box 7;;1 Main,Unit 2;Rome;;;\nend:vcard\n",
         {"Ann", "1 Main, Unit 2", "Box 7", "Rome"}},
        {"a byte-order mark, blank lines, text between cards",
         "\xEF\xBB\xBF\r\n \r\n" + card("FN:Ann\r\nADR:;;;Rome;;;\r\n") + "junk\r\n",
         {"Ann", "Rome"}},
        {"bytes that are not UTF-8", card("FN:Jos\xE9\r\nADR:;;;Rome;;;\r\n"), {"Jos\x82", "Rome"}},
        {"\\N and \\\\", card("FN:A\\\\B\r\nADR:;;x\\Ny;Rome;;;\r\n"), {"A\\B", "x", "y", "Rome"}},
    };
    // One label exactly is expected, so a byte-order mark, a blank line or junk after the card
    // must not make a second one.
    for (const auto& c : cases) EXPECT_EQ(labels(c.vcf), std::vector<Lines>{c.label}) << c.what;
}

// A numbered PREF= goes before TYPE=pref, even where the latter comes first: of 3, pref, 1 and 2
// the card takes the 1, town C. Preference counts only among addresses with something in them, so
// an empty ADR with PREF=1 loses to a plain one that names Rome or any town.
TEST(VCardReader, TheAddressPreferred) {
    const struct {
        const char* what;
        std::string adrs;
        const char* city;
    } cases[] = {
        {"the lowest PREF=",
         "ADR;PREF=3:;;;A;;;\r\nADR;TYPE=pref:;;;B;;;\r\nADR;PREF=1:;;;C;;;\r\nADR;PREF=2:;;;D;;;\r\n", "C"},
        {"TYPE=pref", "ADR:;;;A;;;\r\nADR;PREF:;;;B;;;\r\nADR;TYPE=home,PREF:;;;C;;;\r\n", "C"},
        {"TYPE=pref in its own parameter", "ADR:;;;A;;;\r\nADR;TYPE=home;TYPE=pref:;;;B;;;\r\n", "B"},
        {"a bare PREF", "ADR;HOME:;;;A;;;\r\nADR;WORK;PREF:;;;B;;;\r\n", "B"},
        {"else the first", "ADR;HOME:;;;A;;;\r\nADR;WORK:;;;B;;;\r\n", "A"},
        {"an empty one is none", "ADR;PREF=1:;;;;;;\r\nADR:;;;B;;;\r\n", "B"},
    };
    // Each address holds nothing but a town, so the second line of the label tells which ADR was
    // taken.
    for (const auto& c : cases)
        EXPECT_EQ(labels(card("FN:Ann\r\n" + c.adrs)), (std::vector<Lines>{{"Ann", c.city}})) << c.what;
}

// A card left out is no failure: the status stays 0 and the cards around it print. The card nested
// under AGENT belongs to Cy's, so Di gets neither a label nor a warning of her own.
TEST(VCardReader, ACardWithoutAnAddressIsLeftOutWithAWarning) {
    const std::string vcf = card("FN:Ann\r\nADR:;;;Rome;;;\r\n") + card("VERSION:3.0\r\nN:Lee;Bo;;;\r\nTEL:1\r\n") +
                            card("TEL:2\r\n") + card("FN:Cy\r\nADR:;;;Oslo;;;\r\nAGENT:\r\n" + card("FN:Di\r\n"));
    const ListOutcome out = runList(vcf, {"--home-country", "US"});
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(labelsOf(out.printed, 5), (std::vector<Lines>{{"Ann", "Rome"}, {"Cy", "Oslo"}}));
    EXPECT_EQ(out.warnings, "list.csv:5: card 2 (Bo Lee) has no postal address\n"
                            "list.csv:10: card 3 has no postal address\n");
}

// Whether a part is written depends on the home country's order: a region alone is nothing in
// Germany's, and a card that leaves nothing to print is one without an address.
TEST(VCardReader, ACardWhoseAddressWritesNothingIsLeftOutToo) {
    // Two cards with the same region, the first without a name. In Germany's order the region
    // writes nothing, so the first has nothing left to print while the second still has Ann.
    const std::string vcf = card("ADR:;;;;Bayern;;\r\n") + card("FN:Ann\r\nADR:;;;;Bayern;;\r\n");
    ListOutcome out = runList(vcf, {"--home-country", "DE"});
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(labelsOf(out.printed, 5), (std::vector<Lines>{{"Ann"}}));
    EXPECT_EQ(out.warnings, "list.csv:1: card 1 has no postal address\n");
    // A layout that asks for the region itself does not bring the card back: whether it has an
    // address is settled by the country's order, not by the layout.
    out = runList(card("ADR:;;;;Bayern;;\r\n"), {"--home-country", "DE"}, {"{Region}"});
    EXPECT_EQ(out.printed, "");
    EXPECT_EQ(out.warnings, "list.csv:1: card 1 has no postal address\nstickerwrite: list.csv holds no addresses\n");
    // In the US order a region alone is a line, so the same two cards both print and nothing is
    // warned of.
    out = runList(vcf, {"--home-country", "US"});
    EXPECT_EQ(labelsOf(out.printed, 5), (std::vector<Lines>{{"Bayern"}, {"Ann", "Bayern"}}));
    EXPECT_EQ(out.warnings, "");
}

TEST(VCardReader, ACardThatNeverEndsNamesItsLine) {
    try {
        runList(card("FN:Ann\r\n") + "\r\nBEGIN:VCARD\r\nFN:Bo\r\n");
        // Without this a run that took the open card silently would pass, since the check sits in
        // the handler.
        ADD_FAILURE() << "no error";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "list.csv:5: a card is not closed (no END:VCARD)");
    }
}

// Cards go through the same steps as rows of a table. The two cards for ann give equal labels, so
// --unique keeps one, and the sort puts ann before Bo although her name is in small letters. The
// --from 4 run counts cards from 1, with no header among them.
TEST(VCardReader, PlaceholdersSortAndUniqueAsForAnyExport) {
    const std::string vcf = card("FN:Zoe\r\nADR:;;1 Main;Rome;;;Italia\r\n") +
                            card("FN:ann\r\nADR:;;2 Oak;Oslo;;;\r\n") +
                            card("FN:Bo\r\nADR:;;1 Main;Rome;;;Italia\r\n") + card("FN:ann\r\nADR:;;2 Oak;Oslo;;;\r\n");
    EXPECT_EQ(labels(vcf, {"--sort", "@name", "--unique"}, {"{@name}: {@locality}", "{Street}"}),
              (std::vector<Lines>{{"ann: Oslo", "2 Oak"}, {"Bo: Rome", "1 Main"}, {"Zoe: Rome", "1 Main"}}));
    // The header is the reader's own, whatever --no-header says.
    EXPECT_EQ(labels(vcf, {"--no-header", "--from", "4"}), (std::vector<Lines>{{"ann", "2 Oak", "Oslo"}}));
}

// The first line that is not blank decides, and it has to be BEGIN:VCARD as a whole: blanks around
// it and the case of its letters do not matter, but BEGIN:VCARDS or a column before it do.
TEST(VCardReader, KnowsAVCardFileByItsFirstLine) {
    const struct {
        const char* bytes;
        bool vcard;
    } cases[] = {
        {"BEGIN:VCARD\r\n", true},
        {"\r\n\n  begin:vCard  \nEND:VCARD", true},
        {"\xEF\xBB\xBF"
         "BEGIN:VCARD\n",
         true},
        {"Name,BEGIN:VCARD\n", false},
        {"BEGIN:VCARDS\n", false},
        {"", false},
        {"\n\n", false},
    };
    for (const auto& c : cases) EXPECT_EQ(addressfiles::isVCardFile(c.bytes), c.vcard) << c.bytes;
}

// UTF-16 with its byte-order mark, as Windows tools write it.
std::string utf16(std::u16string_view text, bool littleEndian) {
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    // Units are added byte by byte because half the bytes of plain Latin text are zero, which a C
    // string would end at. B is 42 00 in little-endian order and 00 42 in big-endian.
    for (const char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}

TEST(VCardReader, AFileInUtf16IsReadAsTheCardsItHolds) {
    const std::u16string_view cards = u"\r\nbegin:VCARD\r\nVERSION:3.0\r\nFN:J\u00FCrgen\r\nADR:;;1 Main;Rome;;;\r\n"
                                      u"END:VCARD\r\n";
    for (const bool little : {true, false}) {
        EXPECT_TRUE(addressfiles::isVCardFile(utf16(cards, little))) << little;
        EXPECT_EQ(labels(utf16(cards, little)), (std::vector<Lines>{{"J\x81rgen", "1 Main", "Rome"}})) << little;
    }
    EXPECT_FALSE(addressfiles::isVCardFile(utf16(u"Name,Street\r\nBEGIN:VCARD\r\n", true)));
    // A letter after VCARD makes it another line in UTF-16 too, and a byte-order mark with nothing
    // after it holds no first line.
    EXPECT_FALSE(addressfiles::isVCardFile(utf16(u"BEGIN:VCARD\u00E9\r\n", true)));
    EXPECT_FALSE(addressfiles::isVCardFile("\xFF\xFE"));
}

}  // namespace
}  // namespace sw::test

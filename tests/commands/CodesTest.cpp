// The codes a mailing list draws on page labels: the options' checks, the Intelligent Mail
// barcode's serial numbers and routing codes, a template's value for each address, and the list
// of them all beside the pages, row by row.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "doubles/InProcessMerge.h"
#include "labels/MailingList.h"
#include "model/Failure.h"
#include "printing/CodeList.h"

namespace sw::test {
namespace {

// A US address without a country (the home country's), one in the UK whose street has two
// lines (so the next address begins two lines on), one in Japan, one in the United States by
// name with an 11-digit ZIP Code, and a US one whose ZIP Code makes no routing code.
const std::string list =
    "Name,Street,City,State,ZIP,Country,Email\n"
    "Ann Doe,1 Main St,Springfield,IL,62701,,ann@example.org\n"
    "Bob Roe,\"Flat 2\n10 Downing St\",London,,SW1A 2AA,United Kingdom,\"bob, jr@example.org\"\n"
    "\xE5\xB1\xB1\xE7\x94\xB0\xE5\xA4\xAA\xE9\x83\x8E,1-1 Chiyoda,Tokyo,,100-0001,Japan,taro@example.jp\n"
    "Cid Poe,5 Elm St,Austin,TX,12345-6789-01,United States,cid@example.org\n"
    "Eve Ray,7 Oak St,Boston,MA,1234,USA,\n";

struct CodedRun {
    int status = -1;
    std::string warnings, codes;
};

std::string read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The labels of the list on Avery 5163 as a run of pages takes them, copies and all, and the list
// of their codes (on a grid that holds every address: the page module measures nothing here); the
// serials checked first, as a merge checks them.
CodedRun coded(const std::string& csv, std::vector<std::string> options) {
    const TempDir dir;
    options.insert(options.begin(), {"--stock", "5163", "--home-country", "US"});
    options.insert(options.end(), {"--code-list", (dir.path() / "codes.csv").string()});
    const commands::MergeOptions parsed = mergeOptions(std::move(options));
    std::FILE* warnings = std::tmpfile();
    CodedRun run;
    {
        std::optional<labels::MailingList> made;
        try {
            made.emplace(parsed, labels::LayoutSource{{1, 9, 50, 1, 0}, {}}, csv, true, warnings);
        } catch (...) {
            std::fclose(warnings);
            throw;
        }
        labels::MailingList& list = *made;
        std::rewind(warnings);
        for (int c; (c = std::fgetc(warnings)) != EOF;) run.warnings += static_cast<char>(c);
        std::fclose(warnings);
        run.status = list.status();
        if (list.nothingToPrint()) return run;
        if (parsed.pages.codes.kind == pages::CodeKind::imb)
            print::checkSerials(parsed.pages.codes.imb, list.labelsWithCode() * parsed.copies);
        SystemCalls calls;
        print::LabelCodes codes(calls, parsed.pages.codes);
        std::uint64_t printed = 0;
        for (std::uint64_t a = 0; a < list.count(); ++a)
            for (std::uint64_t c = 0; c < parsed.copies; ++c) codes.next(list.label(a), printed++);
        codes.seal();
        codes.commit();
    }
    run.codes = read(dir.path() / "codes.csv");
    return run;
}

std::string usageMistake(std::vector<std::string> options) {
    try {
        mergeOptions(std::move(options));
    } catch (const cli::UsageError& mistake) {
        return mistake.what();
    }
    return "";
}

TEST(Codes, OptionsThatCannotMakeACodeAreUsageMistakes) {
    const struct {
        std::vector<std::string> options;
        std::string mistake;
    } cases[] = {
        {{"--imb", "00,270"},
         "--imb takes BARCODE-ID,SERVICE-TYPE,MAILER-ID[,FIRST-SERIAL] in digits, such as 00,270,123456, not '00,270'"},
        {{"--imb", "00,270,12345a"},
         "--imb takes BARCODE-ID,SERVICE-TYPE,MAILER-ID[,FIRST-SERIAL] in digits, such as 00,270,123456, not "
         "'00,270,12345a'"},
        {{"--imb", "05,270,123456"}, "--imb: the barcode identifier is 2 digits, the second 0 to 4, not '05'"},
        {{"--imb", "0,270,123456"}, "--imb: the barcode identifier is 2 digits, the second 0 to 4, not '0'"},
        {{"--imb", "00,27,123456"}, "--imb: the service type identifier is 3 digits, not '27'"},
        {{"--imb", "00,270,912345"},
         "--imb: the mailer identifier is 6 digits beginning 0 to 8, or 9 digits beginning 9, not '912345'"},
        {{"--imb", "00,270,123456789"},
         "--imb: the mailer identifier is 6 digits beginning 0 to 8, or 9 digits beginning 9, not '123456789'"},
        {{"--imb", "00,270,912345678,1000000"},
         "--imb: the serial number beside a 9-digit mailer identifier is at most 6 digits, not '1000000'"},
        {{"--imb", "00,270,123456,1234567890"},
         "--imb: the serial number beside a 6-digit mailer identifier is at most 9 digits, not '1234567890'"},
        {{"--imb", "00,270,123456"},
         "--imb is for pages: a character printer draws no bars; it takes --stock NAME as well"},
        {{"--code", "qr:x"}, "--code is for pages: a character printer draws no codes; it takes --stock NAME as well"},
        {{"--code", "ean13:{ID}"}, "--code's TYPE is qr, datamatrix, code128 or aztec, not 'ean13'"},
        {{"--code", "QR:{ID}"}, "--code's TYPE is qr, datamatrix, code128 or aztec, not 'QR'"},
        {{"--code", "{ID}"}, "--code takes TYPE:TEMPLATE, such as qr:https://example.org/r/{ID}, not '{ID}'"},
        {{"--code", "qr:"}, "--code qr: has no TEMPLATE after its TYPE"},
        {{"--code", "qr:x", "--imb", "00,270,123456"}, "--code and --imb do not go together: a label carries one code"},
        // The list would take the place of a file the run reads or writes.
        {{"--stock", "5163", "--code", "qr:x", "--code-list", "list.csv"},
         "--code-list would replace list.csv, which the run reads: name another file"},
        {{"--stock", "5163", "--code", "qr:x", "--code-list", "STKRWRIT.LBS"},
         "--code-list would replace STKRWRIT.LBS, which the run reads: name another file"},
        {{"--stock", "5163", "--code", "qr:x", "--code-list", "out.pdf", "--output", "out.pdf"},
         "--code-list and --output name the same file 'out.pdf'"},
        {{"--stock", "5163", "--code-list", "codes.csv"},
         "--code-list lists the codes of --imb or --code: it takes one of them as well"},
        // A list asked for and never written would pass for one.
        {{"--stock", "5163", "--code", "qr:x", "--code-list", ""}, "--code-list names no file"},
        // Not standard output, where a dry run's pages go: a file named "-" no one asked for.
        {{"--stock", "5163", "--code", "qr:x", "--code-list", "-"},
         "--code-list writes a file, not standard output: name one, such as codes.csv"},
    };
    for (const auto& c : cases) EXPECT_EQ(usageMistake(c.options), c.mistake) << c.options.back();
    // Leading zeros are no digits of the serial's: its value is what must fit.
    EXPECT_EQ(usageMistake({"--stock", "5163", "--imb", "00,270,912345678,0000999999"}), "");
    EXPECT_EQ(usageMistake({"--stock", "5163", "--code", "aztec:{ID}"}), "");
}

TEST(Codes, EachBarcodeTakesTheNextSerialAndOnlyUsAddressesTakeOne) {
    const std::string header = "address,line,code,value\r\n";
    const struct {
        std::vector<std::string> options;
        std::string rows;
    } cases[] = {
        {{"--imb", "00,270,123456"},
         "1,2,imb,00270123456000000001-62701\r\n2,3,,\r\n3,5,,\r\n4,6,imb,00270123456000000002-12345678901\r\n"
         "5,7,,\r\n"},
        // Copies each their own; a 9-digit mailer identifier leaves the serial 6 digits.
        {{"--imb", "01,300,912345678,41", "--copies", "2"},
         "1,2,imb,01300912345678000041-62701\r\n1,2,imb,01300912345678000042-62701\r\n2,3,,\r\n2,3,,\r\n3,5,,\r\n"
         "3,5,,\r\n4,6,imb,01300912345678000043-12345678901\r\n4,6,imb,01300912345678000044-12345678901\r\n5,7,,\r\n"
         "5,7,,\r\n"},
        // Without a country an address is in the home country.
        {{"--imb", "00,270,123456", "--home-country", "DE"},
         "1,2,,\r\n2,3,,\r\n3,5,,\r\n4,6,imb,00270123456000000001-12345678901\r\n5,7,,\r\n"},
        // A restart names its own first serial: --from counts nothing.
        {{"--imb", "00,270,123456,8", "--from", "2"},
         "2,3,,\r\n3,5,,\r\n4,6,imb,00270123456000000008-12345678901\r\n5,7,,\r\n"},
    };
    for (const auto& c : cases) {
        const CodedRun run = coded(list, c.options);
        ASSERT_EQ(run.status, 0) << run.warnings;
        EXPECT_EQ(run.codes, header + c.rows) << c.options[1];
        EXPECT_EQ(run.warnings,
                  "list.csv:7: address 5: ZIP Code \"1234\" makes no routing code; printed without a barcode\n");
    }
}

TEST(Codes, AUsAddressWithoutARoutingCodeIsToldOfOnlyWhereItPrints) {
    // A name too long for the label's 50 characters, left out, and an address without a ZIP Code.
    const std::string csv = "Name,Street,City,State,ZIP,Country\n"
                            "Ann Doe,1 Main St,Springfield,IL,62701,\n" +
                            std::string(60, 'N') +
                            ",2 Main St,Springfield,IL,1234,\n"
                            "Bo Lee,3 Main St,Springfield,IL,,\n";
    const CodedRun run = coded(csv, {"--imb", "00,270,123456", "--overflow", "skip"});
    EXPECT_EQ(run.warnings, "list.csv:3: address 2: line 1 is 60 characters, the label holds 50; left out\n"
                            "list.csv:4: address 3: has no ZIP Code; printed without a barcode\n");
    EXPECT_EQ(run.codes, "address,line,code,value\r\n1,2,imb,00270123456000000001-62701\r\n3,4,,\r\n");
}

TEST(Codes, SerialsThatWouldPassTheirWidthStopTheRunBeforeItPrints) {
    // Two US addresses with barcodes: the second would be 1,000,000.
    EXPECT_EQ(coded(list, {"--imb", "00,270,912345678,999998"}).status, 0);
    try {
        coded(list, {"--imb", "00,270,912345678,999999"});
        FAIL() << "printed";
    } catch (const cli::UsageError& mistake) {
        EXPECT_STREQ(mistake.what(),
                     "--imb: 2 barcodes numbered from 999999 pass 999999, the last serial number of 6 digits beside "
                     "a 9-digit mailer identifier; FIRST-SERIAL 999998 at most numbers them all");
    }
    // More barcodes than the width has serials: no first serial helps.
    try {
        print::checkSerials({"00", "270", "912345678", 0}, 1'000'001);
        FAIL() << "numbered";
    } catch (const cli::UsageError& mistake) {
        EXPECT_STREQ(mistake.what(),
                     "--imb: 1,000,001 barcodes numbered from 0 pass 999999, the last serial number of 6 digits "
                     "beside a 9-digit mailer identifier; a run numbers 1,000,000 at most: print the list in parts");
    }
    EXPECT_NO_THROW(print::checkSerials({"00", "270", "912345678", 0}, 1'000'000));
    try {
        coded("Name,Street,City\nAnn,1 Main St,Springfield\n", {"--imb", "00,270,123456"});
        FAIL() << "printed";
    } catch (const cli::UsageError& mistake) {
        EXPECT_STREQ(mistake.what(), "--imb needs a postal code column");
    }
}

TEST(Codes, ATemplateIsExpandedForEachAddressAsALayoutLineIs) {
    const std::string header = "address,line,code,value\r\n";
    const struct {
        std::string code;
        std::string rows;
    } cases[] = {
        // Quoted as CSV needs; an empty field takes the text before it along, and a template whose
        // fields are all empty makes no code.
        {"qr:mailto:{Email}",
         "1,2,qr,mailto:ann@example.org\r\n2,3,qr,\"mailto:bob, jr@example.org\"\r\n3,5,qr,mailto:taro@example.jp\r\n"
         "4,6,qr,mailto:cid@example.org\r\n5,7,,\r\n"},
        {"code128:{5}/{state}",
         "1,2,code128,62701/IL\r\n2,3,code128,SW1A 2AA\r\n3,5,code128,100-0001\r\n4,6,code128,12345-6789-01/TX\r\n"
         "5,7,code128,1234/MA\r\n"},
        // A part of the address, its lines apart by LF; Japan's in its own letters.
        {"datamatrix:{@address}",
         "1,2,datamatrix,\"Ann Doe\n1 Main St\nSpringfield, IL 62701\"\r\n"
         "2,3,datamatrix,\"Bob Roe\nFlat 2\n10 Downing St\nLondon\nSW1A 2AA\nUnited Kingdom\"\r\n"
         "3,5,datamatrix,\"\xE5\xB1\xB1\xE7\x94\xB0\xE5\xA4\xAA\xE9\x83\x8E\n1-1 Chiyoda\nTokyo 100-0001\nJapan\"\r\n"
         "4,6,datamatrix,\"Cid Poe\n5 Elm St\nAustin, TX 12345-6789-01\"\r\n"
         "5,7,datamatrix,\"Eve Ray\n7 Oak St\nBoston, MA 1234\"\r\n"},
    };
    for (const auto& c : cases) {
        const CodedRun run = coded(list, {"--code", c.code});
        ASSERT_EQ(run.status, 0) << run.warnings;
        EXPECT_EQ(run.codes, header + c.rows) << c.code;
    }
    // A field's CR LF is a line feed, its letters composed as all text from outside is.
    const CodedRun decomposed = coded("ID,Note\n\"Jose\xCC\x81\",\"a\r\nb\"\n", {"--code", "aztec:{ID} {note}"});
    EXPECT_EQ(decomposed.codes, header + "1,2,aztec,\"Jos\xC3\xA9 a\nb\"\r\n");
    // The same lines with another code are another label.
    EXPECT_EQ(coded("Name,ID\nAnn,1\nAnn,2\nAnn,2\n", {"--code", "qr:{ID}", "--unique"}).codes,
              header + "1,2,qr,1\r\n2,3,qr,2\r\n");
    try {
        coded(list, {"--code", "qr:{Member No}"});
        FAIL() << "printed";
    } catch (const cli::UsageError& mistake) {
        EXPECT_STREQ(mistake.what(), "list.csv has no column named \"Member No\"");
    }
}

}  // namespace
}  // namespace sw::test

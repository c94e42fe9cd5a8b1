// What keeps a code from being drawn, found before anything prints: an address's code that the
// page module cannot draw goes by --overflow as a line that does not fit, and a stock whose
// labels cannot hold the code is refused by its name.
#include <gtest/gtest.h>

#include <cstdlib>

#include "addressfiles/Csv.h"
#include "labels/Addresses.h"
#include "printing/PageOptions.h"
#include "printing/PageStock.h"
#include "stocks/Stock.h"

namespace sw::test {
namespace {

// The module's measure, on a grid: a code holding "long" cannot be drawn.
class RefusingFit : public labels::LabelFit {
public:
    bool fitsEach() const override { return false; }
    std::string problem(const labels::MadeLabel& label, std::string& code) const override {
        code = label.code.find("long") != std::string::npos ? "QR code: too long" : "";
        return "";
    }
};

struct Checked {
    std::vector<std::uint32_t> rows, codeless;
    bool fits = true;
    std::string warnings;
};

Checked check(labels::Overflow overflow) {
    const addressfiles::CsvTable table = addressfiles::readCsv("ID,Name\nshort,Ann\nlong,Bob\n,Cid\n", 0, "list.csv");
    const labels::Columns columns = labels::columnsOf(table, true, "list.csv");
    labels::LabelMaker maker(labels::parseLayout({"{name}"}, columns), table);
    maker.makeForPages();
    maker.makeCodes({labels::CodeWanted::Source::text, "x:{ID}"}, columns, "US");
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* warnings = open_memstream(&buffer, &size);
    const RefusingFit fit;
    Checked checked;
    const labels::Order order = labels::checkAddresses(table, 1, maker, {34, 5}, overflow, "list.csv", warnings,
                                                       checked.fits, nullptr, &fit, &checked.codeless);
    std::fclose(warnings);
    checked.warnings.assign(buffer, size);
    std::free(buffer);
    for (std::size_t i = 0; i < order.size(); ++i) checked.rows.push_back(order[i]);
    return checked;
}

TEST(CodeChecks, ACodeThatCannotBeDrawnGoesByOverflow) {
    using Rows = std::vector<std::uint32_t>;
    const Checked stop = check(labels::Overflow::stop);
    EXPECT_FALSE(stop.fits);
    EXPECT_EQ(stop.rows, Rows{});
    EXPECT_EQ(stop.warnings, "list.csv:3: address 2: QR code: too long\n");
    // Left out; the address without a code's value prints without one.
    const Checked skip = check(labels::Overflow::skip);
    EXPECT_EQ(skip.rows, (Rows{1, 3}));
    EXPECT_EQ(skip.warnings, "list.csv:3: address 2: QR code: too long; left out\n");
    // Printed, without its code.
    const Checked cut = check(labels::Overflow::cut);
    EXPECT_EQ(cut.rows, (Rows{1, 2, 3}));
    EXPECT_EQ(cut.codeless, (Rows{2, 3}));
    EXPECT_EQ(cut.warnings, "list.csv:3: address 2: QR code: too long; printed without it\n");
}

// The module's refusal of the stock, and nothing else of it.
class RefusingMaker : public pages::Maker {
public:
    double fontSize(const pages::Settings&) override { return 0; }
    pages::Document* start(const pages::Settings&, pages::Sink&) override { return nullptr; }
    const char* error() const override { return ""; }
    const char* fontRefusal(const char*) override { return ""; }
    bool missingCharacters(const char*, const pages::Line*, std::size_t, pages::MissingCharacter*, std::size_t,
                           std::size_t& total) override {
        total = 0;
        return true;
    }
    bool fit(const pages::Settings&, const pages::Line*, std::size_t, pages::Code, pages::Fit&) override {
        return true;
    }
    const char* codeRefusal(const pages::Settings& settings) override {
        asked = settings.code;
        return settings.sheet.labelWidth < 200 ? "labels are 66.7 mm wide; an Intelligent Mail barcode needs 80.7 mm "
                                                 "with its clear zones"
                                               : "";
    }
    pages::CodeKind asked = pages::CodeKind::none;
};

TEST(CodeChecks, AStockThatCannotHoldTheCodeIsRefusedByItsName) {
    RefusingMaker maker;
    print::PageOptions options;
    options.stock = &stocks::find("5160");
    EXPECT_EQ(print::codeRoomRefusal(maker, options, pages::CodeKind::imb),
              "Avery 5160 labels are 66.7 mm wide; an Intelligent Mail barcode needs 80.7 mm with its clear zones");
    EXPECT_EQ(maker.asked, pages::CodeKind::imb);
    options.stock = &stocks::find("5163");
    EXPECT_EQ(print::codeRoomRefusal(maker, options, pages::CodeKind::imb), "");
    maker.asked = pages::CodeKind::none;
    EXPECT_EQ(print::codeRoomRefusal(maker, options, pages::CodeKind::none), "");
    EXPECT_EQ(maker.asked, pages::CodeKind::none);
}

}  // namespace
}  // namespace sw::test

#include <initializer_list>
#include <string>

#include "stocks/Length.h"
#include "stocks/Templates.h"

namespace sw::stocks {

namespace {

constexpr double in = pointsPerInch;
constexpr double mm = pointsPerMillimetre;

struct Grid {
    double width, height, round, margin;  // the label
    int across, down;
    double x0, y0, dx, dy;  // the first label's corner and the pitch
};

void sheet(TemplateFolder& into, const char* paper, const char* part, const Grid& grid,
           std::initializer_list<const char*> aliases) {
    const PaperSize size = standardPaperSizes().at(paper);
    Stock stock;
    stock.brand = "Avery";
    stock.part = part;
    stock.paper = paper;
    stock.pwgMedia = size.pwgMedia;
    stock.pageWidth = size.width;
    stock.pageHeight = size.height;
    stock.labelWidth = grid.width;
    stock.labelHeight = grid.height;
    stock.cornerRadius = grid.round;
    stock.marginX = stock.marginY = grid.margin;
    stock.layouts = {Layout{grid.across, grid.down}};
    for (int row = 0; row < grid.down; ++row)
        for (int column = 0; column < grid.across; ++column)
            stock.places.push_back({grid.x0 + column * grid.dx, grid.y0 + row * grid.dy});
    into.products.push_back({stock, {}});
    for (const char* alias : aliases) into.equivalents.push_back({"Avery", alias, "Avery", part});
}

// A roll's label as the printer driver gives its page, width by height in points, the feed
// along its long side; laid long side across on its page.
void roll(TemplateFolder& into, const char* brand, const char* part, double width, double height) {
    Stock stock;
    stock.brand = brand;
    stock.part = part;
    stock.roll = true;
    stock.pageWidth = stock.labelWidth = width > height ? width : height;
    stock.pageHeight = stock.labelHeight = width > height ? height : width;
    stock.marginX = stock.marginY = 1 * mm;
    stock.places = {Place{}};
    stock.layouts = {Layout{1, 1}};
    stock.pwgMedia = customMedia(stock.pageWidth, stock.pageHeight);
    into.products.push_back({stock, {}});
}

}  // namespace

// A stock a row.
// clang-format off
TemplateFolder builtInStocks() {
    TemplateFolder stocks;
    // The figures of the open label-template database (glabels-data 3.4, avery-us-templates.xml
    // and avery-iso-templates.xml), with the products it names as their equals.
    sheet(stocks, "US-Letter", "5160", {2.625 * in, 1 * in, 0.0625 * in, 0.0625 * in, 3, 10, 0.15625 * in, 0.5 * in, 2.78125 * in, 1 * in},
          {"5260", "5510", "5520", "5560", "5810", "5920", "5960", "5970", "5971", "5972", "5979", "5980", "6231",
           "6233", "6245", "6460", "6498", "8160", "8250", "8460", "8560", "8620", "8660", "8810", "8920", "8930",
           "15160", "18160", "18660", "25160"});
    sheet(stocks, "US-Letter", "5161", {4 * in, 1 * in, 0.0625 * in, 0.0625 * in, 2, 10, 0.15625 * in, 0.5 * in, 4.1875 * in, 1 * in},
          {"5261", "5961", "8161", "8461", "18161"});
    sheet(stocks, "US-Letter", "5162", {4 * in, 1.333333333 * in, 0.0625 * in, 0.0625 * in, 2, 7, 0.15625 * in, 0.833333333 * in, 4.1875 * in, 1.333333333 * in},
          {"5262", "5512", "5522", "5922", "5962", "8162", "8252", "8462", "8662", "8922", "8932", "15162", "18162", "18662"});
    sheet(stocks, "US-Letter", "5163", {4 * in, 2 * in, 0.125 * in, 0.125 * in, 2, 5, 0.1625 * in, 0.5 * in, 4.1875 * in, 2 * in},
          {"5263", "5513", "5523", "5795", "5923", "5963", "5978", "8163", "8253", "8463", "8663", "8763", "8923",
           "15163", "18163", "18663"});
    sheet(stocks, "US-Letter", "5164", {4 * in, 3.333333333 * in, 0.125 * in, 0.125 * in, 2, 3, 0.15625 * in, 0.5 * in, 4.1875 * in, 3.333333333 * in},
          {"5264", "5514", "5524", "6464", "6499", "8164", "8254", "8464"});
    sheet(stocks, "US-Letter", "5167", {1.75 * in, 0.5 * in, 0.0625 * in, 0.0625 * in, 4, 20, 0.28125 * in, 0.5 * in, 2.0625 * in, 0.5 * in},
          {"5267", "5667", "5927", "6467", "6504", "8167", "8567", "8667", "8927", "15167", "15267", "18167", "18667"});
    // The A4 figures are in points there.
    sheet(stocks, "A4", "7160", {181.4, 108.0, 5, 5, 3, 7, 21.2, 43.9, 187.2, 108.0}, {"L7160", "J8160"});
    sheet(stocks, "A4", "7161", {180.2, 132.6, 7, 5, 3, 6, 21, 23, 186.9, 132.5}, {"L7161", "J8161"});
    sheet(stocks, "A4", "7162", {280.9, 96.1, 5, 5, 2, 8, 11.3, 36.8, 290.5, 96.1}, {"L7162"});
    sheet(stocks, "A4", "7163", {280.9, 108, 5, 5, 2, 7, 9.5, 43, 292, 108}, {"L7163"});
    sheet(stocks, "A4", "7165", {280.8, 191.991, 0, 5.66929, 2, 4, 13.2378, 36.9638, 288.113, 191.991}, {"L7165", "J8165"});
    sheet(stocks, "A4", "8651", {108, 60.09, 5, 5, 5, 13, 13.32, 30.90, 115.09, 60.09}, {"L8651", "J8651", "J8551", "L7651", "L7551"});

    // Rolls the database has not: the page sizes of the LabelWriter driver's PPD (Debian
    // printer-driver-dymo 1.4, lw450.ppd, *PageSize), and a plain 4 x 6 inch shipping roll.
    roll(stocks, "Dymo", "30252", 79, 252);   // address, 28 x 89 mm
    roll(stocks, "Dymo", "30256", 167, 288);  // shipping, 59 x 102 mm
    roll(stocks, "Dymo", "30321", 102, 252);  // large address, 36 x 89 mm
    roll(stocks, "Dymo", "30330", 54, 144);   // return address, 19 x 51 mm
    roll(stocks, "Roll", "4x6", 4 * in, 6 * in);
    return stocks;
}
// clang-format on

}  // namespace sw::stocks

#pragma once

// The label-template files: the products of one folder's `*-templates.xml`, with the paper sizes
// of its `paper-sizes.xml`.
#include <map>
#include <string>
#include <vector>

#include "stocks/Stock.h"

namespace sw::stocks {

struct PaperSize {
    double width = 0, height = 0;  // points
    std::string pwgMedia;          // "na_letter_8.5x11in"; empty where the file names none
};
using PaperSizes = std::map<std::string, PaperSize>;  // by the templates' size="..." id

// US Letter and A4, for the built-in stocks and for template files where no paper-sizes.xml is.
PaperSizes standardPaperSizes();

// A product as a template describes it. `refusal` says why it cannot be printed on ("a round
// label"); its stock is then only its name.
struct Product {
    Stock stock;
    std::string refusal;
};

// A template that names another of the same brand as its equal (equiv="..."), or an alias the
// template lists.
struct Equivalent {
    std::string brand, part;
    std::string ofBrand, ofPart;
};

struct TemplateFolder {
    std::vector<Product> products;
    std::vector<Equivalent> equivalents;
};

// Adds the paper sizes of `path` (a paper-sizes.xml) to `papers`; a file that is not there adds
// none.
void readPaperSizes(const std::string& path, PaperSizes& papers, std::vector<std::string>& warnings);

// Adds the products of one template file. A template that cannot be read is left out with a
// warning that names it; a file that is not XML adds nothing and one warning.
void readTemplateFile(const std::string& path, const PaperSizes& papers, TemplateFolder& into,
                      std::vector<std::string>& warnings);

// The paper sizes, then every `*-templates.xml`, in the order of their names, of `folder`; a
// folder that is not there holds nothing.
TemplateFolder readTemplateFolder(const std::string& folder, PaperSizes& papers, std::vector<std::string>& warnings);

// The stocks the program knows without any template file: the commonest US Letter and A4 address
// sheets and the label printers' address and shipping rolls.
TemplateFolder builtInStocks();

}  // namespace sw::stocks

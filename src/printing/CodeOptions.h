#pragma once

// The codes a run of pages draws beside each label's lines: an Intelligent Mail barcode (--imb,
// a mailing list's), a QR code, Data Matrix, Aztec code or Code 128 of a template (--code), and
// the list of them all (--code-list).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Options.h"
#include "labels/Layout.h"
#include "pages/PageMaker.h"

namespace sw::print {

struct PageOptions;

// The tracking code's fixed fields and the serial number of the first barcode.
struct ImbFields {
    std::string barcodeId, serviceType, mailerId;
    std::uint64_t firstSerial = 1;
    int serialDigits() const { return mailerId.size() == 6 ? 9 : 6; }
    std::uint64_t lastSerial() const { return mailerId.size() == 6 ? 999'999'999 : 999'999; }
    // What the barcode numbered `serial` encodes, as the page module and the list of the codes
    // take it: its tracking code's 20 digits, a dash and the routing code.
    std::string value(std::uint64_t serial, std::string_view routing) const;
};

struct CodeOptions {
    pages::CodeKind kind = pages::CodeKind::none;
    std::string text;  // --code's TEMPLATE, in UTF-8
    ImbFields imb;
    std::string list;  // --code-list FILE, or empty

    // What the labels of a mailing list are to carry for these codes.
    labels::CodeWanted wanted() const;
};

// --imb (for `merge` alone, `forMerge`), --code and --code-list, for a command's table.
std::vector<cli::Option> codeOptions(bool forMerge);

// The codes as given, checked: an --imb that breaks the tracking code's rules, an unknown type of
// --code, both at once, either without --stock (a character printer draws no bars) and
// --code-list without a code are usage mistakes.
CodeOptions codeOptionsOf(const cli::Parsed& parsed, const PageOptions& pages);

// A usage mistake when --code-list names a file the run reads (`inputs`) or the one --output
// writes: the list would take its place.
void checkCodeListName(const PageOptions& pages, const std::vector<std::string>& inputs);

// A usage mistake when the stock's labels cannot hold the options' code, as the page module
// (loaded here) measures them.
void checkCodeRoom(const PageOptions& pages);

// The name of a kind in the list of codes and in --code ("qr", "imb"; "" for none).
const char* codeName(pages::CodeKind kind);

// A usage mistake unless `labels` barcodes, numbered from the first serial on, all keep within the
// serial's digits; it names the highest first serial that would number them all, if any does.
void checkSerials(const ImbFields& imb, std::uint64_t labels);

}  // namespace sw::print

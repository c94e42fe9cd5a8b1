#include "printing/CodeOptions.h"

#include <algorithm>
#include <filesystem>

#include "cli/Exit.h"
#include "pages/PagesLibrary.h"
#include "printing/PageOptions.h"
#include "printing/PageStock.h"
#include "printing/ProgressLine.h"

namespace sw::print {
namespace {

using cli::UsageError;

constexpr pages::CodeKind templateKinds[] = {pages::CodeKind::qr, pages::CodeKind::datamatrix, pages::CodeKind::code128,
                                             pages::CodeKind::aztec};

bool digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::string> fieldsOf(std::string_view text) {
    std::vector<std::string> fields(1);
    for (const char c : text) {
        if (c == ',') fields.emplace_back();
        else fields.back() += c;
    }
    return fields;
}

ImbFields imbOf(const std::string& value) {
    const std::vector<std::string> fields = fieldsOf(value);
    if (fields.size() < 3 || fields.size() > 4 || !std::all_of(fields.begin(), fields.end(), digits))
        throw UsageError("--imb takes BARCODE-ID,SERVICE-TYPE,MAILER-ID[,FIRST-SERIAL] in digits, such as "
                         "00,270,123456, not '" +
                         value + "'");
    ImbFields imb{fields[0], fields[1], fields[2]};
    if (imb.barcodeId.size() != 2 || imb.barcodeId[1] > '4')
        throw UsageError("--imb: the barcode identifier is 2 digits, the second 0 to 4, not '" + imb.barcodeId + "'");
    if (imb.serviceType.size() != 3)
        throw UsageError("--imb: the service type identifier is 3 digits, not '" + imb.serviceType + "'");
    const std::string& mailer = imb.mailerId;
    if (!(mailer.size() == 6 && mailer[0] != '9') && !(mailer.size() == 9 && mailer[0] == '9'))
        throw UsageError("--imb: the mailer identifier is 6 digits beginning 0 to 8, or 9 digits beginning 9, not '" +
                         mailer + "'");
    if (fields.size() == 4) {
        std::string serial = fields[3];
        serial.erase(0, std::min(serial.find_first_not_of('0'), serial.size() - 1));
        if (serial.size() > static_cast<std::size_t>(imb.serialDigits()))
            throw UsageError("--imb: the serial number beside a " + std::to_string(mailer.size()) +
                             "-digit mailer identifier is at most " + std::to_string(imb.serialDigits()) +
                             " digits, not '" + fields[3] + "'");
        imb.firstSerial = std::stoull(serial);
    }
    return imb;
}

cli::Refusal listNamed(std::string_view file) {
    if (file.empty()) return "--code-list names no file";
    // "-" would be a file of that name, beside a dry run's pages on standard output.
    if (file == "-") return "--code-list writes a file, not standard output: name one, such as codes.csv";
    return "";
}

pages::CodeKind kindNamed(std::string_view name) {
    for (const pages::CodeKind kind : templateKinds)
        if (name == codeName(kind)) return kind;
    return pages::CodeKind::none;
}

}  // namespace

std::string ImbFields::value(std::uint64_t serial, std::string_view routing) const {
    // The serial zero-padded to its width; checkSerials keeps every serial of a run within it.
    const std::string number = std::to_string(serial);
    const std::size_t width = static_cast<std::size_t>(serialDigits());
    std::string value = barcodeId + serviceType + mailerId;
    value.append(width - std::min(number.size(), width), '0');
    ((value += number) += '-') += routing;
    return value;
}

labels::CodeWanted CodeOptions::wanted() const {
    if (kind == pages::CodeKind::none) return {};
    if (kind == pages::CodeKind::imb) return {labels::CodeWanted::Source::routing, {}};
    return {labels::CodeWanted::Source::text, text};
}

const char* codeName(pages::CodeKind kind) {
    switch (kind) {
        case pages::CodeKind::imb: return "imb";
        case pages::CodeKind::qr: return "qr";
        case pages::CodeKind::datamatrix: return "datamatrix";
        case pages::CodeKind::code128: return "code128";
        case pages::CodeKind::aztec: return "aztec";
        default: return "";
    }
}

// An option a row, as --help lists them.
// clang-format off
std::vector<cli::Option> codeOptions(bool forMerge) {
    std::vector<cli::Option> options;
    if (forMerge)
        options.push_back({.name = "imb", .value = "BARCODE-ID,SERVICE-TYPE,MAILER-ID[,FIRST-SERIAL]",
                           .help = "with --stock: an Intelligent Mail barcode under each US\n"
                                   "address, its serial numbers from FIRST-SERIAL (1) up"});
    options.push_back({.name = "code", .value = "TYPE:TEMPLATE",
                       .help = forMerge ? "with --stock: a qr, datamatrix, code128 or aztec code on\n"
                                          "each label, of TEMPLATE: text with placeholders as a\n"
                                          "layout's, such as qr:https://example.org/r/{ID}"
                                        : "with --stock: a qr, datamatrix, code128 or aztec code of\n"
                                          "TEMPLATE's text on each label"});
    options.push_back({.name = "code-list", .value = "FILE", .check = listNamed,
                       .help = "with --imb or --code: every label's code into FILE, a CSV\n"
                               "(address,line,code,value), replaced once the run ends well"});
    return options;
}
// clang-format on

CodeOptions codeOptionsOf(const cli::Parsed& parsed, const PageOptions& pages) {
    CodeOptions codes;
    const bool imb = parsed.has("imb"), code = parsed.has("code");
    if (imb && code) throw UsageError("--code and --imb do not go together: a label carries one code");
    if (parsed.has("code-list") && !imb && !code)
        throw UsageError("--code-list lists the codes of --imb or --code: it takes one of them as well");
    if (imb) {
        codes.kind = pages::CodeKind::imb;
        codes.imb = imbOf(parsed.text("imb"));
    }
    if (code) {
        const std::string& given = parsed.text("code");
        const std::size_t colon = given.find(':');
        if (colon == std::string::npos)
            throw UsageError("--code takes TYPE:TEMPLATE, such as qr:https://example.org/r/{ID}, not '" + given + "'");
        codes.kind = kindNamed(given.substr(0, colon));
        if (codes.kind == pages::CodeKind::none)
            throw UsageError("--code's TYPE is qr, datamatrix, code128 or aztec, not '" + given.substr(0, colon) + "'");
        codes.text = given.substr(colon + 1);
        if (codes.text.empty()) throw UsageError("--code " + given + " has no TEMPLATE after its TYPE");
    }
    if (!pages.stock && (imb || code))
        throw UsageError(std::string(imb ? "--imb" : "--code") + " is for pages: a character printer draws no " +
                         (imb ? "bars" : "codes") + "; it takes --stock NAME as well");
    codes.list = parsed.text("code-list");
    return codes;
}

void checkCodeListName(const PageOptions& pages, const std::vector<std::string>& inputs) {
    const std::string& list = pages.codes.list;
    if (list.empty()) return;
    // The same file by another name too: a link, or ./ before it.
    const auto same = [&](const std::string& other) {
        std::error_code error;
        return !other.empty() && other != "-" && (other == list || std::filesystem::equivalent(list, other, error));
    };
    for (const std::string& input : inputs)
        if (same(input))
            throw UsageError("--code-list would replace " + input + ", which the run reads: name another file");
    if (same(pages.output)) throw UsageError("--code-list and --output name the same file '" + list + "'");
}

void checkCodeRoom(const PageOptions& pages) {
    if (pages.codes.kind == pages::CodeKind::none) return;
    if (const std::string refusal = codeRoomRefusal(pages::maker(), pages, pages.codes.kind); !refusal.empty())
        throw UsageError(refusal);
}

void checkSerials(const ImbFields& imb, std::uint64_t labels) {
    if (labels == 0 || imb.firstSerial + (labels - 1) <= imb.lastSerial()) return;
    // The way out: the highest first serial that still numbers them all, where there is one.
    const std::string way =
        labels - 1 <= imb.lastSerial()
            ? "; FIRST-SERIAL " + std::to_string(imb.lastSerial() - (labels - 1)) + " at most numbers them all"
            : "; a run numbers " + grouped(imb.lastSerial() + 1) + " at most: print the list in parts";
    throw UsageError("--imb: " + grouped(labels) + " barcodes numbered from " + std::to_string(imb.firstSerial) +
                     " pass " + std::to_string(imb.lastSerial()) + ", the last serial number of " +
                     std::to_string(imb.serialDigits()) + " digits beside a " + std::to_string(imb.mailerId.size()) +
                     "-digit mailer identifier" + way);
}

}  // namespace sw::print

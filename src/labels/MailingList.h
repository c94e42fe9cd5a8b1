#pragma once

// A mailing list as a source of labels: an address file read into its table, its labels made by
// the layout, checked against the label, in the order asked for, each address as many times as
// its copies say.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "addressfiles/Csv.h"
#include "labels/Addresses.h"
#include "labels/Layout.h"
#include "labels/Sources.h"

namespace sw::labels {

class Households;
class LabelFeed;

// What the list is read and ordered by.
struct ListOptions {
    std::string file;  // "-" for standard input
    bool header = true;
    char delimiter = 0;  // 0: guessed from the first line
    std::optional<int> across, lines, chars;
    std::uint64_t from = 1;
    std::string copiesFrom;  // the field that gives each address's copies, or empty
    std::string sort;        // a field's name or number, or empty
    bool unique = false;
    bool households = false;  // one label per postal address, its members' names joined
    Overflow overflow = Overflow::stop;
    std::string homeCountry;  // a country's code or name, or empty for the locale's
    std::string collation;    // the locale whose order --sort follows (LC_COLLATE's); empty: root
    CodeWanted code;          // the code each label carries beside its lines
};

// The sheet the list prints on: the source's, the options' sizes over its own.
LabelConfig sheetOf(const ListOptions& options, const LayoutSource& source);

class MailingList : public LabelTexts {
public:
    // The list in `bytes` with the layout and sheet of `source` (the options' sizes over its own),
    // its labels in UTF-8 for a page stock when `forPages`, each checked against the page
    // printer's `faces` when given, and fitted as `fit` measures it where one is given (and then
    // never cut to the sheet's grid). Warnings and the reason nothing is to print go on
    // `warnings`; a Failure or a UsageError for what ends the command.
    MailingList(const ListOptions& options, const LayoutSource& source, std::string bytes, bool forPages,
                std::FILE* warnings, const Faces* faces = nullptr, const LabelFit* fit = nullptr);
    ~MailingList() override;
    // The maker and the order refer to the table: the list stays where it was made.
    MailingList(const MailingList&) = delete;
    MailingList& operator=(const MailingList&) = delete;

    // Nothing to print (its reason said), and the status the command ends with then.
    bool nothingToPrint() const { return status_.has_value(); }
    int status() const { return status_.value_or(0); }

    std::size_t across() const { return across_; }
    LabelSize size() const { return size_; }
    // The addresses that print: those with no copies from --copies-from left out.
    std::size_t addresses() const { return addresses_; }
    // With --households, the households that print (their addresses counted by addresses()); else 0.
    std::size_t households() const { return households_ ? householdCount_ : 0; }

    // The --from that starts a run at label `index` (of count()): that label's address, counted
    // as --from counts, whatever this run's --from and copies.
    std::uint64_t fromOf(std::uint64_t index) const;
    // Of count(), the labels that carry a code (each address once, whatever its copies).
    std::uint64_t labelsWithCode() const;

    std::uint64_t count() const override { return order_.size(); }
    const MadeLabel& label(std::uint64_t index) override;

private:
    int make(const ListOptions& options, const LayoutSource& source, std::string bytes, bool forPages,
             std::FILE* warnings, const Faces* faces, const LabelFit* fit);

    addressfiles::CsvTable table_;
    Columns columns_;
    std::optional<LabelMaker> maker_;
    Order order_;
    std::size_t across_ = 1;
    LabelSize size_;
    std::size_t addresses_ = 0;
    std::uint64_t from_ = 1;
    std::vector<std::uint16_t> copies_;    // with --copies-from: each address's copies, in order
    std::vector<std::uint32_t> codeless_;  // the rows whose labels print without a code, in order
    std::size_t first_ = 0;                // the first row that is an address
    std::optional<int> status_;
    std::unique_ptr<Households> households_;
    std::size_t householdCount_ = 0;
    std::unique_ptr<LabelFeed> feed_;
};

}  // namespace sw::labels

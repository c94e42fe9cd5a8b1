/*
 * Turns the bytes of an address file into an ordered run of labels, or into the reason why nothing
 * prints. The constructor does it all through make: the bytes become a table, columns and layout
 * become a maker, and the rows are checked, sorted, cut down and repeated by their copies. The
 * steps pass row numbers of the table along in order_, so the table must not change once it is
 * read. If make ends the run, its status is kept; otherwise label() makes texts on demand, and
 * fromOf and labelsWithCode answer from what make left behind.
 */
#include "labels/MailingList.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "addressfiles/VCard.h"
#include "collation/Collator.h"
#include "core/Printable.h"
#include "labels/Copies.h"
#include "labels/Households.h"
#include "labels/LabelFeed.h"
#include "postal/Countries.h"
#include "postal/PostalAddress.h"
#include "system/Signals.h"

namespace sw::labels {
namespace {

// A run that prints nothing ends with a stop that came during it acted on, as a printing one does.
int endWithoutPrinting(int status) {
    signals::actOnStop();
    return status;
}

// The home country, the option's where it names one.
std::string homeCountryOf(const ListOptions& options) {
    const std::string home = postal::homeCountry(options.homeCountry);
    if (home.empty())
        throw UsageError("--home-country takes a country's code or name, such as DE, not '" + options.homeCountry +
                         "'");
    return home;
}

// What the addresses that stop a run have: with codes, a value the code cannot hold stops it too.
const char* notFitting(const LabelMaker& maker) {
    return maker.codeSource() == CodeWanted::Source::none ? "do not fit the label"
                                                          : "do not fit the label or cannot carry their codes";
}

// A list with no address in it: said, as nothing else would show why nothing printed.
int noAddresses(const std::string& name, std::FILE* warnings) {
    signals::actOnStop();
    std::fprintf(warnings, "stickerwrite: %s holds no addresses\n", printable(name).c_str());
    return 0;
}

}  // namespace

LabelConfig sheetOf(const ListOptions& options, const LayoutSource& source) {
    LabelConfig sheet = source.sheet;
    if (options.across) sheet.labelsAcross = static_cast<float>(*options.across);
    if (options.lines) sheet.linesPerLabel = static_cast<float>(*options.lines);
    if (options.chars) sheet.charsPerLabel = static_cast<float>(*options.chars);
    return sheet;
}

MailingList::MailingList(const ListOptions& options, const LayoutSource& source, std::string bytes, bool forPages,
                         std::FILE* warnings, const Faces* faces, const LabelFit* fit) {
    // Only a status of 0 or more is stored: status_ stays unset for a list that prints, which is
    // how nothingToPrint() tells it from a run that ends with status 0.
    if (const int status = make(options, source, std::move(bytes), forPages, warnings, faces, fit); status >= 0)
        status_ = status;
}

// Defined here because the header only declares Households and LabelFeed, and a unique_ptr needs
// the complete type to delete what it holds.
MailingList::~MailingList() = default;

const MadeLabel& MailingList::label(std::uint64_t index) {
    // The feed is given order_ and codeless_, which are final only once make is done, so it is
    // built at the first label asked for. Without --households it gets a null pointer.
    if (!feed_)
        feed_ = std::make_unique<LabelFeed>(table_, *maker_, order_, size_, codeless_, first_, households_.get());
    return feed_->label(static_cast<std::size_t>(index));
}

std::uint64_t MailingList::fromOf(std::uint64_t index) const {
    if (copies_.empty()) return from_ + index;
    // An address of no copies printed nothing: the one after it starts the run as well.
    std::size_t address = 0;
    // Passes over each address whose labels all lie before index. With from_ 1 and copies 2, 0, 3,
    // index 1 stays at the first address and gives 1; index 2 passes the first two and gives 3.
    for (std::uint64_t before = 0; address < copies_.size() && before + copies_[address] <= index; ++address)
        before += copies_[address];
    return from_ + address;
}

std::uint64_t MailingList::labelsWithCode() const {
    if (!maker_ || maker_->codeSource() == CodeWanted::Source::none) return 0;
    std::uint64_t coded = 0;
    // The search needs codeless_ in ascending row order. order_ may be sorted otherwise, so each
    // of its rows is looked up on its own.
    for (std::size_t i = 0; i < order_.size(); ++i)
        coded += !std::binary_search(codeless_.begin(), codeless_.end(), order_[i]);
    return coded;
}

// -1 when the list is to print, else the status the command ends with.
int MailingList::make(const ListOptions& options, const LayoutSource& source, std::string bytes, bool forPages,
                      std::FILE* warnings, const Faces* faces, const LabelFit* fit) {
    const std::string name = options.file == "-" ? "standard input" : options.file;
    const LabelConfig sheet = sheetOf(options, source);
    // A vCard file's table always has its row of names.
    const bool cards = addressfiles::isVCardFile(bytes), header = options.header || cards;
    table_ = cards ? addressfiles::readVCards(bytes, name, warnings, postal::printsAnAddress(homeCountryOf(options)))
                   : addressfiles::readCsv(
                         std::move(bytes), options.delimiter, name, [&](std::uint32_t line, const std::string& text) {
                             std::fprintf(warnings, "%s\n",
                                          printable(name + ":" + std::to_string(line) + ": " + text).c_str());
                         });
    // readVCards was not given the string to keep, so its buffer is still held here; the swap
    // frees it, which clear() need not do.
    if (cards) std::string().swap(bytes);
    // A header takes one row itself, so such a table needs at least two rows to hold an address,
    // and one without a header needs one.
    if (table_.rows.size() <= (header ? 1u : 0u)) return noAddresses(name, warnings);
    columns_ = columnsOf(table_, header, name);
    // The maker is handed the address of columns.postal and refers to the table, so both are
    // members that outlive this call, and these are only short names for them.
    const Columns& columns = columns_;
    const addressfiles::CsvTable& table = table_;
    const std::string home = homeCountryOf(options);
    // An address book's export prints as addresses; any other file a column a line.
    const bool postal = source.lines.empty() && columns.postal.recognised();
    const bool columnALine = source.lines.empty() && !postal;
    if (columnALine) maker_.emplace(columns.count, table);
    else
        maker_.emplace(parseLayout(postal ? std::vector<std::string>{"{@address}"} : source.lines, columns), table,
                       &columns.postal, home);
    LabelMaker& maker = *maker_;
    // This and makeCodes change what the maker makes from then on, so both come before
    // checkAddresses looks at the labels.
    if (forPages) maker.makeForPages();
    if (options.code.source != CodeWanted::Source::none) maker.makeCodes(options.code, columns, home);
    first_ = header ? 1 : 0;
    if (options.households) checkForHouseholds(columns, maker, columnALine);
    std::optional<std::size_t> sortColumn;
    addressfiles::CsvTable sortKeys;  // a part of the address to sort on, made for each row
    if (!options.sort.empty()) {
        // Looked up before the addresses are checked, so that a name that fits no column ends the
        // command before any warning about a label.
        sortColumn = columns.find(options.sort);
        if (isPart(*sortColumn))
            sortKeys = postal::sortKeys(table, header ? 1 : 0, columns.postal, home, partOf(*sortColumn));
    }

    std::optional<std::size_t> copiesColumn;
    if (!options.copiesFrom.empty()) {
        copiesColumn = columns.find(options.copiesFrom);
        if (isPart(*copiesColumn)) throw UsageError("--copies-from takes a column, not a part of the address");
    }

    across_ = static_cast<std::size_t>(sheet.labelsAcross);
    size_ = fit && fit->fitsEach() ? unboundedSize
                                   : LabelSize{static_cast<std::size_t>(sheet.charsPerLabel),
                                               static_cast<std::size_t>(sheet.linesPerLabel)};
    bool fits = true;
    order_ = checkAddresses(table, header ? 1 : 0, maker, size_, options.overflow, name, warnings, fits, faces, fit,
                            &codeless_);
    Order& order = order_;
    std::vector<std::uint16_t> copies;
    // Done even when labels do not fit, so that one run reports the bad copies as well as the bad
    // addresses before either stops it.
    const bool copiesFine = !copiesColumn || copiesFrom(table, header ? 1 : 0, *copiesColumn, name, warnings, copies);
    if (!fits && options.overflow == Overflow::stop) {
        std::fprintf(warnings,
                     "stickerwrite: nothing printed: the addresses above %s (--overflow cut or skip prints the list)\n",
                     notFitting(maker));
        return 1;
    }
    // Unlike a label that does not fit, a bad number of copies stops the run whatever --overflow
    // says.
    if (!copiesFine) {
        std::fprintf(warnings,
                     "stickerwrite: nothing printed: the copies above are not whole numbers from 0 to 1000\n");
        return 1;
    }
    std::unique_ptr<collation::Collator> collator;
    if (sortColumn) {
        collator = std::make_unique<collation::Collator>(options.collation);
        if (!collator->available()) {
            std::fprintf(warnings,
                         "stickerwrite: the collation library (ICU) cannot be loaded: sorted by character codes "
                         "(install %s for the language's order)\n",
                         collation::icuPackage().c_str());
            collator.reset();
        }
    }
    // A part has no column in the table, so the rows are sorted here by the keys made for them.
    // Clearing sortColumn then keeps arrange from looking for such a column.
    if (sortColumn && isPart(*sortColumn)) {
        sortByColumn(order.listed(), sortKeys, 0, collator.get(), partOf(*sortColumn) == postal::Part::name ? 2 : 1);
        sortColumn.reset();
    }
    // With households, --from counts households, which do not exist yet; passing 1 leaves every
    // address in until they are made.
    std::size_t addresses = arrange(order, table, maker, size_, sortColumn, collator.get(), options.unique,
                                    options.households ? 1 : options.from);
    if (options.households) {
        // Made after --unique, and counted by --from.
        households_ = std::make_unique<Households>(order.listed(), table, columns.postal, home);
        // A second check, because joined names can make a label longer than the one checked for
        // the row alone.
        if (!checkHouseholds(order.listed(), *households_, table, header ? 1 : 0, maker, size_, options.overflow, name,
                             warnings, fit)) {
            std::fprintf(
                warnings,
                "stickerwrite: nothing printed: the households above %s (--overflow cut or skip prints the list)\n",
                notFitting(maker));
            return 1;
        }
        // Counted before --from takes any away, for the message below. With 10 households, --from
        // 3 drops two; --from 11 drops all ten and leads to that message.
        addresses = order.size();
        order.dropFront(static_cast<std::size_t>(std::min<std::uint64_t>(options.from - 1, order.size())));
    }
    if (order.empty()) {
        if (addresses > 0)
            std::fprintf(warnings, "stickerwrite: --from %llu is past the last %s (%zu)\n",
                         static_cast<unsigned long long>(options.from), households_ ? "household" : "address",
                         addresses);
        return endWithoutPrinting(0);
    }
    addresses_ = order.size();
    from_ = options.from;
    if (households_) {
        householdCount_ = 0;
        addresses_ = 0;
        // copies is indexed by table row, not by place in the order. Households of 2 and 3
        // members, the second with no copies, count as one household and 2 addresses.
        for (std::size_t i = 0; i < order.size(); ++i)
            if (!copiesColumn || copies[order[i]] > 0) {
                ++householdCount_;
                addresses_ += households_->members(order[i]);
            }
    }
    if (copiesColumn) {
        std::vector<std::uint32_t>& rows = order.listed();
        copies_.reserve(rows.size());
        // Kept by place in the order, zeros included, and before repeatByCopies changes rows:
        // fromOf needs one entry for each address, not for each label.
        for (const std::uint32_t row : rows) copies_.push_back(copies[row]);
        if (!households_)
            addresses_ = static_cast<std::size_t>(
                std::count_if(rows.begin(), rows.end(), [&](std::uint32_t row) { return copies[row] > 0; }));
        repeatByCopies(rows, copies);
        // Reached when every address left has 0 copies, which is no error.
        if (order.empty()) return endWithoutPrinting(0);
    }
    return -1;
}

}  // namespace sw::labels

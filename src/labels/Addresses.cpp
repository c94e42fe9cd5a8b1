#include "labels/Addresses.h"

#include <algorithm>
#include <functional>

#include "core/Printable.h"
#include "core/Utf8.h"
#include "core/ProgramState.h"
#include "addressfiles/Charset.h"
#include "labels/Stretches.h"
#include "labels/WarningsInTurn.h"
#include "system/Signals.h"
#include "model/Failure.h"

namespace sw::labels {

std::string addressPlace(const std::string& fileName, const addressfiles::CsvRow& row, std::size_t number,
                         std::string_view what) {
    return ((fileName + ":" + std::to_string(row.line) + ": address " + std::to_string(number)) += what) += ": ";
}

std::string problemWords(const FitProblem& problem, const LabelSize& size) {
    if (problem.line == 0)
        return "needs " + std::to_string(problem.length) + " lines, the label holds " + std::to_string(size.height);
    return "line " + std::to_string(problem.line) + " is " + std::to_string(problem.length) +
           " characters, the label holds " + std::to_string(size.width);
}

std::string missingText(const std::vector<Faces::Missing>& missing) {
    std::string text = "no installed font has ", packages;
    char code[16];
    for (std::size_t i = 0; i < missing.size(); ++i) {
        const Faces::Missing& each = missing[i];
        if (i > 0) text += ", ";
        appendUtf8(text, each.character);
        std::snprintf(code, sizeof code, " (U+%04X)", static_cast<unsigned>(each.character));
        text += code;
        // Each package named once, in the order its characters come.
        if (each.package.empty()) continue;
        bool named = false;
        for (std::size_t j = 0; j < i && !named; ++j) named = missing[j].package == each.package;
        if (!named) (packages += packages.empty() ? "" : ", ") += each.package;
    }
    text += missing.size() == 1 ? "; it prints blank" : "; they print blank";
    if (!packages.empty()) text += " (Debian: " + packages + ")";
    return text;
}

const char* overflowOutcome(Overflow overflow) {
    return overflow == Overflow::cut ? "; cut to fit" : overflow == Overflow::skip ? "; left out" : "";
}

namespace {

// What would let a run that stops on this problem go on: more lines where a label can have them
// (nine at most), else cutting or leaving the address out.
std::string fixFor(const FitProblem& problem) {
    if (problem.line != 0) return "";
    if (problem.length > static_cast<std::size_t>(maxLabelLines)) return " (--overflow cut or skip)";
    return " (--lines " + std::to_string(problem.length) + ", or --overflow cut or skip)";
}

// One stretch of the addresses checked. With skip, once a row is left out, the rows kept.
struct Checked {
    bool fits = true;
    bool dropped = false;
    std::vector<std::uint32_t> kept;
    std::vector<std::uint32_t> codeless;  // the rows whose labels print without a code
};

Checked checkRange(const addressfiles::CsvTable& table, std::size_t first, std::size_t begin, std::size_t end,
                   const LabelMaker& maker, const LabelSize& size, Overflow overflow, const std::string& fileName,
                   WarningsInTurn& warningsInTurn, std::size_t stretch, const Faces* faces, const LabelFit* fit) {
    try {
        Checked checked;
        const std::string outcome = overflowOutcome(overflow);
        MadeLabel label;
        std::vector<Faces::Missing> missing;
        for (std::size_t r = begin; r < end; ++r) {
            if ((r & 0xFFF) == 0) signals::actOnStop();  // a stop acted on long before anything is printed
            const addressfiles::CsvRow row = table.rows[r];
            const std::size_t number = r - first + 1;
            maker.make(row, label);
            bool fine = true;
            const auto where = [&] { return addressPlace(fileName, row, number); };
            std::string codeProblem;
            if (fit && fit->fitsEach()) {
                if (const std::string problem = fit->problem(label, codeProblem); !problem.empty()) {
                    fine = false;
                    warningsInTurn.add(stretch, where() + problem + outcome);
                }
            } else {
                // A grid decides the lines; a code is still measured beside them.
                if (fit && !label.code.empty()) fit->problem(label, codeProblem);
                const std::vector<FitProblem> problems = fitProblems(label, size.width, size.height);
                for (const FitProblem& problem : problems)
                    warningsInTurn.add(stretch, where() + problemWords(problem, size) +
                                                    (overflow == Overflow::stop ? fixFor(problem) : outcome));
                fine = problems.empty();
            }
            // Told where the label prints, or would once the list fits; not of an address left out.
            if (maker.codeSource() == CodeWanted::Source::routing && !label.abroad && label.code.empty() &&
                (fine || overflow != Overflow::skip)) {
                const std::string& zip = label.postal.postcode;
                warningsInTurn.add(
                    stretch, where() +
                                 (zip.empty() ? "has no ZIP Code" : "ZIP Code \"" + zip + "\" makes no routing code") +
                                 "; printed without a barcode");
            }
            // A code that cannot be drawn goes as a line that does not fit: cut prints the label
            // without it.
            if (!codeProblem.empty()) {
                warningsInTurn.add(
                    stretch, where() + codeProblem + (overflow == Overflow::cut ? "; printed without it" : outcome));
                if (overflow != Overflow::cut) fine = false;
                checked.fits = false;
            }
            if (maker.codeSource() != CodeWanted::Source::none && (label.code.empty() || !codeProblem.empty()))
                checked.codeless.push_back(static_cast<std::uint32_t>(r));
            if (label.replaced) warningsInTurn.addReplaced(stretch, static_cast<std::uint32_t>(r));
            // Of what prints: an address left out prints nothing, a cut one what is left of it.
            if (faces && (fine || overflow == Overflow::cut)) {
                // A fitted label is cut by the page module, by width: its characters are all asked about.
                if (!fine && !(fit && fit->fitsEach())) cutToFit(label, size.width, size.height);
                missing.clear();
                faces->missing(label, missing);
                if (!missing.empty()) warningsInTurn.add(stretch, where() + missingText(missing));
            }
            warningsInTurn.addressDone(stretch);
            if (fine) {
                if (checked.dropped) checked.kept.push_back(static_cast<std::uint32_t>(r));
                continue;
            }
            checked.fits = false;
            if (overflow == Overflow::skip && !checked.dropped) {
                checked.dropped = true;
                for (std::size_t k = begin; k < r; ++k) checked.kept.push_back(static_cast<std::uint32_t>(k));
            }
        }
        warningsInTurn.finish(stretch);
        return checked;
    } catch (...) {
        warningsInTurn.abandon(std::current_exception());
        throw;
    }
}

}  // namespace

Order checkAddresses(const addressfiles::CsvTable& table, std::size_t first, const LabelMaker& maker,
                     const LabelSize& size, Overflow overflow, const std::string& fileName, std::FILE* warnings,
                     bool& fits, const Faces* faces, const LabelFit* fit, std::vector<std::uint32_t>* codeless) {
    // Lists of 131,072 addresses and more in stretches on several cores, what each finds told in
    // the file's order: a million addresses print in 1/1.4 of the time (1/1.2 on two cores).
    const std::size_t begin = std::min(first, table.rows.size()), count = table.rows.size() - begin;
    const std::size_t stretches = stretchesFor(count, 65536);
    const std::string shownName = printable(fileName);
    WarningsInTurn warningsInTurn(warnings, stretches, [&](std::uint32_t r, std::string& out) {
        ((((out += shownName) += ':') += std::to_string(table.rows[r].line)) += ": address ") +=
            std::to_string(r - first + 1);
        out += ": characters the printer lacks are printed as plain letters\n";
    });
    std::vector<Checked> checked(stretches);
    // Each stretch writes its warnings once the one before it has. The first to fail leaves its
    // failure with the turns, which ends the others' waits: that failure is thrown, not the end
    // of a wait, which an earlier stretch may have met.
    try {
        inStretches(stretches, [&](std::size_t k) {
            checked[k] = checkRange(table, first, begin + count * k / stretches, begin + count * (k + 1) / stretches,
                                    maker, size, overflow, fileName, warningsInTurn, k, faces, fit);
        });
    } catch (...) {
        warningsInTurn.rethrow();
        throw;
    }
    fits = std::all_of(checked.begin(), checked.end(), [](const Checked& c) { return c.fits; });
    if (codeless)
        for (Checked& each : checked) codeless->insert(codeless->end(), each.codeless.begin(), each.codeless.end());
    if (!fits && overflow == Overflow::stop) return {};
    if (std::none_of(checked.begin(), checked.end(), [](const Checked& c) { return c.dropped; }))
        return Order(static_cast<std::uint32_t>(begin), count);
    std::vector<std::uint32_t> kept;
    for (std::size_t k = 0; k < stretches; ++k) {
        if (checked[k].dropped) {
            kept.insert(kept.end(), checked[k].kept.begin(), checked[k].kept.end());
            std::vector<std::uint32_t>().swap(checked[k].kept);
            continue;
        }
        for (std::size_t r = begin + count * k / stretches; r < begin + count * (k + 1) / stretches; ++r)
            kept.push_back(static_cast<std::uint32_t>(r));
    }
    return Order(std::move(kept));
}

std::size_t arrange(Order& order, const addressfiles::CsvTable& table, const LabelMaker& maker, const LabelSize& size,
                    std::optional<std::size_t> sortColumn, collation::Collator* collator, bool unique,
                    std::uint64_t from) {
    if (sortColumn) sortByColumn(order.listed(), table, *sortColumn, collator);
    if (unique) keepUnique(order.listed(), table, maker, size);
    const std::size_t addresses = order.size();
    order.dropFront(static_cast<std::size_t>(std::min<std::uint64_t>(from - 1, order.size())));
    return addresses;
}

void sortByColumn(std::vector<std::uint32_t>& order, const addressfiles::CsvTable& table, std::size_t column,
                  collation::Collator* collator, std::size_t columns) {
    // Each address's key made once, one after another in one buffer; then the addresses in the
    // order of their keys, byte by byte.
    std::string keys, joined;
    std::vector<std::size_t> ends(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        if ((i & 0x3FF) == 0) signals::actOnStop();
        const addressfiles::CsvRow row = table.rows[order[i]];
        const std::string_view text = table.field(row, column);
        if (columns == 1) {
            if (collator) collator->appendKey(text, keys);
            else keys += addressfiles::foldedCase(text);  // code points, in UTF-8's order, without regard to case
        } else if (collator) {
            // U+FFFE weighs less than anything at every level: one key orders by the first
            // column, its ties by the next, level by level (the primary of both before case).
            joined = text;
            for (std::size_t c = column + 1; c < column + columns; ++c) (joined += "\uFFFE") += table.field(row, c);
            collator->appendKey(joined, keys);
        } else {
            for (std::size_t c = column; c < column + columns; ++c) {
                if (c > column) keys += '\0';
                keys += addressfiles::foldedCase(table.field(row, c));
            }
        }
        ends[i] = keys.size();
    }
    const auto key = [&](std::uint32_t i) {
        const std::size_t begin = i == 0 ? 0 : ends[i - 1];
        return std::string_view(keys).substr(begin, ends[i] - begin);
    };
    std::vector<std::uint32_t> positions(order.size());
    for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = static_cast<std::uint32_t>(i);
    // A stop is looked for every so many comparisons: the sort is left half done, which the
    // command that ends then never looks at.
    std::uint32_t comparisons = 0;
    std::stable_sort(positions.begin(), positions.end(), [&](std::uint32_t a, std::uint32_t b) {
        if ((++comparisons & 0x3FF) == 0) signals::actOnStop();
        return key(a) < key(b);
    });
    std::vector<std::uint32_t> sorted(order.size());
    for (std::size_t i = 0; i < positions.size(); ++i) sorted[i] = order[positions[i]];
    order = std::move(sorted);
}

}  // namespace sw::labels

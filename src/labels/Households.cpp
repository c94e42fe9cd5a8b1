#include "labels/Households.h"

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <unordered_map>

#include "addressfiles/Charset.h"
#include "core/Printable.h"
#include "labels/Stretches.h"
#include "postal/AddressKey.h"
#include "system/Signals.h"

namespace sw::labels {

std::string joinedNames(const std::vector<MemberName>& members) {
    std::vector<const MemberName*> named;
    std::vector<std::string> seen;
    for (const MemberName& member : members) {
        if (addressfiles::isBlank(member.full)) continue;
        std::string folded = addressfiles::foldedCase(member.full);
        if (std::find(seen.begin(), seen.end(), folded) != seen.end()) continue;  // one person twice
        seen.push_back(std::move(folded));
        named.push_back(&member);
    }
    if (named.empty()) return "";
    if (named.size() == 1) return std::string(named[0]->full);
    const std::string family = addressfiles::foldedCase(named[0]->family);
    const bool oneFamily = !family.empty() && std::all_of(named.begin(), named.end(), [&](const MemberName* m) {
        return !m->given.empty() && addressfiles::foldedCase(m->family) == family;
    });
    // Names written family name first (Japanese, Chinese, Korean, Hungarian ones in an export's
    // own columns) keep that order: "山田 太郎 & 花子", not "太郎 & 花子 山田". "Doe, Ann" is an
    // index's order, not the name's.
    const bool familyFirst = oneFamily && std::all_of(named.begin(), named.end(), [](const MemberName* m) {
                                 if (m->full.substr(0, m->family.size()) != m->family) return false;
                                 std::string_view rest = m->full.substr(m->family.size());
                                 while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
                                 return rest.substr(0, m->given.size()) == m->given;
                             });
    std::string text;
    if (familyFirst) {
        const std::string_view first = named[0]->full.substr(named[0]->family.size());
        (text += named[0]->family) += first.substr(0, first.find_first_not_of(' '));
    }
    for (std::size_t i = 0; i < named.size(); ++i) {
        if (i > 0) text += i + 1 == named.size() ? " & " : ", ";
        text += oneFamily ? named[i]->given : named[i]->full;
    }
    if (oneFamily && !familyFirst) (text += ' ') += named[0]->family;
    return text;
}

void checkForHouseholds(const Columns& columns, const LabelMaker& maker, bool columnALine) {
    // Without a header the columns may well be there, unnamed.
    if (!columns.named)
        throw UsageError("--households compares postal addresses, and with --no-header " + columns.fileName +
                         " names no columns");
    if (!columns.postal.hasStreet() && !columns.postal.hasLocality() && !columns.postal.hasPostcode())
        throw UsageError("--households compares postal addresses: " + columns.fileName +
                         " has no street, town or postal code column");
    if (maker.hasPart(postal::Part::name) || maker.hasPart(postal::Part::address)) return;
    const std::string mistake = "--households puts the names on {@name} or {@address}: ";
    // Without a label there is no layout to name: say why the file's own makes none.
    if (columnALine)
        throw UsageError(mistake + columns.fileName +
                         " is no address book's export, and prints a column a line (a --label with {@address} "
                         "prints its addresses)");
    throw UsageError(mistake + "the layout has neither");
}

bool Households::keyOf(std::uint32_t row, postal::PostalAddress& address, std::string& key) const {
    postal::makeAddress(columns_, table_, table_.rows[row], home_, address);
    key.clear();
    return postal::appendAddressKey(address, key);
}

Households::Households(std::vector<std::uint32_t>& order, const addressfiles::CsvTable& table,
                       const postal::PostalColumns& columns, std::string home)
    : table_(table), columns_(columns), home_(std::move(home)), next_(table.rows.size(), noRow) {
    group(order);
    joinNames(order);
}

void Households::group(std::vector<std::uint32_t>& order) {
    // As --unique finds its repeats: each address's key hashed on several cores, the hashes
    // looked up in order on this one (8 bytes an address kept, not the keys), then each member
    // so found compared with its household's first by the keys themselves, as a hash proves nothing.
    // An address with nothing to compare is a household of its own.
    const std::size_t count = order.size();
    std::vector<std::size_t> hashes(count);
    std::vector<char> alone(count);
    inStretchesOf(count, labelsAStretch, [&](std::size_t begin, std::size_t end) {
        postal::PostalAddress address;
        std::string key;
        for (std::size_t i = begin; i < end; ++i) {
            if (((i - begin) & 0x3FF) == 0) signals::actOnStop();
            alone[i] = !keyOf(order[i], address, key);
            hashes[i] = std::hash<std::string>{}(key);
        }
    });
    std::vector<std::uint32_t> first(count);  // the position of each one's household's first member
    {
        constexpr std::uint32_t empty = UINT32_MAX;
        std::size_t slots = 16;
        while (slots < count * 2) slots *= 2;
        std::vector<std::uint32_t> firstOf(slots, empty);  // open addressing, at most half full
        for (std::size_t i = 0; i < count; ++i) {
            if ((i & 0xFFFF) == 0) signals::actOnStop();
            first[i] = static_cast<std::uint32_t>(i);
            if (alone[i]) continue;
            std::size_t slot = hashes[i] & (slots - 1);
            while (firstOf[slot] != empty && hashes[firstOf[slot]] != hashes[i]) slot = (slot + 1) & (slots - 1);
            if (firstOf[slot] == empty) firstOf[slot] = static_cast<std::uint32_t>(i);
            first[i] = firstOf[slot];
        }
    }
    std::vector<std::size_t>().swap(hashes);
    std::vector<std::uint32_t> joining;
    for (std::size_t i = 0; i < count; ++i)
        if (first[i] != i) joining.push_back(static_cast<std::uint32_t>(i));
    std::vector<char> same(joining.size(), 1);
    inStretchesOf(joining.size(), labelsAStretch, [&](std::size_t begin, std::size_t end) {
        postal::PostalAddress address;
        std::string key, firstKey;
        for (std::size_t j = begin; j < end; ++j) {
            if (((j - begin) & 0x3FF) == 0) signals::actOnStop();
            keyOf(order[joining[j]], address, key);
            keyOf(order[first[joining[j]]], address, firstKey);
            same[j] = key == firstKey;
        }
    });
    if (std::find(same.begin(), same.end(), 0) != same.end()) {
        // Two addresses of one hash that differ: the keys themselves looked up, one by one.
        std::unordered_map<std::string, std::uint32_t> firstWith;
        postal::PostalAddress address;
        std::string key;
        for (std::size_t i = 0; i < count; ++i) {
            if ((i & 0x3FF) == 0) signals::actOnStop();
            first[i] = keyOf(order[i], address, key)
                           ? firstWith.emplace(key, static_cast<std::uint32_t>(i)).first->second
                           : static_cast<std::uint32_t>(i);
        }
    }
    // Each household's members chained in order, its first kept in the order.
    std::vector<std::uint32_t>& last = joining;  // the row of each household's last member so far
    last.assign(count, 0);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t head = first[i], row = order[i];
        if (head != i) next_[last[head]] = row;
        else order[kept++] = row;  // kept <= i: only positions read already are written
        last[head] = row;
    }
    order.resize(kept);
}

void Households::joinNames(const std::vector<std::uint32_t>& order) {
    // On several cores, each stretch's names in a text of its own, put together in order after.
    struct Piece {
        std::string names;
        std::vector<std::size_t> ends;
        std::vector<std::uint32_t> rows;
    };
    std::mutex made;
    std::map<std::size_t, Piece> pieces;
    inStretchesOf(order.size(), labelsAStretch, [&](std::size_t begin, std::size_t end) {
        Piece piece;
        std::vector<postal::PostalAddress> addresses;
        std::vector<MemberName> names;
        for (std::size_t i = begin; i < end; ++i) {
            if (((i - begin) & 0x3FF) == 0) signals::actOnStop();
            const std::uint32_t row = order[i];
            if (!shared(row)) continue;
            std::size_t members = 0;
            for (std::uint32_t r = row; r != noRow; r = next_[r], ++members) {
                if (addresses.size() <= members) addresses.emplace_back();
                postal::makeAddress(columns_, table_, table_.rows[r], home_, addresses[members]);
            }
            names.clear();
            for (std::size_t m = 0; m < members; ++m)
                names.push_back({addresses[m].name, addresses[m].familyName(), addresses[m].givenNames()});
            piece.names += joinedNames(names);
            piece.ends.push_back(piece.names.size());
            piece.rows.push_back(row);
        }
        const std::lock_guard<std::mutex> lock(made);
        pieces.emplace(begin, std::move(piece));
    });
    nameAt_.assign(table_.rows.size(), noRow);
    for (auto& [begin, piece] : pieces) {
        const std::size_t before = names_.size();
        names_ += piece.names;
        for (std::size_t k = 0; k < piece.rows.size(); ++k) {
            nameAt_[piece.rows[k]] = static_cast<std::uint32_t>(nameEnds_.size());
            nameEnds_.push_back(before + piece.ends[k]);
        }
        piece = Piece();
    }
}

std::size_t Households::members(std::uint32_t row) const {
    std::size_t count = 1;
    for (std::uint32_t r = next_[row]; r != noRow; r = next_[r]) ++count;
    return count;
}

std::string_view Households::name(std::uint32_t row) const {
    const std::uint32_t at = nameAt_[row];
    const std::size_t begin = at == 0 ? 0 : nameEnds_[at - 1];
    return std::string_view(names_).substr(begin, nameEnds_[at] - begin);
}

void Households::make(const LabelMaker& maker, std::uint32_t row, MadeLabel& label) const {
    if (!shared(row)) return maker.make(table_.rows[row], label);
    maker.make(table_.rows[row], label, name(row));
}

bool checkHouseholds(std::vector<std::uint32_t>& order, const Households& households,
                     const addressfiles::CsvTable& table, std::size_t first, const LabelMaker& maker,
                     const LabelSize& size, Overflow overflow, const std::string& fileName, std::FILE* warnings,
                     const LabelFit* fit) {
    // The labels checked on several cores, the problems found told in the order after.
    const std::string outcome = overflowOutcome(overflow);
    std::mutex found;
    std::map<std::size_t, std::vector<std::string>> problemsAt;  // by position in the order
    inStretchesOf(order.size(), labelsAStretch, [&](std::size_t begin, std::size_t end) {
        MadeLabel label, own;
        std::vector<std::string> problems;
        for (std::size_t i = begin; i < end; ++i) {
            if (((i - begin) & 0x3FF) == 0) signals::actOnStop();
            const std::uint32_t r = order[i];
            // A household of one prints its address's own label, checked already.
            if (!households.shared(r)) continue;
            households.make(maker, r, label);
            const addressfiles::CsvRow& row = table.rows[r];
            const std::string where = addressPlace(fileName, row, r - first + 1,
                                                   " (a household of " + std::to_string(households.members(r)) + ")");
            problems.clear();
            // What the first member's own label has told already (cut, it is printed) is not told twice.
            std::string code;  // the code's room is the first member's, checked with its label
            if (fit && fit->fitsEach()) {
                if (std::string problem = fit->problem(label, code); !problem.empty()) {
                    maker.make(row, own);
                    if (problem != fit->problem(own, code)) problems.push_back(where + problem + outcome);
                }
            } else if (const std::vector<FitProblem> seen = fitProblems(label, size.width, size.height);
                       !seen.empty()) {
                maker.make(row, own);
                const std::vector<FitProblem> told = fitProblems(own, size.width, size.height);
                for (const FitProblem& problem : seen) {
                    if (std::any_of(told.begin(), told.end(), [&](const FitProblem& t) {
                            return t.line == problem.line && t.length == problem.length;
                        }))
                        continue;
                    problems.push_back(where + problemWords(problem, size) + outcome);
                }
            }
            if (problems.empty()) continue;
            const std::lock_guard<std::mutex> lock(found);
            problemsAt.emplace(i, problems);
        }
    });
    for (const auto& [at, problems] : problemsAt)
        for (const std::string& problem : problems) std::fprintf(warnings, "%s\n", printable(problem).c_str());
    if (problemsAt.empty()) return true;
    if (overflow == Overflow::stop) return false;
    if (overflow == Overflow::skip) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < order.size(); ++i)
            if (problemsAt.find(i) == problemsAt.end()) order[kept++] = order[i];
        order.resize(kept);
    }
    return true;
}

}  // namespace sw::labels

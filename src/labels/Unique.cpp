// --unique: the addresses whose finished label repeats an earlier one's left out.
#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "labels/Addresses.h"
#include "labels/Stretches.h"
#include "system/Signals.h"

namespace sw::labels {
namespace {

// The finished label as one text, its lines apart, into `text`.
void finished(const addressfiles::CsvTable& table, const LabelMaker& maker, std::uint32_t row, const LabelSize& size,
              MadeLabel& label, std::string& text) {
    maker.make(table.rows[row], label);
    cutToFit(label, size.width, size.height);
    text.clear();
    for (std::size_t i = 0; i < label.lines.size(); ++i) (text += label.line(i)) += '\n';
    // A code is part of the label: the same lines with another code are another label.
    if (!label.code.empty()) (text += '\0') += label.code;
}

// One address after another, each label compared with those kept so far: the sure way, taken
// only when two different labels share a hash.
void keepUniqueOneByOne(std::vector<std::uint32_t>& order, const addressfiles::CsvTable& table, const LabelMaker& maker,
                        const LabelSize& size) {
    std::unordered_multimap<std::size_t, std::uint32_t> seen;
    seen.reserve(order.size());
    MadeLabel label;
    std::string text, earlier;
    std::size_t kept = 0, looked = 0;
    for (const std::uint32_t row : order) {
        if ((++looked & 0x3FF) == 0) signals::actOnStop();
        finished(table, maker, row, size, label, text);
        const std::size_t hash = std::hash<std::string>{}(text);
        bool repeated = false;
        for (auto [at, end] = seen.equal_range(hash); at != end && !repeated; ++at) {
            finished(table, maker, at->second, size, label, earlier);
            repeated = earlier == text;
        }
        if (repeated) continue;
        seen.emplace(hash, row);
        order[kept++] = row;
    }
    order.resize(kept);
}

}  // namespace

void keepUnique(std::vector<std::uint32_t>& order, const addressfiles::CsvTable& table, const LabelMaker& maker,
                const LabelSize& size) {
    // Every label made and hashed on several cores; then, on this one, each hash looked up among
    // those before it (only the hashes are kept, 8 bytes an address); then each repeat found so
    // compared with its earlier label on several cores again, as a hash alone proves nothing. A stop
    // in any stretch ends them all (each looks for it).
    const std::size_t count = order.size();
    std::vector<std::size_t> hashes(count);
    inStretchesOf(count, labelsAStretch, [&](std::size_t begin, std::size_t end) {
        MadeLabel label;
        std::string text;
        for (std::size_t i = begin; i < end; ++i) {
            if (((i - begin) & 0x3FF) == 0) signals::actOnStop();
            finished(table, maker, order[i], size, label, text);
            hashes[i] = std::hash<std::string>{}(text);
        }
    });

    // Open addressing on the positions of the first label of each hash, at most half full.
    constexpr std::uint32_t empty = UINT32_MAX;
    std::size_t slots = 16;
    while (slots < count * 2) slots *= 2;
    std::vector<std::uint32_t> firstOf(slots, empty);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> repeats;  // a position and the earlier one
    for (std::size_t i = 0; i < count; ++i) {
        if ((i & 0xFFFF) == 0) signals::actOnStop();
        std::size_t slot = hashes[i] & (slots - 1);
        while (firstOf[slot] != empty && hashes[firstOf[slot]] != hashes[i]) slot = (slot + 1) & (slots - 1);
        if (firstOf[slot] == empty) firstOf[slot] = static_cast<std::uint32_t>(i);
        else repeats.emplace_back(static_cast<std::uint32_t>(i), firstOf[slot]);
    }
    std::vector<std::uint32_t>().swap(firstOf);
    std::vector<std::size_t>().swap(hashes);

    std::vector<char> same(repeats.size(), 1);
    inStretchesOf(repeats.size(), labelsAStretch, [&](std::size_t begin, std::size_t end) {
        MadeLabel label;
        std::string text, earlier;
        for (std::size_t r = begin; r < end; ++r) {
            if (((r - begin) & 0x1FF) == 0) signals::actOnStop();
            finished(table, maker, order[repeats[r].first], size, label, text);
            finished(table, maker, order[repeats[r].second], size, label, earlier);
            same[r] = text == earlier;
        }
    });
    if (std::find(same.begin(), same.end(), 0) != same.end()) return keepUniqueOneByOne(order, table, maker, size);

    std::size_t kept = 0, next = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (next < repeats.size() && repeats[next].first == i) {
            ++next;
            continue;
        }
        order[kept++] = order[i];
    }
    order.resize(kept);
}

}  // namespace sw::labels

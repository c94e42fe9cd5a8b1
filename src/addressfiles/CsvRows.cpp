/*
 * Packs each row's line and its fields' ends into a few bytes while a table is read, and works the
 * full numbers out again on lookup. CsvRows gets an endField for each field but a row's last, then
 * endRow, which hands the line on to LineNumbers. Side tables hold what the small entries cannot,
 * in ascending order, as the binary searches need.
 */
#include "addressfiles/CsvRows.h"

#include <algorithm>

namespace sw::addressfiles {

void LineNumbers::push(std::uint32_t line) {
    const std::size_t row = count_++;
    const std::uint32_t before = last_;
    last_ = line;
    if ((row & ((1u << blockShift) - 1)) == 0) {
        blockLine_.push_back(line);
        return;
    }
    // Signed and 64 bits wide, so that a line not after the previous one gives a negative gap,
    // kept in far_, instead of wrapping.
    const std::int64_t gap = std::int64_t{line} - before - 1;
    if (gap == 0) return;
    const std::size_t piece = row >> gapShift;
    if (gaps_.size() <= piece) gaps_.resize(piece + 1);
    if (!gaps_[piece]) gaps_[piece].reset(new std::uint8_t[std::size_t{1} << gapShift]());
    std::uint8_t& kept = gaps_[piece][row & ((1u << gapShift) - 1)];
    if (gap > 0 && gap < 255) {
        kept = static_cast<std::uint8_t>(gap);
        return;
    }
    kept = 255;
    far_.emplace_back(static_cast<std::uint32_t>(row), line);
}

std::uint32_t LineNumbers::operator[](std::size_t row) const {
    const std::size_t block = row >> blockShift, start = block << blockShift, piece = row >> gapShift;
    if (piece >= gaps_.size() || !gaps_[piece]) return blockLine_[block] + static_cast<std::uint32_t>(row - start);
    const std::uint8_t* gaps = gaps_[piece].get() - (piece << gapShift);
    std::uint32_t below = 0;  // lines from row i to `row`
    for (std::size_t i = row; i > start; --i) {
        if (gaps[i] == 255) {
            const auto at =
                std::lower_bound(far_.begin(), far_.end(), std::make_pair(static_cast<std::uint32_t>(i), 0u));
            return at->second + below;
        }
        below += 1u + gaps[i];
    }
    return blockLine_[block] + below;
}

CsvRow CsvRows::operator[](std::size_t r) const {
    CsvRow row;
    row.firstField = firstField_[r];
    const std::uint32_t next = r + 1 < size() ? firstField_[r + 1] : nextFirst_;
    // The last field has no entry in lows_, hence the + 1: for a row of one field, next equals
    // firstField.
    row.fieldCount = next - row.firstField + 1;
    row.line = lines_[r];
    row.textBegin = r == 0 ? 0 : ends_[r - 1];
    row.textEnd = ends_[r];
    return row;
}

// With textBegin 65530 and an end at 65540, low is 4, and 4 - 65530 in 16 bits is 10, giving 65530
// + 10. In a longer row one low half can fit two places, so the high half is looked up.
std::uint32_t CsvRows::fieldEnd(const CsvRow& row, std::size_t column) const {
    const std::size_t field = row.firstField + column;
    const std::uint16_t low = lows_[field];
    // A row of less than 64 KiB holds one end for each low half, counted from its beginning.
    if (row.textEnd - row.textBegin <= 0xFFFFu)
        return row.textBegin + static_cast<std::uint16_t>(low - static_cast<std::uint16_t>(row.textBegin));
    const auto after = std::upper_bound(highs_.begin(), highs_.end(), field,
                                        [](std::size_t f, const auto& high) { return f < high.first; });
    return ((after - 1)->second << 16) | low;
}

void CsvRows::endField(std::size_t end) {
    const std::uint32_t high = static_cast<std::uint32_t>(end >> 16);
    if (highs_.empty() || highs_.back().second != high)
        highs_.emplace_back(static_cast<std::uint32_t>(lows_.size()), high);
    lows_.push_back(static_cast<std::uint16_t>(end));
}

void CsvRows::endRow(std::size_t end, std::uint32_t line) {
    firstField_.push_back(nextFirst_);
    ends_.push_back(static_cast<std::uint32_t>(end));
    lines_.push(line);
    nextFirst_ = static_cast<std::uint32_t>(lows_.size());
}

void CsvRows::dropFields(std::size_t fields) {
    lows_.truncate(fields);
    while (!highs_.empty() && highs_.back().first >= fields) highs_.pop_back();
}

}  // namespace sw::addressfiles

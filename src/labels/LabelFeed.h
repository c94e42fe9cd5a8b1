#pragma once

// The labels of a run, each made (and cut to fit) as the printing comes to it.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "labels/Addresses.h"
#include "labels/Households.h"

namespace sw::labels {

class LabelFeed {
public:
    // The labels of this many addresses asked for last stay as they were made: a row of a sheet
    // holds at most 15 labels, and asks for its addresses in order.
    static constexpr std::size_t kept = 16;

    // `codeless`: the rows whose labels print without a code, in order; rows from `first` on
    // are addresses. With `households`, each row of the order is a household's first member.
    LabelFeed(const addressfiles::CsvTable& table, const LabelMaker& maker, const Order& order, LabelSize size,
              const std::vector<std::uint32_t>& codeless, std::size_t first, const Households* households = nullptr)
        : table_(table),
          maker_(maker),
          order_(order),
          size_(size),
          codeless_(codeless),
          first_(first),
          households_(households) {}

    // Addresses are asked for in order, each as many times as it is printed.
    const MadeLabel& label(std::size_t address) {
        Made& made = made_[address % kept];
        if (!made.ready || made.address != address) {
            const std::uint32_t row = order_[address];
            if (households_) households_->make(maker_, row, made.label);
            else maker_.make(table_.rows[row], made.label);
            cutToFit(made.label, size_.width, size_.height);
            if (!made.label.code.empty() && std::binary_search(codeless_.begin(), codeless_.end(), row))
                made.label.code.clear();
            made.label.number = row - first_ + 1;
            made.label.fileLine = table_.rows[row].line;
            made.address = address;
            made.ready = true;
        }
        return made.label;
    }

private:
    struct Made {
        MadeLabel label;
        std::size_t address = 0;
        bool ready = false;
    };

    const addressfiles::CsvTable& table_;
    const LabelMaker& maker_;
    const Order& order_;
    LabelSize size_;
    const std::vector<std::uint32_t>& codeless_;
    std::size_t first_;
    const Households* households_;
    std::array<Made, kept> made_;
};

}  // namespace sw::labels

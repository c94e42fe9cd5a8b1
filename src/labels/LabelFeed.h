#pragma once

// The labels of a run, each made (and cut to fit) as the printing comes to it.
#include <array>
#include <cstddef>

#include "labels/Addresses.h"

namespace sw::labels {

class LabelFeed {
public:
    // The labels of this many addresses asked for last stay as they were made: a row of a sheet
    // holds at most 15 labels, and asks for its addresses in order.
    static constexpr std::size_t kept = 16;

    LabelFeed(const addressfiles::CsvTable& table, const LabelMaker& maker, const Order& order, LabelSize size)
        : table_(table), maker_(maker), order_(order), size_(size) {}

    // Addresses are asked for in order, each as many times as it is printed.
    const MadeLabel& label(std::size_t address) {
        Made& made = made_[address % kept];
        if (!made.ready || made.address != address) {
            maker_.make(table_.rows[order_[address]], made.label);
            cutToFit(made.label, size_.width, size_.height);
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
    std::array<Made, kept> made_;
};

}  // namespace sw::labels

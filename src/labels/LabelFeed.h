#pragma once

// The labels of a run made ahead of the printing, a batch at a time on other threads.
#include <algorithm>
#include <array>
#include <deque>
#include <future>
#include <vector>

#include "labels/Addresses.h"
#include "system/Signals.h"

namespace sw::merge {

class LabelFeed {
public:
    static constexpr std::size_t batch = 8192, inFlight = 4, ring = inFlight + 2;

    LabelFeed(const CsvTable& table, const LabelMaker& maker, const Order& order, LabelSize size)
        : table_(table), maker_(maker), order_(order), size_(size) {
        for (auto& labels : batches_) labels.resize(batch);
        for (std::size_t b = 0; b < inFlight; ++b) launch(b);
    }

    const MadeLabel& label(std::size_t address) {
        const std::size_t wanted = address / batch;
        while (collected_ <= wanted) {
            pending_.front().get();
            pending_.pop_front();
            // Into the buffer of the batch before the one before this.
            launch(collected_++ + inFlight);
        }
        return batches_[wanted % ring][address % batch];
    }

private:
    void launch(std::size_t number) {
        const std::size_t start = number * batch;
        if (start >= order_.size()) return;
        pending_.push_back(signals::startWorker([&] {
            return std::async(std::launch::async, [this, start, labels = &batches_[number % ring]] {
                const std::size_t end = std::min(order_.size(), start + batch);
                for (std::size_t a = start; a < end; ++a) {
                    MadeLabel& label = (*labels)[a - start];
                    maker_.make(table_.rows[order_[a]], label);
                    cutToFit(label, size_.width, size_.height);
                }
            });
        }));
    }

    const CsvTable& table_;
    const LabelMaker& maker_;
    const Order& order_;
    LabelSize size_;
    std::array<std::vector<MadeLabel>, ring> batches_;
    std::deque<std::future<void>> pending_;
    std::size_t collected_ = 0;
};


}  // namespace sw::merge

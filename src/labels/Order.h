#pragma once

// The rows a run prints, in the order it prints them.
#include <cstdint>
#include <vector>

namespace sw::labels {

// While none is left out or moved, a stretch of the table's rows, held as its ends: a list of a
// million addresses costs nothing more than its table. Listed row by row once that changes.
class Order {
public:
    Order() = default;
    Order(std::uint32_t first, std::size_t count) : first_(first), count_(count) {}
    explicit Order(std::vector<std::uint32_t> rows) : listed_(true), rows_(std::move(rows)) {}

    std::size_t size() const { return listed_ ? rows_.size() : count_; }
    bool empty() const { return size() == 0; }
    std::uint32_t operator[](std::size_t i) const {
        return listed_ ? rows_[i] : first_ + static_cast<std::uint32_t>(i);
    }

    // The rows one by one, to be moved or left out.
    std::vector<std::uint32_t>& listed() {
        if (!listed_) {
            rows_.resize(count_);
            for (std::size_t i = 0; i < count_; ++i) rows_[i] = first_ + static_cast<std::uint32_t>(i);
            listed_ = true;
        }
        return rows_;
    }

    // Leaves out the first n (or all there are).
    void dropFront(std::size_t n) {
        if (n > size()) n = size();
        if (listed_) {
            rows_.erase(rows_.begin(), rows_.begin() + static_cast<long>(n));
            return;
        }
        first_ += static_cast<std::uint32_t>(n);
        count_ -= n;
    }

private:
    bool listed_ = false;
    std::uint32_t first_ = 0;
    std::size_t count_ = 0;
    std::vector<std::uint32_t> rows_;
};

}  // namespace sw::labels

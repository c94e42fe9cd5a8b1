#pragma once

// Where a table's rows and fields lie in its text, in as little memory as that takes: a row's
// first field and where its text ends (8 bytes), each field but a row's last the low half of where
// it ends (2 bytes), and line numbers only where a row does not begin on the line after the one
// before it. Stored in fixed pieces, so that nothing is reserved ahead of what was read and a
// table that grows is never copied. The 8 bytes a row keep 20,000,000 one-letter rows within
// 2.5 times the file and 8 bytes a row; the 2 a field, a million addresses' peak at 61 MB, not 69.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace sw::addressfiles {

struct CsvRow {
    std::uint32_t firstField;  // the number of the row's first field in the table
    std::uint32_t fieldCount;
    std::uint32_t line;       // the file's line the row begins on, from 1
    std::uint32_t textBegin;  // where its fields' text begins and ends in the table's text
    std::uint32_t textEnd;
};

// A vector in pieces of 2^shift entries: it grows a piece at a time and never moves what it holds.
template <class T, unsigned shift = 15>
class Pieces {
public:
    static constexpr std::size_t piece = std::size_t{1} << shift;

    std::size_t size() const { return size_; }
    const T& operator[](std::size_t i) const { return pieces_[i >> shift][i & (piece - 1)]; }
    T& operator[](std::size_t i) { return pieces_[i >> shift][i & (piece - 1)]; }
    const T& back() const { return (*this)[size_ - 1]; }
    void push_back(const T& value) {
        if ((size_ >> shift) == pieces_.size())
            pieces_.emplace_back(new T[piece]);  // left uninitialised: untouched pages cost nothing
        (*this)[size_++] = value;
    }
    // Back to the first n entries; the pieces past them given back.
    void truncate(std::size_t n) {
        size_ = n;
        pieces_.resize((n + piece - 1) >> shift);
    }

private:
    std::vector<std::unique_ptr<T[]>> pieces_;
    std::size_t size_ = 0;
};

// The rows' lines: each block of 16 rows the line of its first, and beside each other row, in
// pieces made only where a file has any such row, how many lines more than one it lies below the
// row before it (255: more, or fewer, kept aside).
class LineNumbers {
public:
    void push(std::uint32_t line);
    std::uint32_t operator[](std::size_t row) const;

private:
    static constexpr unsigned blockShift = 4, gapShift = 16;
    std::vector<std::uint32_t> blockLine_;
    std::vector<std::unique_ptr<std::uint8_t[]>> gaps_;         // per 2^gapShift rows; null while all are 0
    std::vector<std::pair<std::uint32_t, std::uint32_t>> far_;  // (row, line) for a gap of 255
    std::size_t count_ = 0;
    std::uint32_t last_ = 0;
};

class CsvRows {
public:
    class Iterator {
    public:
        Iterator(const CsvRows& rows, std::size_t at) : rows_(&rows), at_(at) {}
        CsvRow operator*() const { return (*rows_)[at_]; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return at_ != other.at_; }

    private:
        const CsvRows* rows_;
        std::size_t at_;
    };

    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.size() == 0; }
    CsvRow operator[](std::size_t r) const;
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, size()}; }

    // Where field `column` of the row ends, for a field before its row's last.
    std::uint32_t fieldEnd(const CsvRow& row, std::size_t column) const;

    // A table is made a row at a time: each field that ends before the row's last (its end in
    // the text), then the row, which ends at `end`, its text beginning where the row before it ended.
    void endField(std::size_t end);
    void endRow(std::size_t end, std::uint32_t line);
    // The fields ended since the last row, to be left out with dropFields (a blank row).
    std::size_t fields() const { return lows_.size(); }
    void dropFields(std::size_t fields);

private:
    Pieces<std::uint32_t> firstField_, ends_;
    Pieces<std::uint16_t> lows_;
    std::uint32_t nextFirst_ = 0;
    // Where the high half of the fields' ends changes: (field, high half) from that field on.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> highs_;
    LineNumbers lines_;
};

}  // namespace sw::addressfiles

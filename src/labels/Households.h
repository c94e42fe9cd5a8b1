#pragma once

// --households: the addresses that share a postal address printed as one label, the names of
// those who live there joined on its name line.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "labels/Addresses.h"

namespace sw::labels {

// A member's name as written, and as --sort @name takes it apart.
struct MemberName {
    std::string_view full, family, given;
};

// The names of a household's members, in their order, on one line: "Ann & Bob Doe" and "Ann, Bob
// & Cid Doe" where all share one family name ("山田 太郎 & 花子" where each name is written family
// name first), else "Ann Doe & Bob Roe". A name that is blank, or that an earlier member has
// (case aside), is left out.
std::string joinedNames(const std::vector<MemberName>& members);

// A UsageError where the list cannot be printed by households: a file without the columns of a
// postal address, or a layout without {@name} or {@address}, where the joined names go
// (`columnALine`: no label was given, and the file is no address book's, a column a line).
void checkForHouseholds(const Columns& columns, const LabelMaker& maker, bool columnALine);

class Households {
public:
    // Gathers the addresses of `order` (rows of `table`, with the address book's `columns`) whose
    // postal addresses are the same: each household stays where its first member is, and the
    // rest of its members leave `order`. The names of each household are joined then, once.
    Households(std::vector<std::uint32_t>& order, const addressfiles::CsvTable& table,
               const postal::PostalColumns& columns, std::string home);

    // How many addresses the household that `row` is the first of holds, and whether more than one.
    std::size_t members(std::uint32_t row) const;
    bool shared(std::uint32_t row) const { return next_[row] != noRow; }
    // The names of a household of more than one, joined.
    std::string_view name(std::uint32_t row) const;
    // The household's label: its first member's, its name the members' joined.
    void make(const LabelMaker& maker, std::uint32_t row, MadeLabel& label) const;

private:
    static constexpr std::uint32_t noRow = UINT32_MAX;
    // False where the address has nothing to compare but its country.
    bool keyOf(std::uint32_t row, postal::PostalAddress& address, std::string& key) const;
    void group(std::vector<std::uint32_t>& order);
    void joinNames(const std::vector<std::uint32_t>& order);

    const addressfiles::CsvTable& table_;
    const postal::PostalColumns& columns_;
    std::string home_;
    std::vector<std::uint32_t> next_;  // each row's next member of its household, noRow after the last
    // The joined names one after another: the end of each in nameEnds_, its place there in
    // nameAt_ by the household's first row.
    std::string names_;
    std::vector<std::size_t> nameEnds_;
    std::vector<std::uint32_t> nameAt_;
};

// Checks the label of each household of more than one address in `order` as checkAddresses
// checks an address's, and writes each problem on `warnings` ("list.csv:2: address 1 (a household
// of 2): line 1 is 41 characters, the label holds 34"). With skip those households leave
// `order`. False when one does not fit with stop.
bool checkHouseholds(std::vector<std::uint32_t>& order, const Households& households,
                     const addressfiles::CsvTable& table, std::size_t first, const LabelMaker& maker,
                     const LabelSize& size, Overflow overflow, const std::string& fileName, std::FILE* warnings,
                     const LabelFit* fit = nullptr);

}  // namespace sw::labels

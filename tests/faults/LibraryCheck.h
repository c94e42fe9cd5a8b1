#pragma once

// What the library may hold after the program was stopped in the middle of changing it, judged
// against the library before the change and the library after it had run to its end.
#include <cstdint>
#include <string>
#include <vector>

namespace sw::test {

namespace check {

using Bytes = std::vector<std::uint8_t>;
constexpr std::size_t recordLength = 473;

inline Bytes record(const Bytes& file, int n) {
    Bytes bytes(recordLength, 0);
    const std::size_t start = static_cast<std::size_t>(n - 1) * recordLength;
    for (std::size_t i = 0; i < recordLength && start + i < file.size(); ++i) bytes[i] = file[start + i];
    return bytes;
}

inline int count(const Bytes& file) {
    return file.size() < 2 ? 0 : static_cast<std::int16_t>(file[0] | (file[1] << 8));
}

// The records in use, 2 to the count, whole.
inline std::vector<Bytes> inUse(const Bytes& file) {
    std::vector<Bytes> records;
    for (int n = 2; n <= count(file); ++n) records.push_back(record(file, n));
    return records;
}

inline std::string title(const Bytes& record) { return std::string(record.begin() + 8, record.begin() + 23); }

}  // namespace check

// Empty when the library is sound, else what is wrong. Sound is: the library before, or the one
// after, or the delete's shift part way: record 1 with the old count, and the records in use those
// after the delete with one of them in two neighbouring records, or with the vacated last record
// (what stood past the last label before) at the end. Every record in use is then a whole label
// saved before, and none of them is missing.
inline std::string libraryProblem(const check::Bytes& found, const check::Bytes& before, const check::Bytes& after) {
    using namespace check;
    if (found.size() % 128 != 0) return "the library's length " + std::to_string(found.size()) + " is not whole blocks";
    const int n = count(found);
    if (n < 1 || (n > 1 && static_cast<std::size_t>(n - 1) * recordLength >= found.size()))
        return "the count " + std::to_string(n) + " does not fit a file of " + std::to_string(found.size()) + " bytes";
    const auto records = inUse(found);
    if (records == inUse(before) || records == inUse(after)) return "";
    const auto done = inUse(after);
    if (n == count(before) && records.size() == done.size() + 1) {
        for (std::size_t p = 0; p + 1 < records.size(); ++p) {
            if (records[p] != records[p + 1]) continue;
            auto once = records;
            once.erase(once.begin() + static_cast<long>(p));
            if (once == done) return "";
        }
        if (records.back() == record(before, n + 1) && std::vector<Bytes>(records.begin(), records.end() - 1) == done)
            return "";
    }
    std::string titles;
    for (const auto& r : records) titles += " [" + title(r) + "]";
    return "the records in use are neither the library before nor after nor a shift part way:" + titles;
}

}  // namespace sw::test

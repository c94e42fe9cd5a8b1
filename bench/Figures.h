#pragma once

// What the figures of the real program share: its path, a working directory of its own, the
// environment it runs in, and a row of the table, the median of each side and of their ratios.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "Child.h"

namespace bench {

namespace fs = std::filesystem;

inline std::string program, rawWrite;
inline long peakMemory = 0;  // kB, the largest VmHWM of the program seen

struct WorkDir {
    WorkDir() {
        std::string pattern = (fs::temp_directory_path() / "stickerwrite-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
        path = pattern;
    }
    ~WorkDir() { fs::remove_all(path); }
    fs::path path;
};

// No spooler the program could find, no sound, a UTF-8 terminal.
inline std::vector<std::string> environmentIn(const fs::path& dir) {
    return {"PATH=/usr/bin:/bin",  "HOME=" + dir.string(),   "LANG=C.UTF-8",
            "TERM=xterm-256color", "STICKERWRITE_SOUND=off", "CUPS_SERVER=" + (dir / "no-spooler.sock").string()};
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline std::vector<double> ratios(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> r;
    for (std::size_t i = 0; i < a.size(); ++i) r.push_back(a[i] / b[i]);
    return r;
}

inline void row(const std::string& figure, const std::string& unit, const std::vector<double>& ours,
                const std::string& peerName, const std::vector<double>& peer, const std::string& goal) {
    std::printf("| %-34s | %10.3f %-3s | %-22s %10.3f %-3s | %6.2fx | %-10s |\n", figure.c_str(), median(ours),
                unit.c_str(), peerName.c_str(), median(peer), unit.c_str(), median(ratios(ours, peer)), goal.c_str());
    std::fflush(stdout);
}

// A delete on a full library in the real program, and the directory beside it.
void libraryFigures(int pairs);

}  // namespace bench

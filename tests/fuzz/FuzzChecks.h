// What the fuzz targets check, the same way in each: a broken check aborts, so that the fuzzer
// keeps the input that broke it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "labels/Layout.h"

namespace sw::fuzz {

[[noreturn]] inline void broken(const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
}

// A label after cutToFit: no line wider than the label, and no byte that would command a printer
// (a C0 control or DEL).
inline void checkCutLines(const labels::MadeLabel& label, std::size_t width) {
    for (std::size_t i = 0; i < label.lines.size(); ++i) {
        const std::string_view line = label.line(i);
        if (line.size() > width) broken("a line wider than the label after the cut");
        for (const char c : line)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) broken("a control code on a label");
    }
}

}  // namespace sw::fuzz

#pragma once

// What a call writes on stderr, the descriptor itself redirected, so that what the program writes
// with fprintf, fputs or write is all caught.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>

namespace sw::test {

// The status `run` gives and what it wrote on stderr (4 KB of it at most).
template <typename Run>
std::pair<int, std::string> stderrOf(Run run) {
    std::fflush(stderr);
    std::FILE* captured = std::tmpfile();
    const int saved = dup(fileno(stderr));
    dup2(fileno(captured), fileno(stderr));
    const int status = run();
    std::fflush(stderr);
    dup2(saved, fileno(stderr));
    close(saved);
    std::string text(4096, '\0');
    std::rewind(captured);
    text.resize(std::fread(text.data(), 1, text.size(), captured));
    std::fclose(captured);
    return {status, text};
}

}  // namespace sw::test

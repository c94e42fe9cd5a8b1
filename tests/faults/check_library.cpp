// check_library FOUND BEFORE AFTER: says what is wrong with the library FOUND after a stop in the
// middle of a change from BEFORE to AFTER, and exits 1; exits 0 when it is sound.
#include <cstdio>
#include <fstream>
#include <iterator>

#include "LibraryCheck.h"

namespace {

sw::test::check::Bytes contents(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: check_library FOUND BEFORE AFTER\n");
        return 2;
    }
    const std::string problem = sw::test::libraryProblem(contents(argv[1]), contents(argv[2]), contents(argv[3]));
    if (problem.empty()) return 0;
    std::printf("%s: %s\n", argv[1], problem.c_str());
    return 1;
}

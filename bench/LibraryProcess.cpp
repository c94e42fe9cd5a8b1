// The real program on a full library: a delete of its first label from the Enter of the title to
// the directory drawn again, beside the directory itself, and the peak memory they take.
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "Figures.h"

namespace bench {
namespace {

// A full library of 32,766 labels, as the program writes them: a header holding the count, then
// records of 473 bytes (count, lines, across, characters, a title of 15, nine lines of 50).
void writeFullLibrary(const fs::path& path) {
    constexpr int labels = 32766;
    constexpr std::size_t record = 473;
    std::string bytes(record * (labels + 1), '\0');
    auto putShort = [&](std::size_t at, int value) {
        bytes[at] = static_cast<char>(value & 0xFF);
        bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
    };
    putShort(0, labels + 1);
    for (int k = 1; k <= labels; ++k) {
        const std::size_t at = record * static_cast<std::size_t>(k);
        putShort(at, k);
        putShort(at + 2, 5);
        putShort(at + 4, 1);
        putShort(at + 6, 34);
        char title[16];
        std::snprintf(title, sizeof title, "L%05d", k);
        bytes.replace(at + 8, 15, std::string(title) + std::string(15 - std::strlen(title), ' '));
        for (int i = 0; i < 9; ++i) bytes.replace(at + 23 + 50 * static_cast<std::size_t>(i), 50, std::string(50, ' '));
    }
    bytes.resize((bytes.size() + 127) / 128 * 128, '\0');
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

void libraryFigures(int pairs) {
    WorkDir dir;
    std::ofstream(dir.path / "STKRWRIT.CNF", std::ios::binary).write("\1\0\5\0\42\0\0\0\0\0", 10);  // sound off
    writeFullLibrary(dir.path / "reference.lbs");
    std::vector<double> deletes, directories;
    for (int i = 0; i < pairs; ++i) {
        fs::copy_file(dir.path / "reference.lbs", dir.path / "STKRWRIT.LBS", fs::copy_options::overwrite_existing);
        const int fd = ::open((dir.path / "STKRWRIT.LBS").c_str(), O_RDONLY);  // on the disk before the clock starts
        ::fsync(fd);
        ::close(fd);
        Child child({program}, environmentIn(dir.path), dir.path);
        child.expect("Return to DOS.");
        child.send("1");
        child.expect("Main Menu");
        auto start = Clock::now();
        child.send("h");
        child.expect("Press <D>");
        directories.push_back(bench::millisecondsSince(start));
        child.send("d");
        child.expect("Enter Title");
        child.send("L00001");
        while (child.anything(50)) {  // the title echoed
        }
        start = Clock::now();
        child.send("\r");
        child.expect("Press <D>");
        deletes.push_back(bench::millisecondsSince(start));
        peakMemory = std::max(peakMemory, child.status("VmHWM"));
    }
    row("delete the first of 32,766 labels", "ms", deletes, "directory of 32,766", directories, "50 ms");
}

}  // namespace bench

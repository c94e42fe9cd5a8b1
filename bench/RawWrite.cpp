// The peer of a printout: the bytes of the file it is given, held in memory, written to the
// printer file in plain 64 KiB writes once a key arrives on its terminal.
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s BYTES-FILE PRINTER-FILE\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    termios mode{};
    tcgetattr(0, &mode);
    mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    tcsetattr(0, TCSANOW, &mode);
    std::printf("ready to print\n");
    std::fflush(stdout);
    char key;
    if (read(0, &key, 1) != 1) return 1;
    const int fd = open(argv[2], O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return 1;
    constexpr std::size_t chunk = 64 * 1024;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = bytes.size() - at < chunk ? bytes.size() - at : chunk;
        const ssize_t put = write(fd, bytes.data() + at, length);
        if (put <= 0) return 1;
        at += static_cast<std::size_t>(put);
    }
    close(fd);
    std::printf("printed\n");
    std::fflush(stdout);
    if (read(0, &key, 1) != 1) return 0;
    return 0;
}

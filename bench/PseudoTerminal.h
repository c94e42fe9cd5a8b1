#pragma once

// A real pseudo-terminal of 80 x 25 for the benchmarks: the program's end is `output` and
// `input`; a thread reads the other end and counts the bytes the terminal was sent.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace bench {

class PseudoTerminal {
public:
    PseudoTerminal() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(master_);
        unlockpt(master_);
        const int slave = open(ptsname(master_), O_RDWR | O_NOCTTY);
        winsize size{25, 80, 0, 0};
        ioctl(slave, TIOCSWINSZ, &size);
        output = fdopen(slave, "w");
        input = fdopen(dup(slave), "r");
        reader_ = std::thread([this] {
            char buffer[65536];
            for (ssize_t got; (got = read(master_, buffer, sizeof buffer)) > 0;) bytes += got;
        });
    }
    ~PseudoTerminal() {
        std::fclose(output);
        std::fclose(input);
        close(master_);
        reader_.join();
    }
    std::FILE* output;
    std::FILE* input;
    std::atomic<long> bytes{0};

private:
    int master_;
    std::thread reader_;
};

}  // namespace bench

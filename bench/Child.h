#pragma once

// A program started on a pseudo-terminal of 80 x 25 of its own, as a user's terminal runs it:
// keys go in at the master end, and what it draws is read there and searched for texts.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class Child {
public:
    // Starts argv[0] with exactly `environment`, in `directory`.
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
          const std::filesystem::path& directory) {
        winsize size{25, 80, 0, 0};
        started = Clock::now();
        pid_ = forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ < 0) throw std::runtime_error("cannot start a program on a pseudo-terminal");
        if (pid_ == 0) {
            std::vector<char*> args, env;
            for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            for (const auto& e : environment) env.push_back(const_cast<char*>(e.c_str()));
            args.push_back(nullptr);
            env.push_back(nullptr);
            if (chdir(directory.c_str()) != 0) _exit(126);
            execve(args[0], args.data(), env.data());
            _exit(127);
        }
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
    // Asked to end, as a user's kill would; killed when it has not within a second.
    ~Child() {
        kill(pid_, SIGTERM);
        for (int i = 0; i < 1000 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i) {
            drain();
            usleep(1000);
        }
        if (waitpid(pid_, nullptr, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(master_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }

    // Takes in what the program has drawn so far, without waiting; false once it has gone.
    bool drain() {
        char buffer[65536];
        for (;;) {
            const ssize_t got = read(master_, buffer, sizeof buffer);
            if (got > 0) {
                seen_.append(buffer, static_cast<std::size_t>(got));
                if (seen_.size() > 1 << 20) seen_.erase(0, seen_.size() - (1 << 19));
                continue;
            }
            return !(got == 0 || (got < 0 && errno == EIO));
        }
    }

    // Sends keys; what was drawn before them no longer counts for wait().
    void send(const std::string& keys) {
        drain();
        seen_.clear();
        if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
            throw std::runtime_error("cannot send keys");
    }

    // Waits until the program has drawn `text` since the last keys; true when it did.
    bool wait(const std::string& text, double seconds = 20) {
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            if (!drain()) return seen_.find(text) != std::string::npos;
            if (seen_.find(text) != std::string::npos) return true;
            if (Clock::now() > deadline) return false;
            pollfd ready{master_, POLLIN, 0};
            poll(&ready, 1, 10);
        }
    }
    void expect(const std::string& text) {
        if (!wait(text)) throw std::runtime_error("the program never drew \"" + text + "\"");
    }
    // True when something arrives within `ms` milliseconds.
    bool anything(int ms) {
        pollfd ready{master_, POLLIN, 0};
        return poll(&ready, 1, ms) > 0 && drain();
    }
    const std::string& seen() const { return seen_; }

    // A line of /proc/PID/status, as its number.
    long status(const std::string& field) const {
        FILE* file = fopen(("/proc/" + std::to_string(pid_) + "/status").c_str(), "r");
        if (!file) return -1;
        char line[256];
        long value = -1;
        while (fgets(line, sizeof line, file))
            if (std::string(line).rfind(field + ":", 0) == 0) value = std::stol(line + field.size() + 1);
        fclose(file);
        return value;
    }

    Clock::time_point started;

private:
    pid_t pid_ = -1;
    int master_ = -1;
    std::string seen_;
};

}  // namespace bench

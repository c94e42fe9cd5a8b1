// Where no spooler can answer, the printer file is chosen without loading libcups; anything that
// might answer is left to libcups.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>

#include "doubles/ScriptedProgram.h"
#include "destinations/LpOptions.h"
#include "destinations/SpoolerProbe.h"

namespace sw::test {
namespace {

// Sets a variable for the test's lifetime, or removes it for nullptr.
class Variable {
public:
    Variable(const char* name, const char* value) : name_(name) {
        // The old value is copied before the variable changes, since the text getenv points to may
        // not outlast setenv.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // A variable that was unset is removed again, not left set to an empty text.
    ~Variable() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Held as a pointer, so the name must outlive the object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

// A socket that accepts connections (never answered) on a path or on a port of this machine.
struct Listener {
    explicit Listener(const std::string& path) : fd(socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, path.c_str());
        // Binding creates the socket's file, which close() leaves behind; the test's TempDir,
        // declared first and so destroyed last, removes it.
        EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(listen(fd, 4), 0);
    }
    Listener() : fd(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(listen(fd, 4), 0);
        // With port 0 in the address, bind let the system pick a free port; getsockname reads back
        // which one.
        socklen_t size = sizeof address;
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
    }
    ~Listener() { close(fd); }
    int fd;
    int port = 0;
};

TEST(SpoolerProbe, OnlyAServerHereThatRefusesCountsAsNone) {
    TempDir dir;
    const std::string socketPath = (dir.path() / "cups.sock").string();
    Listener onSocket(socketPath);
    Listener onPort;
    int closedPort;
    {
        // Closed at the end of this block, so its port has no listener left and a connection there
        // is refused.
        Listener gone;
        closedPort = gone.port;
    }
    const struct {
        std::string server;
        bool mayAnswer;
    } cases[] = {
        {(dir.path() / "no-spooler.sock").string(), false},
        {socketPath, true},
        {"localhost:" + std::to_string(closedPort), false},
        {"127.0.0.1:" + std::to_string(closedPort), false},
        {"localhost:" + std::to_string(onPort.port), true},
        {"printers.example.org", true},  // elsewhere: only libcups can tell
        {"printers.example.org:" + std::to_string(closedPort), true},
    };
    for (const auto& c : cases) {
        Variable server("CUPS_SERVER", c.server.c_str());
        EXPECT_EQ(spoolerMayAnswer(), c.mayAnswer) << c.server;
    }
}

TEST(SpoolerProbe, TheUsersClientConfNamesTheServer) {
    TempDir dir;
    const std::string socketPath = (dir.path() / "cups.sock").string();
    Listener onSocket(socketPath);
    std::filesystem::create_directories(dir.path() / ".cups");
    std::ofstream(dir.path() / ".cups" / "client.conf") << "# the user's own\n  \nservername " << socketPath << "\n";
    // CUPS_SERVER is removed so that the file under HOME is what names the server.
    Variable server("CUPS_SERVER", nullptr);
    Variable home("HOME", dir.path().c_str());
    EXPECT_TRUE(spoolerMayAnswer());
}

TEST(SpoolerProbe, SettingsAreTheWordAfterTheFirstKeyword) {
    TempDir dir;
    const auto path = (dir.path() / "lpoptions").string();
    // For Default, the commented line is passed over and the bare keyword gives no word, so the
    // fourth line supplies labels/wide; media=roll after it and the later Default line are
    // ignored.
    std::ofstream(path) << "Dest other\n# Default commented\ndefault\nDefault  labels/wide media=roll\nDefault late\n";
    EXPECT_EQ(settingIn(path, "Default"), "labels/wide");
    EXPECT_EQ(settingIn(path, "Dest"), "other");
    // A keyword not found and a file that is not there both give an empty text.
    EXPECT_EQ(settingIn(path, "ServerName"), "");
    EXPECT_EQ(settingIn((dir.path() / "missing").string(), "Default"), "");
}

}  // namespace
}  // namespace sw::test

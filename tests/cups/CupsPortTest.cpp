// The printer ports on a real print spooler: a private scheduler started for each test in a
// directory of its own and stopped again, the machine's own spooler untouched.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <signal.h>
#include <unistd.h>

#include "doubles/ScriptedProgram.h"
#include "model/Failure.h"
#include "destinations/ChoosingPrinterPort.h"
#include "destinations/CupsPrinterPort.h"
#include "destinations/SpoolerWait.h"
#include "system/Signals.h"

namespace sw::test {
namespace {

const std::string script = std::string(CUPS_TEST_DIR) + "/private-cupsd";

std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class Spooler : public ::testing::Test {
protected:
    // libcups reads CUPS_SERVERROOT once per process: one for all the tests, emptied after each.
    static void SetUpTestSuite() {
        etc_ = new TempDir;
        setenv("CUPS_SERVERROOT", etc_->path().c_str(), 1);
    }
    static void TearDownTestSuite() {
        delete etc_;
        etc_ = nullptr;
    }
    void SetUp() override {
        if (std::system("command -v cupsd >/dev/null && command -v lpadmin >/dev/null") != 0)
            GTEST_SKIP() << "cupsd or lpadmin is not installed (scripts/install-deps installs them)";
        spool_ = dir.path() / "spool";
        socket_ = (spool_ / "cups.sock").string();
        // Nothing of the user's own: no lpoptions, no destination from the environment.
        setenv("HOME", dir.path().c_str(), 1);
        std::filesystem::create_directories(lpoptions().parent_path());
        setenv("CUPS_SERVER", socket_.c_str(), 1);
        unsetenv("PRINTER");
        unsetenv("LPDEST");
        cupsSetServer(socket_.c_str());
        ASSERT_EQ(shell("start"), 0) << "the private spooler did not start";
        started_ = true;
    }
    void TearDown() override {
        setSpoolerPatience(std::chrono::seconds(spoolerPatienceSeconds));
        if (started_) {
            ::kill(cupsdPid(), SIGCONT);
            shell("stop");
        }
        std::filesystem::remove(etc_->path() / "lpoptions");
    }

    int shell(const std::string& command, const std::string& rest = "") {
        return std::system((script + " " + command + " '" + spool_.string() + "' " + rest).c_str());
    }
    int lp(const std::string& command) { return std::system(("CUPS_SERVER='" + socket_ + "' " + command).c_str()); }
    void addQueue(const std::string& name) { ASSERT_EQ(shell("queue", name), 0); }
    // Where lpoptions -d keeps the user's default: root's is the machine's.
    std::filesystem::path lpoptions() const {
        return getuid() == 0 ? etc_->path() / "lpoptions" : dir.path() / ".cups" / "lpoptions";
    }
    pid_t cupsdPid() const { return static_cast<pid_t>(std::stol(slurp(spool_ / "cupsd.pid"))); }
    std::string printed(const std::string& queue) const { return slurp(spool_ / (queue + ".out")); }

    // The queue's jobs once none is waiting or printing any more, as title and state.
    std::vector<std::pair<std::string, ipp_jstate_t>> finishedJobs(const std::string& queue) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            cups_job_t* jobs = nullptr;
            const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
            std::vector<std::pair<std::string, ipp_jstate_t>> result;
            bool busy = false;
            for (int i = 0; i < count; ++i) {
                result.emplace_back(jobs[i].title ? jobs[i].title : "", jobs[i].state);
                busy = busy || jobs[i].state < IPP_JSTATE_STOPPED;
            }
            cupsFreeJobs(count, jobs);
            if (!busy || std::chrono::steady_clock::now() > deadline) return result;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    // Lines through the printer channel onto the port, as one printout.
    static void print(PrinterPort& port, const std::string& title, const std::vector<std::string>& lines) {
        WaitCountingDisplay display;
        Printer printer(port, display);
        printer.setTitle(title);
        for (const auto& line : lines) printer.printLine(line);
        printer.endPrintout();
    }
    // What the printer channel makes of the same lines.
    static std::string channelBytes(const std::vector<std::string>& lines) {
        CapturedPrinterPort captured;
        print(captured, "", lines);
        return captured.received;
    }

    static inline TempDir* etc_ = nullptr;
    TempDir dir;
    WaitCountingDisplay display;
    SystemCalls calls;
    std::filesystem::path spool_;
    std::string socket_;
    bool started_ = false;
};

// Lines as the printouts send them: blanks, a long line the channel breaks, control codes and
// the upper half of the character set.
const std::vector<std::string> lines = {
    "   Jane Doe",
    "",
    std::string(85, '*'),
    "\x1b"
    "E bold\x0c",
    "caf\xe9 \xb0\xdb\xff",
};

TEST_F(Spooler, APrintoutIsOneRawJobWithTheBytesOfTheChannelUnchanged) {
    addQueue("labels");
    ASSERT_EQ(lp("lpadmin -d labels"), 0);
    ChoosingPrinterPort port(calls, dir.path() / "STKRWRIT.PRN", display);
    for (const char* title : {"Stickerwrite labels", "Stickerwrite test labels", "Stickerwrite manual"}) {
        print(port, title, lines);
        // The file device starts its file afresh for every job: it holds the last printout.
        const auto jobs = finishedJobs("labels");
        ASSERT_FALSE(jobs.empty());
        EXPECT_EQ(jobs.back().first, title) << "the newest job comes last";
        EXPECT_EQ(jobs.back().second, IPP_JSTATE_COMPLETED);
        EXPECT_EQ(printed("labels"), channelBytes(lines)) << title;
    }
    EXPECT_EQ(finishedJobs("labels").size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "STKRWRIT.PRN"));
}

TEST_F(Spooler, ThePrinterEnvironmentChoosesTheDestination) {
    addQueue("labels");
    addQueue("other");
    ASSERT_EQ(lp("lpadmin -d labels"), 0);
    for (const char* variable : {"PRINTER", "LPDEST"}) {
        setenv(variable, "other", 1);
        auto port = CupsPrinterPort::defaultDestination();
        ASSERT_TRUE(port);
        EXPECT_EQ(port->destination(), "other") << variable;
        unsetenv(variable);
    }
    auto port = CupsPrinterPort::defaultDestination();
    ASSERT_TRUE(port);
    EXPECT_EQ(port->destination(), "labels");
    // The user's own default, as lpoptions -d writes it.
    std::ofstream(lpoptions()) << "Default other\n";
    port = CupsPrinterPort::defaultDestination();
    ASSERT_TRUE(port);
    EXPECT_EQ(port->destination(), "other");
}

TEST_F(Spooler, APrinterFileWinsAndWithoutADefaultDestinationOneIsMade) {
    addQueue("labels");
    // No default destination yet: the printer file is made.
    ChoosingPrinterPort port(calls, dir.path() / "STKRWRIT.PRN", display);
    print(port, "Stickerwrite labels", lines);
    EXPECT_EQ(slurp(dir.path() / "STKRWRIT.PRN"), channelBytes(lines));
    EXPECT_TRUE(finishedJobs("labels").empty());

    // Now there is one, but the printer file is there and wins, appended to as ever.
    ASSERT_EQ(lp("lpadmin -d labels"), 0);
    print(port, "Stickerwrite labels", lines);
    EXPECT_EQ(slurp(dir.path() / "STKRWRIT.PRN"), channelBytes(lines) + channelBytes(lines));
    EXPECT_TRUE(finishedJobs("labels").empty());

    // A regular printer file never keeps a write waiting, so the channel may gather its lines.
    port.open("Stickerwrite labels");
    EXPECT_FALSE(port.writesMayWait());
    port.close();
}

TEST_F(Spooler, AQueueThatRejectsJobsIsAFailureNamingItAndTheSpoolersWords) {
    addQueue("labels");
    ASSERT_EQ(lp("lpadmin -d labels && cupsreject -r 'out of labels' labels"), 0);
    ChoosingPrinterPort port(calls, dir.path() / "STKRWRIT.PRN", display);
    try {
        print(port, "Stickerwrite labels", lines);
        FAIL() << "a rejected job went unnoticed";
    } catch (const Failure& failure) {
        const std::string message = failure.what();
        EXPECT_EQ(message.rfind("Cannot start a printout on the spooler's printer \"labels\": ", 0), 0u) << message;
        EXPECT_NE(message.find("not accepting jobs"), std::string::npos) << message;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "STKRWRIT.PRN")) << "no bytes went elsewhere";
}

TEST_F(Spooler, ASpoolerThatIsDownIsAFailureWhenTheUserNamesADestination) {
    addQueue("labels");
    ASSERT_EQ(shell("stop"), 0);
    started_ = false;
    ChoosingPrinterPort port(calls, dir.path() / "STKRWRIT.PRN", display);
    setenv("PRINTER", "labels", 1);
    try {
        print(port, "Stickerwrite labels", lines);
        FAIL() << "printed on a spooler that is down";
    } catch (const Failure& failure) {
        const std::string message = failure.what();
        EXPECT_EQ(message.rfind("Cannot print on the spooler's printer \"labels\": ", 0), 0u) << message;
        EXPECT_GT(message.size(), std::string("Cannot print on the spooler's printer \"labels\": ").size());
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "STKRWRIT.PRN"));
    // The same for a default the user set with lpoptions -d.
    unsetenv("PRINTER");
    std::ofstream(lpoptions()) << "Default labels media=Label\n";
    EXPECT_THROW(print(port, "Stickerwrite labels", lines), Failure);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "STKRWRIT.PRN"));
    // Nobody named a destination and no spooler answers: the machine has no spooler to speak of.
    std::filesystem::remove(lpoptions());
    print(port, "Stickerwrite labels", lines);
    EXPECT_EQ(slurp(dir.path() / "STKRWRIT.PRN"), channelBytes(lines));
}

TEST_F(Spooler, ASpoolerThatStopsInTheMiddleIsAFailure) {
    addQueue("labels");
    ASSERT_EQ(lp("lpadmin -d labels"), 0);
    ChoosingPrinterPort port(calls, dir.path() / "STKRWRIT.PRN", display);
    Printer printer(port, display);
    printer.printLine("the first line");
    ASSERT_EQ(shell("stop"), 0);
    started_ = false;
    try {
        for (int i = 0; i < 2000; ++i) printer.printLine(std::string(79, 'x'));
        printer.endPrintout();
        FAIL() << "a printout lost in the middle went unnoticed";
    } catch (const Failure& failure) {
        EXPECT_EQ(std::string(failure.what()),
                  "Cannot send a printout on the spooler's printer \"labels\": the spooler closed the connection");
    }
}

// A stop that arrives while the last lines go out, after every look at the flag on the way: the
// job is cancelled, not handed over.
TEST_F(Spooler, AStopAsTheLastLinesGoOutCancelsTheJob) {
    addQueue("labels");
    ASSERT_EQ(lp("lpadmin -d labels"), 0);
    {
        const signals::Installation handlers;
        ChoosingPrinterPort port(calls, dir.path() / "STKRWRIT.PRN", display);
        port.open("Stickerwrite labels");
        port.write(channelBytes(lines));
        ::raise(SIGTERM);
        EXPECT_THROW(port.close(), Interrupted);
    }
    const auto jobs = finishedJobs("labels");
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].second, IPP_JSTATE_CANCELED);
    const signals::Installation forgetsTheStop;  // for the tests after this one
}

// Writes of a few bytes, as libcups gathers into its buffer, to a spooler stopped by SIGSTOP in the
// middle of the job: a flush given up must not be dropped for the next write to begin the wait
// again, which would take the patience for every buffer of the rest of the job.
TEST_F(Spooler, ASpoolerThatStopsAnsweringInTheMiddleIsGivenUpAfterThePatience) {
    addQueue("labels");
    ASSERT_EQ(lp("lpadmin -d labels"), 0);
    setSpoolerPatience(std::chrono::seconds(1));
    auto port = CupsPrinterPort::defaultDestination();
    ASSERT_TRUE(port);
    port->open("Stickerwrite labels");
    const std::string piece(1000, 'x');
    port->write(piece);
    ASSERT_EQ(::kill(cupsdPid(), SIGSTOP), 0);
    const auto stopped = std::chrono::steady_clock::now();
    try {
        for (int i = 0; i < 8000; ++i) port->write(piece);
        port->close();
        FAIL() << "a printout to a stopped spooler went unnoticed";
    } catch (const Failure& failure) {
        EXPECT_EQ(std::string(failure.what()),
                  "Cannot send a printout on the spooler's printer \"labels\": the print server " + socket_ +
                      " did not answer within 1 second");
    }
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, std::chrono::seconds(5)) << "waited more than once";
}

}  // namespace
}  // namespace sw::test

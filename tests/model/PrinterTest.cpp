/*
 * Checks which bytes a Printer hands to its port and when a printout opens and closes, first with
 * a port that keeps the bytes in memory, then with FilePrinterPort on real paths. Each test sets
 * up a port and a display, builds the printer on them, prints lines and compares what arrived. The
 * first line opens a printout and endPrintout closes it, so the file tests end the printout before
 * they look at the result.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "doubles/ScriptedProgram.h"
#include "doubles/CapturedPrinterPort.h"
#include "model/Failure.h"
#include "model/Printer.h"
#include "destinations/FilePrinterPort.h"
#include "system/SystemCalls.h"

namespace sw::test {
namespace {

SystemCalls realCalls;

// --- printer channel ---------------------------------------------------------------------------

std::string printed(std::initializer_list<std::string> lines) {
    // A new port and printer for each call, so no count or open printout carries over from one
    // case to the next.
    CapturedPrinterPort port;
    WaitCountingDisplay display;
    Printer printer(port, display);
    for (const auto& line : lines) printer.printLine(line);
    printer.endPrintout();
    return port.received;
}

// The break comes as soon as the 80th counted character is out, not when an 81st arrives, so 80
// characters give two line ends. ESC is not counted but the E after it is: 1 + 79 makes 80 and
// breaks. After 40 a's, CR sets the count back to 0, so 79 more stay below the limit.
TEST(PrinterChannel, EndsEveryLineAndBreaksAt80Characters) {
    const std::string x79(79, 'x'), x80(80, 'x'), x81(81, 'x');
    const struct {
        std::string line;
        std::string bytes;
    } cases[] = {
        {"", "\r\n"},
        {x79, x79 + "\r\n"},
        {x80, x80 + "\r\n\r\n"},  // the channel's own line end, then the line's
        {x81, x80 + "\r\nx\r\n"},
        {std::string(160, 'y'), std::string(80, 'y') + "\r\n" + std::string(80, 'y') + "\r\n\r\n"},
        {"\x1B"
         "E" +
             x79,
         "\x1B"
         "E" +
             x79 + "\r\n\r\n"},                                                           // ESC passes uncounted
        {std::string(40, 'a') + "\r" + x79, std::string(40, 'a') + "\r" + x79 + "\r\n"},  // CR restarts
    };
    for (const auto& c : cases) EXPECT_EQ(printed({c.line}), c.bytes) << c.line.size();
}

TEST(PrinterChannel, APrintoutOpensAtItsFirstLineAndClosesAtItsEnd) {
    CapturedPrinterPort port;
    WaitCountingDisplay display;
    Printer printer(port, display);
    // Ending a printout that has no lines must not open the port.
    printer.endPrintout();
    EXPECT_EQ(port.printouts, 0);
    printer.printLine(std::string(50, 'a'));
    printer.printLine("b");
    printer.endPrintout();
    // If the count ran on between lines, 50 + 1 + 50 would pass 80 and a break would fall among
    // the c's.
    printer.printLine(std::string(50, 'c'));
    EXPECT_EQ(port.printouts, 2);
    EXPECT_EQ(port.received, std::string(50, 'a') + "\r\nb\r\n" + std::string(50, 'c') + "\r\n")
        << "the count starts afresh with each line";
}

TEST(FilePrinter, AppendsToThePrinterFileAndCreatesIt) {
    TempDir dir;
    WaitCountingDisplay display;
    const auto path = dir.path() / "STKRWRIT.PRN";
    FilePrinterPort port(realCalls, path, display);
    Printer printer(port, display);
    printer.printLine("one");
    printer.endPrintout();
    // This line opens the file a second time; an open that truncated it would leave only "two".
    printer.printLine("two");
    printer.endPrintout();
    const auto bytes = readBytes(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "one\r\ntwo\r\n");
}

// A FIFO nobody reads yet is a printer that is not ready: the printout waits for its reader.
TEST(FilePrinter, APipeIsWaitedForAndGetsTheBytesInOrder) {
    TempDir dir;
    WaitCountingDisplay display;
    const auto path = dir.path() / "STKRWRIT.PRN";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        std::ifstream in(path, std::ios::binary);
        // Reads until end of file, which a FIFO gives only once its writer has closed. The
        // printout must therefore end before the join, or both threads would wait forever.
        received.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    });
    FilePrinterPort port(realCalls, path, display);
    Printer printer(port, display);
    const std::string line(70, 'L');
    // 2000 lines of 72 bytes are 144000 bytes, so writes also have to wait for the reader midway.
    for (int i = 0; i < 2000; ++i) printer.printLine(line);  // more than a pipe holds at once
    printer.endPrintout();
    reader.join();
    EXPECT_EQ(received.size(), 2000u * 72u);
    EXPECT_EQ(received.substr(0, 72), line + "\r\n");
    EXPECT_GT(display.waits, 0) << "the screen is shown while the printer is not ready";
}

TEST(FilePrinter, AFailureNamesThePrinterAndTheCause) {
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* message;
    } cases[] = {
        {"a directory", [](const auto& path) { std::filesystem::create_directory(path); },
         "Cannot open the printer STKRWRIT.PRN: Is a directory"},
        // A link to an unplugged device: nothing is made where the device should be.
        {"a link to nothing",
         [](const auto& path) { std::filesystem::create_symlink(path.parent_path() / "lp0", path); },
         "Cannot open the printer STKRWRIT.PRN: No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        WaitCountingDisplay display;
        c.make(dir.path() / "STKRWRIT.PRN");
        FilePrinterPort port(realCalls, dir.path() / "STKRWRIT.PRN", display);
        Printer printer(port, display);
        try {
            printer.printLine("x");
            printer.endPrintout();
            FAIL() << "no failure";
        } catch (const Failure& failure) {
            EXPECT_STREQ(failure.what(), c.message);
        }
        // An open that may create files follows a dangling link and would make lp0 as a plain
        // file, which would then swallow the printout.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "lp0"));
    }
}

}  // namespace
}  // namespace sw::test

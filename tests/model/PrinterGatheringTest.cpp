// How the printer channel gathers lines for a port that never waits, and when it hands them on.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <algorithm>

#include "screens/PrintedLines.h"
#include "doubles/CapturedPrinterPort.h"
#include "model/Failure.h"
#include "destinations/FilePrinterPort.h"
#include "system/SystemCalls.h"

namespace sw::test {
namespace {

SystemCalls realCalls;

// A display that presents on every `every`-th output and may stop the program there.
class PresentingDisplay : public Display {
public:
    void beforeWait() override { presenting(); }
    void duringOutput() override {
        if (++outputs % every == 0) presenting();
        if (outputs == stopAt) throw Interrupted(SIGTERM);
    }
    int every = 1;
    int outputs = 0;
    int stopAt = -1;
};

class FailingPort : public CapturedPrinterPort {
public:
    void write(std::string_view) override { throw Failure("Cannot write to the printer: out of paper"); }
};

// Long runs of printable characters are measured sixteen at a time: a control code anywhere in
// them, and the characters of the upper half, still count as the printer line says.
TEST(PrinterGathering, ControlCodesInsideLongRunsPassUncounted) {
    const std::string shades(75, '\xB1');
    for (std::size_t at : {0u, 7u, 8u, 13u, 40u, 78u}) {
        CapturedPrinterPort port;
        WaitCountingDisplay display;
        Printer printer(port, display);
        std::string line = std::string(85, 'x');
        line.insert(at, "\x1B");
        printer.printLine(line);
        printer.printLine(shades + "\x0C" + "abcde");
        printer.endPrintout();
        std::string first = line.substr(0, 81) + "\r\n" + line.substr(81) + "\r\n";
        EXPECT_EQ(port.received, first + shades + "\x0C" + "abcde\r\n\r\n") << at;
    }
}

TEST(PrinterGathering, LinesWaitForAPresentOrTheEnd) {
    CapturedPrinterPort port;
    port.mayWait = false;
    PresentingDisplay display;
    display.every = 3;
    Printer printer(port, display);
    printer.printLine("a");
    printer.printLine("b");
    EXPECT_EQ(port.received, "") << "gathered";
    printer.printLine("c");
    EXPECT_EQ(port.received, "a\r\nb\r\nc\r\n") << "handed on at the present";
    EXPECT_EQ(port.writes, 1);
    printer.printLine("d");
    printer.flush();
    EXPECT_EQ(port.received, "a\r\nb\r\nc\r\nd\r\n");
    printer.printLine("e");
    printer.endPrintout();
    EXPECT_EQ(port.received, "a\r\nb\r\nc\r\nd\r\ne\r\n");
    EXPECT_EQ(port.writes, 3);
}

TEST(PrinterGathering, APortThatMayWaitGetsEachLineAsItIsPrinted) {
    CapturedPrinterPort port;
    PresentingDisplay display;
    display.every = 1000;
    Printer printer(port, display);
    for (int i = 0; i < 10; ++i) printer.printLine("x");
    EXPECT_EQ(port.writes, 10);
}

TEST(PrinterGathering, AGatheringNeverGrowsPastItsLimit) {
    CapturedPrinterPort port;
    port.mayWait = false;
    WaitCountingDisplay display;  // never presents
    Printer printer(port, display);
    std::size_t largest = 0;
    port.onWrite = [&](std::string_view bytes) { largest = std::max(largest, bytes.size()); };
    for (int i = 0; i < 10000; ++i) printer.printLine(std::string(70, 'z'));
    EXPECT_GT(port.writes, 0);
    EXPECT_LT(largest, Printer::gatherLimit + 80);
    printer.endPrintout();
    EXPECT_EQ(port.received.size(), 10000u * 72u);
}

TEST(PrinterGathering, OnlyARegularFileIsWrittenWithoutWaiting) {
    TempDir dir;
    WaitCountingDisplay display;
    const auto file = dir.path() / "STKRWRIT.PRN";
    FilePrinterPort regular(realCalls, file, display);
    regular.open("t");
    EXPECT_FALSE(regular.writesMayWait());
    regular.close();

    const auto fifo = dir.path() / "FIFO.PRN";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int readEnd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(readEnd, 0) << "a reader, so that the open does not wait";
    FilePrinterPort pipe(realCalls, fifo, display);
    pipe.open("t");
    EXPECT_TRUE(pipe.writesMayWait());
    pipe.close();
    ::close(readEnd);
}

// The program reads keys with its gathered lines already handed on: nothing waits in a buffer
// while the user thinks, and the bytes of a command are complete when the next screen starts.
TEST(PrinterGathering, KeyWaitsAndTheEndOfACommandHandTheLinesOn) {
    auto rig = atLabelMenu(1, 2, 10, 0);
    rig->printerPort.mayWait = false;
    rig->press({'a', ' '}).then([&] { EXPECT_EQ(rig->printerPort.received.size(), 2u * 14u + 3u); });
    rig->press({'n'}).run();

    auto labels = atLabelMenu(1, 2, 10);
    labels->printerPort.mayWait = false;
    labels->press({'e'}).type("3").press({key::Enter, key::Enter}).then([&] {
        EXPECT_EQ(labels->printerPort.received.size(), 3u * (2u * 13u + 3u));
    });
    labels->run();
}

// Counters are drawn only when the screen may be seen: at every present, with whole rows
// gathered at a time, they name the last line handed to the port, and so does the bar.
TEST(PrinterGathering, EveryPresentShowsTheLastLineHandedOver) {
    for (int every : {1, 4, 7}) {
        SCOPED_TRACE(every);
        ScriptedProgram rig;
        CapturedPrinterPort port;
        port.mayWait = false;
        PresentingDisplay display;
        display.every = every;
        Printer printer(port, display);
        writeBytes(rig.file("STKRWRIT.CNF"), {3, 0, 2, 0, 10, 0, 0, 0, 0, 0});
        const Platform platform{rig.screen, rig.keyboard, display, rig.speaker, printer, rig.calls, rig.dir.path()};
        ProgramState state;
        rig.then([&] {
            state.labelLine(1) = labelText(1, 10);
            state.labelLine(2) = labelText(2, 10);
        });
        rig.press({key::F1, 'e'}).type("30").press({key::Enter, key::Enter});
        int checked = 0;
        port.onWrite = [&](std::string_view bytes) {
            const std::string sent = port.received + std::string(bytes);
            std::size_t lines = 0;
            for (std::size_t at = sent.find("\r\n"); at != std::string::npos; at = sent.find("\r\n", at + 2)) ++lines;
            if (lines == 30) return;  // the last write, after the counters are blanked
            // The last line handed over: its row, and its place there (3 is the gap after the labels).
            const std::size_t row = (lines - 1) / 3 + 1, place = (lines - 1) % 3 + 1;
            const std::string labels = " " + std::to_string(row * 3) + " ";
            EXPECT_EQ(rig.text(13), std::string(28, ' ') + "Label " + labels + " of  30 .") << lines;
            EXPECT_EQ(rig.text(15),
                      std::string(29, ' ') + "Line  " + std::to_string(std::min<std::size_t>(place, 2)) + "  of  2 .")
                << lines;
            // The bar counts the label lines done before that line, of 20.
            const std::size_t done = (row - 1) * 2 + std::min<std::size_t>(place - 1, 2);
            const std::size_t bright = (140 * done + 20) / 40;
            for (std::size_t column = 5; column < 75; ++column)
                ASSERT_EQ(rig.screen.cellAt(20, static_cast<int>(column)).foreground, column < 5 + bright ? 15 : 7)
                    << lines;
            ++checked;
        };
        EXPECT_THROW(runProgram(platform, state), ScriptEnded);
        EXPECT_EQ(port.received.size(), 10u * (2u * 35u + 3u));
        EXPECT_GE(checked, every == 1 ? 10 : 1);
    }
}

// A stop in the middle of a printout: what was printed goes out, and a printer that fails on the
// way does not hide why the program stopped.
TEST(PrinterGathering, WhatWasPrintedBeforeAFailureGoesOut) {
    for (bool printerFails : {false, true}) {
        SCOPED_TRACE(printerFails);
        ScriptedProgram rig;
        FailingPort failing;
        CapturedPrinterPort good;
        PrinterPort& port = printerFails ? static_cast<PrinterPort&>(failing) : good;
        failing.mayWait = good.mayWait = false;
        PresentingDisplay display;
        display.every = 1000;
        display.stopAt = 2;  // a stop signal seen after the second line of the test row
        Printer printer(port, display);
        writeBytes(rig.file("STKRWRIT.CNF"), {1, 0, 2, 0, 10, 0, 1, 0, 0, 0});
        const Platform platform{rig.screen, rig.keyboard, display, rig.speaker, printer, rig.calls, rig.dir.path()};
        ProgramState state;
        rig.press({key::F1, 'a', ' '});
        EXPECT_THROW(runProgram(platform, state), Interrupted);
        if (!printerFails) {
            EXPECT_EQ(good.received, printerLines({"**********  ", "**********  "}));
        }
    }
}

}  // namespace
}  // namespace sw::test

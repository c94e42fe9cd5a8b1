// Stickerwrite ][: designs and prints mailing labels on continuous label stock.
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <exception>

#include "Program.h"
#include "platform/AlsaToneOutput.h"
#include "platform/Clock.h"
#include "platform/DirectoryLock.h"
#include "platform/Failure.h"
#include "platform/Printer.h"
#include "platform/Signals.h"
#include "platform/Speaker.h"
#include "platform/Terminal.h"
#include "platform/TextScreen.h"

namespace {

int runProgram() {
    using namespace sw;
    // Before the screen or any file is touched: a second program here would write over our records.
    DirectoryLock lock(".");
    // Everything inside is gone, the terminal restored, before a message is printed below.
    TextScreen screen;
    Terminal terminal(screen);
    SystemClock clock;
    AlsaToneOutput tones;
    Speaker speaker(clock, tones, terminal);
    FilePrinterPort printerPort("STKRWRIT.PRN", terminal);
    Printer printer(printerPort, terminal);
    Program program(Platform{screen, terminal, terminal, speaker, printer, "."});
    program.run();
    terminal.leaveScreenShown();
    return 0;
}

}  // namespace

int main() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "stickerwrite: standard input and output must be a terminal\n");
        return 1;
    }
    std::setlocale(LC_ALL, "");
    sw::signals::install();
    try {
        return runProgram();
    } catch (const sw::Interrupted& stop) {
        std::fprintf(stderr, "stickerwrite: %s\n", stop.what());
        return 128 + stop.signalNumber();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "stickerwrite: %s\n", failure.what());
        return 1;
    }
}

// Stickerwrite ][: designs and prints mailing labels on continuous label stock.
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "Program.h"
#include "files/DirectoryLock.h"
#include "model/Failure.h"
#include "model/Printer.h"
#include "model/Speaker.h"
#include "model/TextScreen.h"
#include "printer/ChoosingPrinterPort.h"
#include "sound/AlsaToneOutput.h"
#include "system/Signals.h"
#include "system/SystemClock.h"
#include "terminal/Terminal.h"

#ifndef STICKERWRITE_VERSION
#define STICKERWRITE_VERSION "unknown"
#endif

namespace {

constexpr const char* usage = "Usage: stickerwrite [--help | --version]\n";

// The program takes no arguments but the two every program answers. Returns the exit status
// when the program is to end here.
std::optional<int> handleArguments(int argc, char** argv) {
    if (argc <= 1) return std::nullopt;
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(usage, stdout);
        std::fputs("\n"
                   "Designs and prints mailing labels on continuous label stock, full screen in the\n"
                   "terminal. It keeps its files in the directory it is started in and prints to\n"
                   "STKRWRIT.PRN there when that exists, else to the print spooler's default\n"
                   "destination, else to a new STKRWRIT.PRN.\n"
                   "\n"
                   "  --help     show this text and exit\n"
                   "  --version  show the version and exit\n"
                   "\n"
                   "See stickerwrite(1) for the keys, the files, printing and sound.\n",
                   stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::fputs("stickerwrite " STICKERWRITE_VERSION "\n", stdout);
        return 0;
    }
    std::fprintf(stderr, "stickerwrite: unexpected argument '%s'\n%s", argv[1], usage);
    return 2;
}

// Where an installed program finds the files it ships with: ../share/stickerwrite beside it.
std::filesystem::path installedDataDirectory() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const auto data = executable.parent_path().parent_path() / "share" / "stickerwrite";
    return std::filesystem::is_directory(data, error) ? data : std::filesystem::path{};
}

int runProgram() {
    using namespace sw;
    // Before the screen or any file is touched: a second program here would write over our records.
    DirectoryLock lock(".");
    // Everything inside is gone, the terminal restored, before a message is printed below.
    TextScreen screen;
    Terminal terminal(screen);
    SystemClock clock;
    const SoundChoice sound = chooseSoundFromEnvironment();
    SilentTones silence;
    std::unique_ptr<AlsaToneOutput> alsa;
    if (sound == SoundChoice::alsa) alsa = std::make_unique<AlsaToneOutput>();
    ToneOutput& tones = alsa ? static_cast<ToneOutput&>(*alsa) : silence;
    Speaker speaker(clock, tones, terminal, sound == SoundChoice::off ? nullptr : &terminal);
    ChoosingPrinterPort printerPort("STKRWRIT.PRN", terminal);
    Printer printer(printerPort, terminal);
    Program program(Platform{screen, terminal, terminal, speaker, printer, ".", installedDataDirectory()});
    program.run();
    terminal.leaveScreenShown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = handleArguments(argc, argv)) return *status;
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

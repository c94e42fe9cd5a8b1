// Stickerwrite ][: designs and prints mailing labels on continuous label stock, and on sheets
// and rolls for page printers.
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cwchar>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "commands/Commands.h"
#include "cli/Exit.h"
#include "core/Printable.h"
#include "files/DirectoryLock.h"
#include "files/LibraryLock.h"
#include "model/Cp437.h"
#include "model/Failure.h"
#include "model/Printer.h"
#include "model/Speaker.h"
#include "model/TextScreen.h"
#include "screens/FullScreen.h"
#include "destinations/ChoosingPrinterPort.h"
#include "destinations/StandardOutput.h"
#include "sound/AlsaToneOutput.h"
#include "system/Signals.h"
#include "system/StandardDescriptors.h"
#include "system/SystemClock.h"
#include "terminal/Terminal.h"

#ifndef STICKERWRITE_VERSION
#define STICKERWRITE_VERSION "unknown"
#endif

namespace {

constexpr const char* usage = "Usage: stickerwrite [--help | --version]\n"
                              "       stickerwrite merge [OPTIONS] FILE\n"
                              "       stickerwrite print --label TITLE | --test [OPTIONS]\n"
                              "       stickerwrite stocks [PATTERN]\n";

// The whole of an answer on standard output: 0, or the status of the failure to write it (a full
// disk, a closed output), reported as a command's is.
int answer(const std::string& text) {
    try {
        sw::writeAnswer(text);
        return 0;
    } catch (...) {
        return sw::cli::report(std::current_exception(), nullptr);
    }
}

// The program takes no arguments but the two every program answers. Returns the exit status
// when the program is to end here.
std::optional<int> handleArguments(int argc, char** argv) {
    if (argc <= 1) return std::nullopt;
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        return answer(std::string(usage) +
                      "\n"
                      "Designs and prints mailing labels, full screen in the terminal, on continuous\n"
                      "label stock; its commands print mailing lists and saved labels from the shell,\n"
                      "also on sheets and rolls of labels for page printers, as PDF. It keeps its\n"
                      "files in the directory it is started in. Continuous stock prints to\n"
                      "STKRWRIT.PRN there when that exists, else to the print spooler's default\n"
                      "destination, else to a new STKRWRIT.PRN; pages go to the spooler, or into a\n"
                      "file with --output, never to STKRWRIT.PRN.\n"
                      "\n"
                      "  --help     show this text and exit\n"
                      "  --version  show the version and exit\n"
                      "\n"
                      "  merge      prints a mailing list, one label per address of a CSV or vCard\n"
                      "             file, without the full screen (stickerwrite merge --help)\n"
                      "  print      prints a saved label or the test labels, on continuous stock or on\n"
                      "             sheets and rolls for page printers (stickerwrite print --help)\n"
                      "  stocks     lists the sheets and rolls of labels for page printers\n"
                      "             (stickerwrite stocks --help)\n"
                      "\n"
                      "Ctrl+C, or another signal that asks it to end, ends it by that signal once the\n"
                      "terminal is put back: a shell shows 128+n, 130 for Ctrl+C.\n"
                      "See stickerwrite(1) for the keys, the files, printing, pages and sound.\n");
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) return answer("stickerwrite " STICKERWRITE_VERSION "\n");
    std::fprintf(stderr, "stickerwrite: unexpected argument '%s'\n%s", sw::printable(argv[1]).c_str(), usage);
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

// The current label's lines 1 to linesPerLabel, trailing spaces dropped; none when no label is
// defined.
std::vector<std::string> labelInMemory(const sw::ProgramState& state) {
    std::vector<std::string> lines;
    if (state.labelLine(1).empty()) return lines;
    const int count = std::clamp(static_cast<int>(state.config.linesPerLabel), 1, sw::maxLabelLines);
    for (int k = 1; k <= count; ++k) {
        std::string line = state.labelLine(k);
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(std::move(line));
    }
    return lines;
}

// A line of the PC character set in the terminal's encoding; a character it cannot show is "?".
std::string inTerminalEncoding(const std::string& line) {
    std::string shown;
    char bytes[MB_LEN_MAX];
    std::mbstate_t shift{};
    for (const char code : line) {
        const char32_t character = sw::cp437::toUnicode(static_cast<std::uint8_t>(code));
        const std::size_t length = std::wcrtomb(bytes, static_cast<wchar_t>(character), &shift);
        if (length == static_cast<std::size_t>(-1)) {
            shown += '?';
            shift = {};
        } else {
            shown.append(bytes, length);
        }
    }
    return shown;
}

// Everything inside is gone, the terminal restored, when this returns or throws. A failure that
// ends the program leaves the label in memory in `keptLabel`, so that the user can type it again.
int runProgram(std::vector<std::string>& keptLabel) {
    using namespace sw;
    // Before the screen or any file is touched: a second program here would write over our records.
    SystemCalls calls;
    DirectoryLock lock(calls, ".", "STKRWRIT.CNF");
    LibraryLock libraryLock(calls, "STKRWRIT.LBS");
    TextScreen screen;
    Terminal terminal(screen);
    SystemClock clock;
    const SoundChoice sound = chooseSoundFromEnvironment();
    SilentTones silence;
    std::unique_ptr<AlsaToneOutput> alsa;
    if (sound == SoundChoice::alsa) alsa = std::make_unique<AlsaToneOutput>();
    ToneOutput& tones = alsa ? static_cast<ToneOutput&>(*alsa) : silence;
    Speaker speaker(clock, tones, terminal, sound == SoundChoice::off ? nullptr : &terminal);
    ChoosingPrinterPort printerPort(calls, "STKRWRIT.PRN", terminal);
    Printer printer(printerPort, terminal);
    const Platform platform{screen,      terminal, terminal, speaker, printer, calls, ".", installedDataDirectory(),
                            &libraryLock};
    ProgramState state;
    try {
        runProgram(platform, state);
    } catch (const Interrupted&) {
        throw;
    } catch (const std::exception&) {
        keptLabel = labelInMemory(state);
        throw;
    }
    terminal.leaveScreenShown();
    return 0;
}

}  // namespace

// The command-line commands: `stickerwrite NAME ...`, each with argv[0] its name.
struct CommandEntry {
    const char* name;
    int (*run)(int argc, char** argv);
};
constexpr CommandEntry commands[] = {
    {"merge", sw::runMerge},
    {"print", sw::runPrint},
    {"stocks", sw::runStocks},
};

int main(int argc, char** argv) {
    if (!sw::openClosedStandardDescriptors()) return 1;
    for (const CommandEntry& command : commands)
        if (argc >= 2 && std::strcmp(argv[1], command.name) == 0) return command.run(argc - 1, argv + 1);
    if (const auto status = handleArguments(argc, argv)) return *status;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "stickerwrite: standard input and output must be a terminal\n");
        return 1;
    }
    // Only the character set comes from the environment: numbers and messages are the program's
    // own in every locale.
    std::setlocale(LC_CTYPE, "");
    std::vector<std::string> keptLabel;
    try {
        const sw::signals::Installation handlers;
        return runProgram(keptLabel);
    } catch (const sw::Interrupted& stop) {
        // The terminal is restored and the handlers are gone: the parent sees the death by the
        // signal, as it would have without them.
        sw::cli::report(std::current_exception(), nullptr);
        sw::signals::endBySignal(stop.signalNumber());
    } catch (...) {
        // The terminal is restored by now: what ended the program is reported as a command's is.
        const int status = sw::cli::report(std::current_exception(), nullptr);
        if (!keptLabel.empty()) std::fputs("The label in memory was:\n", stderr);
        for (const std::string& line : keptLabel) std::fprintf(stderr, "%s\n", inTerminalEncoding(line).c_str());
        return status;
    }
}

// The instruction manual, copied line by line to the printer, with page, line and percentage on
// screen. Opening the manual is the one failure the program catches; a manual that is not a
// regular file (a FIFO, a device, a directory) counts as one that is not there.
#include <optional>
#include <string>

#include "screens/Screens.h"
#include "files/TextFile.h"
#include "model/Failure.h"
#include "model/Printer.h"
#include "model/TextScreen.h"
#include "screens/PrintingProgress.h"

namespace sw {
namespace {

constexpr int manualLineCount = 1039;
constexpr int manualPageLength = 66;
constexpr const char* manualName = "STKRWRIT.MAN";

}  // namespace

Screen PrintManual::run(Context& c) {
    Console& console = c.console;
    Printer& printer = c.platform.printer;
    // The manual beside the user's files comes first, then the one an installed program ships.
    std::optional<TextFile> manual;
    try {
        manual.emplace(c.platform.calls, c.file(manualName));
    } catch (const OpenFailure&) {
        if (!c.platform.dataDirectory.empty()) {
            try {
                manual.emplace(c.platform.calls, c.platform.dataDirectory / manualName);
            } catch (const OpenFailure&) {
            }
        }
    }

    if (!manual) {
        console.clearWorkArea();
        console.writeAt(10, 16, "The Text file containing the Instruction Manual");
        console.newLine();
        console.writeAt(11, 20, "Is not present on the current Disk.");
        console.newLine();
        console.alarm();
        console.readKey();
    } else {
        console.writeAt(10, 18, "The manual to this program is 16 pages long.");
        console.newLine();
        if (console.askYesNo(12, 18, "Are you sure you want to print a copy? (Y/N):", Console::Answer::anyKey,
                             Console::Click::afterEcho)) {
            console.clearWorkArea();
            if (askPrinterReady(console, 23, "Prepare Printer to Receive Manual").keyCode == 27) {
                console.errorBuzz();
            } else {
                console.keyClick();
                console.clearWorkArea();
                console.writeAt(10, 1,
                                "For an average speed printer, this manual will take about 15 Minutes to print.");
                progress::drawBarFrame(c.screen());
                printer.setTitle("Stickerwrite manual");
                const std::string pageTotal = progress::formatCount(1 + manualLineCount / manualPageLength);
                // A manual shorter than the printout stops after its last line, as if it were whole.
                for (int n = 1; n <= manualLineCount && !manual->atEnd(); ++n) {
                    console.setColours(15, 0);
                    progress::writeCounter(
                        c.screen(), 13, 30,
                        {"Page ", progress::formatCount(1 + n / manualPageLength), " of ", pageTotal, "."});
                    progress::writeCounter(c.screen(), 15, 34,
                                           {"Line ", progress::formatCount(n % manualPageLength), ". "});
                    const int percentDone = n * 100 / manualLineCount;
                    console.writeAt(18, 25, "This printing is" + progress::formatCount(percentDone) + "% done.");
                    progress::drawBar(c.screen(), progress::barFor(percentDone, 100));
                    // A line of any length goes out in parts, never held whole.
                    for (bool ended = false; !ended;) {
                        const std::string part = manual->readPart(ended);
                        printer.printLine(part, ended);
                    }
                }
            }
        }
    }
    manual.reset();
    console.clearWorkArea();
    drawWelcomeMenu(console);
    return Screen::welcomeMenu;
}

}  // namespace sw

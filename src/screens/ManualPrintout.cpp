// The instruction manual, copied line by line to the printer, with page, line and percentage on
// screen. Opening the manual is the one failure the program catches; a manual that is not a
// regular file (a FIFO, a device, a directory) counts as one that is not there.
#include <optional>
#include <string>

#include "screens/Program.h"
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

Screen Program::printManual() {
    // The manual beside the user's files comes first, then the one an installed program ships.
    std::optional<TextFile> manual;
    try {
        manual.emplace(file(manualName));
    } catch (const OpenFailure&) {
        if (!platform_.dataDirectory.empty()) {
            try {
                manual.emplace(platform_.dataDirectory / manualName);
            } catch (const OpenFailure&) {
            }
        }
    }

    if (!manual) {
        clearWorkArea();
        writeAt(10, 16, "The Text file containing the Instruction Manual");
        newLine();
        writeAt(11, 20, "Is not present on the current Disk.");
        newLine();
        alarm();
        readKey();
    } else {
        writeAt(10, 18, "The manual to this program is 16 pages long.");
        newLine();
        if (askYesNo(12, 18, "Are you sure you want to print a copy? (Y/N):", Answer::anyKey, Click::afterEcho)) {
            clearWorkArea();
            if (askPrinterReady(23, "Prepare Printer to Receive Manual").keyCode == 27) {
                errorBuzz();
            } else {
                keyClick();
                clearWorkArea();
                writeAt(10, 1, "For an average speed printer, this manual will take about 15 Minutes to print.");
                progress::drawBarFrame(screen());
                platform_.printer.setTitle("Stickerwrite manual");
                const std::string pageTotal = progress::formatCount(1 + manualLineCount / manualPageLength);
                // A manual shorter than the printout stops after its last line, as if it were whole.
                for (int n = 1; n <= manualLineCount && !manual->atEnd(); ++n) {
                    setColours(15, 0);
                    progress::writeCounter(screen(), 13, 30,
                                           {"Page ", progress::formatCount(1 + n / manualPageLength), " of ",
                                            pageTotal, "."});
                    progress::writeCounter(screen(), 15, 34,
                                           {"Line ", progress::formatCount(n % manualPageLength), ". "});
                    const int percentDone = n * 100 / manualLineCount;
                    writeAt(18, 25, "This printing is" + progress::formatCount(percentDone) + "% done.");
                    progress::drawBar(screen(), progress::barFor(percentDone, 100));
                    // A line of any length goes out in parts, never held whole.
                    for (bool ended = false; !ended;) {
                        const std::string part = manual->readPart(ended);
                        platform_.printer.printLine(part, ended);
                    }
                }
            }
        }
    }
    manual.reset();
    clearWorkArea();
    drawWelcomeMenu();
    return Screen::welcomeMenu;
}

}  // namespace sw

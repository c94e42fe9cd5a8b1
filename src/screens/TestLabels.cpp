// Rows of asterisks shaped like a row of labels, to line the stock up in the printer.
#include <string>

#include "screens/Screens.h"
#include "core/Number.h"
#include "model/Printer.h"
#include "model/TextScreen.h"
#include "printing/LabelRows.h"

namespace sw {

Screen PrintTestLabels::run(Context& c) {
    Console& console = c.console;
    Printer& printer = c.platform.printer;
    if (askPrinterReady(console, 20, "Prepare Printer to Receive Test Labels:").keyCode == 27) {
        console.errorBuzz();
    } else {
        console.keyClick();
        const int labelsAcross = roundHalfAway(c.state.config.labelsAcross);
        const int linesPerLabel = roundHalfAway(c.state.config.linesPerLabel);
        const std::string testRow = print::testLine(roundHalfAway(c.state.config.charsPerLabel), labelsAcross);

        printer.setTitle("Stickerwrite test labels");
        do {
            // One test row steps down the stock as far as one row of printed labels.
            for (int i = 0; i < linesPerLabel; ++i) printer.printLine(testRow);
            printer.printLine(" ");
            console.writeAt(14, 32, std::string(20, ' '));
        } while (console.askYesNo(14, 32, "Again? (Y/N): "));
    }
    console.blankBox(19, 10, 5, 50);
    return Screen::labelMenu;
}

}  // namespace sw

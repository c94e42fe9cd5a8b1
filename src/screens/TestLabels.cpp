// Rows of asterisks shaped like a row of labels, to line the stock up in the printer.
#include <string>

#include "screens/Program.h"
#include "core/Number.h"
#include "model/Printer.h"
#include "model/TextScreen.h"
#include "printing/LabelRows.h"

namespace sw {

Screen Program::printTestLabels() {
    if (askPrinterReady(20, "Prepare Printer to Receive Test Labels:").keyCode == 27) {
        errorBuzz();
    } else {
        keyClick();
        const int labelsAcross = roundHalfAway(state.config.labelsAcross);
        const int linesPerLabel = roundHalfAway(state.config.linesPerLabel);
        const std::string testRow = print::testLine(roundHalfAway(state.config.charsPerLabel), labelsAcross);

        platform_.printer.setTitle("Stickerwrite test labels");
        do {
            // One test row steps down the stock as far as one row of printed labels.
            for (int i = 0; i < linesPerLabel; ++i) platform_.printer.printLine(testRow);
            platform_.printer.printLine(" ");
            writeAt(14, 32, std::string(20, ' '));
        } while (askYesNo(14, 32, "Again? (Y/N): "));
    }
    blankBox(19, 10, 5, 50);
    return Screen::labelMenu;
}

}  // namespace sw

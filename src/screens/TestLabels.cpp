// Rows of asterisks shaped like a row of labels, to line the stock up in the printer.
#include <string>

#include "screens/Screens.h"
#include "model/Printer.h"
#include "model/TextScreen.h"
#include "labels/Sources.h"
#include "printing/ContinuousStock.h"

namespace sw {

Screen PrintTestLabels::run(Context& c) {
    Console& console = c.console;
    Printer& printer = c.platform.printer;
    if (askPrinterReady(console, 20, "Prepare Printer to Receive Test Labels:").keyCode == 27) {
        console.errorBuzz();
    } else {
        console.keyClick();
        const std::vector<std::string> testRow = print::testLines(labels::currentLabel(c.state));
        printer.setTitle("Stickerwrite test labels");
        print::RowsWatch unwatched;
        do {
            // One test row steps down the stock as far as one row of printed labels.
            print::printRows(printer, testRow, 1, unwatched);
            console.writeAt(14, 32, std::string(20, ' '));
        } while (console.askYesNo(14, 32, "Again? (Y/N): "));
    }
    console.blankBox(19, 10, 5, 50);
    return Screen::labelMenu;
}

}  // namespace sw

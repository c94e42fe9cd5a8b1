#include "destinations/StandardOutputPort.h"

#include "destinations/ChoosingPrinterPort.h"

namespace sw::merge {

std::unique_ptr<PrinterPort> commandPrinterPort(bool dryRun, Display& display) {
    if (dryRun) return std::make_unique<StandardOutputPort>(display);
    return std::make_unique<ChoosingPrinterPort>("STKRWRIT.PRN", display);
}

}  // namespace sw::merge

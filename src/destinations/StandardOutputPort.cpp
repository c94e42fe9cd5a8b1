/*
 * Picks a printout's port; the dry run's keeps references to calls and display, so both must
 * outlive it.
 */
#include "destinations/StandardOutputPort.h"

#include "destinations/ChoosingPrinterPort.h"

namespace sw {

std::unique_ptr<PrinterPort> commandPrinterPort(SystemCalls& calls, bool dryRun, Display& display) {
    if (dryRun) return std::make_unique<StandardOutputPort>(calls, display);
    return std::make_unique<ChoosingPrinterPort>(calls, "STKRWRIT.PRN", display);
}

}  // namespace sw

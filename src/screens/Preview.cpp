// The label preview: the current label as stored, inside a double-line frame.
#include <string>

#include "screens/Program.h"
#include "core/Number.h"
#include "model/TextScreen.h"

namespace sw {

Screen Program::viewCurrentLabel() {
    if (state.labelLine(1).empty()) return reportNoLabel();
    drawLabelPreview();
    waitReturnToMenu();
    clearWorkArea();
    return Screen::labelMenu;
}

void Program::drawLabelPreview() {
    const int lines = roundHalfAway(state.config.linesPerLabel);
    const int chars = roundHalfAway(state.config.charsPerLabel);
    const int previewLeft = roundHalfAway(38 - state.config.charsPerLabel / 2);
    const std::string edge(static_cast<std::size_t>(chars + 2), '\xCD');

    writeAt(9, 26, "Your Label looks like this:");
    newLine();
    writeAt(11, previewLeft, "\xC9" + edge + "\xBB");
    newLine();
    // The lines as they stand: one typed at another width shows up out of line with the frame.
    for (int n = 1; n <= lines; ++n) {
        writeAt(11 + n, previewLeft, "\xBA " + state.labelLine(n) + " \xBA");
        newLine();
    }
    writeAt(12 + lines, previewLeft, "\xC8" + edge + "\xBC");
    newLine();
}

}  // namespace sw

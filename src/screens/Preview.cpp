// The label preview: the current label as stored, inside a double-line frame.
#include <string>

#include "screens/Screens.h"
#include "core/Number.h"
#include "model/TextScreen.h"

namespace sw {
namespace {

void drawLabelPreview(Console& console, const ProgramState& state) {
    const int lines = roundHalfAway(state.config.linesPerLabel);
    const int chars = roundHalfAway(state.config.charsPerLabel);
    const int previewLeft = roundHalfAway(38 - state.config.charsPerLabel / 2);
    const std::string edge(static_cast<std::size_t>(chars + 2), '\xCD');

    console.writeAt(9, 26, "Your Label looks like this:");
    console.newLine();
    console.writeAt(11, previewLeft, "\xC9" + edge + "\xBB");
    console.newLine();
    // The lines as they stand: one typed at another width shows up out of line with the frame.
    for (int n = 1; n <= lines; ++n) {
        console.writeAt(11 + n, previewLeft, "\xBA " + state.labelLine(n) + " \xBA");
        console.newLine();
    }
    console.writeAt(12 + lines, previewLeft, "\xC8" + edge + "\xBC");
    console.newLine();
}

}  // namespace

Screen ViewCurrentLabel::run(Context& c) {
    if (c.state.labelLine(1).empty()) return reportNoLabel(c);
    drawLabelPreview(c.console, c.state);
    c.console.waitReturnToMenu();
    c.console.clearWorkArea();
    return Screen::labelMenu;
}

}  // namespace sw

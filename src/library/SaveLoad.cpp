// Still to come: hands straight back to the label menu.
#include "Program.h"

namespace sw {

Screen Program::saveLabelToDisk() { return Screen::labelMenu; }

Screen Program::loadLabelFromDisk() { return Screen::labelMenu; }

}  // namespace sw

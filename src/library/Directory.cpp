// Still to come: hands straight back to the label menu.
#include "Program.h"

namespace sw {

Screen Program::showLabelsDirectory() { return Screen::labelMenu; }

Screen Program::deleteSavedLabel() { return Screen::labelMenu; }

}  // namespace sw

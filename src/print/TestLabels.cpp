// Still to come: hands straight back to where it was chosen from.
#include "Program.h"

namespace sw {

Screen Program::printTestLabels() {

    return Screen::labelMenu;
}

}  // namespace sw

// Still to come: hands straight back to where it was chosen from.
#include "Program.h"

namespace sw {

Screen Program::printManual() {
    drawWelcomeMenu();
    return Screen::welcomeMenu;
}

}  // namespace sw

// The one loop that runs the screens, and the table it runs them from.
#include "screens/FullScreen.h"

#include <iterator>

#include "config/ConfigFile.h"
#include "config/ConfigRecord.h"
#include "model/Printer.h"
#include "model/TextScreen.h"
#include "screens/Screens.h"

namespace sw {
namespace {

struct ScreenEntry {
    Screen screen;
    Screen (*run)(Context&);
};
// In the order of Screen, so that a screen is its own index.
constexpr ScreenEntry screens[] = {
    {Screen::welcomeMenu, WelcomeMenu::run},
    {Screen::labelMenu, LabelMenu::run},
    {Screen::startOver, StartOver::run},
    {Screen::showInformation, ShowInformation::run},
    {Screen::printManual, PrintManual::run},
    {Screen::exitProgram, ExitProgram::run},
    {Screen::printTestLabels, PrintTestLabels::run},
    {Screen::viewCurrentLabel, ViewCurrentLabel::run},
    {Screen::configureProgram, ConfigureProgram::run},
    {Screen::defineLabel, DefineLabel::run},
    {Screen::printLabels, PrintLabels::run},
    {Screen::saveLabelToDisk, SaveLabelToDisk::run},
    {Screen::loadLabelFromDisk, LoadLabelFromDisk::run},
    {Screen::showLabelsDirectory, ShowLabelsDirectory::run},
    {Screen::deleteSavedLabel, DeleteSavedLabel::run},
};
static_assert(std::size(screens) == static_cast<std::size_t>(Screen::ended));
constexpr bool inOrder() {
    for (std::size_t i = 0; i < std::size(screens); ++i)
        if (screens[i].screen != static_cast<Screen>(i)) return false;
    return true;
}
static_assert(inOrder());

}  // namespace

void startProgram(Context& c) {
    c.state = ProgramState{};
    c.directoryCount = 0;
    // The function keys need no set-up: the keyboard delivers F1..F10 as 201..210.
    c.state.config = config::loadConfig(c.platform.calls, c.file(config::fileName));
    c.screen().clear();
    c.console.setColours(15, 0);
    drawWelcomeScreen(c.console);
}

void runScreens(Context& c, Screen first) {
    Printer& printer = c.platform.printer;
    try {
        for (Screen next = first; next != Screen::ended;) {
            next = screens[static_cast<std::size_t>(next)].run(c);
            // A printout lasts as long as the command that sent it.
            printer.endPrintout();
        }
    } catch (...) {
        // What was printed before the failure still goes out; a printer that fails as well must
        // not hide the failure that ended the program.
        try {
            printer.endPrintout();
        } catch (...) {
        }
        throw;
    }
}

void runProgram(const Platform& platform, ProgramState& state) {
    Console console(platform.screen, platform.keyboard, platform.speaker, platform.printer, state.config);
    Context c{console, state, platform};
    startProgram(c);
    runScreens(c, Screen::welcomeMenu);
}

}  // namespace sw

#include "screens/Program.h"

#include "model/LineInput.h"
#include "model/Printer.h"
#include "model/Speaker.h"
#include "model/TextScreen.h"

namespace sw {

Program::Program(Platform platform) : platform_(std::move(platform)) {}

void Program::run() {
    start();
    runScreens(Screen::welcomeMenu);
}

void Program::runScreens(Screen first) {
    try {
        for (Screen next = first; next != Screen::ended;) {
            next = enter(next);
            // A printout lasts as long as the command that sent it.
            platform_.printer.endPrintout();
        }
    } catch (...) {
        // What was printed before the failure still goes out; a printer that fails as well must
        // not hide the failure that ended the program.
        try {
            platform_.printer.endPrintout();
        } catch (...) {
        }
        throw;
    }
}

Screen Program::enter(Screen screen) {
    switch (screen) {
        case Screen::welcomeMenu: return welcomeMenu();
        case Screen::labelMenu: return labelMenu();
        case Screen::startOver: return startOver();
        case Screen::showInformation: return showInformation();
        case Screen::exitProgram: return exitProgram();
        case Screen::viewCurrentLabel: return viewCurrentLabel();
        case Screen::configureProgram: return configureProgram();
        case Screen::defineLabel: return defineLabel();
        case Screen::printManual: return printManual();
        case Screen::printTestLabels: return printTestLabels();
        case Screen::printLabels: return printLabels();
        case Screen::saveLabelToDisk: return saveLabelToDisk();
        case Screen::loadLabelFromDisk: return loadLabelFromDisk();
        case Screen::showLabelsDirectory: return showLabelsDirectory();
        case Screen::deleteSavedLabel: return deleteSavedLabel();
        case Screen::ended: break;
    }
    return Screen::ended;
}

void Program::writeAt(int row, int column, std::string_view text) { screen().writeAt(row, column, text); }
void Program::newLine() { screen().newLine(); }
void Program::setColours(int foreground, int background) { screen().setColours(foreground, background); }
std::string Program::readLine() {
    platform_.printer.flush();  // nothing printed waits in a buffer while the user types
    return sw::readLine(platform_.screen, platform_.keyboard);
}
void Program::tone(float hz, float ticks) { platform_.speaker.tone(hz, ticks); }

}  // namespace sw

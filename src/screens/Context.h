#pragma once

#include <filesystem>

#include "console/Console.h"
#include "core/ProgramState.h"
#include "library/LibraryFile.h"
#include "library/LibraryRecord.h"
#include "model/Platform.h"

namespace sw {

class TextScreen;

// The screens. Each screen's run returns the one that comes next and a single loop runs them,
// so moving between screens any number of times leaves nothing pending.
enum class Screen {
    welcomeMenu,
    labelMenu,
    startOver,
    showInformation,
    printManual,
    exitProgram,
    printTestLabels,
    viewCurrentLabel,
    configureProgram,
    defineLabel,
    printLabels,
    saveLabelToDisk,
    loadLabelFromDisk,
    showLabelsDirectory,
    deleteSavedLabel,
    ended,
};

// What a screen works on: the console it draws on and reads keys from, the plain data of the run
// (the current label, the sheet's configuration, the library's count field), and the platform's
// files and printer.
struct Context {
    Console& console;
    ProgramState& state;
    const Platform& platform;
    // The count the directory showed last, which the delete that follows it searches and shifts.
    int directoryCount = 0;

    TextScreen& screen() const { return console.screen(); }
    std::filesystem::path file(const char* name) const { return platform.directory / name; }
    library::Location library() const { return {platform.calls, file(library::fileName), platform.libraryLock}; }
};

}  // namespace sw

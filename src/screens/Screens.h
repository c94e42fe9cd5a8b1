#pragma once

// Every screen of the full-screen program, each a type of its own: its run draws the screen,
// takes its keys, and gives the screen that comes next. None calls another screen.
#include <string_view>

#include "screens/Context.h"

namespace sw {

// clang-format off
struct WelcomeMenu { static Screen run(Context& c); };
struct ExitProgram { static Screen run(Context& c); };
struct ShowInformation { static Screen run(Context& c); };
struct LabelMenu { static Screen run(Context& c); };
struct StartOver { static Screen run(Context& c); };
struct DefineLabel { static Screen run(Context& c); };
struct ViewCurrentLabel { static Screen run(Context& c); };
struct ConfigureProgram { static Screen run(Context& c); };
struct PrintLabels { static Screen run(Context& c); };
struct PrintTestLabels { static Screen run(Context& c); };
struct PrintManual { static Screen run(Context& c); };
struct SaveLabelToDisk { static Screen run(Context& c); };
struct LoadLabelFromDisk { static Screen run(Context& c); };
struct ShowLabelsDirectory { static Screen run(Context& c); };
struct DeleteSavedLabel { static Screen run(Context& c); };
// clang-format on

// What several screens share.
// A command that needs a label finds none: the notice, then back to the label menu.
Screen reportNoLabel(Context& c);
// No label is saved: the notice; a library that is new or missing is started where it may be.
void reportEmptyLibrary(Context& c, int count);
// The question every printout asks first: `heading` on row 10, then one key.
Key askPrinterReady(Console& console, int column, std::string_view heading);
// The welcome screen's four function-key boxes, which the screens that return to it draw again.
void drawWelcomeMenu(Console& console);
// The banner above the work area, then the welcome menu.
void drawWelcomeScreen(Console& console);

}  // namespace sw

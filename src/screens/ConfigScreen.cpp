// The configuration screen: the sheet geometry and the sound, changed one item at a time.
#include <cmath>
#include <string>

#include "screens/Screens.h"
#include "config/ConfigFile.h"
#include "config/ConfigRecord.h"
#include "core/AsciiCase.h"
#include "core/Number.h"
#include "model/TextScreen.h"

namespace sw {
namespace {

// Describes one numeric setting. The pointer to member says which value of LabelConfig the answer
// goes to, so a single question loop in run can serve all the settings in the table. Both bounds
// are themselves accepted.
struct NumberItem {
    const char* question;
    float LabelConfig::*field;
    float lowest;
    float highest;
};
// The order is that of the menu letters, since run picks the entry by position: A is entry 0, B
// entry 1, C entry 2. The sound setting, D, has no entry because it is switched without a
// question.
constexpr NumberItem numberItems[] = {
    {"How many labels are these across a sheet: ", &LabelConfig::labelsAcross, 1, 15},
    {"How many lines High is each label: ", &LabelConfig::linesPerLabel, 2, 9},
    {"How many characters wide is each label: ", &LabelConfig::charsPerLabel, 8, 50},
};

const std::string blankRow(78, ' ');

}  // namespace

// Works directly on the configuration of the running program, so a change counts as soon as it is
// made. The question at the end only decides whether it is also written to disk.
Screen ConfigureProgram::run(Context& c) {
    Console& console = c.console;
    LabelConfig& config = c.state.config;
    // An item was carried out since the screen opened.
    int configChanged = 0;
    console.writeAt(9, 30, "Configuration Menu");
    console.newLine();
    for (;;) {
        // Drawn again on each pass, so that an item just changed shows its new value.
        console.writeAt(11, 1, "[A]  Labels Across:");
        console.writeAt(11, 29, formatNumber(config.labelsAcross));
        console.writeAt(12, 1, "[B]  Lines per Label:");
        console.writeAt(12, 29, formatNumber(config.linesPerLabel));
        console.writeAt(13, 1, "[C]  Characters per label:");
        console.writeAt(13, 29, formatNumber(config.charsPerLabel));
        console.writeAt(15, 1, "[D]  Sound Effects:");
        console.writeAt(15, 29, config.soundEffects != 0 ? " ON " : " OFF");
        console.newLine();

        Key key;
        for (;;) {
            console.writeAt(20, 1, blankRow);
            console.writeAt(20, 1, "Select? (Return to Exit): ");
            key = console.readKey();
            // Enter leaves the key loop here and is told apart from a letter again below, where it
            // ends the menu loop as well.
            if (key.keyCode == 13) break;
            key.keyText[0] = asciiUpper(key.keyText[0]);
            const auto letter = static_cast<unsigned char>(key.keyText[0]);
            if (letter >= 'A' && letter <= 'D') break;
            console.errorBuzz();
        }
        if (key.keyCode == 13) {
            console.keyClick();
            break;
        }
        // Turns the letter into its item number: 'A' is 65, so A to D become 1 to 4.
        key.keyCode = static_cast<unsigned char>(key.keyText[0]) - 64;
        console.write(key.keyText);
        console.newLine();
        console.keyClick();

        if (key.keyCode == 4) {
            // Switches between the two states: |1 - 1| is 0 and |0 - 1| is 1.
            config.soundEffects = std::fabs(config.soundEffects - 1);
        } else {
            const NumberItem& item = numberItems[key.keyCode - 1];
            float keyValue = 0;
            for (;;) {
                console.writeAt(22, 1, blankRow);
                console.writeAt(22, 1, item.question);
                const std::string keyText = console.readLine();
                keyValue = numericValue(keyText);
                if (keyValue >= item.lowest && keyValue <= item.highest) break;
                console.errorBuzz();
            }
            // Every other screen counts these in whole numbers: an answer such as 2.5 is taken
            // as its nearest whole number, which the range test above keeps within bounds.
            config.*item.field = static_cast<float>(roundHalfAway(keyValue));
            console.writeAt(22, 1, blankRow);
        }
        // Set even when the same value was typed again, so the question about saving follows any
        // completed item.
        configChanged = 1;
    }

    // After an answer of no the new values stay in force for this run, but the file is left as it
    // was.
    if (configChanged != 0 && console.askYesNo(22, 1, "Make this Configuration Permanent? (Y/N): "))
        config::saveConfig(c.platform.calls, c.file(config::fileName), config);
    console.blankBox(1, 9, 15, 50);
    return Screen::labelMenu;
}

}  // namespace sw

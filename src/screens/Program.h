#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/ProgramState.h"
#include "model/Platform.h"

namespace sw {

class RecordFile;
class TextScreen;

// The screens. Each screen routine returns the one that comes next and a single loop runs them,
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

// The whole program: one state, the platform, and every routine as a member. The routines are
// defined in the folder of their subsystem, the rooms, and this class is the hub between them.
// Every room uses console/'s routines. Beyond those, a room calls another room only here:
//   label/, print/, library/ -> shell/   reportNoLabel: a command that needs a label finds none
//   print/                   -> shell/   drawWelcomeMenu: the manual's printout ends on the welcome
//                                        screen
//   shell/                   -> label/   loadConfig: start-up reads the configuration
// Screens pass control by the Screen they return, which runScreens enters.
class Program {
public:
    explicit Program(Platform platform);

    // Start-up, then the screens until the user leaves.
    void run();
    // Start-up alone: state, configuration, screen, welcome screen.
    void start();
    // Runs screens from `first` until the program ends.
    void runScreens(Screen first);

    ProgramState state;

    // --- console/ : the routines every screen uses -------------------------------------------
    Key readKey();
    void errorBuzz();
    void keyClick();
    void alarm();
    void clearWorkArea();
    // Blanks boxHeight rows from row boxTop, boxWidth columns from column boxLeft, in the current
    // colours; nothing for a height below 1.
    void blankBox(int boxLeft, int boxTop, int boxHeight, int boxWidth);
    Key waitReturnToMenu();  // the key that ended the wait
    // The message at (row, column) with the line ended, the alarm, then waitReturnToMenu.
    void warn(int row, int column, std::string_view message);
    // A Y/N question at (row, column): one key, echoed after the question with the line ended, and
    // the click before the echo or after it. True for Y or y; Answer::yesOrNo asks again in the same
    // place until the key is one of Y, y, N and n.
    enum class Answer { anyKey, yesOrNo };
    enum class Click { beforeEcho, afterEcho };
    bool askYesNo(int row, int column, std::string_view question, Answer answer = Answer::anyKey,
                  Click click = Click::beforeEcho);
    // The title typed at a prompt, folded: asked again on a blanked row until it has 1 to `longest`
    // characters.
    std::string askTitle(int row, int column, std::string_view prompt, std::size_t longest);

    // --- shell/ : start-up, welcome screen, label menu, information -------------------------
    void drawWelcomeScreen();
    void drawWelcomeMenu();  // called from print/ too
    Screen welcomeMenu();
    Screen exitProgram();
    Screen labelMenu();
    Screen reportNoLabel();  // called from label/, print/ and library/
    Screen startOver();
    Screen showInformation();

    // --- label/ : configuration, editor, preview, configuration screen ----------------------
    void loadConfig();  // called from shell/ at start-up
    void saveConfig();
    Screen defineLabel();
    // One line typed into a field at row boxTop from column boxLeft, and how it ended: keyCode 13
    // for Enter, 27 for Esc.
    struct EditedLine {
        std::string editedText;
        int keyCode = 0;
    };
    EditedLine editLabelLine(int boxTop, int boxLeft);
    Screen viewCurrentLabel();
    void drawLabelPreview();
    Screen configureProgram();

    // --- print/ : label sheets, alignment test labels, the manual printout ------------------
    Screen printLabels();
    Screen printTestLabels();
    Screen printManual();
    Key askPrinterReady(int column, std::string_view heading);  // heading on row 10, then one key

    // --- library/ : the library file, save and load, directory and delete -------------------
    LabelRecord readLibraryRecord(int recordNumber);
    // Records first..last in one pass: `each` sees the number and bytes of each, and stops the
    // pass by returning false.
    void scanLibrary(int first, int last, const std::function<bool(int, const std::uint8_t*)>& each);
    void writeLibraryRecord(int recordNumber, const LabelRecord& record);
    void copyRecordToLabel(const LabelRecord& record);
    // The first record of 2..count whose title begins with searchTitle: its number, 0 when none
    // does, and the record itself.
    struct FoundRecord {
        int recordNumber = 0;
        LabelRecord lastRecord;
    };
    FoundRecord findLabelRecord(int count, const std::string& searchTitle);
    // Record 1 of a new library. `unlessRefused`: where this user may only read, nothing is made.
    void initialiseLibrary(bool unlessRefused = false);
    Screen saveLabelToDisk();
    Screen loadLabelFromDisk();
    Screen showLabelsDirectory();
    Screen deleteSavedLabel();
    int readLibraryCount();  // record 1's count, once the file is known to be one this program keeps
    void mendLoadedGeometry();
    void removeLibraryRecord(int found, int count);  // the delete's shift and the new count
    bool replaceShifted(const std::filesystem::path& path, int found, int count);  // the shift as a new file
    Screen askDirectoryKey();
    void reportEmptyLibrary(int count);  // the notice for a count of 1 or less; a new library is started where it may be

private:
    Screen enter(Screen screen);
    void lockLibraryIfMade();
    void writeLibraryRecord(RecordFile& library, int recordNumber, const LabelRecord& record);  // through an open library

    // Writing on the console.
    TextScreen& screen() { return platform_.screen; }
    void writeAt(int row, int column, std::string_view text);
    void newLine();
    void setColours(int foreground, int background);
    std::string readLine();  // the console's line input, at the cursor
    void tone(float hz, float ticks);
    void buzz();  // errorBuzz's two tones, whatever the sound setting says
    std::filesystem::path file(const char* name) const { return platform_.directory / name; }

    // Where the directory stands between its screens: the count it showed last, which the delete
    // that follows it searches and shifts.
    struct DirectoryShown {
        int count = 0;
    };

    Platform platform_;
    DirectoryShown directoryShown_;
};

}  // namespace sw

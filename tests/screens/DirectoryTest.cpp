/*
 * Plays the directory screen and the delete that starts from it, checking rows, tones and the
 * library file. The menu's 'h' lists the titles in file order, and D asks for a title. A match
 * removes the record and draws the list again; no match puts a message over the list, and the next
 * key takes it away. The helpers only queue keys, so the library must be in place before run, and
 * checks inside then blocks see the screen at that point of the script.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "LibraryFixture.h"

namespace sw::test {
namespace {

// In the printer and screen code page \xCD is the double horizontal line; 80 of them fill a row.
const std::string doubleLine(80, '\xCD');

// Titles may be at most 15 characters. With a longer one the unsigned subtraction would wrap and
// the string constructor would throw.
std::string padded(const std::string& title) { return title + std::string(15 - title.size(), ' '); }

// Titles T01, T02, ...
std::vector<StoredLabel> numberedLabels(int n) {
    std::vector<StoredLabel> labels;
    // Two digits keep the titles equally long up to 99, so that none is the beginning of another,
    // which matters because a delete matches by prefix.
    for (int k = 1; k <= n; ++k) labels.push_back(named((k < 10 ? "T0" : "T") + std::to_string(k)));
    return labels;
}

TEST(Directory, ListsTheTitlesThreeToARow) {
    auto rig = directoryOf(libraryOf(labelsNamed({"ALPHA", "BETA", "GAMMA", "DELTA"})));
    rig->run();
    EXPECT_EQ(rig->text(9), "");
    EXPECT_EQ(rig->text(10), std::string(31, ' ') + "Labels Directory     Currently 4 Labels.");
    EXPECT_EQ(rig->screen.rowText(11), doubleLine);
    // Each title has 15 columns and 13 blanks follow, so the three start at columns 1, 29 and 57
    // and the row ends at 71.
    EXPECT_EQ(rig->screen.rowText(12).substr(0, 71),
              padded("ALPHA") + std::string(13, ' ') + padded("BETA") + std::string(13, ' ') + padded("GAMMA"));
    EXPECT_EQ(rig->text(13), "DELTA");
    EXPECT_EQ(rig->text(23), std::string(10, ' ') + "Press <D> to Delete a Label, any other key for Main Menu");
    EXPECT_EQ(rig->heard(), (std::vector<float>{2600, 2600}));
}

TEST(Directory, AnyKeyButDLeavesForTheMenuAndDAsksForATitle) {
    const Bytes library = libraryOf(labelsNamed({"ALPHA"}));
    for (int key : {int('d'), int('D'), key::Enter, key::F1, int('x'), key::Esc}) {
        SCOPED_TRACE(key);
        auto rig = directoryOf(library);
        rig->press({key}).run();
        if (key == 'd' || key == 'D') {
            EXPECT_EQ(rig->text(23), std::string(10, ' ') + "Enter Title of Label to Delete:");
            // Ten blanks and the 31 characters of the question end at column 41, one blank
            // follows, and the title is typed from 43.
            EXPECT_EQ(rig->screen.cursorColumn(), 43);
        } else {
            EXPECT_EQ(rig->text(9), std::string(17, ' ') + "Stickerwrite ][ Main Menu");
            EXPECT_EQ(rig->text(12), "[B]  View Current Label");
            EXPECT_EQ(rig->text(23), "");
        }
        // Each key clicks once, whichever way it leads, so there are three tones: F1, 'h' and the
        // key under test.
        EXPECT_EQ(rig->heard(), std::vector<float>(3, 2600));
        EXPECT_EQ(readBytes(rig->file("STKRWRIT.LBS")), library);
    }
}

TEST(Directory, NoLabelSaved) {
    // A missing library and one that holds only its header must look the same on the screen and
    // leave the same file.
    for (const bool fileThere : {false, true}) {
        SCOPED_TRACE(fileThere);
        ScriptedProgram rig;
        if (fileThere) writeBytes(rig.file("STKRWRIT.LBS"), libraryOf({}));
        rig.press({key::F1, 'h'}).then([&] {
            EXPECT_EQ(rig.text(15), std::string(23, ' ') + "No Labels Currently Saved to disk");
            EXPECT_EQ(rig.heard().size(), 10u);
        });
        rig.press({' '}).run();
        EXPECT_EQ(rig.text(9), std::string(17, ' ') + "Stickerwrite ][ Main Menu");
        const Bytes file = readBytes(rig.file("STKRWRIT.LBS"));
        // Even where no file existed there is now one block with a count of 1, which stands for no
        // labels.
        ASSERT_EQ(file.size(), 512u);
        EXPECT_EQ(countIn(file), 1);
    }
}

TEST(Directory, MoreThan39TitlesScrollTheScreen) {
    // Rows 12 to 24 hold 13 * 3 = 39 titles, so the 40th is the first that needs a new row.
    auto rig = directoryOf(libraryOf(numberedLabels(40)));
    rig->run();
    // Title 40 needed a row past 24: everything moved up one, the banner's first row with it.
    const auto home = after({});
    EXPECT_EQ(rig->screen.rowText(1), home->screen.rowText(2));
    EXPECT_EQ(rig->screen.rowText(10), doubleLine);
    EXPECT_EQ(rig->text(11).substr(0, 3), "T01");
    // T34 begins the twelfth row of titles, row 23 before the scroll and 22 after it. Titles 37 to
    // 39 move to row 23, where the prompt then covers them.
    EXPECT_EQ(rig->text(22).substr(0, 3), "T34");
    EXPECT_EQ(rig->text(23), std::string(10, ' ') + "Press <D> to Delete a Label, any other key for Main Menu")
        << "over titles 37 to 39";
    EXPECT_EQ(rig->text(24), "T40");
}

TEST(Delete, TheMiddleOfThree) {
    const auto labels = labelsNamed({"ALPHA", "BETA", "GAMMA"});
    const Bytes library = libraryOf(labels);
    auto rig = deleting(library, "beta");
    rig->run();
    const Bytes file = readBytes(rig->file("STKRWRIT.LBS"));
    ASSERT_EQ(file.size(), library.size()) << "the file keeps its length";
    // The header is expected as a full record, because it takes on the bytes of the record moved
    // last. Here that was an empty one, so only the count is not zero: two labels plus one.
    Bytes header(recordBytes, 0);
    header[0] = 3;
    EXPECT_EQ(recordIn(file, 1), header) << "the new count and the zero record copied last";
    EXPECT_EQ(recordIn(file, 2), recordOf(labels[0]));
    // GAMMA moves from record 4 to 3, and the zeros behind it move into record 4, so no second
    // copy of it remains.
    EXPECT_EQ(recordIn(file, 3), recordOf(labels[2]));
    EXPECT_EQ(recordIn(file, 4), Bytes(recordBytes, 0));
    EXPECT_TRUE(std::all_of(file.begin() + 4 * recordBytes, file.end(), [](auto b) { return b == 0; }));
    EXPECT_EQ(rig->text(10), std::string(31, ' ') + "Labels Directory     Currently 2 Labels.");
    EXPECT_EQ(rig->text(12), padded("ALPHA") + std::string(13, ' ') + "GAMMA");
    EXPECT_EQ(rig->text(13), "");
}

TEST(Delete, TheFirstMatchOfAPrefixGoesWithoutAQuestion) {
    // Both ALPHA and APEX begin with the typed letter, whatever its case. The one that comes first
    // in the file goes.
    auto rig = deleting(libraryOf(labelsNamed({"BETA", "ALPHA", "APEX"})), "a");
    rig->run();
    EXPECT_EQ(rig->text(12), padded("BETA") + std::string(13, ' ') + "APEX");
}

TEST(Delete, TheLastLabelAndTheOnlyOne) {
    const auto labels = labelsNamed({"ALPHA", "BETA", "GAMMA"});
    auto last = deleting(libraryOf(labels), "GAMMA");
    last->run();
    const Bytes file = readBytes(last->file("STKRWRIT.LBS"));
    EXPECT_EQ(countIn(file), 3);
    EXPECT_EQ(recordIn(file, 3), recordOf(labels[1]));
    // No label follows the deleted one, so the empty record behind it moves in and wipes it.
    EXPECT_EQ(recordIn(file, 4), Bytes(recordBytes, 0));
    EXPECT_EQ(last->text(12), padded("ALPHA") + std::string(13, ' ') + "BETA");

    auto only = deleting(libraryOf(labelsNamed({"ALONE"})), "ALONE");
    // With its only label gone, the screen turns by itself to the message for an empty library and
    // waits for a key.
    only->then([&] {
        EXPECT_EQ(only->text(15), std::string(23, ' ') + "No Labels Currently Saved to disk");
        EXPECT_EQ(only->text(12), "") << "the directory was cleared";
    });
    only->press({' '}).run();
    EXPECT_EQ(only->text(9), std::string(17, ' ') + "Stickerwrite ][ Main Menu");
    const Bytes left = readBytes(only->file("STKRWRIT.LBS"));
    Bytes expected(1024, 0);
    expected[0] = 1;
    EXPECT_EQ(left, expected) << "count 1 and the zero record; the deleted label wiped";
}

TEST(Delete, LabelNotFoundOverTheList) {
    // Thirty-one titles put T31 alone in row 22, the row that the message uses, so both have to
    // share it.
    const Bytes library = libraryOf(numberedLabels(31));
    auto rig = deleting(library, "T99");
    rig->then([&] {
        // The title's 15 columns and 4 blanks bring the message to column 20, and the wipe after
        // the key starts there too, which leaves T31 standing.
        EXPECT_EQ(rig->text(22), padded("T31") + std::string(4, ' ') + "Press any key to Return to the Main Menu");
        EXPECT_EQ(rig->text(23), "");
        const auto heard = rig->heard();
        EXPECT_EQ(std::vector<float>(heard.end() - 8, heard.end()),
                  (std::vector<float>{1000, 300, 1000, 300, 1000, 300, 1000, 300}));
    });
    rig->press({' '}).then([&] {
        EXPECT_EQ(rig->text(22), "T31") << "columns 20 to 79 blanked";
        EXPECT_EQ(rig->text(23), std::string(10, ' ') + "Press <D> to Delete a Label, any other key for Main Menu");
        EXPECT_EQ(rig->text(12).substr(0, 3), "T01") << "the list is not drawn again";
    });
    rig->press({'x'}).run();
    EXPECT_EQ(rig->text(9), std::string(17, ' ') + "Stickerwrite ][ Main Menu");
    EXPECT_EQ(readBytes(rig->file("STKRWRIT.LBS")), library) << "nothing written";
}

TEST(Delete, TitlesEmptyOrTooLongAreAskedForAgain) {
    auto rig = deleting(libraryOf(labelsNamed({"ALPHA"})), "");
    // The text has 16 characters, one more than a title may have. The three tones are the clicks
    // for F1, 'h' and 'd', so neither the empty nor the long answer sounds a refusal.
    rig->type("sixteen letters!").press({key::Enter}).then([&] {
        EXPECT_EQ(rig->text(23), std::string(10, ' ') + "Enter Title of Label to Delete:");
        EXPECT_EQ(rig->heard(), std::vector<float>(3, 2600));
    });
    rig->run();
}

TEST(Delete, TheCurrentLabelAndGeometryStayAsTheyWere) {
    StoredLabel beta = named("BETA", std::string(45, 'b'));
    beta.linesPerLabel = 3;
    beta.labelsAcross = 4;
    beta.charsPerLabel = 20;
    beta.recordCount = 9;
    ScriptedProgram rig;
    writeBytes(rig.file("STKRWRIT.LBS"), libraryOf({named("ALPHA"), beta, named("GAMMA")}));
    // 'g' from the menu loads a label by its title, which makes BETA the current one before it is
    // deleted.
    rig.press({key::F1, 'g'}).type("beta").press({key::Enter});
    ProgramState loaded;
    // The copy is taken between the load and the delete. Its variable stands outside the block
    // because the comparisons after the run still need it.
    rig.then([&] { loaded = rig.state; });
    rig.press({'h', 'd'}).type("beta").press({key::Enter}).run();
    const ProgramState& now = rig.state;
    EXPECT_EQ(now.labelLines, loaded.labelLines);
    EXPECT_EQ(now.labelLine(1), std::string(20, 'b'));
    EXPECT_EQ(now.labelTitle, loaded.labelTitle);
    // This is the count stored with the loaded BETA. Reading and rewriting the library's header
    // during the delete must not leave the header's own count here.
    EXPECT_EQ(now.library.countField, 9);
    // The sizes came from the loaded label, 3 lines, 4 across and 20 characters, and stay in force
    // although its record is gone.
    EXPECT_EQ(now.config.linesPerLabel, 3);
    EXPECT_EQ(now.config.labelsAcross, 4);
    EXPECT_EQ(now.config.charsPerLabel, 20);
    EXPECT_EQ(rig.text(12), padded("ALPHA") + std::string(13, ' ') + "GAMMA");
}

}  // namespace
}  // namespace sw::test

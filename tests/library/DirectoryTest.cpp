#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "library/LibraryFixture.h"

namespace sw::test {
namespace {

const std::string doubleLine(80, '\xCD');

std::string padded(const std::string& title) { return title + std::string(15 - title.size(), ' '); }

std::vector<StoredLabel> labelsNamed(std::initializer_list<const char*> titles) {
    std::vector<StoredLabel> labels;
    int count = 1;
    for (const char* title : titles) {
        labels.push_back(named(title));
        labels.back().recordCount = count++;
    }
    return labels;
}

// Titles T01, T02, ...
std::vector<StoredLabel> numberedLabels(int n) {
    std::vector<StoredLabel> labels;
    for (int k = 1; k <= n; ++k) labels.push_back(named((k < 10 ? "T0" : "T") + std::to_string(k)));
    return labels;
}

std::unique_ptr<Rig> directoryOf(const Bytes& library) {
    auto rig = std::make_unique<Rig>();
    writeBytes(rig->file("STKRWRIT.LBS"), library);
    rig->press({key::F1, 'h'});
    return rig;
}

std::unique_ptr<Rig> deleting(const Bytes& library, const std::string& title) {
    auto rig = directoryOf(library);
    rig->press({'d'}).type(title).press({key::Enter});
    return rig;
}

TEST(Directory, ListsTheTitlesThreeToARow) {
    auto rig = directoryOf(libraryOf(labelsNamed({"ALPHA", "BETA", "GAMMA", "DELTA"})));
    rig->run();
    EXPECT_EQ(rig->text(9), "");
    EXPECT_EQ(rig->text(10), std::string(31, ' ') + "Labels Directory     Currently 4 Labels.");
    EXPECT_EQ(rig->screen.rowText(11), doubleLine);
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
            EXPECT_EQ(rig->screen.cursorColumn(), 43);
        } else {
            EXPECT_EQ(rig->text(9), std::string(17, ' ') + "Stickerwrite ][ Main Menu");
            EXPECT_EQ(rig->text(12), "[B]  View Current Label");
            EXPECT_EQ(rig->text(23), "");
        }
        EXPECT_EQ(rig->heard(), std::vector<float>(3, 2600));
        EXPECT_EQ(readBytes(rig->file("STKRWRIT.LBS")), library);
    }
}

TEST(Directory, NoLabelSaved) {
    for (const bool fileThere : {false, true}) {
        SCOPED_TRACE(fileThere);
        Rig rig;
        if (fileThere) writeBytes(rig.file("STKRWRIT.LBS"), libraryOf({}));
        rig.press({key::F1, 'h'}).then([&] {
            EXPECT_EQ(rig.text(15), std::string(23, ' ') + "No Labels Currently Saved to disk");
            EXPECT_EQ(rig.heard().size(), 10u);
        });
        rig.press({' '}).run();
        EXPECT_EQ(rig.text(9), std::string(17, ' ') + "Stickerwrite ][ Main Menu");
        const Bytes file = readBytes(rig.file("STKRWRIT.LBS"));
        ASSERT_EQ(file.size(), 512u);
        EXPECT_EQ(countIn(file), 1);
    }
}

TEST(Directory, MoreThan39TitlesScrollTheScreen) {
    auto rig = directoryOf(libraryOf(numberedLabels(40)));
    rig->run();
    // Title 40 needed a row past 24: everything moved up one, the banner's first row with it.
    const auto home = after({});
    EXPECT_EQ(rig->screen.rowText(1), home->screen.rowText(2));
    EXPECT_EQ(rig->screen.rowText(10), doubleLine);
    EXPECT_EQ(rig->text(11).substr(0, 3), "T01");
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
    Bytes header(recordBytes, 0);
    header[0] = 3;
    EXPECT_EQ(recordIn(file, 1), header) << "the new count and the zero record copied last";
    EXPECT_EQ(recordIn(file, 2), recordOf(labels[0]));
    EXPECT_EQ(recordIn(file, 3), recordOf(labels[2]));
    EXPECT_EQ(recordIn(file, 4), Bytes(recordBytes, 0));
    EXPECT_TRUE(std::all_of(file.begin() + 4 * recordBytes, file.end(), [](auto b) { return b == 0; }));
    EXPECT_EQ(rig->text(10), std::string(31, ' ') + "Labels Directory     Currently 2 Labels.");
    EXPECT_EQ(rig->text(12), padded("ALPHA") + std::string(13, ' ') + "GAMMA");
    EXPECT_EQ(rig->text(13), "");
}

TEST(Delete, TheFirstMatchOfAPrefixGoesWithoutAQuestion) {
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
    EXPECT_EQ(recordIn(file, 4), Bytes(recordBytes, 0));
    EXPECT_EQ(last->text(12), padded("ALPHA") + std::string(13, ' ') + "BETA");

    auto only = deleting(libraryOf(labelsNamed({"ALONE"})), "ALONE");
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
    const Bytes library = libraryOf(numberedLabels(31));
    auto rig = deleting(library, "T99");
    rig->then([&] {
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
    Rig rig;
    writeBytes(rig.file("STKRWRIT.LBS"), libraryOf({named("ALPHA"), beta, named("GAMMA")}));
    rig.press({key::F1, 'g'}).type("beta").press({key::Enter});
    ProgramState loaded;
    rig.then([&] { loaded = rig.program.state; });
    rig.press({'h', 'd'}).type("beta").press({key::Enter}).run();
    const ProgramState& now = rig.program.state;
    EXPECT_EQ(now.labelLines, loaded.labelLines);
    EXPECT_EQ(now.labelLine(1), std::string(20, 'b'));
    EXPECT_EQ(now.labelTitle, loaded.labelTitle);
    EXPECT_EQ(now.countField, 9);
    EXPECT_EQ(now.config.linesPerLabel, 3);
    EXPECT_EQ(now.config.labelsAcross, 4);
    EXPECT_EQ(now.config.charsPerLabel, 20);
    EXPECT_EQ(rig.text(12), padded("ALPHA") + std::string(13, ' ') + "GAMMA");
}

// Records as only another program would store them, and bytes past the count.
Bytes oddLibrary() {
    StoredLabel longLine = named("LONG", std::string(50, 'l'));
    longLine.charsPerLabel = 12;
    longLine.linesPerLabel = 2;
    longLine.line[1] = std::string(50, 'm');
    longLine.line[2] = std::string(50, 'n');
    StoredLabel wild = named("WILD", std::string(50, 'w'));
    wild.linesPerLabel = 12;
    wild.charsPerLabel = -3;
    wild.recordCount = -7;
    StoredLabel narrow = named("NARROW", std::string(50, 'z'));
    narrow.linesPerLabel = 0;
    narrow.charsPerLabel = 0;
    StoredLabel beyond = named("BEYOND", std::string(50, 'y'));
    beyond.charsPerLabel = 3;
    Bytes file = libraryOf({named("FIRST"), longLine, wild, narrow});
    file.resize(5 * recordBytes);
    const Bytes extra = recordOf(beyond);
    file.insert(file.end(), extra.begin(), extra.end());
    file.resize(file.size() + 77, 0x55);  // and a tail that is no whole record or block
    return file;
}

// The bytes a delete leaves are those of the record-by-record shift on the file itself, which
// runs where the file cannot be replaced as a whole: here behind a symbolic link.
TEST(Delete, ReplacingTheFileLeavesTheBytesOfTheShiftInPlace) {
    const Bytes library = oddLibrary();
    auto whole = deleting(library, "FIRST");
    whole->run();
    const Bytes replaced = readBytes(whole->file("STKRWRIT.LBS"));

    auto linked = std::make_unique<Rig>();
    const auto target = linked->dir.path() / "library.bin";
    writeBytes(target, library);
    std::filesystem::create_symlink("library.bin", linked->file("STKRWRIT.LBS"));
    linked->press({key::F1, 'h', 'd'}).type("FIRST").press({key::Enter}).run();
    EXPECT_TRUE(std::filesystem::is_symlink(linked->file("STKRWRIT.LBS")));
    const Bytes inPlace = readBytes(target);

    EXPECT_EQ(replaced, inPlace);
    ASSERT_EQ(replaced.size(), library.size());
    EXPECT_EQ(countIn(replaced), 4);
    Bytes longCut = recordIn(library, 3);
    std::fill(longCut.begin() + 23 + 12, longCut.begin() + 23 + 50, ' ');
    std::fill(longCut.begin() + 73 + 12, longCut.begin() + 73 + 50, ' ');
    EXPECT_EQ(recordIn(replaced, 2), longCut) << "lines 1 and 2 cut at 12 on the way through";
    Bytes wildCut = recordIn(library, 4);
    for (int k = 0; k < 9; ++k) std::fill(wildCut.begin() + 23 + 50 * k, wildCut.begin() + 73 + 50 * k, ' ');
    EXPECT_EQ(recordIn(replaced, 3), wildCut) << "a negative width empties all nine lines, integers kept";
    EXPECT_EQ(recordIn(replaced, 4), recordIn(library, 5)) << "no lines: nothing cut";
    Bytes beyondCut = recordIn(library, 6);
    for (int k = 0; k < 5; ++k) std::fill(beyondCut.begin() + 23 + 3 + 50 * k, beyondCut.begin() + 73 + 50 * k, ' ');
    EXPECT_EQ(recordIn(replaced, 5), beyondCut) << "the record past the count moved in, cut too";
    Bytes header = beyondCut;
    header[0] = 4;
    header[1] = 0;
    EXPECT_EQ(recordIn(replaced, 1), header);
    EXPECT_EQ(recordIn(replaced, 6), recordIn(library, 6)) << "the record read last stays";
}

TEST(Delete, TheReplacedFileKeepsItsModeAndLeavesNoOtherFile) {
    auto rig = deleting(libraryOf(labelsNamed({"ALPHA", "BETA"})), "ALPHA");
    std::filesystem::permissions(rig->file("STKRWRIT.LBS"), std::filesystem::perms(0640));
    struct stat before {}, after {};
    ::stat(rig->file("STKRWRIT.LBS").c_str(), &before);
    rig->run();
    ::stat(rig->file("STKRWRIT.LBS").c_str(), &after);
    EXPECT_NE(before.st_ino, after.st_ino) << "a new file took the name";
    EXPECT_EQ(std::filesystem::status(rig->file("STKRWRIT.LBS")).permissions(), std::filesystem::perms(0640));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(rig->dir.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"STKRWRIT.CNF", "STKRWRIT.LBS"}));
}

TEST(Delete, AFileWithASecondNameIsShiftedInPlaceSoBothNamesSeeIt) {
    auto rig = deleting(libraryOf(labelsNamed({"ALPHA", "BETA"})), "ALPHA");
    std::filesystem::create_hard_link(rig->file("STKRWRIT.LBS"), rig->dir.path() / "backup");
    rig->run();
    EXPECT_EQ(readBytes(rig->dir.path() / "backup"), readBytes(rig->file("STKRWRIT.LBS")));
    EXPECT_EQ(countIn(readBytes(rig->dir.path() / "backup")), 2);
}

TEST(Delete, ADirectoryThatTakesNoNewFileGetsTheShiftInPlace) {
    if (geteuid() == 0) GTEST_SKIP() << "root creates files in any directory";
    auto rig = deleting(libraryOf(labelsNamed({"ALPHA", "BETA"})), "ALPHA");
    std::filesystem::path cnf = rig->file("STKRWRIT.CNF");
    writeBytes(cnf, {});
    ::chmod(rig->dir.path().c_str(), 0500);
    rig->run();
    ::chmod(rig->dir.path().c_str(), 0700);
    EXPECT_EQ(countIn(readBytes(rig->file("STKRWRIT.LBS"))), 2);
    EXPECT_EQ(rig->text(12), "BETA");
}

}  // namespace
}  // namespace sw::test

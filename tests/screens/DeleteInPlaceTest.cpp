/*
 * Compares the two ways a label is deleted from the library file: writing a new file that takes
 * the old one's name, and shifting the records inside the existing file. The first is the usual
 * way; a symbolic link, a second hard link or a directory that takes no new file leads to the
 * second. Each test prepares the file, lets a scripted run do the delete, and then looks at the
 * bytes, the inode, the mode or the names in the directory. Record 1 holds a count one higher than
 * the number of labels, so label k stands in record k + 1.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "LibraryFixture.h"

namespace sw::test {
namespace {

// Records as only another program would store them, and bytes past the count.
Bytes oddLibrary() {
    // Each record breaks a different expectation: text beyond its own width, more lines than a
    // record holds with a negative width, and no lines at all. Since a delete cuts lines while it
    // moves records, each shows one limit of that cut.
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
    // The header and four labels take five records. Setting the length to exactly that puts the
    // next record at position 6, just behind the counted ones.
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

    auto linked = std::make_unique<ScriptedProgram>();
    const auto target = linked->dir.path() / "library.bin";
    writeBytes(target, library);
    // The relative target is resolved from the directory of the link itself, where library.bin was
    // just written.
    std::filesystem::create_symlink("library.bin", linked->file("STKRWRIT.LBS"));
    linked->press({key::F1, 'h', 'd'}).type("FIRST").press({key::Enter}).run();
    // Had a new file taken the name, the link would be gone, so this proves that the second run
    // went the other way.
    EXPECT_TRUE(std::filesystem::is_symlink(linked->file("STKRWRIT.LBS")));
    const Bytes inPlace = readBytes(target);

    EXPECT_EQ(replaced, inPlace);
    ASSERT_EQ(replaced.size(), library.size());
    EXPECT_EQ(countIn(replaced), 4);
    // The deleted FIRST was record 2, so each later record is compared with the one that stood a
    // place higher in the old file.
    Bytes longCut = recordIn(library, 3);
    // Line k, counted from 0, begins at byte 23 + 50 * k. At a width of 12 the first line keeps
    // bytes 23 to 34 and the next keeps 73 to 84. The third line stays whole, because this label
    // has only two lines.
    std::fill(longCut.begin() + 23 + 12, longCut.begin() + 23 + 50, ' ');
    std::fill(longCut.begin() + 73 + 12, longCut.begin() + 73 + 50, ' ');
    EXPECT_EQ(recordIn(replaced, 2), longCut) << "lines 1 and 2 cut at 12 on the way through";
    Bytes wildCut = recordIn(library, 4);
    // The stored 12 lines are held to the nine a record has, and the width of -3 works as 0, so
    // each of the nine is blanked from its first column.
    for (int k = 0; k < 9; ++k) std::fill(wildCut.begin() + 23 + 50 * k, wildCut.begin() + 73 + 50 * k, ' ');
    EXPECT_EQ(recordIn(replaced, 3), wildCut) << "a negative width empties all nine lines, integers kept";
    EXPECT_EQ(recordIn(replaced, 4), recordIn(library, 5)) << "no lines: nothing cut";
    Bytes beyondCut = recordIn(library, 6);
    for (int k = 0; k < 5; ++k) std::fill(beyondCut.begin() + 23 + 3 + 50 * k, beyondCut.begin() + 73 + 50 * k, ' ');
    EXPECT_EQ(recordIn(replaced, 5), beyondCut) << "the record past the count moved in, cut too";
    // The header goes out with the bytes of the record moved last, BEYOND after its cut, and only
    // the first two bytes are replaced by the new count.
    Bytes header = beyondCut;
    header[0] = 4;
    header[1] = 0;
    EXPECT_EQ(recordIn(replaced, 1), header);
    EXPECT_EQ(recordIn(replaced, 6), recordIn(library, 6)) << "the record read last stays";
}

// The new file is written some two thousand records at a time: a library of several such pieces
// comes out as the same library without the label, whichever piece it stood in, at its old length.
TEST(Delete, ALargeLibraryIsShiftedAcrossThePiecesOfTheNewFile) {
    std::vector<StoredLabel> labels;
    for (int k = 1; k <= 4500; ++k) {
        labels.push_back(named("L" + std::to_string(k)));
        // A different number in each record makes a misplaced one show in its integers as well as
        // in its title.
        labels.back().recordCount = k;
    }
    const Bytes library = libraryOf(labels);
    // Label k stands in record k + 1, so 2046 to 2048 are the records around 2048. Label 1 moves
    // all the others, and 4499 leaves a single label to move. Titles match by their beginning, but
    // "L1" still finds label 1, since it comes first.
    for (int gone : {1, 2046, 2047, 2048, 4099, 4499}) {
        SCOPED_TRACE(gone);
        auto rig = deleting(library, "L" + std::to_string(gone));
        rig->run();
        auto kept = labels;
        kept.erase(kept.begin() + gone - 1);
        Bytes expected = libraryOf(kept);
        // The file does not shrink: the place the last label left is filled with zeros up to the
        // old length.
        expected.resize(library.size(), 0);
        EXPECT_EQ(readBytes(rig->file("STKRWRIT.LBS")), expected);
    }
}

TEST(Delete, TheReplacedFileKeepsItsModeAndLeavesNoOtherFile) {
    auto rig = deleting(libraryOf(labelsNamed({"ALPHA", "BETA"})), "ALPHA");
    std::filesystem::permissions(rig->file("STKRWRIT.LBS"), std::filesystem::perms(0640));
    struct stat before {
    }, after{};
    ::stat(rig->file("STKRWRIT.LBS").c_str(), &before);
    rig->run();
    ::stat(rig->file("STKRWRIT.LBS").c_str(), &after);
    // Without a changed inode the mode check below would prove little, since a file shifted in
    // place keeps its mode anyway.
    EXPECT_NE(before.st_ino, after.st_ino) << "a new file took the name";
    EXPECT_EQ(std::filesystem::status(rig->file("STKRWRIT.LBS")).permissions(), std::filesystem::perms(0640));
    EXPECT_EQ(namesIn(rig->dir.path()), (std::set<std::string>{"STKRWRIT.CNF", "STKRWRIT.LBS"}));
}

TEST(Delete, AFileWithASecondNameIsShiftedInPlaceSoBothNamesSeeIt) {
    auto rig = deleting(libraryOf(labelsNamed({"ALPHA", "BETA"})), "ALPHA");
    // Both names lead to the same inode. A new file under the first name would leave "backup" with
    // the old library.
    std::filesystem::create_hard_link(rig->file("STKRWRIT.LBS"), rig->dir.path() / "backup");
    rig->run();
    EXPECT_EQ(readBytes(rig->dir.path() / "backup"), readBytes(rig->file("STKRWRIT.LBS")));
    // Equal contents alone would also fit a delete that did nothing; the count of 2 shows that one
    // label is left.
    EXPECT_EQ(countIn(readBytes(rig->dir.path() / "backup")), 2);
}

TEST(Delete, ADirectoryThatTakesNoNewFileGetsTheShiftInPlace) {
    if (geteuid() == 0) GTEST_SKIP() << "root creates files in any directory";
    auto rig = deleting(libraryOf(labelsNamed({"ALPHA", "BETA"})), "ALPHA");
    std::filesystem::path cnf = rig->file("STKRWRIT.CNF");
    // The start creates a missing configuration file, which the closed directory would not allow,
    // so it is put there first.
    writeBytes(cnf, {});
    ::chmod(rig->dir.path().c_str(), 0500);
    rig->run();
    ::chmod(rig->dir.path().c_str(), 0700);
    // The directory got its write permission back just before, so that entries in it can be
    // removed again.
    EXPECT_EQ(countIn(readBytes(rig->file("STKRWRIT.LBS"))), 2);
    EXPECT_EQ(rig->text(12), "BETA");
}

}  // namespace
}  // namespace sw::test

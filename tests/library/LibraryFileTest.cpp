#include <gtest/gtest.h>

#include "screens/LibraryFixture.h"
#include "library/LibraryFile.h"
#include "library/LibraryRecord.h"
#include "model/Failure.h"

namespace sw::test {
namespace {

TEST(LibraryRecord, ReadingRecord1OfNoFileCreatesItEmptyAndGivesCount0) {
    ScriptedProgram rig;
    rig.run();
    EXPECT_EQ(library::readLibraryRecord(rig.library(), 1).recordCount, 0);
    ASSERT_TRUE(std::filesystem::exists(rig.file("STKRWRIT.LBS")));
    EXPECT_EQ(std::filesystem::file_size(rig.file("STKRWRIT.LBS")), 0u);
}

TEST(LibraryRecord, ARecordPastTheEndReadsAsZeros) {
    ScriptedProgram rig;
    // Record 2 lies partly in the file: its first 11 bytes are there.
    Bytes file = recordOf(named("ONE"));
    const Bytes second = recordOf(named("TWO"));
    file.insert(file.end(), second.begin(), second.begin() + 11);
    writeBytes(rig.file("STKRWRIT.LBS"), file);
    rig.run();
    const LabelRecord past = library::readLibraryRecord(rig.library(), 5);
    EXPECT_EQ(past.recordCount, 0);
    EXPECT_EQ(past.linesPerLabel, 0);
    EXPECT_EQ(past.labelsAcross, 0);
    EXPECT_EQ(past.charsPerLabel, 0);
    EXPECT_EQ(past.title, std::string(15, '\0'));
    for (const auto& line : past.line) EXPECT_EQ(line, std::string(50, '\0'));
    const LabelRecord two = library::readLibraryRecord(rig.library(), 2);
    EXPECT_EQ(two.title, "TWO" + std::string(12, '\0'));
    EXPECT_EQ(two.charsPerLabel, 34);
    EXPECT_EQ(readBytes(rig.file("STKRWRIT.LBS")), file) << "reading writes nothing";
}

TEST(LibraryRecord, NegativeIntegersAndCodesAbove127RoundTrip) {
    StoredLabel odd = named("\x81\xE9t\xE9", "\xC9\xCD\xBB");
    odd.recordCount = -2;
    odd.linesPerLabel = -300;
    ScriptedProgram rig;
    writeBytes(rig.file("STKRWRIT.LBS"), recordOf(odd));
    rig.run();
    const LabelRecord lastRecord = library::readLibraryRecord(rig.library(), 1);
    EXPECT_EQ(lastRecord.recordCount, -2);
    EXPECT_EQ(lastRecord.linesPerLabel, -300);
    library::copyRecordToLabel(lastRecord, rig.state);
    library::writeLibraryRecord(rig.library(), 2, library::currentLabelRecord(rig.state));
    EXPECT_EQ(recordIn(readBytes(rig.file("STKRWRIT.LBS")), 2), recordOf(odd));
}

TEST(LibraryRecord, FoldTitleTurnsOnlyAToZIntoCapitals) {
    const std::pair<std::string, std::string> cases[] = {
        {"smith & co.", "SMITH & CO."},
        {"Mixed 123 {az}`", "MIXED 123 {AZ}`"},
        {"\x81\xE9\xA4z", "\x81\xE9\xA4Z"},
        {"", ""},
    };
    for (const auto& [typed, folded] : cases) {
        std::string titleInput = typed;
        foldTitleLetters(titleInput);
        EXPECT_EQ(titleInput, folded);
    }
}

// A library this program did not write stops every command before it writes anything.
TEST(LibraryRecord, ADamagedLibraryIsAFailureNamingTheFile) {
    Bytes negative = libraryOf({named("A")});
    negative[0] = 0xFE;
    negative[1] = 0xFF;
    Bytes pastTheEnd = libraryOf({named("A"), named("B")});
    pastTheEnd[0] = 4;  // record 4 would start at byte 1419 of a file of 1536 bytes: still there
    Bytes farPast = pastTheEnd;
    farPast[0] = 5;  // record 5 would start at byte 1892
    const struct {
        const Bytes& file;
        const char* cause;
    } cases[] = {{negative, "record count is -2"}, {farPast, "record count is 5 but it holds only 4 records"}};
    for (const auto& c : cases) {
        for (const char command : {'f', 'g', 'h'}) {
            SCOPED_TRACE(std::string(1, command) + ": " + c.cause);
            ScriptedProgram rig;
            writeBytes(rig.file("STKRWRIT.LBS"), c.file);
            withLabel(rig, {" label "}).press({key::F1, command}).type("a").press({key::Enter});
            try {
                rig.run();
                ADD_FAILURE() << "no failure";
            } catch (const Failure& failure) {
                EXPECT_EQ(std::string(failure.what()),
                          std::string("Cannot use STKRWRIT.LBS: it is damaged, its ") + c.cause);
            }
            EXPECT_EQ(readBytes(rig.file("STKRWRIT.LBS")), c.file);
        }
    }
    ScriptedProgram rig;
    writeBytes(rig.file("STKRWRIT.LBS"), pastTheEnd);
    rig.press({key::F1, 'h'}).run();
    EXPECT_EQ(rig.text(10).substr(52), "Currently 3 Labels.") << "a last record partly past the end is read as zeros";
}

}  // namespace
}  // namespace sw::test

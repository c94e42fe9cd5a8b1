/*
 * Saves labels to and loads them from the library file through the label menu, then compares the
 * file's bytes and the program's state. The library is a row of 512-byte records: record 1 is the
 * header, the labels follow, and the header's count includes the header itself. Saving goes
 * through starting the library, asking for a title, appending a record and raising the count;
 * loading searches the titles and copies the record found into memory. Expected files are built
 * from the fixture's record helpers, so a change of record layout has to be made there too.
 */
#include <gtest/gtest.h>

#include "LibraryFixture.h"
#include "model/Failure.h"

namespace sw::test {
namespace {

// 9 characters and 25 blanks, and below 15 and 19: both lines fill the default width of 34.
const std::string line1 = " Jane Doe" + std::string(25, ' ');
const std::string line2 = " 12 High Street" + std::string(19, ' ');

// F1, a label in memory, then the save with this title.
std::unique_ptr<ScriptedProgram> saving(const std::string& title) {
    auto rig = std::make_unique<ScriptedProgram>();
    withLabel(*rig, {line1, line2}).press({key::F1, 'f'}).type(title).press({key::Enter});
    return rig;
}

// The title is typed without regard to whether it will be found; a caller that expects the failure
// message has to add the key that closes it.
std::unique_ptr<ScriptedProgram> loading(const Bytes& library, const std::string& title) {
    auto rig = std::make_unique<ScriptedProgram>();
    writeBytes(rig->file("STKRWRIT.LBS"), library);
    rig->press({key::F1, 'g'}).type(title).press({key::Enter});
    return rig;
}

TEST(SaveLabel, TheFirstSaveIntoNoFile) {
    auto rig = std::make_unique<ScriptedProgram>();
    withLabel(*rig, {line1, line2}).press({key::F1, 'f'}).then([&] {
        EXPECT_EQ(rig->text(10), std::string(29, ' ') + "Save Label to Disk");
        // The header's count is 1 here, because it counts record 1; the screen shows one less.
        EXPECT_EQ(rig->text(11), std::string(26, ' ') + "Currently 0 Labels Saved.");
        EXPECT_EQ(rig->text(15), "Enter title for this label? (15 Char. Max.):");
        EXPECT_EQ(rig->screen.cursorColumn(), 46);
        const Bytes started = readBytes(rig->file("STKRWRIT.LBS"));
        ASSERT_EQ(started.size(), 512u) << "record 1 is written before the prompt";
        EXPECT_EQ(countIn(started), 1);
    });
    rig->type("smith").press({key::Enter}).run();
    // Blanked behind itself: what the menu does not draw over again stays blank.
    EXPECT_EQ(rig->text(10), "");
    EXPECT_EQ(rig->text(11), "[A]  Print Test Label to set Printer Position");
    EXPECT_EQ(rig->text(15), "[E]  Print Labels");
    EXPECT_EQ(rig->text(17), "[G]  Load Label from Disk");

    StoredLabel saved;
    saved.title = "SMITH";
    saved.line[0] = line1;
    saved.line[1] = line2;
    // The label's own record carries the count from before the save, while the header is rewritten
    // with the raised one. The header also repeats the label's title and lines, which is why it
    // starts as a copy.
    saved.recordCount = 1;  // countField after the library was started
    StoredLabel header = saved;
    header.recordCount = 2;
    Bytes expected = recordOf(header);
    const Bytes label = recordOf(saved);
    expected.insert(expected.end(), label.begin(), label.end());
    // Two records of 512 bytes, with zeros for whatever the second does not fill.
    expected.resize(1024, 0);
    EXPECT_EQ(readBytes(rig->file("STKRWRIT.LBS")), expected);
    EXPECT_EQ(rig->state.labelTitle, "SMITH");
    EXPECT_EQ(rig->state.library.countField, 2);
}

TEST(SaveLabel, TheSavingMessageNamesTheTitleAndAFileFailureStopsTheProgram) {
    auto rig = saving("co. & smith");
    // Once the title is typed the library cannot be opened any more.
    rig->keyboard.keys.insert(rig->keyboard.keys.end() - 1,
                              ScriptKeyboard::Step{0, [&] {
                                                       std::filesystem::remove(rig->file("STKRWRIT.LBS"));
                                                       // A directory under the library's name makes opening
                                                       // it as a file fail, where a merely missing file
                                                       // could be created again.
                                                       std::filesystem::create_directory(rig->file("STKRWRIT.LBS"));
                                                   }});
    try {
        rig->run();
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_NE(std::string(failure.what()).find("STKRWRIT.LBS"), std::string::npos) << failure.what();
    }
    // The message stands on the screen when the failure arrives, so it is drawn before the file is
    // opened. The title is in capitals, with its punctuation unchanged.
    EXPECT_EQ(rig->text(17), "Saving \"CO. & SMITH\" to Disk.");
}

TEST(SaveLabel, AnEmptyOrTooLongTitleIsAskedForAgainSilently) {
    // The second title has 16 characters, one over the limit; the one of exactly 15 further down
    // is accepted.
    for (const std::string refused : {"", "sixteen letters!"}) {
        auto rig = saving(refused);
        rig->then([&] {
            EXPECT_EQ(rig->text(15), "Enter title for this label? (15 Char. Max.):") << "on a blanked row";
            // Round brackets matter: two elements of 2600. In braces it would be the two values 2
            // and 2600.
            EXPECT_EQ(rig->heard(), std::vector<float>(2, 2600)) << "the two menu clicks only";
            EXPECT_EQ(countIn(readBytes(rig->file("STKRWRIT.LBS"))), 1);
        });
        rig->type("   ").press({key::Enter}).run();
        const Bytes file = readBytes(rig->file("STKRWRIT.LBS"));
        EXPECT_EQ(countIn(file), 2);
        // The title starts at byte 8 of a record, so this is its first character.
        EXPECT_EQ(recordIn(file, 2)[8], ' ') << "a title of spaces is taken";
    }
    auto fifteen = saving("fifteen letters");
    fifteen->run();
    EXPECT_EQ(countIn(readBytes(fifteen->file("STKRWRIT.LBS"))), 2);
}

TEST(SaveLabel, NoLabelDefinedWritesNothing) {
    ScriptedProgram rig;
    // An empty first line counts as no label, even with text on the second. The check comes before
    // the library is started, so the file is not even created.
    withLabel(rig, {"", " line two "}).press({key::F1, 'f'}).then([&] {
        EXPECT_EQ(rig.text(12), std::string(22, ' ') + "No Mailing Label has been defined.");
    });
    rig.press({' '}).run();
    EXPECT_FALSE(std::filesystem::exists(rig.file("STKRWRIT.LBS")));
}

TEST(SaveLabel, GeometryIsStoredRoundedHalvesAwayFromZero) {
    // 2.5 is the telling case: rounding halves to even would give 2, while 3.5 gives 4 either way.
    for (const auto& [inMemory, stored] : {std::pair{2.5f, 3}, {3.5f, 4}, {3.4f, 3}}) {
        ScriptedProgram rig;
        rig.then([&rig, v = inMemory] { rig.state.config.linesPerLabel = v; });
        withLabel(rig, {line1}).press({key::F1, 'f'}).type("round").press({key::Enter}).run();
        // Byte 2 of the record is the low byte of the lines per label.
        EXPECT_EQ(recordIn(readBytes(rig.file("STKRWRIT.LBS")), 2)[2], stored) << inMemory;
    }
}

TEST(SaveLabel, AFullLibraryRefusesTheSaveAndWritesNothing) {
    // The count is stored in 16 bits and ends at 32767. At 32766 one more record fits and takes
    // the count to its limit; at 32767 the save is refused before a title is asked for.
    for (const int count : {32766, 32767}) {
        SCOPED_TRACE(count);
        ScriptedProgram rig;
        Bytes header(recordBytes, 0);
        // Low byte first: 32767 becomes 0xFF, 0x7F.
        header[0] = static_cast<std::uint8_t>(count & 0xFF);
        header[1] = static_cast<std::uint8_t>(count >> 8);
        writeBytes(rig.file("STKRWRIT.LBS"), header);
        // Stretches the file to the size its count promises, about 16 MB, without writing the
        // label records one by one.
        std::filesystem::resize_file(rig.file("STKRWRIT.LBS"), std::uint64_t(count) * recordBytes);
        const Bytes before = readBytes(rig.file("STKRWRIT.LBS"));
        withLabel(rig, {line1}).press({key::F1, 'f'});
        if (count == 32767) {
            rig.then([&] {
                EXPECT_EQ(rig.text(11), std::string(26, ' ') + "Currently 32766 Labels Saved.");
                EXPECT_EQ(rig.text(15), std::string(16, ' ') + "The Library is full: no more Labels can be Saved.");
                // The clicks for F1 and 'f', then the alarm of four pairs.
                EXPECT_EQ(rig.heard(), (std::vector<float>{2600, 2600, 1000, 300, 1000, 300, 1000, 300, 1000, 300}));
            });
            rig.press({' '}).run();
            EXPECT_EQ(rig.text(15), "[E]  Print Labels") << "back in the menu";
            EXPECT_TRUE(readBytes(rig.file("STKRWRIT.LBS")) == before);
        } else {
            rig.type("one more").press({key::Enter}).run();
            const Bytes after = readBytes(rig.file("STKRWRIT.LBS"));
            EXPECT_EQ(countIn(after), 32767) << "the last record that the count can hold";
            EXPECT_EQ(recordIn(after, 32767)[8], 'O');
        }
    }
}

TEST(LoadLabel, PrefixSearchInTheOrderOfSaving) {
    // The order matters: SMITH stands before SMALL, so "SM" finds SMITH although SMALL matches as
    // well.
    const Bytes library =
        libraryOf({named("SMITH"), named("SMALL"), named("TWIN", " first"), named("TWIN", " second")});
    const struct {
        const char* typed;
        const char* loaded;  // nullptr: none
    } cases[] = {
        {"SM", "SMITH"},  {"SMA", "SMALL"},     {"SMITHS", nullptr}, {"SMITH ", "SMITH"},          {" SMITH", nullptr},
        {"smi", "SMITH"}, {"SMALLER", nullptr}, {"twin", "TWIN"},    {"SMITH          ", "SMITH"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.typed + "'");
        auto rig = loading(library, c.typed);
        if (!c.loaded) {
            rig->then([&] {
                EXPECT_EQ(rig->text(17), std::string(24, ' ') + "No Label By that Name Exists!");
                EXPECT_EQ(rig->heard().size(), 10u) << "two clicks and the alarm";
            });
            rig->press({' '});
        }
        rig->run();
        const auto& state = rig->state;
        if (c.loaded) {
            std::string title = c.loaded;
            // After a load the title in memory keeps the record's padding, unlike after a save,
            // where it is as long as what was typed.
            title.resize(15, ' ');
            EXPECT_EQ(state.labelTitle, title);
            if (title.starts_with("TWIN")) {
                EXPECT_EQ(state.labelLine(1), " first" + std::string(28, ' ')) << "the one saved first";
            }
        } else {
            // A search without a match leaves title, lines and geometry at what they were, here
            // the defaults of a fresh program.
            EXPECT_EQ(state.labelTitle, "");
            EXPECT_EQ(state.labelLine(1), "");
            EXPECT_EQ(state.config.charsPerLabel, 34);
        }
        EXPECT_EQ(rig->text(10), "");
        EXPECT_EQ(rig->text(11), "[A]  Print Test Label to set Printer Position");
        EXPECT_EQ(rig->text(15), "[E]  Print Labels");
        EXPECT_EQ(rig->text(17), "[G]  Load Label from Disk");
        EXPECT_TRUE(readBytes(rig->file("STKRWRIT.LBS")) == library) << "a load writes nothing";
    }
}

TEST(LoadLabel, ReplacesTheGeometryInMemoryOnly) {
    StoredLabel label = named("WIDE");
    label.labelsAcross = 3;
    label.linesPerLabel = 6;
    label.charsPerLabel = 40;
    // Differs from the header's count on purpose: the check on countField below shows that the
    // value in memory comes from the label's own record.
    label.recordCount = 7;
    label.line[0] = std::string(45, 'a');
    label.line[5] = std::string(48, 'f');
    label.line[6] = std::string(50, 'g');
    ScriptedProgram rig;
    // Sound off and a spare value of 5: the two settings that a label does not carry, and which
    // therefore have to survive the load.
    writeBytes(rig.file("STKRWRIT.CNF"), {2, 0, 4, 0, 30, 0, 0, 0, 5, 0});
    writeBytes(rig.file("STKRWRIT.LBS"), libraryOf({label}));
    rig.press({key::F1, 'g'}).then([&] {
        EXPECT_EQ(rig.text(10), std::string(29, ' ') + "Load Label from Disk");
        EXPECT_EQ(rig.text(11), std::string(26, ' ') + "Currently 1 Labels Saved.");
        EXPECT_EQ(rig.text(15), "Enter Title of Label you wish to Load:");
        EXPECT_EQ(rig.screen.cursorColumn(), 40);
    });
    rig.type("wide").press({key::Enter}).run();
    const auto& state = rig.state;
    EXPECT_EQ(state.config.labelsAcross, 3);
    EXPECT_EQ(state.config.linesPerLabel, 6);
    EXPECT_EQ(state.config.charsPerLabel, 40);
    EXPECT_EQ(state.config.soundEffects, 0);
    EXPECT_EQ(state.config.configSpare, 5);
    EXPECT_EQ(state.library.countField, 7);
    EXPECT_EQ(state.labelTitle, "WIDE" + std::string(11, ' '));
    EXPECT_EQ(state.labelLine(1), std::string(40, 'a')) << "cut to the stored width";
    EXPECT_EQ(state.labelLine(6), std::string(40, 'f'));
    EXPECT_EQ(state.labelLine(7), std::string(50, 'g')) << "past the stored lines: all 50";
    EXPECT_EQ(state.labelLine(9), std::string(50, ' '));
    EXPECT_EQ(readBytes(rig.file("STKRWRIT.CNF")), (Bytes{2, 0, 4, 0, 30, 0, 0, 0, 5, 0}));
}

TEST(LoadLabel, ALabelSavedAtWidth20ReloadsCut) {
    ScriptedProgram rig;
    writeBytes(rig.file("STKRWRIT.CNF"), {1, 0, 5, 0, 20, 0, 1, 0, 0, 0});
    withLabel(rig, {"123456789012345678901234567890"}).press({key::F1, 'f'}).type("cut").press({key::Enter});
    // The save returns to the label menu, so 'g' follows without another F1. Both the save and the
    // load use width 20, and the 30 characters come back as the first 20.
    rig.press({'g'}).type("cut").press({key::Enter}).run();
    EXPECT_EQ(rig.state.labelLine(1), "12345678901234567890");
}

TEST(LoadLabel, GeometryOutsideTheRangesIsBroughtIntoThem) {
    const struct {
        int lines, across, chars;
        float wantLines, wantAcross, wantChars;
        std::size_t line1Length;
    } cases[] = {
        {0, 0, 0, 2, 1, 8, 8},
        {12, 20, 60, 9, 15, 50, 50},
        {-1, -5, -3, 2, 1, 8, 8},
        {2, 15, 7, 2, 15, 8, 7},  // cut to 7 on the copy; the mend does not make lines longer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lines) + "/" + std::to_string(c.across) + "/" + std::to_string(c.chars));
        StoredLabel label = named("ODD", std::string(50, 'x'));
        label.linesPerLabel = c.lines;
        label.labelsAcross = c.across;
        label.charsPerLabel = c.chars;
        for (auto& line : label.line) line = std::string(50, 'x');
        auto rig = loading(libraryOf({label}), "odd");
        rig->press({'b', ' '}).run();  // and the preview draws it
        const auto& state = rig->state;
        EXPECT_EQ(state.config.linesPerLabel, c.wantLines);
        EXPECT_EQ(state.config.labelsAcross, c.wantAcross);
        EXPECT_EQ(state.config.charsPerLabel, c.wantChars);
        EXPECT_EQ(state.labelLine(1).size(), c.line1Length);
        EXPECT_EQ(state.labelLine(2).size(), c.line1Length);
        EXPECT_EQ(state.labelLine(3).size(), c.wantLines == 9 ? c.line1Length : 50u);
    }
}

TEST(LoadLabel, NoLabelSaved) {
    for (const bool fileThere : {false, true}) {
        SCOPED_TRACE(fileThere);
        ScriptedProgram rig;
        const Bytes onlyHeader = libraryOf({});
        if (fileThere) writeBytes(rig.file("STKRWRIT.LBS"), onlyHeader);
        rig.press({key::F1, 'g'}).then([&] {
            EXPECT_EQ(rig.text(15), std::string(23, ' ') + "No Labels Currently Saved to disk");
            EXPECT_EQ(rig.heard().size(), 10u);
            // Without a library the file already exists at this point, but with 0 bytes; file_size
            // would throw if it were absent.
            EXPECT_EQ(std::filesystem::file_size(rig.file("STKRWRIT.LBS")), fileThere ? 512u : 0u)
                << "nothing is written before the key";
        });
        // The label enters memory while the message waits for its key, so finding it in record 1
        // proves that the record is written after the key.
        withLabel(rig, {" kept "}).press({' '}).run();
        EXPECT_EQ(rig.text(10), "");
        EXPECT_EQ(rig.text(15), "[E]  Print Labels");
        const Bytes file = readBytes(rig.file("STKRWRIT.LBS"));
        if (fileThere) {
            EXPECT_EQ(file, onlyHeader);
        } else {
            ASSERT_EQ(file.size(), 512u);
            EXPECT_EQ(countIn(file), 1);
            EXPECT_EQ(recordIn(file, 1)[24], 'k') << "the current label as it stood then";
        }
    }
}

}  // namespace
}  // namespace sw::test

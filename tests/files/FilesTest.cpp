/*
 * Checks the file, speaker, line input, code page and sound code through their public calls. The
 * record and text tests write bytes into a fresh temporary directory, open them through the real
 * system calls and compare results byte by byte. The speaker and line input tests need no device:
 * a virtual clock stands in for time, a scripted keyboard supplies keys queued before the read,
 * and an in-memory screen is examined afterwards. The last test alone drives the ALSA output, so
 * it checks what is printed, not what is heard.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "doubles/ScriptedProgram.h"
#include "doubles/RecordedTones.h"
#include "doubles/VirtualClock.h"
#include "files/RecordFile.h"
#include "files/TextFile.h"
#include "model/Cp437.h"
#include "model/Failure.h"
#include "model/LineInput.h"
#include "sound/AlsaToneOutput.h"
#include "system/SystemCalls.h"

namespace sw::test {
namespace {

// Shared by the record and text file tests; the errors they expect are therefore made with real
// paths, such as a directory or a FIFO, not injected.
SystemCalls realCalls;

// --- record files --------------------------------------------------------------------------------

TEST(RecordFile, OpeningCreatesAMissingFileEmpty) {
    TempDir dir;
    const auto path = dir.path() / "DATA.REC";
    {
        RecordFile file(realCalls, path, 10);
        EXPECT_EQ(file.read(1), std::vector<std::uint8_t>(10, 0)) << "past the end reads as zeros";
    }
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST(RecordFile, ARecordPartlyPastTheEndReadsZerosThere) {
    TempDir dir;
    const auto path = dir.path() / "DATA.REC";
    // Seven bytes with records of five: record 1 is bytes 0..4, record 2 has only bytes 5 and 6 in
    // the file, and record 9 would start at byte 40, wholly past the end.
    writeBytes(path, {1, 2, 3, 4, 5, 6, 7});
    RecordFile file(realCalls, path, 5);
    EXPECT_EQ(file.read(1), (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(file.read(2), (std::vector<std::uint8_t>{6, 7, 0, 0, 0}));
    EXPECT_EQ(file.read(9), (std::vector<std::uint8_t>{0, 0, 0, 0, 0}));
}

TEST(RecordFile, WritesWholeBlocksOf128AndNeverShortens) {
    TempDir dir;
    const auto path = dir.path() / "DATA.REC";
    {
        RecordFile file(realCalls, path, 473);
        file.write(1, std::vector<std::uint8_t>(473, 0xAA));
    }
    // 473 bytes reach into the fourth block of 128, so the file grows to 4 * 128 = 512.
    EXPECT_EQ(std::filesystem::file_size(path), 512u);
    auto bytes = readBytes(path);
    EXPECT_EQ(bytes[472], 0xAA);
    EXPECT_EQ(bytes[473], 0) << "zero bytes after the last record of a new file";
    {
        RecordFile file(realCalls, path, 473);
        file.write(3, std::vector<std::uint8_t>(473, 0xBB));  // beyond the end: extends
    }
    // Record 3 starts at 2 * 473 = 946 and ends before 1419, which rounds up to twelve blocks,
    // 1536 bytes. Byte 600 lies past the old end of 512 and before the block at 896 where the new
    // record begins, so nothing wrote it.
    EXPECT_EQ(std::filesystem::file_size(path), 1536u);
    bytes = readBytes(path);
    EXPECT_EQ(bytes[946], 0xBB);
    EXPECT_EQ(bytes[600], 0) << "the gap between reads as zeros";
    {
        RecordFile file(realCalls, path, 473);
        file.write(1, std::vector<std::uint8_t>(473, 0x11));
    }
    EXPECT_EQ(std::filesystem::file_size(path), 1536u) << "never shortened";
    bytes = readBytes(path);
    EXPECT_EQ(bytes[0], 0x11);
    EXPECT_EQ(bytes[946], 0xBB);
}

TEST(RecordFile, KeepsTheRestOfABlockItRewrites) {
    TempDir dir;
    const auto path = dir.path() / "DATA.REC";
    writeBytes(path, std::vector<std::uint8_t>(200, 0x55));
    {
        RecordFile file(realCalls, path, 10);
        file.write(14, std::vector<std::uint8_t>(10, 0x01));  // bytes 130..139, in the second block
    }
    const auto bytes = readBytes(path);
    // The old 200 bytes ended inside the second block, bytes 128..255. Writing it whole must bring
    // back the 0x55 bytes on both sides of the record and fill 200..255 with zeros.
    ASSERT_EQ(bytes.size(), 256u) << "the second block is written whole";
    EXPECT_EQ(bytes[129], 0x55);
    EXPECT_EQ(bytes[130], 0x01);
    EXPECT_EQ(bytes[140], 0x55);
    EXPECT_EQ(bytes[199], 0x55);
    EXPECT_EQ(bytes[200], 0x00);
}

TEST(RecordFile, FailuresNameTheFileAndTheCause) {
    TempDir dir;
    writeBytes(dir.path() / "PLAIN", {1});
    try {
        // A regular file used as a directory makes the open fail whatever the user's rights, even
        // for root. The message carries only the last part of the path.
        RecordFile file(realCalls, dir.path() / "PLAIN" / "STKRWRIT.CNF", 10);
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), "Cannot open STKRWRIT.CNF: Not a directory");
    }
}

TEST(RecordFile, AFileThatIsADirectoryFailsWithItsName) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "STKRWRIT.LBS");
    EXPECT_THROW(RecordFile(realCalls, dir.path() / "STKRWRIT.LBS", 473), OpenFailure);
}

// --- text files ----------------------------------------------------------------------------------

TEST(TextFile, ReadsLinesEndedByCrLfOrLf) {
    TempDir dir;
    const auto path = dir.path() / "MANUAL.TXT";
    const std::string content = "first\r\nsecond\nthird\r\n\r\nlast";
    writeBytes(path, {content.begin(), content.end()});
    TextFile file(realCalls, path);
    std::vector<std::string> lines;
    while (!file.atEnd()) lines.push_back(file.readLine());
    // The CR LF pair straight after "third" gives an empty line, and "last" counts as a line
    // though nothing ends it.
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "third", "", "last"}));
    EXPECT_THROW(file.readLine(), Failure) << "reading past the end is a failure";
    // Unlike a record file, a missing text file is not created.
    EXPECT_THROW(TextFile(realCalls, dir.path() / "MISSING.TXT"), OpenFailure);

    // Lines longer than what is read at once, and a CR LF split between two reads.
    for (const std::size_t length : {std::size_t{65535}, std::size_t{65536}, std::size_t{200000}}) {
        // With reads of 65536 bytes, 65535 letters put CR last in one read and LF first in the
        // next, 65536 fill a read exactly, and 200000 span several.
        const std::string big = std::string(length, 'a') + "\r\nb\r\n";
        writeBytes(path, {big.begin(), big.end()});
        TextFile longer(realCalls, path);
        EXPECT_EQ(longer.readLine(), std::string(length, 'a')) << length;
        EXPECT_EQ(longer.readLine(), "b") << length;
        EXPECT_TRUE(longer.atEnd()) << length;
    }
}

// A line is read in parts of at most one buffer; a CR at the end of a part is the line's end only
// when LF or the end of the file follows. Whatever is not a regular file opens as a missing one.
TEST(TextFile, ReadsALongLineInBoundedPartsAndOnlyRegularFiles) {
    TempDir dir;
    const auto path = dir.path() / "MANUAL.TXT";
    for (const std::string tail : {"\r\nb\r\n", "\rb\r\n", "\r"}) {
        // The CR lands on byte 65535, the last that fits in one buffer, so what it means depends
        // on the bytes that follow.
        const std::string big = std::string(65535, 'a') + tail;
        writeBytes(path, {big.begin(), big.end()});
        TextFile file(realCalls, path);
        std::string line;
        std::size_t longest = 0;
        for (bool ended = false; !ended;) {
            // The parts are joined until the reader sets ended; a part alone says nothing about
            // where the line stops.
            const std::string part = file.readPart(ended);
            longest = std::max(longest, part.size());
            line += part;
        }
        EXPECT_LE(longest, std::size_t{65536});
        const bool crIsData = tail == "\rb\r\n";
        EXPECT_EQ(line, std::string(65535, 'a') + (crIsData ? "\rb" : "")) << tail.size();
        // Only the first tail leaves a line, "b", unread; in the other two the long line runs to
        // the end of the file.
        EXPECT_EQ(file.atEnd(), tail != std::string("\r\nb\r\n")) << tail.size();
    }
    std::filesystem::create_directory(dir.path() / "DIRECTORY");
    // Nothing ever writes to this FIFO, so an ordinary blocking open for reading would hang the
    // test instead of failing it.
    ASSERT_EQ(::mkfifo((dir.path() / "FIFO").c_str(), 0600), 0);
    for (const char* odd : {"DIRECTORY", "FIFO"})
        EXPECT_THROW(TextFile(realCalls, dir.path() / odd), OpenFailure) << odd;
    EXPECT_THROW(TextFile(realCalls, "/dev/zero"), OpenFailure);
}

// --- speaker -------------------------------------------------------------------------------------

TEST(Speaker, ATonePlaysOnWhileTheNextWaitsForIt) {
    VirtualClock clock;
    WaitCountingDisplay display;
    RecordedTones tones(clock);
    Speaker speaker(clock, tones, display);
    // The length is in ticks of 1/18.2 second: two ticks are about 0.11 s.
    speaker.tone(1000, 2);
    EXPECT_EQ(clock.now(), 0) << "the first tone returns at once";
    speaker.tone(300, 2);
    EXPECT_NEAR(clock.now(), 2 / 18.2, 1e-9) << "the second waits for the first to end";
    // The second tone ends at about 0.22 s, so by 1.11 s the speaker is silent and the third
    // starts without moving the clock.
    clock.advance(1.0);
    speaker.tone(2600, 2);
    EXPECT_NEAR(clock.now(), 1.0 + 2 / 18.2, 1e-9) << "nothing sounding: no wait";
    ASSERT_EQ(tones.tones.size(), 3u);
    EXPECT_NEAR(tones.tones[1].startedAt, 2 / 18.2, 1e-9);
    EXPECT_NEAR(tones.tones[1].seconds, 2 / 18.2, 1e-9);
    EXPECT_EQ(display.waits, 1) << "the screen is shown before the one wait";
}

// --- line input ----------------------------------------------------------------------------------

TEST(LineInput, EchoesErasesAndEndsOnEnter) {
    TextScreen screen;
    ScriptKeyboard keys;
    // Hidden beforehand so that the last check shows the cursor is put back as it was found.
    screen.setCursorVisible(false);
    screen.writeAt(22, 1, "Count: ");
    for (int k : std::initializer_list<int>{int('1'), '2', 'x', key::Backspace, '5', 0, key::F1, key::Tab, key::Enter})
        keys.push(static_cast<std::uint8_t>(k));
    // The x is accepted and then erased by Backspace; had it been ignored, Backspace would have
    // taken the 2 and left "15". The zero, F1 and Tab add nothing.
    EXPECT_EQ(readLine(screen, keys), "125");
    EXPECT_EQ(screen.rowText(22).substr(0, 12), "Count: 125  ");
    EXPECT_EQ(screen.cursorRow(), 23);
    EXPECT_EQ(screen.cursorColumn(), 1);
    EXPECT_FALSE(screen.cursorVisible());
}

TEST(LineInput, EscErasesTheLineAndAnEmptyLineIsAnAnswer) {
    TextScreen screen;
    ScriptKeyboard keys;
    screen.writeAt(10, 5, "> ");
    for (int k : std::initializer_list<int>{int('a'), 'b', key::Esc, key::Backspace, key::Enter})
        keys.push(static_cast<std::uint8_t>(k));
    // Backspace comes after Esc has emptied the line, so it must neither fail nor eat into the
    // prompt.
    EXPECT_EQ(readLine(screen, keys), "");
    EXPECT_EQ(screen.rowText(10).substr(0, 10), "    >     ");
}

TEST(LineInput, StopsAtColumn79SoTheScreenNeverScrolls) {
    TextScreen screen;
    ScriptKeyboard keys;
    screen.writeAt(1, 1, "banner");
    screen.writeAt(23, 70, "? ");
    for (int i = 0; i < 20; ++i) keys.push('9');
    keys.push(key::Enter);
    // The prompt fills columns 70 and 71, so typing starts at 72 and columns 72..79 hold eight
    // digits; the other twelve are dropped.
    EXPECT_EQ(readLine(screen, keys), std::string(8, '9'));
    EXPECT_EQ(screen.cellAt(23, 79).code, '9');
    EXPECT_EQ(screen.cellAt(23, 80).code, ' ');
    EXPECT_EQ(screen.rowText(1).substr(0, 6), "banner");
}

// --- code page 437 -------------------------------------------------------------------------------

TEST(CodePage437, EveryGlyphMapsBackToItsCode) {
    // Code 0 is left out because it has no way back: U+0000 is expected to give -1 below.
    for (int code = 1; code < 256; ++code) {
        const char32_t glyph = cp437::toUnicode(static_cast<std::uint8_t>(code));
        EXPECT_EQ(cp437::fromUnicode(glyph), code) << code;
    }
    EXPECT_EQ(cp437::toUnicode(201), U'\u2554');
    EXPECT_EQ(cp437::toUnicode(177), U'\u2592');
    EXPECT_EQ(cp437::toUnicode(220), U'\u2584');
    EXPECT_EQ(cp437::fromUnicode(U'\u4E2D'), -1);
    // The edges of the reverse table: the highest glyph, the first past it, controls, DEL.
    EXPECT_EQ(cp437::fromUnicode(U'\u266B'), 14);
    // Codes 0x1F and 0x7F do have glyphs in the page, but those are other Unicode characters, so
    // the control characters themselves must not map back.
    for (const char32_t none :
         {U'\u266C', U'\U0010FFFF', char32_t{0x110000}, char32_t{0}, char32_t{0x1F}, char32_t{0x7F}})
        EXPECT_EQ(cp437::fromUnicode(none), -1) << static_cast<unsigned>(none);
    EXPECT_EQ(cp437::asciiFallback(201), '+');
    EXPECT_EQ(cp437::asciiFallback(205), '=');
}

}  // namespace
}  // namespace sw::test

namespace sw::test {
namespace {

// Wherever it runs, with a sound device or none, the ALSA backend says nothing on the terminal.
TEST(AlsaTones, PlayQuietlyOrNotAtAll) {
    // The capture redirects the file descriptors themselves, so messages printed by the ALSA
    // library in C are caught too.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    {
        AlsaToneOutput output;
        output.start(1000, 0.05);
        output.start(300, 0.05);
        // Long enough for the worker to take the tones and try the device.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    // Read after the output has been destroyed, so anything printed while it shuts down counts as
    // well.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace sw::test

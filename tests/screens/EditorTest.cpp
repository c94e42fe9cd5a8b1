/*
 * Drives the label editor with queued keys and checks the screen rows, the stored label lines and
 * the tones that result. editor() writes a configuration and queues the two keys that open the
 * editor. A test then adds its own keys and calls run(), which plays the queue. Callbacks given to
 * then() sit in the same queue, so they see the program between the keys before and after them.
 * Several tests run two programs and compare whole screens, which catches stray changes that row
 * checks would miss.
 */
#include <gtest/gtest.h>

#include "doubles/ScriptedProgram.h"

namespace sw::test {
namespace {

constexpr char block = '\xB1';

// A program with this configuration in its file, at the label editor.
std::unique_ptr<ScriptedProgram> editor(int lines = 5, int chars = 34) {
    auto rig = std::make_unique<ScriptedProgram>();
    // Two bytes per value, low byte first: labels across, lines per label, characters per label,
    // then two more. The high bytes are fixed at 0, so lines and chars must stay below 256.
    writeBytes(rig->file("STKRWRIT.CNF"),
               {1, 0, static_cast<std::uint8_t>(lines), 0, static_cast<std::uint8_t>(chars), 0, 1, 0, 0, 0});
    rig->press({key::F1, 'd'});
    return rig;
}

// Types each line and Enter, answers the two questions.
ScriptedProgram& defineLabel(ScriptedProgram& rig, std::initializer_list<std::string> lines, char centre,
                             char correct = 'y') {
    // Pass as many lines as the configuration has per label. With fewer, the answers below would
    // be typed into the next field as text.
    for (const auto& line : lines) rig.type(line).press({key::Enter});
    rig.press({centre, correct});
    return rig;
}

TEST(Editor, HintFramePromptAndCursorBlock) {
    auto rig = editor();
    rig->run();
    // text() compares without the blanks at the end of a row; where those matter, the tests use
    // rowText().
    EXPECT_EQ(rig->text(22), std::string(14, ' ') + "<Tab> = Erase Entire Line, <Esc> = Abort Label");
    // The prompt takes 24 columns, so the left bar stands in column 25. A label of 34 characters
    // leaves 32 between the bars: here the block and 31 blanks.
    EXPECT_EQ(rig->text(10), "Enter Text for Line 1 > |" + std::string(1, block) + std::string(31, ' ') + "|");
    EXPECT_EQ(rig->screen.cellAt(10, 25).code, '|');
    for (int row = 11; row <= 14; ++row)
        EXPECT_EQ(rig->text(row), std::string(24, ' ') + "|" + std::string(32, ' ') + "|");
    EXPECT_EQ(rig->text(15), "");
    EXPECT_EQ(rig->text(9), "") << "the menu is gone";
    EXPECT_TRUE(rig->heard() == (std::vector<float>{2600, 2600})) << "the editor itself is silent";
}

TEST(Editor, AFullFieldHidesTheBlockAndBackspaceBringsItBack) {
    const std::string full(32, 'W');
    auto rig = editor();
    rig->type(full).run();
    // substr counts from 0, so 25 is screen column 26, the first one inside the frame. The 33
    // characters are the 32 typed and the right bar, with no room for the block.
    EXPECT_EQ(rig->screen.rowText(10).substr(25, 33), full + "|");
    auto more = editor();
    // X is the 33rd character and must be dropped without overwriting the last W.
    more->type(full + "X").press({'Y', key::NoCharacter, key::F3}).run();
    EXPECT_TRUE(more->screen == rig->screen) << "further keys change nothing";
    auto back = editor();
    back->type(full).press({key::Backspace}).run();
    EXPECT_EQ(back->screen.rowText(10).substr(25, 33), std::string(31, 'W') + block + "|");
}

TEST(Editor, BackspaceTabAndKeysWithoutUse) {
    auto rig = editor();
    rig->type("ABC").press({key::Backspace}).run();
    EXPECT_EQ(rig->screen.rowText(10).substr(25, 5), std::string("AB") + block + "  ");

    auto empty = editor();
    empty->run();
    auto backspaced = editor();
    backspaced->press({key::Backspace, key::NoCharacter, key::F1, key::F10, 1, 127, 200, 255}).run();
    EXPECT_TRUE(backspaced->screen == empty->screen) << "Backspace on an empty field and unused keys do nothing";
    EXPECT_EQ(backspaced->heard(), empty->heard());

    auto tabbed = editor();
    // The empty editor has already run to its end, so its screen is a fixed reference when this
    // callback fires.
    tabbed->type("Hello").press({key::Tab}).then([&] {
        EXPECT_TRUE(tabbed->screen == empty->screen) << "Tab erases the line";
    });
    tabbed->type("Hi").press({key::Enter}).run();
    // No padding yet: the blanks are added after the centring question, which comes after the last
    // line.
    EXPECT_EQ(tabbed->state.labelLine(1), "Hi");
}

TEST(Editor, EscAbandonsTheWholeLabel) {
    auto rig = editor();
    rig->type("Old label").press({key::Enter, key::Enter, key::Enter, key::Enter, key::Enter, 'n', 'y', 'd'});
    rig->type("One").press({key::Enter}).type("Two").press({key::Enter}).type("Thr").press({key::Esc});
    rig->then([&] {
        EXPECT_EQ(rig->text(22), std::string(19, ' ') + "Press any key to Return to the Main Menu")
            << "the wait prompt covers the notice";
        const auto heard = rig->heard();
        // The last eight tones are the alarm, four pairs of 1000 and 300; the clicks of the keys
        // before it are cut off.
        const std::vector<float> tail(heard.end() - 8, heard.end());
        EXPECT_EQ(tail, (std::vector<float>{1000, 300, 1000, 300, 1000, 300, 1000, 300}));
        for (int i = 1; i <= 5; ++i) EXPECT_EQ(rig->state.labelLine(i), "") << i;
    });
    rig->press({' '}).then([&] {
        EXPECT_EQ(rig->text(22), "");
        EXPECT_EQ(rig->text(11), "[A]  Print Test Label to set Printer Position");
    });
    // Viewing the label shows that the earlier, accepted one is gone too, not just the lines typed
    // since.
    rig->press({'b'}).run();
    EXPECT_EQ(rig->text(12), std::string(22, ' ') + "No Mailing Label has been defined.");
}

TEST(Editor, WaitsForTheAbortKeyUnderTheWaitPrompt) {
    auto rig = editor();
    rig->press({key::Esc}).run();
    EXPECT_EQ(rig->text(22), std::string(19, ' ') + "Press any key to Return to the Main Menu");
}

TEST(Editor, CentringAndLeftAligning) {
    // A stored line is always padded to the full label width. Without centring it gets one blank
    // in front. With centring an odd blank goes to the left: ABC in 34 leaves 31, so 16 before and
    // 15 after, while 35 leaves 32, 16 on each side.
    const struct {
        int chars;
        std::string typed;
        char answer;
        std::string stored;
    } cases[] = {
        {34, "ABC", 'n', " ABC" + std::string(30, ' ')},
        {34, "ABC", 'Y', std::string(16, ' ') + "ABC" + std::string(15, ' ')},
        {35, "ABC", 'y', std::string(16, ' ') + "ABC" + std::string(16, ' ')},
        {34, "ABCD", 'y', std::string(15, ' ') + "ABCD" + std::string(15, ' ')},
        {34, "", 'y', std::string(34, ' ')},
        {34, "", 'N', std::string(34, ' ')},
        {34, std::string(32, 'Q'), 'y', " " + std::string(32, 'Q') + " "},
        {8, "AB", 'y', "   AB   "},
    };
    for (const auto& c : cases) {
        auto rig = editor(2, c.chars);
        defineLabel(*rig, {c.typed, c.typed}, c.answer).run();
        EXPECT_EQ(rig->state.labelLine(1), c.stored) << c.chars << " '" << c.typed << "' " << c.answer;
        EXPECT_EQ(rig->state.labelLine(2), c.stored);
        EXPECT_EQ(rig->text(9), std::string(17, ' ') + "Stickerwrite ][ Main Menu") << "back at the menu";
    }
}

TEST(Editor, CentringRewritesTheFrame) {
    auto rig = editor(2);
    // The '?' is no answer to the second question, so the program stays there with the centred
    // frame still on the screen.
    defineLabel(*rig, {"ABC", "x"}, 'y', '?').run();
    // The bars take the places of the first and last stored blanks: 16 and 15 around ABC in the
    // stored line become 15 and 14 here.
    EXPECT_EQ(rig->screen.rowText(10).substr(24, 34), "|" + std::string(15, ' ') + "ABC" + std::string(14, ' ') + "|");
    EXPECT_EQ(rig->text(10).substr(0, 24), std::string(24, ' ')) << "the prompts are gone";
    EXPECT_EQ(rig->text(20), "") << "the question is gone";
    EXPECT_EQ(rig->text(21), std::string(24, ' ') + "Is this label Correct? (Y/N): ?");
}

TEST(Editor, QuestionsAskAgainUntilYesOrNo) {
    auto rig = editor(2);
    rig->press({key::Enter, key::Enter, 'x'}).then([&] {
        EXPECT_EQ(rig->text(20), "Do you wish the Text to be Centered Horizontally? (Y/N): x");
        EXPECT_EQ(rig->heard(), std::vector<float>(3, 2600)) << "F1, D, x: the answer clicks, nothing buzzes";
    });
    // Esc at the confirmation is echoed like any wrong answer and does not abort the label, so its
    // character code ends the row.
    rig->press({'n', key::Esc}).run();
    EXPECT_EQ(rig->text(20), "");
    EXPECT_EQ(rig->text(21), std::string(24, ' ') + "Is this label Correct? (Y/N): " + "\x1B");
}

TEST(Editor, NoAtTheConfirmationStartsAgainWithEmptyFields) {
    auto rig = editor(2);
    const auto fresh = editor(2);
    fresh->run();
    // The first n declines centring and the second rejects the label. The screen must then equal
    // that of an editor just opened.
    defineLabel(*rig, {"First", "Second"}, 'n', 'n').then([&] { EXPECT_TRUE(rig->screen == fresh->screen); });
    rig->type("Again").press({key::Enter, key::Enter, 'n', 'Y'}).run();
    EXPECT_EQ(rig->state.labelLine(1), " Again" + std::string(28, ' '));
}

TEST(Editor, EmptyLinesMakeADefinedLabelAndHigherLinesStay) {
    auto rig = editor(2);
    rig->then([&] { rig->state.labelLine(3) = "kept"; });
    rig->press({key::Enter, key::Enter, 'n', 'y', 'b'}).run();
    EXPECT_EQ(rig->state.labelLine(1), std::string(34, ' '));
    EXPECT_EQ(rig->state.labelLine(3), "kept");
    EXPECT_EQ(rig->text(9), std::string(25, ' ') + "Your Label looks like this:") << "the label counts as defined";
}

TEST(Editor, TheLargestLabelFitsTheWorkArea) {
    auto rig = editor(9, 50);
    for (int i = 1; i <= 8; ++i) rig->press({key::Enter});
    rig->type(std::string(48, 'M')).run();
    EXPECT_EQ(rig->text(18), "Enter Text for Line 9 > |" + std::string(48, 'M') + "|");
    EXPECT_EQ(rig->screen.cellAt(10, 74).code, '|');
    EXPECT_EQ(rig->text(19), "");
    EXPECT_EQ(rig->text(17), std::string(24, ' ') + "|" + std::string(48, ' ') + "|");
}

}  // namespace
}  // namespace sw::test

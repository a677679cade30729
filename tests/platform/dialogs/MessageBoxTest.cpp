/*
 * Checks which buttons a message box style offers and what Enter and Escape answer on them, and
 * how scripted dialogs stand in for real ones. The parameterized test feeds each style to
 * ButtonsOf and to a ScriptedMessageBox. The other tests create a ScriptedDialogs, queue answers
 * with Then, ask through the ordinary Dialogs functions and read the recorded requests back.
 */
#include "platform/dialogs/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

struct StyleCase {
    int32_t style;
    std::vector<int32_t> buttons;
    int32_t enter;
    int32_t escape;
};

class MessageBoxStyles : public testing::TestWithParam<StyleCase> {};

TEST_P(MessageBoxStyles, ButtonsAndKeys) {
    const auto& c = GetParam();
    EXPECT_EQ(Dialogs::ButtonsOf(c.style), c.buttons);
    Dialogs::ScriptedMessageBox box;
    // Answers are used in the order queued: the first Show gets Enter, the second Escape.
    box.Then(Dialogs::PressEnter).Then(Dialogs::PressEscape);
    EXPECT_EQ(box.Show({"t", "x", c.style, {}}), c.enter);
    EXPECT_EQ(box.Show({"t", "x", c.style, {}}), c.escape);
}

// Adding 256 moves Enter to the second button: 3 + 32 answers 6, 3 + 32 + 256 answers 7. A single
// button keeps it. Escape answers 2 where the set has a 2, otherwise the same as Enter.
INSTANTIATE_TEST_SUITE_P(Cases, MessageBoxStyles,
                         testing::Values(StyleCase{0 + 64, {1}, 1, 1}, StyleCase{1 + 64, {1, 2}, 1, 2},
                                         StyleCase{2 + 48, {3, 4, 5}, 3, 3},
                                         StyleCase{3 + 32, {6, 7, 2}, 6, 2},
                                         StyleCase{3 + 32 + 256, {6, 7, 2}, 7, 2},
                                         StyleCase{4 + 32, {6, 7}, 6, 6},
                                         StyleCase{4 + 32 + 256, {6, 7}, 7, 7},
                                         StyleCase{5 + 64, {4, 2}, 4, 2}, StyleCase{0 + 256, {1}, 1, 1}));

TEST(ScriptedMessageBox, AnswersInOrderAndRecords) {
    Dialogs::ScriptedDialogs dialogs;
    dialogs.messageBox->Then(7);
    EXPECT_EQ(Dialogs::MessageBox().Show({"Title", "Question?", 36, {}}), 7);
    // The script held one answer, so this box falls back to 6, what Enter gives for 36 (4 + 32).
    EXPECT_EQ(Dialogs::MessageBox().Show({"Title", "Again?", 36, {}}), 6);
    ASSERT_EQ(dialogs.messageBox->Asked().size(), 2U);
    EXPECT_EQ(dialogs.messageBox->Asked()[1].text, "Again?");
}

TEST(ScriptedChoice, CancelsWhenTheScriptRunsOut) {
    Dialogs::ScriptedDialogs dialogs;
    dialogs.fileDialog->Then("/tmp/a.mpr");
    Dialogs::FileDialogRequest request;
    request.name = "cdgOpenProject";
    EXPECT_EQ(Dialogs::FileDialog().Choose(request), "/tmp/a.mpr");
    EXPECT_EQ(Dialogs::FileDialog().Choose(request), std::nullopt);
    EXPECT_EQ(dialogs.fileDialog->Asked().front().name, "cdgOpenProject");
}

} // namespace

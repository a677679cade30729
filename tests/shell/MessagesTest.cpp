/*
 * Checks the message box procedures against a scripted box that records each request and answers
 * as told. A test puts texts into the global collections, scripts the pressed button if it
 * matters, calls a procedure and then compares the recorded title, text and style and the returned
 * value. The answer must be scripted before the call, because the box answers while the call is
 * running.
 */
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"

#include "tests/shell/ShellFixture.h"

#include <functional>

namespace {

class MessagesTest : public ShellFixture {};

// The title joins errFunction and the location; the text joins errNumber, the code and the
// description. Style 16 is the Windows error icon with an OK button.
TEST_F(MessagesTest, ErrFunctionWithItsTexts) {
    Others.Add("errNumber", "Error");
    Others.Add("errFunction", "Error in");
    Messages::ShowErrFunction("Collections.LoadCaptions", -2147217865, "No such table");
    ASSERT_EQ(Boxes().size(), 1U);
    EXPECT_EQ(Boxes()[0].title, "Error in Collections.LoadCaptions");
    EXPECT_EQ(Boxes()[0].text, "Error -2147217865: No such table");
    EXPECT_EQ(Boxes()[0].style, 16);
}

// Both texts are needed for the full form. The first call has neither and the second only
// errFunction, so both fall back to the program title and the bare number.
TEST_F(MessagesTest, ErrFunctionPlainWhileTextsAreMissing) {
    AppTitle = "Other Title";
    Messages::ShowErrFunction("Main", 76, "Path not found");
    Others.Add("errFunction", "Error in");
    Messages::ShowErrFunction("Main", 13, "Type mismatch");
    ASSERT_EQ(Boxes().size(), 2U);
    for (const auto& box : Boxes()) {
        EXPECT_EQ(box.title, "Other Title");
        EXPECT_EQ(box.style, 16);
    }
    EXPECT_EQ(Boxes()[0].text, "76: Path not found");
    EXPECT_EQ(Boxes()[1].text, "13: Type mismatch");
}

TEST_F(MessagesTest, ErrAdoTitledWithoutLocation) {
    Others.Add("errNumber", "Error");
    Others.Add("errAdo", "Database error");
    Messages::ShowErrAdo(3021, "No current record");
    ASSERT_EQ(Boxes().size(), 1U);
    EXPECT_EQ(Boxes()[0].title, "Database error");
    EXPECT_EQ(Boxes()[0].text, "Error 3021: No current record");
}

// The code left by the plotter, and the text the box must show for it.
struct PlotterCase {
    int32_t code;
    const char* shown;
};

class ShowErrPlotterTest : public MessagesTest, public testing::WithParamInterface<PlotterCase> {};

// The code is negated and padded to at least two digits to form the key: -5 gives errPlotter05 and
// -123 gives errPlotter123. A code without such a text shows the general text followed by the code
// as it is.
TEST_P(ShowErrPlotterTest, KeyFromTheNegatedCode) {
    MessageTexts.Add("errPlotter", "Plotter error");
    MessageTexts.Add("errPlotter05", "No device");
    MessageTexts.Add("errPlotter12", "Font missing");
    MessageTexts.Add("errPlotter123", "Time-out");
    LastPlotterResult = GetParam().code;
    Messages::ShowErrPlotter();
    // Showing the error also resets it, so the same result is not reported twice.
    EXPECT_EQ(LastPlotterResult, 0);
    ASSERT_EQ(Boxes().size(), 1U);
    EXPECT_EQ(Boxes()[0].text, GetParam().shown);
    EXPECT_EQ(Boxes()[0].title, "Norvane");
    EXPECT_EQ(Boxes()[0].style, 16);
}

// -7 has no text of its own. 0 and 5 are not negative, so 5 must not find the text of
// errPlotter05.
INSTANTIATE_TEST_SUITE_P(Cases, ShowErrPlotterTest,
                         testing::Values(PlotterCase{-5, "No device"}, PlotterCase{-12, "Font missing"},
                                         PlotterCase{-123, "Time-out"}, PlotterCase{-7, "Plotter error -7"},
                                         PlotterCase{0, "Plotter error 0"},
                                         PlotterCase{5, "Plotter error 5"}));

TEST(ReplaceStars, EveryStarTakesTheInsert) {
    EXPECT_EQ(Messages::ReplaceStars("Open *?", "A.mpr"), "Open A.mpr?");
    EXPECT_EQ(Messages::ReplaceStars("* or *", "A.mpr"), "A.mpr or A.mpr");
    EXPECT_EQ(Messages::ReplaceStars("No star", "A.mpr"), "No star");
    // The insert is not searched again. Otherwise an insert that contains a star would be replaced
    // without end.
    EXPECT_EQ(Messages::ReplaceStars("**", "*"), "**");
}

// One box procedure: how it is called, the style it shows, and its result for each pressed button.
struct BoxCase {
    const char* name;
    // Procedures without a result return 0 here, so that all of them fit one signature.
    std::function<int32_t()> call;
    // The sum of the Windows flags for icon, buttons and default button: 292 is 32 for the
    // question icon, 4 for Yes and No, and 256 for the second button as default.
    int32_t style;
    // Windows button numbers: 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No. Two-way
    // questions turn them into 1 or 0, the others pass them on.
    std::vector<std::pair<int32_t, int32_t>> pressedToResult;
};

const std::vector<BoxCase>& BoxCases() {
    static const std::vector<BoxCase> cases = {
        {"ShowMessage",
         [] {
             Messages::ShowMessage("msg002");
             return 0;
         },
         64,
         {{1, 0}}},
        {"ShowMessageWith",
         [] {
             Messages::ShowMessageWith("msg002", "x");
             return 0;
         },
         64,
         {{1, 0}}},
        {"ShowOkCancelWith",
         [] { return int32_t{Messages::ShowOkCancelWith("msg002", "x")}; },
         65,
         {{1, 1}, {2, 0}}},
        {"ShowQuestion", [] { return int32_t{Messages::ShowQuestion("msg002")}; }, 36, {{6, 1}, {7, 0}}},
        {"ShowQuestion256",
         [] { return int32_t{Messages::ShowQuestion("msg002", 256)}; },
         292,
         {{6, 1}, {7, 0}}},
        {"ShowQuestionCancel",
         [] { return Messages::ShowQuestionCancel("msg002"); },
         35,
         {{6, 6}, {7, 7}, {2, 2}}},
        {"ShowQuestionCancelWith",
         [] { return Messages::ShowQuestionCancelWith("msg002", "x", 256); },
         291,
         {{6, 6}, {7, 7}, {2, 2}}},
        {"ShowExtendedQuestion",
         [] { return int32_t{Messages::ShowExtendedQuestion("msg002", "msg003", "x")}; },
         36,
         {{6, 1}, {7, 0}}},
        {"ShowRetryCancel",
         [] { return int32_t{Messages::ShowRetryCancel("msg002")}; },
         69,
         {{4, 1}, {2, 0}}},
        {"ShowWarning", [] { return int32_t{Messages::ShowWarning("msg002", 256)}; }, 305, {{1, 1}, {2, 0}}},
        {"ShowWarningWith",
         [] { return int32_t{Messages::ShowWarningWith("msg002", "x")}; },
         49,
         {{1, 1}, {2, 0}}},
        {"ShowWarningWithStyle",
         [] { return int32_t{Messages::ShowWarningWithStyle("msg002", "x", 256)}; },
         305,
         {{1, 1}, {2, 0}}},
        {"ShowFailureWith",
         [] { return Messages::ShowFailureWith("msg002", "x"); },
         50,
         {{3, 3}, {4, 4}, {5, 5}}},
    };
    return cases;
}

TEST_F(MessagesTest, BoxStylesAndResults) {
    MessageTexts.Add("msg002", "Text");
    MessageTexts.Add("msg003", "more");
    for (const auto& c : BoxCases()) {
        for (const auto& [pressed, result] : c.pressedToResult) {
            dialogs.messageBox->Then(pressed);
            const int32_t got = c.call();
            EXPECT_EQ(got, result) << c.name << " pressed " << pressed;
            // The boxes of all cases pile up in one list, so the last one belongs to this call.
            EXPECT_EQ(Boxes().back().style, c.style) << c.name;
            EXPECT_EQ(Boxes().back().title, "Norvane") << c.name;
        }
    }
}

TEST_F(MessagesTest, InsertsAndJoinedTexts) {
    MessageTexts.Add("msg141", "The project * is already open.");
    MessageTexts.Add("msg020", "Delete *?");
    MessageTexts.Add("msg021", "It cannot be restored.");
    Messages::ShowMessageWith("msg141", "A.mpr");
    Messages::ShowExtendedQuestion("msg020", "msg021", "B");
    // The key is found regardless of upper and lower case.
    Messages::ShowMessageWith("MSG141", "C");
    EXPECT_EQ(Boxes()[0].text, "The project A.mpr is already open.");
    // The insert goes into the first text, and the second follows after a space.
    EXPECT_EQ(Boxes()[1].text, "Delete B? It cannot be restored.");
    EXPECT_EQ(Boxes()[2].text, "The project C is already open.");
}

TEST_F(MessagesTest, MissingKeyGivesAnEmptyBoxThatStillAnswers) {
    dialogs.messageBox->Then(Messages::IdYes);
    EXPECT_TRUE(Messages::ShowQuestion("msg999"));
    EXPECT_EQ(Boxes().back().text, "");
}

// Enter presses the default button, which is No when the second of Yes and No is the default.
TEST_F(MessagesTest, EnterOnQuestionWithSecondDefaultIsNo) {
    dialogs.messageBox->Then(Dialogs::PressEnter);
    EXPECT_FALSE(Messages::ShowQuestion("msg002", Messages::MbDefaultButton2));
}

// The style sum must fit a signed 16-bit number, at most 32767. 32767 + 36 and 32760 + 35 both
// exceed it, so no box appears and the answer is false or 0.
TEST_F(MessagesTest, StyleOverflowingSixteenBitsShowsNothing) {
    EXPECT_FALSE(Messages::ShowQuestion("msg002", 32767));
    EXPECT_EQ(Messages::ShowQuestionCancel("msg002", 32760), 0);
    EXPECT_TRUE(Boxes().empty());
}

} // namespace

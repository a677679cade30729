// The tool prompt before a pass and the wait after it: the texts, the buttons, the pause and the
// resume, with the operator scripted.

#include "output/engrave/ToolPrompt.h"

#include "data/DataState.h"
#include "model/ProjectState.h"
#include "shell/ProgramGlobals.h"
#include "tests/output/engrave/EngraveFixture.h"
#include "tests/output/engrave/OperatorScript.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

using namespace EngraveProject;
using Strings = std::vector<std::string>;

// Stands in for the tool data with fixed answers. It notes the materials whose tool types were
// asked for, so a test can tell which of the two type lookups a prompt used.
class FakeTools : public ToolCatalogue {
public:
    ToolTypes FontHeightTypes(const std::string& toolName) override {
        const auto found = fontHeights.find(toolName);
        // An unknown tool name gives four empty types. A test erases a name to make the
        // composition fail this way.
        return found != fontHeights.end() ? found->second : ToolTypes{};
    }
    ToolTypes MaterialTypes(const std::string& material) override {
        materialsAsked.push_back(material);
        return {"ttMain", "ttAlt", "ttMetal", "ttFrame"};
    }
    std::string ImmersionDepth(const std::string& material) override {
        // Two materials have a depth; another key gives an empty text.
        return material == "material00" ? "0.2" : material == "material01" ? "0.1" : "";
    }
    std::map<std::string, ToolTypes> fontHeights;
    Strings materialsAsked;
};

// Composes prompts directly, or runs the prompt and the wait against a recording page while the
// scripted pump plays the operator's presses.
class ToolPromptTest : public EngraveFixture {
protected:
    ToolPromptTest() {
        EngravingToolList.clear();
        // The names count from 1 and the tool index from 0, so index 5 is "T6 cutter".
        for (int t = 1; t <= 8; ++t) {
            const std::string name = "T" + std::to_string(t) + " cutter";
            EngravingToolList.push_back(name);
            tools.fontHeights[name] = {"ttMain", "ttAlt", "ttMetal", ""};
        }
        // These captions are their own keys, so an expected text shows which caption was chosen.
        // Those added below with a * show where the value is put in.
        for (const char* key : {"lblEngraveMsg00", "lblEngraveMsg01", "lblEngraveMsg04", "lblEngraveMsg07",
                                "lblEngraveMsg08", "lblEngraveMsg10", "lblEngraveMsg11"})
            Captions.Add(key, key);
        Captions.Add("lblEngraveMsg02", "Install *");
        Captions.Add("lblEngraveMsg12", "Not whole: *");
        Captions.Add("lblEngraveMsg13", "lblEngraveMsg13");
        Captions.Add("lblEngraveMsg14", "All but the pause: *");
        Captions.Add("lblEngraveMsg09", "Install * for outlines");
        Captions.Add("lblEngraveMsg03", "Depth *");
        Captions.Add("lblEngraveMsg05", "first *");
        Captions.Add("lblEngraveMsg06", "second *");
        Others.Add("ttMain", "Main");
        Others.Add("ttAlt", "Alt");
        Others.Add("ttMetal", "Metal");
        Others.Add("ttFrame", "Frame");
        // Both flags are global. One left set by an earlier test would end the first wait before
        // its scripted press.
        EngraveContinueRequested = false;
        EngraveRestartRequested = false;
    }
    // The tool list is global too and would otherwise carry these eight names into later tests.
    ~ToolPromptTest() override { EngravingToolList.clear(); }

    ToolPromptTexts Compose(int32_t tool, bool forOutlines, const std::string& material, int32_t depth = 0) {
        return ComposeToolPrompt(tool, forOutlines, {material, depth}, tools);
    }

    FakeTools tools;
    RecordingRunPage page;
};

TEST_F(ToolPromptTest, InstructionDepthAndToolTypesByCase) {
    struct Case {
        int32_t tool;
        bool forOutlines;
        std::string material;
        int32_t depth;
        ToolPromptTexts expected;
    };
    // The rows differ in what decides the text. Tool -1 gives the general instruction. Index 6
    // offers the main type alone, index 5 also the alternative, and "material01" adds the metal
    // type. An empty material names both depths. For outlines the depth 15 is shown as 1.5 and the
    // types come from the material, with the frame type second.
    const Case cases[] = {
        {-1,
         false,
         "material00",
         0,
         {"lblEngraveMsg01", "Depth 0.2", "lblEngraveMsg07\r\n\r\nMain\r\nlblEngraveMsg08\r\nAlt"}},
        {5,
         false,
         "material00",
         0,
         {"Install T6 cutter", "Depth 0.2", "lblEngraveMsg07\r\n\r\nMain\r\nlblEngraveMsg08\r\nAlt"}},
        {6, false, "material00", 0, {"Install T7 cutter", "Depth 0.2", "lblEngraveMsg07\r\n\r\nMain"}},
        {2,
         false,
         "material01",
         0,
         {"Install T3 cutter", "Depth 0.1",
          "lblEngraveMsg07\r\n\r\nMain\r\nlblEngraveMsg08\r\nAlt\r\nlblEngraveMsg08\r\nMetal"}},
        {2,
         false,
         "",
         0,
         {"Install T3 cutter", "lblEngraveMsg04 first 0.2, second 0.1",
          "lblEngraveMsg07\r\n\r\nMain\r\nlblEngraveMsg08\r\nAlt"}},
        {3,
         true,
         "",
         15,
         {"Install T4 cutter for outlines", "Depth 1.5",
          "lblEngraveMsg07\r\n\r\nMain\r\nlblEngraveMsg08\r\nFrame"}},
    };
    for (const Case& c : cases) {
        const ToolPromptTexts texts = Compose(c.tool, c.forOutlines, c.material, c.depth);
        EXPECT_EQ(texts.Instruction, c.expected.Instruction) << "tool " << c.tool;
        EXPECT_EQ(texts.Depth, c.expected.Depth) << "tool " << c.tool;
        EXPECT_EQ(texts.Types, c.expected.Types) << "tool " << c.tool;
    }
    // One entry for six cases: the outline prompt alone asks for the types of a material, the
    // others go by the tool's name.
    EXPECT_EQ(tools.materialsAsked, Strings{"material00"}) << "an empty key reads the first material";
}

TEST_F(ToolPromptTest, ThePromptPausesWaitsForRunAndResumes) {
    // Two turns pass without a press, so the prompt has to keep polling. Run comes at the third,
    // which gives the three steps and three poll intervals checked below.
    ScriptOperator(*pump, {Press::Nothing, Press::Nothing, Press::Run});
    InstallEngravingTool(1, false, {"material00", 0}, page, tools);
    EXPECT_EQ(page.messages[1], "Install T2 cutter");
    EXPECT_EQ(page.focused, std::vector<RunButton>{RunButton::Run});
    EXPECT_FALSE(page.Visible(RunButton::Run)) << "hidden again once pressed";
    EXPECT_FALSE(page.Visible(RunButton::Continue));
    // The job is paused before the wait and resumed once after it.
    EXPECT_EQ(ScriptedPlot::Calls(), (Strings{"PausePlot", "ResumePlot"}));
    EXPECT_EQ(pump->Steps(), 3);
    EXPECT_EQ(pump->Slept(), 3 * PollInterval);
    // The press has to be used up, or the next prompt would take it for its own and not wait.
    EXPECT_FALSE(EngraveContinueRequested);
}

TEST_F(ToolPromptTest, AFailedCompositionIsReportedAndStillWaitsForTheOperator) {
    // The tool stays in the list but its types are gone, so the text cannot be composed.
    tools.fontHeights.erase("T2 cutter");
    ScriptOperator(*pump, {Press::Run});
    InstallEngravingTool(1, false, {"material00", 0}, page, tools);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].title.find("EngraveProject.InstallEngravingTool"), std::string::npos);
    EXPECT_EQ(page.focused, std::vector<RunButton>{RunButton::Run}) << "the prompt still offers Run";
    // Pause and resume stay paired after the error; without the resume the job would remain
    // paused.
    EXPECT_EQ(ScriptedPlot::Calls(), (Strings{"PausePlot", "ResumePlot"}));
}

TEST_F(ToolPromptTest, AStopInThePromptSendsNoResume) {
    // Cancel sets the stop flag instead of the continue flag. The wait ends, and the job stays
    // paused for the caller to deal with.
    ScriptOperator(*pump, {Press::Cancel});
    EngraveContinueRequested = false;
    InstallEngravingTool(-1, false, {"material00", 0}, page, tools);
    EXPECT_EQ(ScriptedPlot::Calls(), Strings{"PausePlot"});
    EXPECT_FALSE(EngraveContinueRequested);
}

// The wait after a pass the run has paused: Continue or Restart resume the job, Stop only aborts it and
// the wait goes on. After a pass that did not go out whole the wait says what the device took, or that
// it took every item but not the pause, and offers Done and Restart only, a Continue of an earlier
// wait hidden.
TEST_F(ToolPromptTest, TheWaitEndsByContinueRestartOrStop) {
    struct Case {
        bool moreFollows;
        std::optional<NotWhole> notWhole;
        std::vector<Press> presses;
        bool restart;
        Strings calls;
        RunButton offered;
    };
    // Continue is offered if more follows and the pass went out whole, otherwise Done. Restart
    // resumes the job in both rows that use it and is the one press that returns true. In the
    // third row Stop sends the abort but sets no flag, so the wait runs on to Done at the third
    // turn.
    const Case cases[] = {
        {true, std::nullopt, {Press::Continue}, false, {"ResumePlot"}, RunButton::Continue},
        {false, std::nullopt, {Press::Restart}, true, {"ResumePlot"}, RunButton::Done},
        {false,
         std::nullopt,
         {Press::Stop, Press::Nothing, Press::Done},
         false,
         {"Plot_abbrechen"},
         RunButton::Done},
        {true, NotWhole{"texts 24"}, {Press::Restart}, true, {"ResumePlot"}, RunButton::Done},
        {true, NotWhole{"texts 30", true}, {Press::Done}, false, {}, RunButton::Done},
    };
    for (const Case& c : cases) {
        // A new pump for every case, because the presses are tied to turns counted from 1. The
        // script has to be written before Install takes the pump over.
        auto scripted = std::make_unique<Pump::ScriptedPump>();
        ScriptOperator(*scripted, c.presses);
        Pump::Install(std::move(scripted));
        ScriptedPlot::Reset();
        // Done in an earlier case leaves this flag set, and the next wait would end on it at once.
        OutputStopRequested = false;
        RecordingRunPage wait;
        // The button as an earlier wait left it, so the check below proves that the wait hides it
        // and does not merely leave it unshown.
        wait.ShowButton(RunButton::Continue, true);
        EXPECT_EQ(WaitForOperator(c.moreFollows, wait, c.notWhole), c.restart);
        EXPECT_EQ(ScriptedPlot::Calls(), c.calls);
        if (c.notWhole) {
            EXPECT_EQ(wait.messages[0],
                      (c.notWhole->PauseLost ? "All but the pause: " : "Not whole: ") + c.notWhole->Took);
            EXPECT_EQ(wait.messages[1], "lblEngraveMsg13");
        } else {
            EXPECT_EQ(wait.messages[0], "lblEngraveMsg00");
            EXPECT_EQ(wait.messages[1], c.moreFollows ? "lblEngraveMsg10" : "lblEngraveMsg11");
        }
        // The focus is set once, on the button offered, and stays there through the turns without
        // an answer.
        EXPECT_EQ(wait.focused, std::vector<RunButton>{c.offered});
        EXPECT_EQ(wait.Visible(RunButton::Continue), c.offered == RunButton::Continue);
        EXPECT_TRUE(wait.Visible(RunButton::Restart) && wait.Visible(RunButton::Stop));
        // Both flags are cleared on the way out, so the return value alone carries the operator's
        // choice.
        EXPECT_FALSE(EngraveContinueRequested || EngraveRestartRequested);
    }
}

} // namespace

// The two status bars: the fit and height warning, and the tag-count warning.

#include "model/DeviceTypes.h"
#include "model/FontsWorkingFormats.h"
#include "model/NeighbourState.h"
#include "model/ProjectState.h"
#include "tests/markingeditor/MarkingEditorTestSupport.h"

#include <fstream>

namespace {

using MarkingEditorRules::StatusPanel;

class WarningsTest : public MarkingEditorTest {
protected:
    void SetUp() override {
        MarkingEditorTest::SetUp();
        icon = std::filesystem::temp_directory_path() / "norvane-editor-RedArrow.ico";
        std::ofstream(icon) << "icon";
        editor.redArrowIcon = icon;
        editor.working.fontLimits = {200, 125, 100, 60};
    }
    void TearDown() override {
        std::filesystem::remove(icon);
        MarkingEditorTest::TearDown();
    }
    std::filesystem::path icon;
};

TEST_F(WarningsTest, HeightAboveTheAscenderLimitIsWarnedInTheDeviceClassesWords) {
    WorkingMarkingFormat.FontHeight = 125;
    editor.ShowFitWarning(true);
    EXPECT_EQ(editor.sbrWarnings[0], (StatusPanel{"", false}));
    WorkingMarkingFormat.FontHeight = 126;
    editor.ShowFitWarning(true);
    EXPECT_EQ(editor.sbrWarnings[0], (StatusPanel{"msg066 12.5 mm", true}));
    editor.working.numbers.decimalSeparator = ',';
    for (const char* device : {"Engraver E2", "Printer A4"}) {
        DeviceState.CurrentDeviceType = device;
        editor.ShowFitWarning(true);
        EXPECT_EQ(editor.sbrWarnings[0].text, "msg067 12,5 mm") << device;
    }
    WorkingMarkingFormat.Rotation = 2700; // across the width: limit 3
    WorkingMarkingFormat.FontHeight = 60;
    editor.ShowFitWarning(true);
    EXPECT_EQ(editor.sbrWarnings[0].text, "");
    RadialMarkingMode = FlagTrue;
    WorkingRadialMarkingFormat.FontHeight = 130;
    editor.ShowFitWarning(true);
    EXPECT_EQ(editor.sbrWarnings[0].text, "msg067 12,5 mm");
    editor.ShowFitWarning(false);
    EXPECT_EQ(editor.sbrWarnings[0], (StatusPanel{"msg084 *", true}));
}

TEST_F(WarningsTest, MissingIconLeavesTheTextWithoutTheArrow) {
    std::filesystem::remove(icon);
    editor.ShowStatusWarning("warning", true, 1);
    EXPECT_EQ(editor.sbrWarnings[1], (StatusPanel{"warning", false}));
}

TEST_F(WarningsTest, MoreTextsThanTagsAreWarnedByLabelTypeAndMode) {
    auto& label = AddLabel(0, "Endless", 10, 1);
    SelectedTagCount = 2;
    Rows(2);
    editor.ShowTagCountWarning();
    EXPECT_EQ(editor.sbrWarnings[1].text, "");

    // An edit writes the texts the selection takes; otherwise Apply writes none, and the line says so.
    Rows(3);
    editor.ShowTagCountWarning();
    EXPECT_EQ(editor.sbrWarnings[1].text, "msgTextsNotWritten 2");
    editor.editOption = true;
    editor.ShowTagCountWarning();
    EXPECT_EQ(editor.sbrWarnings[1].text, "msg070 *");
    editor.editOption = false;
    editor.apply.addOption = true;
    // Tags reached: last tag index 9 - 2 selected + the grid's rows.
    Rows(30000 - 9 + 2 - 1);
    editor.ShowTagCountWarning();
    EXPECT_EQ(MarkingEditorRules::GetResultingTagCount(editor.grid.fgdPreview.Rows()), 30000);
    EXPECT_EQ(editor.sbrWarnings[1].text, "");
    Rows(30000 - 9 + 2);
    editor.ShowTagCountWarning();
    EXPECT_EQ(editor.sbrWarnings[1], (StatusPanel{"msg071 *", true}));

    label.LabelType = "Tag";
    Rows(5);
    SelectionCursor = 5;
    editor.ShowTagCountWarning();
    EXPECT_EQ(editor.sbrWarnings[1].text, "msg072 *");
    editor.apply.continueOnNextBasePlates = true;
    editor.ShowTagCountWarning();
    EXPECT_EQ(editor.sbrWarnings[1].text, "msg145 *");
    SelectionCursor = 4;
    editor.ShowTagCountWarning();
    EXPECT_EQ(editor.sbrWarnings[1].text, "msg072 *");
    label.LabelType = "Strip";
    editor.ShowTagCountWarning();
    EXPECT_EQ(editor.sbrWarnings[1].text, "msgTextsNotWritten 2");
    editor.editOption = true;
    editor.ShowTagCountWarning();
    EXPECT_EQ(editor.sbrWarnings[1].text, "msg070 *");
}

} // namespace

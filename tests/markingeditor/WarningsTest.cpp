// The two status bars: the fit and height warning, and the tag-count warning.

#include "model/DeviceTypes.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "tests/markingeditor/MarkingEditorTestSupport.h"

#include <fstream>

namespace {

using MarkingEditorRules::StatusPanel;

// Calls the two warning procedures directly, without the editor; the grid, the apply options and
// editOption are plain inputs that each test sets before asking for bar 1.
class WarningsTest : public MarkingRulesTest {
protected:
    void SetUp() override {
        MarkingRulesTest::SetUp();
        // The arrow needs an icon file that exists, so a stand-alone one is written here and
        // removed again in TearDown.
        icon = std::filesystem::temp_directory_path() / "norvane-editor-RedArrow.ico";
        std::ofstream(icon) << "icon";
        warnings.redArrowIcon = icon;
        // Tenths of a millimetre: the second entry, 125, is the limit reported as 12.5 mm below.
        working.fontLimits = {200, 125, 100, 60};
    }
    void TearDown() override {
        std::filesystem::remove(icon);
        MarkingRulesTest::TearDown();
    }
    // Bar 1 for the grid's rows.
    void ShowTagCount() { warnings.ShowTagCountWarning(grid.fgdPreview.Rows(), apply, editOption); }

    std::filesystem::path icon;
    MarkingEditorRules::StatusWarnings warnings;
    MarkingEditorRules::WorkingFormat working;
    MarkingEditorRules::MarkingApply apply;
    MarkingEditorRules::MarkingGrid grid;
    bool editOption = false;
};

TEST_F(WarningsTest, HeightAboveTheAscenderLimitIsWarnedInTheDeviceClassesWords) {
    // A height equal to the limit still fits; 126 is the first to be warned, and the text names
    // the limit, not the height.
    WorkingMarkingFormat.FontHeight = 125;
    warnings.ShowFitWarning(true, working);
    EXPECT_EQ(warnings.sbrWarnings[0], (StatusPanel{"", false}));
    WorkingMarkingFormat.FontHeight = 126;
    warnings.ShowFitWarning(true, working);
    EXPECT_EQ(warnings.sbrWarnings[0], (StatusPanel{"msg066 12.5 mm", true}));
    // The separator comes from the working format, so the same limit now reads 12,5. Engraver and
    // printer share msg067 where the starting device gave msg066.
    working.numbers.decimalSeparator = ',';
    for (const char* device : {"Engraver E2", "Printer A4"}) {
        DeviceState.CurrentDeviceType = device;
        warnings.ShowFitWarning(true, working);
        EXPECT_EQ(warnings.sbrWarnings[0].text, "msg067 12,5 mm") << device;
    }
    WorkingMarkingFormat.Rotation = 2700; // across the width: limit 3
    WorkingMarkingFormat.FontHeight = 60;
    warnings.ShowFitWarning(true, working);
    EXPECT_EQ(warnings.sbrWarnings[0].text, "");
    // Radial mode measures its own working format: 130 is above 125, although the 60 left in the
    // ordinary format would give no warning.
    RadialMarkingMode = FlagTrue;
    WorkingRadialMarkingFormat.FontHeight = 130;
    warnings.ShowFitWarning(true, working);
    EXPECT_EQ(warnings.sbrWarnings[0].text, "msg067 12,5 mm");
    // A marking that does not fit comes first: the height is still 130, yet msg084 replaces the
    // height text.
    warnings.ShowFitWarning(false, working);
    EXPECT_EQ(warnings.sbrWarnings[0], (StatusPanel{"msg084 *", true}));
}

TEST_F(WarningsTest, MissingIconLeavesTheTextWithoutTheArrow) {
    // The text must survive a missing icon; only the panel's arrow flag turns false.
    std::filesystem::remove(icon);
    warnings.ShowStatusWarning("warning", true, 1);
    EXPECT_EQ(warnings.sbrWarnings[1], (StatusPanel{"warning", false}));
}

TEST_F(WarningsTest, MoreTextsThanTagsAreWarnedByLabelTypeAndMode) {
    auto& label = AddLabel(0, "Endless", 10, 1);
    // The grid's rows are compared with this count: 2 rows for 2 tags are silent, 3 rows are
    // warned.
    SelectedTagCount = 2;
    FillRows(grid, 2);
    ShowTagCount();
    EXPECT_EQ(warnings.sbrWarnings[1].text, "");

    // An edit writes the texts the selection takes; otherwise Apply writes none, and the line says so.
    FillRows(grid, 3);
    ShowTagCount();
    EXPECT_EQ(warnings.sbrWarnings[1].text, "msgTextsNotWritten 2");
    editOption = true;
    ShowTagCount();
    EXPECT_EQ(warnings.sbrWarnings[1].text, "msg070 *");
    editOption = false;
    apply.addOption = true;
    // Tags reached: last tag index 9 - 2 selected + the grid's rows.
    FillRows(grid, 30000 - 9 + 2 - 1);
    ShowTagCount();
    // 29992 rows end at index 9 - 2 + 29992 = 29999, which is 30000 tags and still allowed; one
    // row more is warned.
    EXPECT_EQ(MarkingEditorRules::GetResultingTagCount(grid.fgdPreview.Rows()), 30000);
    EXPECT_EQ(warnings.sbrWarnings[1].text, "");
    FillRows(grid, 30000 - 9 + 2);
    ShowTagCount();
    EXPECT_EQ(warnings.sbrWarnings[1], (StatusPanel{"msg071 *", true}));

    label.LabelType = "Tag";
    FillRows(grid, 5);
    SelectionCursor = 5;
    ShowTagCount();
    EXPECT_EQ(warnings.sbrWarnings[1].text, "msg072 *");
    // Continuing on the next base plates is not enough by itself: with it on, cursor 5 gives
    // msg145 while cursor 4 stays at msg072.
    apply.continueOnNextBasePlates = true;
    ShowTagCount();
    EXPECT_EQ(warnings.sbrWarnings[1].text, "msg145 *");
    SelectionCursor = 4;
    ShowTagCount();
    EXPECT_EQ(warnings.sbrWarnings[1].text, "msg072 *");
    // The add and continuation options are still set, but this label type uses neither, so the
    // texts depend on editOption alone.
    label.LabelType = "Strip";
    ShowTagCount();
    EXPECT_EQ(warnings.sbrWarnings[1].text, "msgTextsNotWritten 2");
    editOption = true;
    ShowTagCount();
    EXPECT_EQ(warnings.sbrWarnings[1].text, "msg070 *");
}

} // namespace

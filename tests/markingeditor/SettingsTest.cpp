// The working format the editor starts from: one edited marking, the values several selected ones
// share with substitutes for the others, and markings that cannot be edited together.

#include "data/DataState.h"
#include "model/DeviceTypes.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "tests/markingeditor/MarkingEditorTestSupport.h"

namespace {

class SettingsTest : public MarkingRulesTest {
protected:
    // Three selected filled markings of 20000 x 9000 with the same format, for editing.
    LabelRecord& ThreeMarkings() {
        auto& label = AddLabel(0, "Tag", 3, 1);
        for (auto& marking : label.Markings) {
            marking.Bottom = marking.Top + 9000;
            marking.Right = marking.Left + 20000;
            Fill(marking, "x", 2);
            marking.Format.PlotterPen = 1;
            marking.Format.PlotterSpeed = 15;
            marking.Format.LinePitch = 4000;
        }
        Select(0, 0, 0, 2);
        return label;
    }
    // The working format for editing the selected markings.
    bool Get() { return working.GetMarkingSettings(true, nullptr); }

    MarkingEditorRules::WorkingFormat working;
};

TEST_F(SettingsTest, OneEditedMarkingGivesItsFormatUnchanged) {
    auto& label = ThreeMarkings();
    label.Markings[1].Format.TextX = 1234;
    label.Markings[1].Format.Margin = 700;
    paste->ClearHighlighting(true);
    Select(0, 0, 1, 1);
    CurrentMarking = 1;
    ASSERT_TRUE(Get());
    EXPECT_EQ(WorkingMarkingFormat, label.Markings[1].Format);
    EXPECT_FALSE(working.mixedValueFlags.Any());
    EXPECT_EQ(working.markingWidth, 20000);
    EXPECT_EQ(working.markingHeight, 9000);
}

TEST_F(SettingsTest, DifferingPensAreMixedOnAPlotterOnly) {
    auto& label = ThreeMarkings();
    label.Markings[2].Format.PlotterPen = 4;
    ASSERT_TRUE(Get());
    EXPECT_TRUE(working.mixedValueFlags.penMixed);
    EXPECT_FALSE(working.mixedValueFlags.plotterSpeedMixed);
    EXPECT_EQ(WorkingMarkingFormat.PlotterSpeed, 15);                    // the first marking's speed kept
    EXPECT_EQ(WorkingMarkingFormat.OriginY, (9000 - (3000 - 4000)) / 2); // the origin of the substitutes

    working = MarkingEditorRules::WorkingFormat();
    DeviceState.CurrentDeviceType = "Engraver E2";
    ASSERT_TRUE(Get());
    EXPECT_FALSE(working.mixedValueFlags.Any());
}

TEST_F(SettingsTest, MixedValuesGetTheirSubstitutes) {
    AscDescFactor = 1.6;
    auto& label = ThreeMarkings();
    label.Markings[1].Format.FontHeight = 40;
    label.Markings[2].Format.Alignment = 6;
    label.Markings[2].Format.Margin = 500;
    label.Markings[0].Format.Margin = 300;
    ASSERT_TRUE(Get());
    const MarkingFormat& f = WorkingMarkingFormat;
    EXPECT_EQ(f.FontHeight, 28); // 9000 / (1.6 x 2 x 100) = 28.1
    EXPECT_EQ(f.LinePitch, 2800);
    EXPECT_EQ(f.CellHeight, 56); // 28 / 0.5
    EXPECT_EQ(f.Alignment, 6);
    EXPECT_EQ(f.Margin, 0);
    EXPECT_TRUE(working.mixedValueFlags.linePitchMixed); // the gap differs with the height
}

TEST_F(SettingsTest, OtherLineCountsCannotBeEditedTogether) {
    auto& label = ThreeMarkings();
    label.Markings[2].Format.LineCount = 3;
    EXPECT_FALSE(Get());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"msg082 *"});
}

} // namespace

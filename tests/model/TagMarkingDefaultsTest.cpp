// A label's marking defaults, the height snapping and the height limits, on a copy of the built seed
// catalogue and user file.

#include "data/CollectionsLookups.h"
#include "data/DataState.h"
#include "data/DatabaseSettings.h"
#include "model/DeviceTypes.h"
#include "model/FontsStandard.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "model/TagMarking.h"
#include "tests/model/ModelTestSupport.h"

#include <algorithm>

namespace {

class TagMarkingDefaultsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        if (!std::filesystem::exists(BuiltDataDir / "Norvane.mdb") ||
            !std::filesystem::exists(BuiltDataDir / "User.mdb"))
            GTEST_SKIP() << "the data files are not built in " << BuiltDataDir;
        files = std::make_unique<TemporaryDataFiles>(
            TemporaryDataFiles::Copies{BuiltDataDir / "Norvane.mdb", BuiltDataDir / "User.mdb"});
        // The standard formats are those of labels without defaults of their own.
        conUser.Execute("DELETE FROM MarkingDefaults WHERE LabelName <> 'HPGLFiles'");
        Collections::LoadFontHeights();
        Collections::LoadPensAndTools();
        AscDescFactor = 1.6;
        RadialMarkingMode = FlagFalse;
        WorkingMarkingFormat = MarkingFormat();
        WorkingRadialMarkingFormat = RadialMarkingFormat();
    }
    void TearDown() override {
        files.reset();
        ModelTest::TearDown();
    }
    // A project of the device type whose standard font is ISO_3098.
    void UseDevice(const std::string& deviceType) {
        AddProjectWithPlate(deviceType, 1);
        DeviceState.CurrentDeviceType = deviceType;
        Fonts::StandardFontSetting("ISO_3098", false);
    }
    // A MarkingDefaults row for the label with the pen and tool settings given, the rest fixed.
    void StoreDefaults(const std::string& labelName, int32_t pen, int32_t speed, int32_t tool) {
        MarkingFormat format;
        format.LineCount = 2;
        format.FontName = "ISO_3098";
        format.FontHeight = 30;
        format.LinePitch = 4000; // a gap of 1 mm
        format.Alignment = 2;
        format.Margin = 700;
        format.Rotation = 900;
        format.FontWidth = 80;
        format.Bold = 700;
        format.Underline = 1;
        format.PlotterPen = pen;
        format.PlotterSpeed = speed;
        format.EngravingTool = tool;
        format.EngravingSpeed = tool;
        format.RotationSpeed = tool;
        format.ImmersionSpeed = tool;
        Database::SaveMarkingDefaults(labelName, format);
    }

    std::unique_ptr<TemporaryDataFiles> files;
};

TEST_F(TagMarkingDefaultsTest, ValidHeightsKeepListedOnesAndStepTheOthersDown) {
    struct Case {
        int32_t height, valid;
    };
    // Listed: 15, every height the steps give from 16 to 480, and 25, 35 and 150.
    for (const Case c : {Case{37, 36}, Case{99, 95}, Case{499, 480}, Case{620, 480}, Case{25, 25},
                         Case{150, 150}, Case{14, 0}, Case{0, 0}})
        EXPECT_EQ(TagMarking::GetValidFontHeight(c.height), c.valid) << c.height;
}

// A standard marking of any size gets a pen and a speed: a snapped height without a row in the
// catalogue left the pen at 0, and the plot drew nothing of the marking.
TEST_F(TagMarkingDefaultsTest, EverySnappedHeightHasAPenAndATool) {
    for (int32_t height = 0; height <= 600; ++height) {
        WorkingMarkingFormat = MarkingFormat();
        WorkingMarkingFormat.FontHeight = TagMarking::GetValidFontHeight(height);
        if (WorkingMarkingFormat.FontHeight == 0)
            continue;
        ASSERT_TRUE(TagMarking::GetStandardPlotSettings(true));
        ASSERT_TRUE(TagMarking::GetStandardEngraveSettings("KT 10", false));
        EXPECT_GT(WorkingMarkingFormat.PlotterPen, 0) << height;
        EXPECT_EQ(WorkingMarkingFormat.PlotterSpeed, 20) << height;
        EXPECT_GT(WorkingMarkingFormat.EngravingTool, 0) << height;
    }
}

TEST_F(TagMarkingDefaultsTest, LinesAndHeightLimitsOfAMarking) {
    UseDevice("Plotter A3");
    const TagMarking::HeightRatios ratios = TagMarking::GetHeightRatios(0, 13000); // 13000 / 1500 = 8
    EXPECT_EQ(ratios.AcrossHeight, 5);
    EXPECT_EQ(ratios.AcrossWidth, 0);
    EXPECT_EQ(TagMarking::GetHeightRatios(4000, 3000).AcrossWidth, 2);

    WorkingMarkingFormat.FontName = "ISO_3098";
    const TagMarking::FontLimits limits = TagMarking::GetFontLimits(1, 0, 9000);
    EXPECT_EQ(limits.Height, 90);        // 9000 / 100, a multiple of 5 below the maximum of 500
    EXPECT_EQ(limits.HeightAscDesc, 55); // 9000 / 160 = 56.25, stepped down to 55
    EXPECT_EQ(limits.Width, 0);
    EXPECT_EQ(limits.WidthAscDesc, 0);
    // The plotting maximum of ISO_3098 is 50 mm: 100000 / 100 = 1000 steps to the largest, 480.
    EXPECT_EQ(TagMarking::GetFontLimits(1, 100000, 100000).Width, 480);
}

TEST_F(TagMarkingDefaultsTest, StandardFormatTakesTheLabelsRotationTheStandardFontAndTheFittingHeight) {
    UseDevice("Plotter A3");
    ASSERT_TRUE(TagMarking::GetDefaultSettings("KT 10", "BL strip 8\\BL strip sheet 8", false, 8000, 20000));
    const MarkingFormat& f = WorkingMarkingFormat;
    EXPECT_EQ(f.Rotation, 900);
    EXPECT_EQ(f.FontName, "ISO_3098");
    EXPECT_EQ(f.FontHeight, 50); // across the width at 90 degrees: 8000 / 160
    EXPECT_EQ(f.Alignment, 6);
    EXPECT_EQ(f.LineCount, 1);
    EXPECT_EQ(f.LinePitch, 5000);
    EXPECT_EQ(f.FontWidth, 100);
    EXPECT_EQ(f.CharSet, 1);
    EXPECT_EQ(f.CellHeight, 71); // 50 / 0.7
    EXPECT_EQ(f.CharWidth, 43);  // 50 x 86 / 100
    EXPECT_EQ(f.PlotterPen, 3);  // the pen of 50 or more is "3", third in PenList
    EXPECT_EQ(f.PlotterSpeed, 20);
    EXPECT_EQ(f.OriginX, (8000 + 5000) / 2); // the text origin follows
}

TEST_F(TagMarkingDefaultsTest, StoredDefaultsComeBackAndZeroDeviceSettingsAreStandard) {
    UseDevice("Plotter A3");
    StoreDefaults("KT 10x5", 0, 0, 0);
    ASSERT_TRUE(TagMarking::GetDefaultSettings("KT 10", "KT 10x5", false, 10000, 5000));
    MarkingFormat f = WorkingMarkingFormat;
    EXPECT_EQ(f.LineCount, 2);
    EXPECT_EQ(f.LinePitch, 4000);
    EXPECT_EQ(f.Alignment, 2);
    EXPECT_EQ(f.Margin, 700);
    EXPECT_EQ(f.Rotation, 900);
    EXPECT_EQ(f.FontHeight, 30);
    EXPECT_EQ(f.FontWidth, 80);
    EXPECT_EQ(f.CharWidth, 20); // 30 x 86 x 80 / 10000
    EXPECT_EQ(f.Bold, 700);
    EXPECT_EQ(f.Underline, 1);
    EXPECT_EQ(f.PlotterPen, 1); // the pen of height 30
    EXPECT_EQ(f.PlotterSpeed, 20);

    // On a printer the stored 0 is the colour black.
    DeviceState.CurrentDeviceType = "Printer A4";
    WorkingMarkingFormat.PlotterPen = 9;
    ASSERT_TRUE(TagMarking::GetUserSettings("KT 10", "KT 10x5"));
    EXPECT_EQ(WorkingMarkingFormat.PlotterPen, 0);
    EXPECT_EQ(WorkingMarkingFormat.PlotterSpeed, 0);
}

TEST_F(TagMarkingDefaultsTest, EngraverSpeedsComeFromTheMaterialOrTheDefaults) {
    UseDevice("Engraver E2");
    StoreDefaults("KT 10x5", 1, 20, 0);
    ASSERT_TRUE(TagMarking::GetUserSettings("OM engraved plate", "KT 10x5"));
    // "0.3 mm", the tool of height 30, by its place in the list.
    const auto tool = std::find(EngravingToolList.begin(), EngravingToolList.end(), "0.3 mm");
    ASSERT_NE(tool, EngravingToolList.end());
    EXPECT_EQ(WorkingMarkingFormat.EngravingTool, tool - EngravingToolList.begin() + 1);
    EXPECT_EQ(WorkingMarkingFormat.EngravingSpeed, 8); // material01
    EXPECT_EQ(WorkingMarkingFormat.RotationSpeed, 40000);
    EXPECT_EQ(WorkingMarkingFormat.ImmersionSpeed, 3);
    ASSERT_TRUE(TagMarking::GetStandardEngraveSettings("KT 10", true));
    EXPECT_EQ(WorkingMarkingFormat.EngravingSpeed, 14);
    EXPECT_EQ(WorkingMarkingFormat.RotationSpeed, 35000);
    EXPECT_EQ(WorkingMarkingFormat.ImmersionSpeed, 6);
}

TEST_F(TagMarkingDefaultsTest, RadialDefaultsReadTheDirectionFromTheSegment) {
    struct Case {
        int32_t begin, end, direction;
    };
    for (const Case c :
         {Case{200, 340, 1}, Case{300, 60, 0}, Case{0, 135, 0}, Case{0, 136, 1}, Case{225, 320, 0}})
        EXPECT_EQ(TagMarking::StandardDirection(c.begin, c.end), c.direction) << c.begin << " " << c.end;

    UseDevice("Plotter A3");
    auto& segment = CurrentBasePlateRecord().Segments[0];
    segment.ElementName = "TW round 30";
    segment.Labels.resize(1);
    RadialMarkingRecord ring;
    ring.DegreesBegin = 210;
    ring.DegreesEnd = 330;
    segment.Labels[0].RadialMarkings = {ring};
    CurrentSegment = 0;
    CurrentLabel = 0;
    CurrentMarking = 0;
    RadialMarkingMode = FlagTrue;
    WorkingRadialMarkingFormat.ValueList1.Resize(1, 1);
    ASSERT_TRUE(TagMarking::GetDefaultSettingsRadial("TW round 30", "TW round 30", false, 4000));
    const RadialMarkingFormat& f = WorkingRadialMarkingFormat;
    EXPECT_TRUE(f.ValueList1.Empty());
    EXPECT_EQ(f.Direction, 1);
    EXPECT_EQ(f.FontHeight, 25); // 4000 / 160
    EXPECT_EQ(f.Bold, 0);
    EXPECT_EQ(f.PlotterPen, 1);

    // Saved as the label's defaults, the next marking starts from them.
    WorkingRadialMarkingFormat.FontHeight = 20;
    WorkingRadialMarkingFormat.LinePitch = 2000;
    Database::SaveRadialMarkingDefaults("TW round 30", WorkingRadialMarkingFormat);
    WorkingRadialMarkingFormat = RadialMarkingFormat();
    ASSERT_TRUE(TagMarking::GetDefaultSettingsRadial("TW round 30", "TW round 30", false, 4000));
    EXPECT_EQ(WorkingRadialMarkingFormat.FontHeight, 20);
    EXPECT_EQ(WorkingRadialMarkingFormat.Direction, 1);
}

} // namespace

// The editor's defaults for more lines on every straight marking of the seed catalogue (copies of the
// built data files): the height and the line gap the lists choose keep the lines apart and inside the
// marking, on a plotter and on an engraver, with capital heights on and off; and once every line is
// typed with the longest text of characters with ascenders and descenders that the marking takes,
// the row still fits, with the gap the list shows.

#include "data/CollectionsLookups.h"
#include "data/DataState.h"
#include "markingeditor/MarkingEditor.h"
#include "model/DeviceTypes.h"
#include "model/FontsMarking.h"
#include "model/FontsStandard.h"
#include "model/FontsTextLength.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectPlacement.h"
#include "model/ProjectState.h"
#include "platform/pump/ScriptedPump.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/data/BuiltEnglishTexts.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/plotbinding/ScriptedPlot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class SeedLineDefaultsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        if (!std::filesystem::exists(BuiltDataDir / "Norvane.mdb"))
            GTEST_SKIP() << "the data files are not built in " << BuiltDataDir;
        files = std::make_unique<TemporaryDataFiles>(
            TemporaryDataFiles::Copies{BuiltDataDir / "Norvane.mdb", BuiltDataDir / "User.mdb"});
        Pump::Install(std::make_unique<Pump::ScriptedPump>());
        ScriptedPlot::Reset();
        Collections::LoadPlotterFonts();
        Collections::LoadFontHeights();
        Collections::LoadPensAndTools();
        Collections::LoadRanges();
        Collections::LoadFontAscendersAndDescenders();
        LoadBuiltEnglishTexts();
        RadialMarkingMode = FlagFalse;
    }
    void TearDown() override {
        Pump::Install(nullptr);
        ScriptedPlot::Reset();
        LanguageTable.clear();
        files.reset();
        ModelTest::TearDown();
    }

    // The element alone in segment 0 of a new plate of the device type.
    void Place(const std::string& deviceType, const std::string& element) {
        AddProjectWithPlate(deviceType, 1);
        DeviceState.CurrentDeviceType = deviceType;
        Fonts::StandardFontSetting(PlotterFontChoiceList.at(0), false);
        ASSERT_TRUE(project::AddElement(element, 1, FlagFalse, "", FlagFalse, FlagFalse));
    }

    // The first marking of the label selected, as a click on it selects it, and the editor loaded.
    bool Open(MarkingEditorRules::MarkingEditor& editor, int32_t labelIndex, bool capitalHeights) {
        SegmentRecord& segment = CurrentBasePlateRecord().Segments.at(0);
        LabelRecord& label = segment.Labels.at(static_cast<size_t>(labelIndex));
        segment.Selected = FlagTrue;
        SelectedSegmentCount = 1;
        label.Markings.at(0).Selected = FlagTrue;
        SelectedTagCount = 1;
        SelectedLabelName = label.LabelName;
        SelectionFirst = 0;
        SelectionLast = 0;
        CurrentSegment = 0;
        CurrentLabel = labelIndex;
        CurrentMarking = 0;
        editor.working.versalHeightsOption = capitalHeights;
        return editor.Load();
    }

    // Some listed height h takes n lines of characters with ascenders and descenders, their gaps a
    // multiple of the line-distance step.
    static bool RoomForAscendersAndDescenders(int32_t n, int32_t extent) {
        return std::any_of(FontHeightList.begin(), FontHeightList.end(), [&](const std::string& entry) {
            const double h = std::stoi(entry) * 100.0;
            const double step = LineDistanceStep * 100.0;
            const double gap = std::ceil((AscDescFactor - 1) * h / step) * step;
            return (n - 1) * (h + gap) + AscDescFactor * h <= extent;
        });
    }

    // The longest text of characters with ascenders and descenders that the working format's line
    // takes along the marking, as the editor measures it; empty when not one character fits.
    static std::string LongestFittingText(const MarkingEditorRules::MarkingEditor& editor) {
        const MarkingFormat& f = WorkingMarkingFormat;
        const int32_t extent = f.Rotation == 0 || f.Rotation == 1800 ? editor.working.markingWidth
                                                                     : editor.working.markingHeight;
        const int32_t room = extent - f.Margin;
        Fonts::FixPlotterFont(f.FontName);
        std::string text;
        for (size_t i = 0; text.size() < 200; ++i) {
            const std::string longer = text + "Hg"[i % 2];
            if (!Program::CheckTextLength(longer, f, room, room))
                break;
            text = longer;
        }
        return text;
    }

    std::unique_ptr<TemporaryDataFiles> files;
};

TEST_F(SeedLineDefaultsTest, EveryLineCountOfEverySeedLabelKeepsItsLinesApartInsideTheMarking) {
    const Db::Rowset elements =
        conDatabase.Query("SELECT DISTINCT ElementName FROM ElementLabels ORDER BY ElementName");
    ASSERT_FALSE(elements.Empty());
    int32_t checked = 0;
    int32_t typed = 0;
    for (const char* deviceType : {"Plotter A3", "Engraver A3"}) {
        for (size_t e = 0; e < elements.RecordCount(); ++e) {
            const std::string element = elements[e][0].Text();
            Place(deviceType, element);
            const auto labels = static_cast<int32_t>(CurrentBasePlateRecord().Segments.at(0).Labels.size());
            for (int32_t l = 0; l < labels; ++l) {
                const LabelRecord& label =
                    CurrentBasePlateRecord().Segments.at(0).Labels.at(static_cast<size_t>(l));
                if (label.Markings.empty())
                    continue;
                for (const bool capitals : {true, false}) {
                    SCOPED_TRACE(std::string(deviceType) + ", " + element + ", " + label.LabelName +
                                 (capitals ? ", capital heights" : ", any characters"));
                    MarkingEditorRules::MarkingEditor editor;
                    ASSERT_TRUE(Open(editor, l, capitals));
                    const std::vector<std::string> counts = editor.working.cmbLine.entries;
                    for (size_t n = 2; n <= counts.size(); ++n) {
                        editor.working.cmbLine.Select(counts[n - 1]);
                        editor.working.LineCountChosen();
                        const MarkingFormat& f = WorkingMarkingFormat;
                        const int32_t extent = f.Rotation == 0 || f.Rotation == 1800
                                                   ? editor.working.markingHeight
                                                   : editor.working.markingWidth;
                        const auto lines = static_cast<int32_t>(n);
                        const int32_t gap = f.LinePitch - f.FontHeight * 100;
                        EXPECT_GT(f.FontHeight, 0) << n << " lines";
                        EXPECT_GE(gap, LineDistanceStep * 100) << n << " lines of " << f.FontHeight;
                        if (capitals) {
                            EXPECT_LE(lines * f.FontHeight * 100 + (lines - 1) * gap, extent)
                                << n << " lines of " << f.FontHeight << " at a pitch of " << f.LinePitch;
                            continue;
                        }
                        // Characters with ascenders and descenders take AscDescFactor times the height:
                        // neighbouring lines keep them apart, and they stay inside wherever a listed
                        // height leaves the room.
                        EXPECT_GE(gap, std::lround((AscDescFactor - 1) * f.FontHeight) * 100)
                            << n << " lines";
                        if (RoomForAscendersAndDescenders(lines, extent)) {
                            EXPECT_LE((lines - 1) * f.LinePitch + AscDescFactor * f.FontHeight * 100, extent)
                                << n << " lines of " << f.FontHeight << " at a pitch of " << f.LinePitch;
                        }
                        ++checked;
                    }
                    // Every line typed, key by key, with the longest text the marking takes: the row
                    // fits, and the gap shown is the gap stored.
                    for (size_t n = 1; n <= counts.size(); ++n) {
                        editor.working.cmbLine.Select(counts[n - 1]);
                        editor.working.LineCountChosen();
                        const MarkingFormat& f = WorkingMarkingFormat;
                        const int32_t extent = f.Rotation == 0 || f.Rotation == 1800
                                                   ? editor.working.markingHeight
                                                   : editor.working.markingWidth;
                        const auto lines = static_cast<int32_t>(n);
                        const std::string text = LongestFittingText(editor);
                        // Where no listed height leaves such characters room, the editor refuses them.
                        if (text.empty() || !RoomForAscendersAndDescenders(lines, extent))
                            continue;
                        ASSERT_TRUE(MarkingEditorRules::HasAscDesc(text)) << text;
                        for (size_t line = 0; line < n; ++line) {
                            for (size_t k = 1; k <= text.size(); ++k)
                                ASSERT_TRUE(
                                    editor.SingleTextChanged(static_cast<int32_t>(line), text.substr(0, k)))
                                    << n << " lines of " << f.FontHeight << ": " << text.substr(0, k)
                                    << " refused";
                        }
                        EXPECT_EQ(editor.working.numbers.ReadTenths(editor.working.cmbLineDistance.Text())
                                          .value_or(-1) *
                                      100,
                                  f.LinePitch - f.FontHeight * 100)
                            << n << " lines: the gap shown, " << editor.working.cmbLineDistance.Text();
                        EXPECT_TRUE(editor.grid.matchingFlags.at(1))
                            << n << " lines of \"" << text << "\" at " << f.FontHeight << ", pitch "
                            << f.LinePitch << ": " << editor.warnings.sbrWarnings[0].text;
                        EXPECT_LE((lines - 1) * f.LinePitch + AscDescFactor * f.FontHeight * 100, extent)
                            << n << " typed lines of " << f.FontHeight << " at a pitch of " << f.LinePitch;
                        ++typed;
                        for (size_t line = 0; line < n; ++line)
                            ASSERT_TRUE(editor.SingleTextChanged(static_cast<int32_t>(line), ""));
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 0);
    EXPECT_GT(typed, 0);
}

} // namespace

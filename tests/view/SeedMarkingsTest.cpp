// Every element of the built seed catalogue placed on a new project of each device type its fixtures
// name, on that fixture's base plate: the drawing surface selects one of its markings (a straight one,
// a strip field or a ring), and its marking defaults set a typical marking of eight characters inside
// every marking of the first tag by the element's own fit check, measured by the built plotter library
// (the test runs beside it and its fonts, as the program does).

#include "data/CollectionsLookups.h"
#include "data/DataState.h"
#include "model/DeviceTypes.h"
#include "model/FontsWorkingFormats.h"
#include "model/MarkingFit.h"
#include "model/ProjectBasePlates.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectPlacement.h"
#include "model/ProjectState.h"
#include "model/TagMarking.h"
#include "tests/view/SeedDataTest.h"
#include "view/VisuNavigation.h"

#include <algorithm>
#include <filesystem>

namespace {

// Typical markings of a terminal and of a device.
const char* const TypicalTexts[] = {"Motor M1", "X1.1-24"};

struct Pair {
    std::string deviceType;
    std::string basePlate;
    std::string element;
    int32_t fixture = 0;
};

class SeedMarkingsTest : public SeedDataTest {
protected:
    void SetUp() override {
        SeedDataTest::SetUp();
        if (IsSkipped())
            return;
        Collections::LoadPlotterFonts();
        Collections::LoadFontGroups();
        Collections::LoadPrinterFonts();
        Collections::LoadSymbolFonts();
        Collections::LoadFontHeights();
        Collections::LoadPensAndTools();
        Collections::LoadRanges();
        Collections::LoadFontAscendersAndDescenders();
    }

    static std::vector<Pair> Pairs() {
        const Db::Rowset rows =
            conDatabase.Query("SELECT DeviceType, BasePlateName, ElementName, MIN(FixtureID) FROM FixtureIDs "
                              "GROUP BY DeviceType, ElementName ORDER BY ElementName, DeviceType");
        std::vector<Pair> pairs;
        for (size_t r = 0; r < rows.RecordCount(); ++r)
            pairs.push_back({rows[r][0].Text(), rows[r][1].Text(), rows[r][2].Text(),
                             static_cast<int32_t>(rows[r][3].Integer())});
        return pairs;
    }

    // A new project of the pair's device type with its base plate, the element in the first segment;
    // the view shows the plate from its corner at a hundredth.
    static bool Place(const Pair& pair) {
        DeviceState.CurrentDeviceType = pair.deviceType;
        project::AddProject(false);
        project::AddBasePlate(pair.basePlate, false);
        if (CurrentBasePlate < 0 || CurrentBasePlateRecord().Segments.empty()) {
            ADD_FAILURE() << "no segments of " << pair.basePlate;
            return false;
        }
        CurrentSegment = 0;
        if (!project::AddElement(pair.element, pair.fixture, FlagFalse, "", FlagFalse, FlagFalse)) {
            ADD_FAILURE() << "not placed";
            return false;
        }
        BasePlateRecord& plate = CurrentBasePlateRecord();
        plate.Zoom = 0.01F;
        plate.ViewX = 0;
        plate.ViewY = 0;
        return true;
    }

    // What clicks find over the first tag of each label of the first segment, walked in steps of a
    // quarter millimetre: a straight marking (strip fields included), a ring.
    struct Found {
        bool straight = false;
        bool ring = false;
    };
    static Found ClickAcrossFirstTags() {
        Found found;
        const float zoom = CurrentBasePlateRecord().Zoom;
        const SegmentRecord& segment = CurrentBasePlateRecord().Segments[0];
        for (const LabelRecord& label : segment.Labels) {
            if (label.TagPositions.empty())
                continue;
            const TagPosition& tag = label.TagPositions.front();
            // The view's offset of an endless web is not known here: the walk reaches past the tag.
            for (int32_t y = tag.Top - 10000; y < tag.Bottom + 10000; y += 250) {
                for (int32_t x = tag.Left - 10000; x < tag.Right + 10000; x += 250) {
                    if (Visu::FindTagAtPoint(static_cast<float>(x) * zoom, static_cast<float>(y) * zoom))
                        (RadialMarkingMode != FlagFalse ? found.ring : found.straight) = true;
                }
            }
        }
        return found;
    }
};

TEST_F(SeedMarkingsTest, EveryElementOnANewProjectHasAMarkingTheSurfaceSelects) {
    const std::vector<Pair> pairs = Pairs();
    ASSERT_FALSE(pairs.empty());
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.deviceType + " / " + pair.element);
        if (!Place(pair))
            continue;
        const Found found = ClickAcrossFirstTags();
        EXPECT_TRUE(found.straight);
        const Db::Rowset rings = conDatabase.Query(
            "SELECT COUNT(*) FROM RadialMarkings JOIN ElementLabels USING (LabelName) WHERE ElementName = ?",
            {pair.element});
        EXPECT_EQ(found.ring, rings[0][0].Integer() > 0);
    }
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(SeedMarkingsTest, TheDefaultsOfEveryElementSetATypicalMarkingInsideEachMarking) {
    for (const Pair& pair : Pairs()) {
        SCOPED_TRACE(pair.deviceType + " / " + pair.element);
        if (!Place(pair))
            continue;
        SegmentRecord& segment = CurrentBasePlateRecord().Segments[0];
        for (size_t l = 0; l < segment.Labels.size(); ++l) {
            LabelRecord& label = segment.Labels[l];
            SCOPED_TRACE(label.LabelName);
            const size_t tags = std::max<size_t>(label.TagPositions.size(), 1);
            CurrentLabel = static_cast<int32_t>(l);
            CurrentTag = 0;
            for (size_t m = 0; m < label.Markings.size(); m += tags) {
                CurrentMarking = static_cast<int32_t>(m);
                RadialMarkingMode = FlagFalse;
                MarkingRecord marking = label.Markings[m];
                int32_t width = marking.Right - marking.Left;
                int32_t height = marking.Bottom - marking.Top;
                ASSERT_TRUE(
                    TagMarking::GetDefaultSettings(pair.element, label.LabelName, false, width, height));
                const MarkingFormat defaults = WorkingMarkingFormat;
                for (const char* text : TypicalTexts) {
                    std::string lastFont;
                    ASSERT_EQ(project::FitMarking(marking, defaults, {text, "", "", "", ""}, lastFont),
                              project::FitResult::Written);
                    EXPECT_EQ(marking.Matching, FlagTrue) << text << " at " << defaults.FontHeight;
                    EXPECT_EQ(marking.Format.FontHeight, defaults.FontHeight) << text;
                }
            }
            for (size_t m = 0; m < label.RadialMarkings.size(); m += tags) {
                CurrentMarking = static_cast<int32_t>(m);
                RadialMarkingMode = FlagTrue;
                RadialMarkingRecord ring = label.RadialMarkings[m];
                int32_t ringWidth = ring.OuterRight - ring.InnerRight;
                ASSERT_TRUE(
                    TagMarking::GetDefaultSettingsRadial(pair.element, label.LabelName, false, ringWidth));
                const RadialMarkingFormat defaults = WorkingRadialMarkingFormat;
                for (const char* text : TypicalTexts) {
                    std::string lastFont;
                    ASSERT_EQ(project::FitRadialMarking(ring, defaults, {text, "", "", "", ""}, lastFont),
                              project::FitResult::Written);
                    EXPECT_EQ(ring.Matching, FlagTrue) << text << " at " << defaults.FontHeight;
                    EXPECT_EQ(ring.Format.FontHeight, defaults.FontHeight) << text;
                }
            }
        }
    }
    EXPECT_TRUE(BoxTexts().empty());
}

} // namespace

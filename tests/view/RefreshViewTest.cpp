/*
 * Checks what one RefreshView call does: it derives zoom, zoom level and offsets from the base
 * plate and the host, clears the surface, and picks a layout by device type. Names are written on
 * top, and an active drag replaces the layout with a rectangle. Tests set the project and host
 * state, call RefreshView and then compare the globals ViewOffsetX, ViewOffsetY and ZoomLevel or
 * the recorded calls. The log keeps growing between frames, so tests that look at a later frame
 * clear it first.
 */
#include "tests/view/ViewTestSupport.h"

#include "data/CheckedMath.h"
#include "model/ProjectState.h"
#include "platform/error/AppError.h"
#include "shell/Colors.h"
#include "shell/ProgramGlobals.h"
#include "view/ViewState.h"
#include "view/Win32ApiView.h"

namespace {

using RefreshViewTest = ViewTest;

TEST_F(RefreshViewTest, TransformPlacesTheModelOriginOnTheDrawingAreaCorner) {
    BasePlateRecord& basePlate = UseProject("Plotter TX 300");
    host.viewLeft = 250;
    Win32Api::RefreshView();
    // The offset is in model units: 250 pixels / 0.002 = 125000. A pixel is then (10000 + 125000)
    // * 0.002 = 270.
    EXPECT_EQ(ViewOffsetX, 125000);
    EXPECT_EQ(Win32Api::PixelX(10000), 270);
    basePlate.ViewX = -2500;
    Win32Api::RefreshView();
    // ViewX is added to the offset: (10000 + 122500) * 0.002 = 265.
    EXPECT_EQ(Win32Api::PixelX(10000), 265);
    EXPECT_EQ(host.surfaceChanges, 2);
    // The way back takes the corner off first: (270 - 250) / 0.002 = 10000.
    EXPECT_EQ(Win32Api::ModelX(270, 250, basePlate.Zoom, 0), 10000);
}

TEST_F(RefreshViewTest, ZoomLevelIsTheFloorAndNeverZero) {
    BasePlateRecord& basePlate = UseProject("Plotter TX 300");
    const struct {
        float factor;
        // Half the default zoom would give level 0, which is raised to 1. The whole factors 3 and
        // 11 must not lose a level to float rounding.
        int32_t level;
    } cases[] = {{0.5F, 1}, {1.0F, 1}, {2.99F, 2}, {3.0F, 3}, {11.0F, 11}};
    for (const auto& c : cases) {
        basePlate.Zoom = DefaultZoom * c.factor;
        Win32Api::RefreshView();
        EXPECT_EQ(ZoomLevel, c.level) << c.factor;
    }
}

TEST_F(RefreshViewTest, PixelsRoundHalvesToEven) {
    ViewZoom = 1.0F;
    ViewOffsetX = 0;
    ViewZoom = 0.5F;
    // 2.5 goes to 2 and 3.5 to 4, each to the even neighbour, and -2.5 goes to -2.
    EXPECT_EQ(Win32Api::PixelX(5), 2);
    EXPECT_EQ(Win32Api::PixelX(7), 4);
    EXPECT_EQ(Win32Api::PixelX(-5), -2);
    // Adding 1 to the largest 32-bit value would overflow, so the checked sum throws before any
    // scaling.
    ViewOffsetX = 1;
    EXPECT_THROW(Win32Api::PixelX(INT32_MAX), AppError) << "a sum beyond 32 bits is an error";
}

// No project, a base plate index beyond the project's, and a slot still being read (no base plate
// yet): the frame is cleared and nothing else is drawn.
TEST_F(RefreshViewTest, WithoutABasePlateToDrawTheSurfaceIsCleared) {
    const auto clearedOnly = [&](const char* what) {
        surface.ClearLog();
        // The cleared frame must still be passed to the host, hence one more surface change than
        // before.
        const int changes = host.surfaceChanges;
        EXPECT_NO_THROW(Win32Api::RefreshView()) << what;
        ASSERT_EQ(surface.Calls().size(), 1U) << what;
        EXPECT_EQ(surface.Calls()[0].name, "Clear") << what;
        EXPECT_EQ(host.surfaceChanges, changes + 1) << what;
    };
    clearedOnly("no project");
    UseProject("Plotter TX 300");
    CurrentBasePlate = 3;
    clearedOnly("base plate 3 of 1");
    CurrentBasePlate = 0;
    // The index 0 is valid again, but the list it points into is empty.
    CurrentProjectRecord().BasePlates.clear();
    clearedOnly("a slot being read");
}

TEST_F(RefreshViewTest, DispatchesByTheExactDeviceType) {
    // Each layout is known by the brushes it makes for one empty segment: the base plate's five field
    // brushes and its area, the sheet's four and its area, the endless web's two and its backdrop.
    const struct {
        const char* deviceType;
        // "printer a3" expects the base plate's count, because the comparison respects case.
        int32_t brushes;
    } cases[] = {{"Plotter TX 300", 6}, {"printer a3", 6},         {"Printer A3", 5},
                 {"Printer A4", 5},     {"Printer Slate Wren", 5}, {"Printer Endless", 3}};
    for (const auto& c : cases) {
        ResetProjectState();
        UseProject(c.deviceType);
        AddSegment("", 0, 0, 50000, 50000);
        // The count of created brushes runs on over all cases, so only the difference belongs to
        // this frame.
        const int32_t before = surface.Created(Gdi::ObjectKind::Brush);
        surface.ClearLog();
        Win32Api::RefreshView();
        EXPECT_EQ(surface.Created(Gdi::ObjectKind::Brush) - before, c.brushes) << c.deviceType;
        EXPECT_EQ(surface.CallsNamed("Clear").size(), 1U) << c.deviceType;
    }
}

TEST_F(RefreshViewTest, EndlessWebScrollsByTagPitchesUnlessItHoldsNothingOrAStrip) {
    BasePlateRecord& basePlate = UseProject("Printer Endless");
    EndlessScroll = 4;
    SegmentRecord& segment = AddSegment("", 0, 0, 50000, 50000);
    Win32Api::RefreshView();
    EXPECT_EQ(ViewOffsetX, 5000) << "an empty segment 0: the margin alone";
    EXPECT_EQ(ViewOffsetY, 5000);

    segment.ElementName = "Web";
    LabelRecord label = MakeLabel("Web\\1", 8, 0, 0, 6000, 10000);
    label.LabelType = "Strip";
    // Two tags stand in each column, so the web moves on by one tag width for every two tags
    // scrolled.
    label.VCount = 2;
    segment.Labels.push_back(label);
    Win32Api::RefreshView();
    EXPECT_EQ(ViewOffsetX, 5000) << "a strip label 0: the margin alone";

    basePlate.Segments[0].Labels[0].LabelType = "Endless";
    Win32Api::RefreshView();
    // 4 / 2 = 2 columns of 6000 off the margin of 5000 gives -7000.
    EXPECT_EQ(ViewOffsetX, 5000 - 4 / 2 * 6000);

    // With no tags per column the division has no result, and it surfaces as an AppError.
    basePlate.Segments[0].Labels[0].VCount = 0;
    EXPECT_THROW(Win32Api::RefreshView(), AppError);
}

class LabelNamesTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        BasePlateRecord& basePlate = UseProject("Plotter TX 300");
        basePlate.BasePlateName = "TALVO KE 300 12fach";
        SegmentRecord& user = AddSegment("Mine", 0, 0, 100000, 50000);
        user.UserDefined = FlagTrue;
        // The labels differ in one condition each: one tag with a backslash, two tags, and one tag
        // with a plain name. The second segment is not user defined.
        user.Labels.push_back(MakeLabel("Mine\\A", 1, 1000, 1000, 10000, 5000));
        user.Labels.push_back(MakeLabel("Mine\\Two", 2, 20000, 1000, 10000, 5000));
        user.Labels.push_back(MakeLabel("E2", 1, 50000, 1000, 10000, 5000));
        SegmentRecord& maker = AddSegment("Maker", 100000, 0, 100000, 50000);
        maker.Labels.push_back(MakeLabel("Maker\\A", 1, 101000, 1000, 10000, 5000));
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& call : surface.CallsNamed("TextOut")) {
            texts.push_back(call.text);
        }
        return texts;
    }
};

TEST_F(LabelNamesTest, LabelInfoWritesLabelNamesOfOneTagUserLabelsAndNoElementNames) {
    host.showLabelInfo = true;
    host.viewTop = 40;
    Win32Api::RefreshView();
    // "Mine\Two" is left out for its two tags and "Maker\A" because its segment is not user
    // defined.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Mine", "E2"})) << "a name without \"\\\" is written whole";
    const auto call = surface.CallsNamed("TextOut").front();
    EXPECT_EQ(call.textColor, FixedColors.White);
    EXPECT_EQ(call.textAlign, 24U);
    EXPECT_EQ(call.args[0], Win32Api::PixelX(1000));
    // The text hangs from the label's bottom edge, 1000 + 5000 = 6000.
    EXPECT_EQ(call.args[1], 40 + 22 + Win32Api::PixelY(6000));
    // The white used for the names is taken back, so it does not carry over to later drawing.
    EXPECT_EQ(surface.ForeColor(), FixedColors.Black);
    EXPECT_TRUE(ErrorTitles().empty());
}

TEST_F(LabelNamesTest, TheTalvoPlateShowsElementNamesWhenLabelInfoIsOff) {
    Win32Api::RefreshView();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Mine", "Maker"}));
    const auto call = surface.CallsNamed("TextOut").back();
    // Element names start 11 pixels right of their segment's left edge, here 100000.
    EXPECT_EQ(call.args[0], Win32Api::PixelX(100000) + 11);
    EXPECT_EQ(surface.ForeColor(), FixedColors.Black);

    // The plate's name alone switches the element names on; nothing else changes between the two
    // frames.
    CurrentBasePlateRecord().BasePlateName = "Other";
    surface.ClearLog();
    Win32Api::RefreshView();
    EXPECT_TRUE(Texts().empty());
}

TEST_F(RefreshViewTest, DraggingShowsTheRectangleAlone) {
    UseProject("Plotter TX 300");
    AddSegment("", 0, 0, 50000, 50000);
    Win32Api::RefreshView();
    HighlightDragActive = true;
    HighlightRect = {1000, 2000, 11000, 7000};
    surface.ClearLog();
    Win32Api::RefreshView();
    ASSERT_EQ(surface.Calls().size(), 3U);
    EXPECT_EQ(surface.Calls()[0].name, "Clear");
    const auto& patBlt = surface.Calls()[1];
    EXPECT_EQ(patBlt.name, "PatBlt");
    EXPECT_EQ(patBlt.brush.color, ColorSettings.MouseRect);
    // PatBlt takes a corner and a size: 1000 * 0.002 = 2 and 2000 * 0.002 = 4, then 10000 and 5000
    // give 20 by 10.
    EXPECT_EQ(patBlt.args, (std::vector<int32_t>{2, 4, 20, 10}));
    const auto& outline = surface.Calls()[2];
    // Five points, the first repeated at the end to close the outline from (2, 4) to (22, 14).
    EXPECT_EQ(outline.args, (std::vector<int32_t>{2, 4, 22, 4, 22, 14, 2, 14, 2, 4}));
    EXPECT_EQ(outline.pen.color, FixedColors.Black);
    EXPECT_EQ(surface.LeftOver(), "");
}

TEST(LabelNamePartTest, TakesThePartBeforeTheFirstBackslash) {
    // Later backslashes do not count, and a name that starts with one has an empty first part.
    EXPECT_EQ(Win32Api::LabelNamePart("Element\\Label\\x"), "Element");
    EXPECT_EQ(Win32Api::LabelNamePart("T1"), "T1");
    EXPECT_EQ(Win32Api::LabelNamePart("\\L"), "");
}

} // namespace

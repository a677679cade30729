// The label preview's state and arithmetic with fixed metrics: what it copies of the label, the
// zoom, the window size, the buttons, paging a strip and the stored window position.

#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "platform/settings/UserSettings.h"
#include "tests/markingeditor/LabelPreviewTestSupport.h"

namespace {

using MarkingEditorRules::PreviewPoint;

// Each test puts a label, a selection and grid rows into the editor's model, lets the rules work
// on them, and compares the rules' fields with what the recording host was asked for. Load takes
// the area, the markings and the first zoom from the model, and SetMarkingRange then gives the
// number of rows that paging and the button states are measured against. A zoom click resizes the
// client through the host, while a paging click also moves the editor's grid. Rows are counted in
// two ways: RefreshPreviewTexts and the grid count from 1, below a header row 0, but
// rules.currentRow counts from 0.
TEST_F(LabelPreviewTest, ZoomIsAFifthOfTheScreenFillingScaleAndNeverBelowFivePixelsPerMillimetre) {
    const struct {
        int32_t width, height;
        float zoomMax, zoom;
    } cases[] = {
        {10000, 10000, 0.097F, 0.019F},   // (1024 - 19 - 8 - 28) / 10000 = 0.0969
        {2000, 21000, 0.046F, 0.009F},    // 969 / 21000 = 0.04614 read back as 0.046
        {100000, 100000, 0.010F, 0.005F}, // a fifth would be 0.002
        {300000, 300000, 0.003F, 0.003F}, // even the full screen is below 0.005
    };
    // Zooms are held to three decimals: 0.097 / 5 = 0.0194 gives 0.019. In the third case 0.002 is
    // raised to the floor of 0.005, but in the last the floor yields to zoomMax, since a tag at
    // 0.005 would no longer fit the screen.
    for (const auto& c : cases) {
        rules.areaWidth = c.width;
        rules.areaHeight = c.height;
        rules.PrepareZoom();
        EXPECT_FLOAT_EQ(rules.zoomMax, c.zoomMax) << c.width << " x " << c.height;
        EXPECT_FLOAT_EQ(rules.zoom, c.zoom) << c.width << " x " << c.height;
        EXPECT_FLOAT_EQ(rules.zoomMin, 0.001F);
    }
}

TEST_F(LabelPreviewTest, WindowTakesTheAreaPlusPaddingAndANarrowTagIsCentredIn150Pixels) {
    rules.areaWidth = 2000;
    rules.areaHeight = 20000;
    rules.zoom = 0.010F; // 20 x 200 pixels
    // 20 pixels of tag and 20 of padding need only 40, so the client takes its least width of 150
    // and the tag starts at (150 - 20) / 2 = 65. Its top is the toolbar's 28 plus half the
    // padding.
    rules.SetWindowSize();
    EXPECT_EQ(rules.windowSize, (PreviewPoint{150 + 2 * 4, 28 + 200 + 20 + 2 * 4 + 19}));
    EXPECT_EQ(host.client, (PreviewPoint{150, 248}));
    EXPECT_EQ(rules.areaLeft, 65);
    EXPECT_EQ(rules.areaRight, 85);
    EXPECT_EQ(rules.areaTop, 38) << "centred below the toolbar";
    EXPECT_EQ(rules.areaBottom, 238);

    rules.areaWidth = 30000;
    // 30000 * 0.010 = 300 pixels plus the padding exceed 150, so the least width no longer counts
    // and the area starts at half the padding.
    rules.SetWindowSize();
    EXPECT_EQ(rules.windowSize.x, 300 + 20 + 2 * 4);
    EXPECT_EQ(rules.areaLeft, 10);
}

TEST_F(LabelPreviewTest, ZoomButtonsStopAtTheLimitsAndPagingButtonsAtTheRows) {
    AddLabel(0, "Tag", 3, 1);
    Select(0, 0, 0, 2);
    rules.Load();
    rules.SetMarkingRange(1);
    rules.EnableButtons();
    EXPECT_FLOAT_EQ(rules.zoom, 0.019F);
    EXPECT_TRUE(rules.buttons.btnEnlarge);
    EXPECT_TRUE(rules.buttons.btnReduce);
    EXPECT_FALSE(rules.buttons.btnMoveFirst || rules.buttons.btnMovePrevious || rules.buttons.btnMoveNext ||
                 rules.buttons.btnMoveLast)
        << "one row";

    // One click adds 0.001 to the zoom and resizes the window at once: 10000 * 0.020 = 200 pixels
    // and 20 of padding.
    rules.ButtonClicked("btnEnlarge");
    EXPECT_FLOAT_EQ(rules.zoom, 0.020F);
    EXPECT_EQ(host.client.x, 200 + 20);

    rules.zoom = rules.zoomMax;
    rules.EnableButtons();
    EXPECT_FALSE(rules.buttons.btnEnlarge);
    const PreviewPoint before = rules.windowSize;
    rules.ButtonClicked("btnEnlarge");
    EXPECT_FLOAT_EQ(rules.zoom, rules.zoomMax) << "a click at the limit changes nothing";
    EXPECT_EQ(rules.windowSize, before);

    rules.zoom = 0.0015F;
    // The limit is compared with the zoom before the step, not after it. 0.0015 is still above
    // 0.001, so the click is taken and leaves 0.0005; only then does the button go off.
    rules.ButtonClicked("btnReduce");
    EXPECT_LT(rules.zoom, rules.zoomMin) << "the last step may pass the limit";
    EXPECT_FALSE(rules.buttons.btnReduce);

    rules.SetMarkingRange(3);
    // The middle one of three rows has neighbours on both sides, so all four paging buttons are
    // on; row 3 is the last and loses the two forward ones.
    rules.RefreshPreviewTexts(2);
    EXPECT_TRUE(rules.buttons.btnMoveFirst && rules.buttons.btnMovePrevious);
    EXPECT_TRUE(rules.buttons.btnMoveNext && rules.buttons.btnMoveLast);
    rules.RefreshPreviewTexts(3);
    EXPECT_FALSE(rules.buttons.btnMoveNext || rules.buttons.btnMoveLast);
}

// Rooms clear of the editor's controls: enlarging stops before the window outgrows the larger of
// them, by whichever side fits it worst; the zoom shown stays even above the limit.
TEST_F(LabelPreviewTest, EnlargingStopsWhereTheWindowWouldOutgrowEveryRoom) {
    rules.areaWidth = 10000;
    rules.areaHeight = 10000;
    rules.PrepareZoom();
    ASSERT_FLOAT_EQ(rules.zoom, 0.019F);
    const float screenMax = rules.zoomMax;
    // A room 520 wide takes a client of (520 - 20) / 10000 = 0.050; one 300 high (300 - 28 - 20) /
    // 10000 = 0.0252 by its height.
    const PreviewPoint rooms[] = {{2000, 300}, {520, 2000}};
    rules.GrowWithin(rooms);
    EXPECT_NEAR(rules.zoomMax, 0.049F, 1e-6F);
    // The editor laid out again: the rooms of the last call hold, up to the screen's limit.
    const PreviewPoint wide[] = {{100000, 100000}};
    rules.GrowWithin(wide);
    EXPECT_FLOAT_EQ(rules.zoomMax, screenMax);
    // The small rooms lower the limit again after the wide one raised it, so each call works the
    // limit out from the rooms it is given and the screen, not from the limit before.
    rules.GrowWithin(rooms);
    EXPECT_NEAR(rules.zoomMax, 0.049F, 1e-6F);
    EXPECT_TRUE(rules.buttons.btnEnlarge);
    while (rules.buttons.btnEnlarge)
        rules.ButtonClicked("btnEnlarge");
    // The limit of 0.049 lies one step below the 0.050 that fills the room. Should rounding leave
    // the zoom just under 0.049, one more click is taken and still ends at about 10000 * 0.050 +
    // 20 = 520 pixels.
    EXPECT_LE(host.client.x, 520);

    rules.zoom = 0.060F;
    const PreviewPoint small[] = {{100, 100}};
    // This room would take only (100 - 28 - 20) / 10000 = 0.0052 by its height. The call lowers
    // the limit and switches the button off, but must not shrink a window the user has already
    // enlarged.
    rules.GrowWithin(small);
    EXPECT_FLOAT_EQ(rules.zoom, 0.060F);
    EXPECT_FALSE(rules.buttons.btnEnlarge) << "already larger than the room";
}

TEST_F(LabelPreviewTest, TagModeShowsTheFirstTagsComponentsWithTheEditedOneSelected) {
    LabelRecord& label = AddLabel(0, "Tag", 3, 2);
    label.FrameType = 2;
    label.Radius = 500;
    label.Markings[3].Bottom -= 4000; // component 1 of tag 0
    label.HasShapes = FlagTrue;
    label.Shapes = {{1000, 2000, 3000, 4000, -1}, {0, 0, 1, 1, 0}, {0, 0, 1, 1, 0}, {0, 0, 1, 1, 0}};
    label.TagPositions[1].Right += 2000;
    CurrentTag = 1;
    // Markings are stored component by component, each with one entry per tag: component * 3 +
    // tag. Entry 4 is therefore 1 * 3 + 1, and the same component of tag 0 is entry 3, changed
    // above.
    CurrentMarking = 4; // tag 1, component 1
    rules.Load();
    EXPECT_EQ(rules.frameType, 2);
    EXPECT_EQ(rules.cornerDiameter, 1000);
    // Two tags are mixed here: the area is as wide as tag 1, 10000 + 2000, while the markings and
    // shapes come from tag 0, less its corner.
    EXPECT_EQ(rules.areaWidth, 12000) << "the size of the current tag";
    ASSERT_EQ(rules.previewMarkings.size(), 2U);
    EXPECT_EQ(rules.previewMarkings[1].Selected, FlagTrue);
    EXPECT_EQ(rules.previewMarkings[0].Selected, FlagFalse);
    EXPECT_EQ(rules.currentMarking, 1);
    EXPECT_EQ(rules.previewMarkings[1].Bottom, 6000) << "tag 0's geometry from its corner";
    EXPECT_EQ(rules.previewMarkings[1].Format, WorkingMarkingFormat);
    EXPECT_EQ(rules.previewMarkings[0].Format, MarkingFormat()) << "only the edited one has a format";
    ASSERT_EQ(rules.previewShapes.size(), 1U) << "4 entries over 3 tags: one component";
    EXPECT_EQ(rules.previewShapes[0], (ShapeRecord{0, 0, 2000, 2000, -1}));
    EXPECT_FALSE(rules.hasDrillings);
    EXPECT_FALSE(rules.hasRadialMarkings);
}

TEST_F(LabelPreviewTest, TextsOfTheRowFillTheEditedMarkingWithTheRowsFitState) {
    AddLabel(0, "Tag", 2, 1);
    WorkingMarkingFormat = TextFormat(2, 30);
    Rows(2, {"A1", ""});
    editor.grid.gridColumns = 3;
    editor.grid.fgdPreview.SetCell(1, 2, "B1");
    // The flags are indexed by grid row with the header at 0, so row 1 is the one that does not
    // fit.
    editor.grid.matchingFlags = {true, false, true};
    rules.Load();
    editor.grid.currentRow = 1;
    rules.RefreshPreviewTexts(1);
    // The reference is read again after later refreshes, so these have to write into the entry in
    // place. A refresh that rebuilt previewMarkings would leave it dangling.
    const MarkingRecord& shown = rules.previewMarkings[0];
    EXPECT_EQ(shown.Lines[0], "A1");
    EXPECT_EQ(shown.Lines[1], "B1");
    EXPECT_EQ(shown.Filled, FlagTrue);
    EXPECT_EQ(shown.Matching, FlagFalse);

    editor.grid.currentRow = 2;
    rules.RefreshPreviewTexts(2);
    EXPECT_EQ(shown.Filled, FlagFalse) << "a row of empty texts";
    EXPECT_EQ(shown.Matching, FlagTrue);
    EXPECT_EQ(rules.currentRow, 1);

    const int32_t updates = host.buttonUpdates;
    WorkingMarkingFormat.Bold = 700;
    rules.RefreshPreviewParameter();
    EXPECT_EQ(shown.Format.Bold, 700);
    EXPECT_EQ(host.buttonUpdates, updates) << "the format leaves the buttons alone";
}

TEST_F(LabelPreviewTest, WithoutAMatchingMarkingTheRefreshesWriteIntoNothing) {
    AddLabel(0, "Tag", 2, 1);
    Rows(1, {"A1"});
    CurrentMarking = -1;
    rules.Load();
    // With no current marking there is no selected entry to write to; both refreshes have to
    // notice this instead of using -1 as an index.
    rules.RefreshPreviewTexts(1);
    rules.RefreshPreviewParameter();
    for (const MarkingRecord& m : rules.previewMarkings) {
        EXPECT_EQ(m.Selected, FlagFalse);
        EXPECT_EQ(m.Lines[0], "");
    }

    RadialMarkingMode = FlagTrue;
    CurrentMarking = 0;
    rules.Load();
    EXPECT_EQ(rules.previewMarkings[0].Selected, FlagFalse) << "radial mode edits no straight marking";
}

// Gives every entry of the strip its own width, so that a test can tell from the area alone which
// one is shown. Entry 5 is 6000 wide and has a margin of 300 on each side: (6600 - 600) / 1000 - 1
// = 5.
class LabelPreviewStripTest : public LabelPreviewTest {
protected:
    // A strip of eleven markings, entry i 1000 * (i + 1) wide, entries 2, 5 and 9 selected.
    void SetUp() override {
        LabelPreviewTest::SetUp();
        LabelRecord& label = AddLabel(0, "Strip", 1, 11);
        for (size_t i = 0; i < label.Markings.size(); ++i)
            label.Markings[i].Right = label.Markings[i].Left + 1000 * static_cast<int32_t>(i + 1);
        for (const int32_t m : {2, 5, 9})
            Select(0, 0, m, m);
        CurrentMarking = 2;
        Rows(5);
        editor.grid.gridColumns = 2;
    }
    // The entry shown, by its width.
    int32_t Shown() const { return (rules.areaWidth - 2 * rules.margin) / 1000 - 1; }
};

TEST_F(LabelPreviewStripTest, PagingShowsTheNextSelectedMarkingAndMovesTheGrid) {
    rules.Load();
    rules.SetMarkingRange(3);
    EXPECT_EQ(rules.margin, 300);
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(rules.previewMarkings[0].Right, 300 + 3000);
    // One click moves three things together: the strip to its next selected entry, the rules' row
    // from 0 to 1, and the grid to the same row, which it counts as 2.
    rules.ButtonClicked("btnMoveNext");
    EXPECT_EQ(Shown(), 5);
    EXPECT_EQ(rules.currentRow, 1);
    EXPECT_EQ(editor.grid.currentRow, 2);
    EXPECT_EQ(editor.grid.selectionEndColumn, 1);
    EXPECT_EQ(host.editorChanges, 1);
    rules.ButtonClicked("btnMoveNext");
    EXPECT_EQ(rules.currentRow, 2);
    EXPECT_EQ(Shown(), 9) << "the last row shows the last selected";
    rules.ButtonClicked("btnMovePrevious");
    EXPECT_EQ(Shown(), 5);
    rules.ButtonClicked("btnMoveFirst");
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(rules.currentRow, 0);
}

TEST_F(LabelPreviewStripTest, NoSelectedMarkingInTheDirectionKeepsTheMarkingButMovesTheRow) {
    rules.Load();
    rules.SetMarkingRange(6);
    rules.SelectTag(2);
    // The two calls, each to a higher row, bring the strip from entry 2 past 5 to 9, the last
    // selected. With six rows, row 4 below is not yet the last one.
    rules.SelectTag(3);
    EXPECT_EQ(Shown(), 9);
    rules.ButtonClicked("btnMoveNext");
    EXPECT_EQ(Shown(), 9) << "nothing selected after entry 9 below the last row";
    EXPECT_EQ(rules.currentRow, 4);
}

TEST_F(LabelPreviewStripTest, AStripWithoutASelectionShowsAnEmptyAreaAtTheSmallestSize) {
    for (MarkingRecord& m : CurrentLabelRecord().Markings)
        m.Selected = FlagFalse;
    rules.Load();
    rules.SetMarkingRange(2);
    EXPECT_EQ(rules.areaWidth, 0);
    // An area of no width has no scale to fill the screen with, so the zoom is exactly 0 and not
    // the result of a division by zero. The client keeps its least width, with the toolbar and
    // padding as its height.
    EXPECT_EQ(rules.zoom, 0.0F);
    EXPECT_EQ(host.client, (PreviewPoint{150, 28 + 20}));
    EXPECT_FALSE(rules.buttons.btnEnlarge || rules.buttons.btnReduce);
    // Paging without an entry to show still moves the row, as the check of currentRow below
    // proves.
    rules.ButtonClicked("btnMoveNext");
    rules.ButtonClicked("btnEnlarge");
    EXPECT_EQ(rules.currentRow, 1);
}

TEST_F(LabelPreviewStripTest, AUserElementWithNegativeCornerGetsTheWideMargin) {
    CurrentSegmentRecord().UserDefined = FlagTrue;
    rules.GetMargin();
    EXPECT_EQ(rules.margin, 300);
    // Being user defined is not enough for the wide margin, as the check above shows; the negative
    // corner has to come with it.
    CurrentLabelRecord().Top = -10;
    rules.GetMargin();
    EXPECT_EQ(rules.margin, 1000);
}

TEST_F(LabelPreviewTest, PositionIsStoredInTwipsAndADamagedTextGivesTheDefault) {
    const PreviewPoint fallback{20, 19 + 20 + 19 + 50};
    EXPECT_EQ(rules.ReadPosition(), fallback) << "nothing stored";
    // At 15 twips per pixel, 30 * 15 = 450 and 41 * 15 = 615; reading divides them back to the
    // same pixels.
    rules.SavePosition({30, 41});
    EXPECT_EQ(Settings::GetSetting("Settings", "PreviewPos"), "450;615");
    EXPECT_EQ(rules.ReadPosition(), (PreviewPoint{30, 41}));
    // The texts lack the separator, a number on one side or a whole number. One bad half discards
    // both, so the good 30 of the last text is not used either.
    for (const char* text : {"abc", "12", "12;x", ";40", "1.5;30"}) {
        Settings::SaveSetting("Settings", "PreviewPos", text);
        EXPECT_EQ(rules.ReadPosition(), fallback) << text;
    }
}

} // namespace

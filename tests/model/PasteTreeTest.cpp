// Pasting base plates, elements and strips: the compatibility rules, where the copy lands, and the
// undo steps and refusals.

#include "data/DataState.h"
#include "model/ClipboardRecords.h"
#include "model/DeviceTypes.h"
#include "model/PasteBasePlates.h"
#include "model/PasteCompatibility.h"
#include "model/PasteStrips.h"
#include "model/ProjectCopy.h"
#include "model/ProjectInvariants.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "shell/Messages.h"
#include "tests/model/ClipboardTestSupport.h"

namespace {

using Lines = std::vector<std::string>;

// One row of the compatibility table. The copied values go into the clipboard record SegmentCopy
// and the current ones into the open project. intoSlot is the expected result of
// CheckElementDeviceType(0), asNewBasePlate that of CheckElementDeviceType(1), and takenOverPlate
// the plate name the clipboard holds after the second call.
struct ElementCase {
    const char* what;
    const char* copiedType;
    const char* copiedPlate;
    const char* currentType;
    const char* currentPlate;
    std::vector<AlternativePair> alternatives;
    int32_t copiedRight;
    bool intoSlot;
    bool asNewBasePlate;
    const char* takenOverPlate;
};

class ElementDeviceTypeTest : public ClipboardTest, public ::testing::WithParamInterface<ElementCase> {};

// Both calls run on the same clipboard, and their order matters: mode 0 must leave the copied
// plate name as it is, while mode 1 may replace it with the alternative. Swapping them would let
// the second check start from a changed name.
TEST_P(ElementDeviceTypeTest, AlternativeBasePlatesDecide) {
    const auto& c = GetParam();
    Projects[0].DeviceType = c.currentType;
    CurrentBasePlateRecord().BasePlateName = c.currentPlate;
    AlternativeBasePlateList = c.alternatives;
    SegmentCopy.DeviceType = c.copiedType;
    SegmentCopy.BasePlateName = c.copiedPlate;
    SegmentCopy.Segment.Right = c.copiedRight;
    EXPECT_EQ(Common::CheckElementDeviceType(0), c.intoSlot);
    // Checked between the two calls, because afterwards a name changed by mode 0 could not be told
    // from one changed by mode 1.
    EXPECT_EQ(SegmentCopy.BasePlateName, c.copiedPlate);
    EXPECT_EQ(Common::CheckElementDeviceType(1), c.asNewBasePlate);
    EXPECT_EQ(SegmentCopy.BasePlateName, c.takenOverPlate);
}

// A pair reads copied plate first, alternative second. Two rows share the copied plate "Plate", so
// the case that takes over "Alternative" also shows that "Second" is not picked by mistake.
const std::vector<AlternativePair> PlateToAlternative{{"Plate", "Alternative"}, {"Plate", "Second"}};
// The same pair the other way round. It must not allow a paste from "Plate" to "Alternative",
// since rows count in one direction only.
const std::vector<AlternativePair> Reversed{{"Alternative", "Plate"}};

// With equal device types the alternatives are not consulted: another plate refuses the slot, yet
// a new base plate keeps the copied name. With two plotters of different type a row is needed, and
// mode 1 takes over its name. Another class is refused despite a row, and so are two different
// printers. A full-size plate has no row to rely on; its right edge decides instead, with 420000
// still accepted and 420001 refused.
INSTANTIATE_TEST_SUITE_P(
    Types, ElementDeviceTypeTest,
    ::testing::Values(
        ElementCase{
            "SameTypeSamePlate", "Plotter A3", "Plate", "Plotter A3", "Plate", {}, 0, true, true, "Plate"},
        ElementCase{"SameTypeOtherPlate", "Plotter A3", "Plate", "Plotter A3", "Alternative",
                    PlateToAlternative, 0, false, true, "Plate"},
        ElementCase{"ClassWithRow", "Plotter A3", "Plate", "Plotter A4", "Alternative", PlateToAlternative, 0,
                    true, true, "Alternative"},
        ElementCase{"ReversedRowDoesNotCount", "Plotter A3", "Plate", "Plotter A4", "Alternative", Reversed,
                    0, false, false, "Plate"},
        ElementCase{"OtherClass", "Plotter A3", "Plate", "Engraver A3", "Alternative", PlateToAlternative, 0,
                    false, false, "Plate"},
        ElementCase{"Printers", "Printer A3", "Plate", "Printer A4", "Alternative", PlateToAlternative, 0,
                    false, false, "Plate"},
        ElementCase{"FullSizeWithinWorkArea",
                    "Plotter A3",
                    Common::FullSizeBasePlate,
                    "Plotter A4",
                    "Plate",
                    {},
                    420000,
                    false,
                    true,
                    Common::FullSizeBasePlate},
        ElementCase{"FullSizeBeyondWorkArea",
                    "Plotter A3",
                    Common::FullSizeBasePlate,
                    "Plotter A4",
                    "Plate",
                    {},
                    420001,
                    false,
                    false,
                    Common::FullSizeBasePlate}),
    [](const auto& info) { return info.param.what; });

// A base plate passes at once when the device types are equal. Otherwise it needs a type row from
// the copied to the current type and also an alternative row for its plate. The rows vary one
// condition at a time: type pair reversed, plate row absent, and finally both rows present but the
// class different.
TEST_F(ClipboardTest, BasePlateNeedsTheTypePairAndAnAlternativeRow) {
    struct Case {
        const char* currentType;
        std::vector<AlternativePair> types;
        std::vector<AlternativePair> plates;
        bool allowed;
    };
    // The plate rows name "Anything" as the alternative, which matches no plate in the project.
    // The check therefore asks only whether the copied plate has a row, not whether that row leads
    // to the current plate.
    const Case cases[] = {
        {"Plotter A3", {}, {}, true},
        {"Plotter A4", {{"Plotter A3", "Plotter A4"}}, {{"Plate", "Anything"}}, true},
        {"Plotter A4", {{"Plotter A4", "Plotter A3"}}, {{"Plate", "Anything"}}, false},
        {"Plotter A4", {{"Plotter A3", "Plotter A4"}}, {}, false},
        {"Engraver A3", {{"Plotter A3", "Engraver A3"}}, {{"Plate", "Anything"}}, false},
    };
    // Copied once before the loop, so the clipboard keeps the original device type while each case
    // changes the type of the project around it.
    project::CopyBasePlate();
    for (const Case& c : cases) {
        Projects[0].DeviceType = c.currentType;
        AlternativeDeviceTypeList = c.types;
        AlternativeBasePlateList = c.plates;
        EXPECT_EQ(Common::CheckPlateDeviceType(), c.allowed) << c.currentType;
    }
}

// A caption of the form "Base plate 2" is a running number and is replaced by the new one. A
// caption of the user's own is kept in brackets behind the new number.
TEST_F(ClipboardTest, PastedBasePlatesAreNumberedAndKeepAnOwnCaptionInBrackets) {
    for (const char* caption : {"Base plate 2", "Front panel"}) {
        // Gives each caption a fresh project and an empty undo ring. The framework has already
        // called SetUp once before the body and calls TearDown once after it, so this order keeps
        // the two in pairs.
        TearDown();
        SetUp();
        CurrentBasePlateRecord().Caption = caption;
        project::CopyBasePlate();
        Projects[0].BasePlates.resize(3, Projects[0].BasePlates[0]);
        // LastBasePlate is the index of the last plate and must follow the resize: three plates
        // give 2. The two pastes then append at index 3 and 4.
        Projects[0].LastBasePlate = 2;
        project::PasteBasePlate(FlagFalse);
        project::PasteBasePlate(FlagFalse);
        ASSERT_EQ(Projects[0].BasePlates.size(), 5U);
        // The number in the caption is the index plus one, so the plate at index 3 is "Base plate
        // 4".
        EXPECT_EQ(Projects[0].BasePlates[3].Caption,
                  caption == std::string("Front panel") ? "Base plate 4 (Front panel)" : "Base plate 4");
        EXPECT_EQ(CurrentBasePlate, 4);
        // Each paste records its own undo step.
        EXPECT_EQ(UndoSteps(), 2);
        EXPECT_EQ(NewestUndoKey(), "mnuUndoAddBasePlate");
        EXPECT_EQ(CheckProjectInvariants(), "");
    }
}

TEST_F(ClipboardTest, RefusedBasePlateChangesNothing) {
    project::CopyBasePlate();
    Projects[0].DeviceType = "Engraver A3";
    // The snapshot is taken after the device type was changed, so the comparison below sees only
    // what the paste itself does.
    const ProjectRecord before = Projects[0];
    project::PasteBasePlate(FlagFalse);
    EXPECT_EQ(BoxTexts(), Lines{"Other device class"}); // msg022
    EXPECT_EQ(Projects[0], before);
    EXPECT_EQ(UndoSteps(), 0);
}

// Fixture for pasting a whole element. CopyElement gives the element each kind of coordinate that
// matters for a move: positions on the plate, a circle centre, angles, and an offset of the label.
class PasteElementTest : public ClipboardTest {
protected:
    // An element in slot 1 with a tag label and a radial marking, copied.
    void CopyElement() {
        auto& label = AddLabel(1, "Tag", 2, 1);
        // A value that must survive the paste unchanged. Unlike the tag positions, the label's
        // Left is not shifted when the element moves.
        label.Left = 500;
        RadialMarkingRecord radial;
        radial.CenterX = 150000;
        radial.DegreesBegin = 10;
        radial.DegreesEnd = 80;
        // One radial marking for each of the label's two tags.
        label.RadialMarkings = {radial, radial};
        label.HasRadialMarkings = FlagTrue;
        project::CopySegment();
    }
};

// Moving from slot 1 to slot 2 shifts every position on the plate by 100000: the circle centre
// goes from 150000 to 250000 and the first tag arrives at 201000, the left edge of the slot.
// Angles and the label's own offset are no plate positions and stay at 10 and 500.
TEST_F(PasteElementTest, ElementMovesOntoItsSlotOrStaysInItsOwn) {
    CopyElement();
    CurrentSegment = 2;
    project::PasteSegment(FlagFalse, FlagFalse);
    const auto& segments = CurrentBasePlateRecord().Segments;
    const auto& moved = segments[2].Labels[0];
    EXPECT_EQ(segments[2].Left, 201000);
    EXPECT_EQ(moved.TagPositions[0].Left, 201000);
    EXPECT_EQ(moved.Markings[0].Left, 201000);
    EXPECT_EQ(moved.RadialMarkings[0].CenterX, 250000);
    EXPECT_EQ(moved.RadialMarkings[0].DegreesBegin, 10);
    EXPECT_EQ(moved.Left, 500);
    EXPECT_EQ(NewestUndoKey(), "mnuUndoPasteElement");
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_EQ(CheckProjectInvariants(), "");

    // Back in the slot it was copied from, the shift is zero, so the result must equal the
    // clipboard record in every field.
    CurrentSegment = 1;
    project::PasteSegment(FlagFalse, FlagFalse);
    EXPECT_EQ(segments[1], SegmentCopy.Segment);
}

// The check puts the alternative's name into the clipboard, the new plate is built from it, and
// the paste then puts the copied name back. Without that last step a later paste would start from
// "Alternative" instead of "Plate".
TEST_F(PasteElementTest, AsNewBasePlateOnAnAlternativeRestoresTheCopiedName) {
    CopyElement();
    Projects[0].DeviceType = "Plotter A4";
    AlternativeBasePlateList = {{"Plate", "Alternative"}};
    project::PasteSegment(FlagFalse, FlagTrue);
    ASSERT_EQ(Projects[0].BasePlates.size(), 2U);
    const auto& plate = Projects[0].BasePlates[1];
    EXPECT_EQ(plate.BasePlateName, "Alternative");
    // The element lands in the first slot of the new plate, whichever slot it came from. Its first
    // tag moves from 101000 to 5000 here.
    EXPECT_EQ(plate.Segments[0].Labels[0].TagPositions[0].Left, 5000);
    EXPECT_EQ(SegmentCopy.BasePlateName, "Plate");
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_EQ(NewestUndoKey(), "mnuUndoAddBasePlate");
    EXPECT_EQ(CheckProjectInvariants(), "");
}

// With equal device types the compatibility check lets a new base plate through whatever its name,
// so the stop comes from the later lookup of "Unknown". No half-built plate and no undo step may
// remain.
TEST_F(PasteElementTest, BasePlateWithoutCatalogueRowsStopsThePaste) {
    CopyElement();
    SegmentCopy.BasePlateName = "Unknown";
    Projects[0].DeviceType = "Plotter A3";
    const ProjectRecord before = Projects[0];
    project::PasteSegment(FlagFalse, FlagTrue);
    EXPECT_EQ(Projects[0].BasePlates, before.BasePlates);
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_EQ(CheckProjectInvariants(), "");
}

// The current device is set to another type than the copied one, so "Plotter A3" in the new
// project can only come from the clipboard. A new project starts without undo steps.
TEST_F(PasteElementTest, AsNewProjectTakesTheCopiedDeviceTypeWithoutUndoStep) {
    CopyElement();
    DeviceState.CurrentDeviceType = "Engraver A3";
    project::PasteSegment(FlagTrue, FlagTrue);
    ASSERT_EQ(Projects.size(), 2U);
    EXPECT_EQ(Projects[1].DeviceType, "Plotter A3");
    EXPECT_EQ(Projects[1].BasePlates[0].Segments[0].ElementName, "Element");
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_EQ(CheckProjectInvariants(), "");
}

// The device type is still the same; only the plate name differs, and that alone refuses a paste
// into the slot.
TEST_F(PasteElementTest, RefusedIntoSlotChangesNothing) {
    CopyElement();
    CurrentBasePlateRecord().BasePlateName = "Other";
    const ProjectRecord before = Projects[0];
    project::PasteSegment(FlagFalse, FlagFalse);
    EXPECT_EQ(BoxTexts(), Lines{"msg025"});
    EXPECT_EQ(Projects[0], before);
    EXPECT_EQ(UndoSteps(), 0);
}

// Fixture for pasting a strip into an existing one. Source and target have four tags each but
// differ in texts, separators and shapes, so a test can tell which side a value came from.
class PasteStripTest : public ClipboardTest {
protected:
    // A strip of four tags in slot 0 with markings "s0".."s3" and a separator, copied; a second strip
    // in slot 1 with "t0".."t3" becomes current.
    void CopyStripAndTarget() {
        auto& source = AddLabel(0, "Strip", 4, 1);
        for (int t = 0; t < 4; ++t)
            Fill(source.Markings[t], "s" + std::to_string(t));
        // A single marking that does not match. It travels with the copy and makes the target
        // segment's Matching false after the paste.
        source.Markings[2].Matching = FlagFalse;
        source.HasSeparators = FlagTrue;
        // One separator per tag, in plate coordinates. Left 1000 in slot 0 becomes 101000 in slot
        // 1.
        source.Separators.assign(4, SeparatorRecord{1000, 2000, 1000, 12000});
        project::CopyStrip();
        auto& target = AddLabel(1, "Strip", 4, 1);
        for (int t = 0; t < 4; ++t)
            Fill(target.Markings[t], "t" + std::to_string(t));
        // Shapes exist only on the target, so their absence after the paste shows that the label's
        // content is replaced and not merged.
        target.HasShapes = FlagTrue;
        target.Shapes.resize(4);
    }
};

TEST_F(PasteStripTest, StripMovesOntoTheTargetsFirstTagAndReplacesItsShapes) {
    CopyStripAndTarget();
    project::PasteStrip(FlagFalse, FlagFalse, FlagFalse);
    const auto& segment = CurrentBasePlateRecord().Segments[1];
    const auto& label = segment.Labels[0];
    EXPECT_EQ(FirstLines(1, 0), (Lines{"s0", "s1", "s2", "s3"}));
    EXPECT_EQ(label.Markings[0].Left, label.TagPositions[0].Left);
    EXPECT_EQ(label.Separators[0].Left, 101000);
    EXPECT_EQ(label.HasShapes, FlagFalse);
    EXPECT_TRUE(label.Shapes.empty());
    EXPECT_EQ(segment.Matching, FlagFalse);
    EXPECT_EQ(NewestUndoKey(), "mnuUndoPasteStripe");
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_EQ(Projects[0].Modified, FlagTrue);
    EXPECT_EQ(CheckProjectInvariants(), "");

    CurrentSegment = 0;
    CurrentLabel = 0;
    // The strip in slot 0 has separators of its own, so the paste asks before it overwrites them.
    // The answer has to be queued before the call.
    dialogs->messageBox->Then(Messages::IdOk);
    project::PasteStrip(FlagFalse, FlagFalse, FlagFalse);
    // Pasted over its own source the strip is not shifted, so the label equals the copied one
    // exactly.
    EXPECT_EQ(CurrentBasePlateRecord().Segments[0].Labels[0], StripCopy.Label);
}

// Each case changes the target in one respect after the copy was made. The first two are refused
// outright; the third asks about the target's separators and stops because no OK is queued.
TEST_F(PasteStripTest, RefusalsChangeNothing) {
    struct Case {
        const char* what;
        std::function<void(LabelRecord&)> change;
        Lines boxes;
    };
    // A difference of one unit in the width of the first tag is enough for a refusal.
    const Case cases[] = {
        {"WiderFirstTag", [](LabelRecord& label) { label.TagPositions[0].Right += 1; }, {"msg059"}},
        {"OtherTagCount",
         [](LabelRecord& label) {
             // All lists with one entry per tag grow together with HCount. Otherwise the project
             // would already break its invariants before the paste, and the check at the end would
             // blame the wrong step.
             label.TagPositions.resize(8, label.TagPositions[3]);
             label.HCount = 8;
             label.Markings.resize(8, label.Markings[3]);
             label.Shapes.resize(8);
         },
         {"msg059"}},
        {"CancelOnSeparators",
         [](LabelRecord& label) {
             label.HasSeparators = FlagTrue;
             label.Separators.resize(4);
         },
         {"msg060"}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        CopyStripAndTarget();
        c.change(CurrentBasePlateRecord().Segments[1].Labels[0]);
        // Taken after the case's change, so that change does not count as a difference.
        const ProjectRecord before = Projects[0];
        project::PasteStrip(FlagFalse, FlagFalse, FlagFalse);
        EXPECT_EQ(BoxTexts(), c.boxes) << c.what;
        EXPECT_EQ(Projects[0], before) << c.what;
        EXPECT_EQ(UndoSteps(), 0) << c.what;
        EXPECT_EQ(CheckProjectInvariants(), "") << c.what;
    }
}

// Placing the element and filling its strip count as one user action. The step is recorded before
// the element is placed, so a single undo empties the slot again; recorded later, it would leave
// an element behind.
TEST_F(PasteStripTest, AsNewElementRecordsOneStepBeforeTheElementIsPlaced) {
    CopyStripAndTarget();
    // The paste places the element named here and then fills its strip from the clipboard.
    StripCopy.ElementName = "Strip Element";
    CurrentSegment = 2;
    project::PasteStrip(FlagFalse, FlagFalse, FlagTrue);
    const auto& segment = CurrentBasePlateRecord().Segments[2];
    ASSERT_EQ(segment.ElementName, "Strip Element");
    EXPECT_EQ(FirstLines(2, 0), (Lines{"s0", "s1", "s2", "s3"}));
    EXPECT_EQ(segment.Labels[0].Markings[0].Left, segment.Labels[0].TagPositions[0].Left);
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_EQ(NewestUndoKey(), "mnuUndoPasteStripe");
    EXPECT_EQ(CheckProjectInvariants(), "");
    UndoRedo::Undo();
    EXPECT_TRUE(CurrentBasePlateRecord().Segments[2].ElementName.empty());
}

// Both the open project and the current device are of another class than the strip, so the
// expected type can only come from the clipboard.
TEST_F(PasteStripTest, AsNewProjectTakesTheStripsDeviceType) {
    CopyStripAndTarget();
    StripCopy.ElementName = "Strip Element";
    Projects[0].DeviceType = "Engraver A3";
    DeviceState.CurrentDeviceType = "Engraver A3";
    project::PasteStrip(FlagTrue, FlagTrue, FlagTrue);
    ASSERT_EQ(Projects.size(), 2U);
    EXPECT_EQ(Projects[1].DeviceType, "Plotter A3");
    // Marking 3 is the last of the four tags. The at() calls throw when a level is missing, which
    // fails the test instead of reading outside a list.
    EXPECT_EQ(Projects[1].BasePlates.at(0).Segments.at(0).Labels.at(0).Markings.at(3).Lines[0], "s3");
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_EQ(CheckProjectInvariants(), "");
}

} // namespace

// Dragging in the project tree: which nodes take a base plate or an element, and the drops
// themselves on the records, the nodes and the undo steps.

#include "data/DataState.h"
#include "mainwindow/ExplorerDropRules.h"
#include "mainwindow/ExplorerKeys.h"
#include "model/DeviceTypes.h"
#include "model/PasteBasePlates.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "tests/mainwindow/ExplorerFixture.h"

#include <algorithm>

namespace {

using namespace Explorer;

// Exercises dragging in the project tree in two stages: DragOf and JudgeDrop, which answer whether
// a node may be dragged and where it may land, and ProjectExplorer::Drop, which carries the move
// or copy out. The rules and the drop work on globals, chiefly Projects, CurrentProject,
// CurrentBasePlate, CurrentSegment and the two alternative lists, so a test builds projects, makes
// the dragged thing current and then drops. Afterwards it compares the records with the node
// texts, since both must end in the same order, and counts the undo steps.
class ExplorerDropTest : public ExplorerTest {
protected:
    void SetUp() override {
        ExplorerTest::SetUp();
        // The alternative lists are globals that JudgeDrop consults, so they are emptied here and
        // again in TearDown. A leftover row from another test would turn a refusal into an
        // acceptance.
        AlternativeDeviceTypeList.clear();
        AlternativeBasePlateList.clear();
        MessageTexts.Add("msg020", "Close the project?");
        // Each undo caption is its own key, so steps recorded by a drop find a text.
        for (const char* key :
             {"mnuUndoAddBasePlate", "mnuUndoRemoveBasePlate", "mnuUndoPasteElement", "mnuUndoRemoveElement"})
            Captions.Add(key, key);
        Others.Add("devPlotterA4", "Plotter A4 (display)");
        Others.Add("devEngraveA4", "Engrave A4");
        Others.Add("devPrinterA4", "Printer A4");
        Others.Add("devPrinterEndless", "Printer Endless");
    }
    void TearDown() override {
        AlternativeDeviceTypeList.clear();
        AlternativeBasePlateList.clear();
        ExplorerTest::TearDown();
    }
    // The dragged plate or element is found through these indices, so they must be set before a
    // judgement or a drop. A segment of -1 means that no segment is current.
    void MakeCurrent(int p, int b, int s = -1) {
        CurrentProject = p;
        CurrentBasePlate = b;
        CurrentSegment = s;
    }
    std::vector<std::string> PlateCaptions(int p) {
        std::vector<std::string> captions;
        for (const BasePlateRecord& plate : Projects[static_cast<size_t>(p)].BasePlates)
            captions.push_back(plate.Caption);
        return captions;
    }
    // The node texts under a project, as the tree shows them.
    std::vector<std::string> NodeCaptions(int p) {
        std::vector<std::string> captions;
        for (size_t b = 0; b < Projects[static_cast<size_t>(p)].BasePlates.size(); ++b)
            captions.push_back(Text(BasePlateKey(p, static_cast<int32_t>(b))));
        return captions;
    }
    // The undo store also holds slots that carry no step, so its size says nothing; a slot counts
    // once its Valid flag is set.
    static int UndoSteps() {
        return static_cast<int>(
            std::count_if(UndoRedo::projectUndo.begin(), UndoRedo::projectUndo.end(),
                          [](const ProjectUndoStep& step) { return step.Valid != FlagFalse; }));
    }
    SegmentRecord& SegmentOf(int p, int b, int s) {
        return Projects[static_cast<size_t>(p)]
            .BasePlates[static_cast<size_t>(b)]
            .Segments[static_cast<size_t>(s)];
    }
};

TEST_F(ExplorerDropTest, OnlyTheCurrentPlateOrElementWithTheLeftButtonAloneDrags) {
    AddProject(2);
    Place(1, 1, true);
    MakeCurrent(0, 1, 1);
    EXPECT_EQ(DragOf("Key000001", Explorer::kLeftButton), DragKind::BasePlate);
    EXPECT_EQ(DragOf("Key000001001", Explorer::kLeftButton), DragKind::Element);
    EXPECT_FALSE(DragOf("Key000001", 2).has_value());
    EXPECT_FALSE(DragOf("Key000001", 3).has_value());
    for (const char* key : {"Root", "Key000", "Key000000", "Key000001000"})
        EXPECT_FALSE(DragOf(key, Explorer::kLeftButton).has_value()) << key;
    // Now this segment is the current one, so being free is the sole reason left for refusing it.
    // In the loop above it was not current either.
    CurrentSegment = 0;
    EXPECT_FALSE(DragOf("Key000001000", Explorer::kLeftButton).has_value()) << "a free segment";
}

// One drag source, plate 0 of project 0 with its segment 0, is judged against targets in five
// projects. The names, the occupied segment and the two alternative lists are then changed one at
// a time, so that a changed verdict can be traced to a single cause.
TEST_F(ExplorerDropTest, TheAcceptanceTable) {
    AddProject(2);                    // 0: Plotter A3
    AddProject(1, "Plotter A4");      // 1
    AddProject(1, "Engrave A4");      // 2
    AddProject(1, "Printer A4");      // 3
    AddProject(1, "Printer Endless"); // 4
    // A different BasePlateName inside the same project shows that an element is matched by the
    // kind of plate, not by the project.
    Projects[0].BasePlates[1].BasePlateName = "Other";
    Projects[0].BasePlates[0].Segments[1].ElementName = "Taken";
    MakeCurrent(0, 0, 0);
    Projects[0].BasePlates[0].Segments[0].ElementName = "E";
    const DropVerdict accept{true, false};
    const DropVerdict refuse{false, false};
    const DropVerdict expand{false, true};
    struct Row {
        DragKind dragged;
        const char* target;
        DropVerdict verdict;
    };
    const DragKind plate = DragKind::BasePlate;
    const DragKind element = DragKind::Element;
    // Two rows are easily misread. An element over a project or plate node is not accepted but
    // asks for the node to expand, because it can only land on a segment. The last row is accepted
    // although Plotter A4 is another type, because the two plates share their BasePlateName and an
    // element needs no more.
    const Row sameType[] = {
        {plate, "Root", refuse},
        {plate, "Key000", accept},
        {plate, "Key000000", accept},
        {plate, "Key000001", accept},
        {plate, "Key000000001", refuse},
        {element, "Key000", expand},
        {element, "Key000001", expand},
        {element, "Key000000001", refuse} /* occupied */,
        {element, "Key000001000", refuse} /* another BasePlateName */,
        {plate, "Key002", refuse} /* another class */,
        {element, "Key002000000", refuse},
        {plate, "Key001", refuse} /* no alternative device type */,
        {element, "Key001000000", accept},
    };
    for (const Row& row : sameType)
        EXPECT_EQ(JudgeDrop(row.dragged, row.target), row.verdict) << row.target;
    // Once segment 1 is free, the drop refused in the table is accepted.
    Projects[0].BasePlates[0].Segments[1].ElementName.clear();
    EXPECT_EQ(JudgeDrop(element, "Key000000001"), accept);

    // Plotter A3 to Plotter A4 takes a plate only with both rows, each one way.
    AlternativeDeviceTypeList.push_back({"Plotter A3", "Plotter A4"});
    // The device type row alone is not enough for a plate; the base-plate row added next completes
    // the pair.
    EXPECT_EQ(JudgeDrop(plate, "Key001"), refuse);
    AlternativeBasePlateList.push_back({"Plate", "Wide"});
    EXPECT_EQ(JudgeDrop(plate, "Key001"), accept);
    EXPECT_EQ(JudgeDrop(plate, "Key001000"), accept);
    // A segment never takes a plate, even with both rows present.
    EXPECT_EQ(JudgeDrop(plate, "Key001000000"), refuse);
    MakeCurrent(1, 0, 0);
    EXPECT_EQ(JudgeDrop(plate, "Key000"), refuse) << "the reverse direction needs its own row";

    // An element into another kind of plate of another type: only through the base-plate row.
    MakeCurrent(0, 0, 0);
    // With the target plate renamed, the names no longer match, so acceptance now hangs on the row
    // from Plate to Wide. Clearing the list below takes it away again.
    Projects[1].BasePlates[0].BasePlateName = "Wide";
    EXPECT_EQ(JudgeDrop(element, "Key001000000"), accept);
    AlternativeBasePlateList.clear();
    EXPECT_EQ(JudgeDrop(element, "Key001000000"), refuse);

    // Printers of two types take nothing of each other.
    MakeCurrent(3, 0, 0);
    // Both rows that let a plotter plate through are supplied here, so the refusals come from the
    // printer types themselves and not from a missing row.
    AlternativeDeviceTypeList.push_back({"Printer A4", "Printer Endless"});
    AlternativeBasePlateList.push_back({"Plate", "Plate"});
    EXPECT_EQ(JudgeDrop(plate, "Key004"), refuse);
    EXPECT_EQ(JudgeDrop(element, "Key004000000"), refuse);
}

TEST_F(ExplorerDropTest, AnythingHoldingAPictureStaysInItsProject) {
    AddProject(2, "Printer A4");
    AddProject(1, "Printer A4");
    MakeCurrent(0, 0, 0);
    SegmentRecord& element = SegmentOf(0, 0, 0);
    element.ElementName = "E";
    element.Labels.resize(1);
    // The picture sits in a marking, and the flag states that the label really has markings, so
    // both are set up before the first judgement. That judgement is the control: without a picture
    // the plate may leave.
    element.Labels[0].HasMarkings = FlagTrue;
    element.Labels[0].Markings.resize(1);
    EXPECT_TRUE(JudgeDrop(DragKind::BasePlate, "Key001").accept);
    element.Labels[0].Markings[0].HasPicture = FlagTrue;
    EXPECT_FALSE(JudgeDrop(DragKind::BasePlate, "Key001").accept);
    EXPECT_FALSE(JudgeDrop(DragKind::Element, "Key001000001").accept);
    // The picture ties the plate and the element to their project, not to their place, so drops
    // inside project 0 are still accepted.
    EXPECT_TRUE(JudgeDrop(DragKind::BasePlate, "Key000001").accept);
    EXPECT_TRUE(JudgeDrop(DragKind::Element, "Key000000001").accept);
}

// A plate dropped on another plate lands directly behind it, and one dropped on the project node
// goes first. Taking the plate out shifts the later ones: plate 0 dropped on plate 2 leaves P0B1
// and P0B2, the target slides to index 1 and the plate lands at 2. In the last case plate 1
// already stands behind plate 0, so the order stays, yet two steps are still recorded.
TEST_F(ExplorerDropTest, MovingAPlateWithinItsProject) {
    struct Case {
        int dragged;
        const char* target;
        std::vector<std::string> order;
        int current;
    };
    const Case cases[] = {
        {2, "Key000000", {"P0B0", "P0B2", "P0B1"}, 1},
        {0, "Key000002", {"P0B1", "P0B2", "P0B0"}, 2},
        {2, "Key000", {"P0B2", "P0B0", "P0B1"}, 0},
        {1, "Key000000", {"P0B0", "P0B1", "P0B2"}, 1},
    };
    for (const Case& c : cases) {
        // Each case starts from a new project, a new root node and an empty undo store; otherwise
        // the order and the two steps of the previous case would be carried along.
        ResetProjectState();
        explorer.AddRootNode();
        AddProject(3);
        UndoRedo::InitUndo();
        MakeCurrent(0, c.dragged);
        explorer.Drop(DragKind::BasePlate, BasePlateKey(0, c.dragged), c.target, false);
        EXPECT_EQ(PlateCaptions(0), c.order) << c.target;
        EXPECT_EQ(NodeCaptions(0), c.order) << c.target;
        EXPECT_EQ(CurrentBasePlate, c.current) << c.target;
        EXPECT_EQ(Projects[0].LastBasePlate, 2);
        EXPECT_EQ(explorer.Tree().Node("Key000").childCount(), 3);
        EXPECT_EQ(UndoSteps(), 2) << c.target;
    }
    // On its own node nothing happens.
    MakeCurrent(0, 1);
    explorer.Drop(DragKind::BasePlate, "Key000001", "Key000001", false);
    // The two steps are those of the last case above; the drop on itself added none.
    EXPECT_EQ(UndoSteps(), 2);
}

// A copied plate is named as the menu's paste names it; the original keeps its caption.
TEST_F(ExplorerDropTest, CopyingAPlateIntoAnotherProject) {
    Captions.Add("mnuBasePlates", "Base plate");
    AddProject(2);
    AddProject(1);
    MakeCurrent(0, 1);
    explorer.Drop(DragKind::BasePlate, "Key000001", "Key001000", true);
    EXPECT_EQ(PlateCaptions(0), (std::vector<std::string>{"P0B0", "P0B1"}));
    // The copy goes behind P1B0 and so becomes the second plate of its new project, which gives
    // the number 2; the caption it had at its source follows in brackets.
    EXPECT_EQ(PlateCaptions(1), (std::vector<std::string>{"P1B0", "Base plate 2 (P0B1)"}));
    EXPECT_EQ(PlateCaptions(1)[1], project::PastedBasePlateCaption("P0B1", 2));
    EXPECT_EQ(NodeCaptions(1), PlateCaptions(1));
    EXPECT_EQ(CurrentProject, 1);
    EXPECT_EQ(CurrentBasePlate, 1);
    EXPECT_EQ(Projects[1].Modified, FlagTrue);
    EXPECT_TRUE(explorer.Tree().Node("Key001001").isSelected());
}

// Moving a project's last plate away would leave it empty, so the project is closed along with the
// move, after a question. Whatever the answer, records and nodes must agree.
TEST_F(ExplorerDropTest, MovingTheOnlyPlateAwayAsksFirst) {
    AddProject(1);
    AddProject(1);
    MakeCurrent(0, 0);
    // Enter takes the box's default button, which here does not confirm: both projects and their
    // plates stay as they were.
    dialogs->messageBox->Then(Dialogs::PressEnter);
    explorer.Drop(DragKind::BasePlate, "Key000000", "Key001", false);
    ASSERT_EQ(Projects.size(), 2U);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Close the project?"}));
    EXPECT_EQ(PlateCaptions(1), (std::vector<std::string>{"P1B0"}));

    dialogs->messageBox->Then(Messages::IdYes);
    explorer.Drop(DragKind::BasePlate, "Key000000", "Key001", false);
    ASSERT_EQ(Projects.size(), 1U);
    EXPECT_EQ(LastProject, 0);
    EXPECT_EQ(CurrentProject, 0);
    EXPECT_EQ(CurrentBasePlate, 0);
    // The drop on the project node puts the plate first. Closing project 0 then moves the target
    // project down to index 0, so its keys change from Key001 to Key000, while the captions remain
    // as they were.
    EXPECT_EQ(PlateCaptions(0), (std::vector<std::string>{"P0B0", "P1B0"}));
    EXPECT_EQ(NodeCaptions(0), PlateCaptions(0));
    EXPECT_EQ(explorer.Tree().Find("Key001"), nullptr);
}

TEST_F(ExplorerDropTest, AMovedElementKeepsItsPlaceInTheSegment) {
    AddProject(1, "Plotter A3", 6);
    MakeCurrent(0, 0, 2);
    SegmentRecord& source = SegmentOf(0, 0, 2);
    source.ElementName = "E";
    source.ManufacturerName = "M";
    // Selected and FrameImmersionDepth belong to the segment rather than to the element, so both
    // must still be there after the element has gone.
    source.Selected = FlagTrue;
    source.Engraving.FrameImmersionDepth = 7;
    LabelRecord label;
    label.HasMarkings = FlagTrue;
    label.HasRadialMarkings = FlagTrue;
    // Positions in a label are absolute, so they are built from source.Left. A move has to shift
    // each of them by the distance between the two segments.
    label.TagPositions.push_back({FlagFalse, FlagFalse, source.Left + 10, 2010, source.Left + 20, 2020});
    label.Markings.resize(1);
    label.Markings[0].Left = source.Left + 5;
    label.RadialMarkings.resize(1);
    label.RadialMarkings[0].CenterX = source.Left + 50;
    label.RadialMarkings[0].OuterRight = source.Left + 90;
    label.RadialMarkings[0].EndX = source.Left + 60;
    source.Labels.push_back(label);
    explorer.AddElementNode(2);
    // A copy, not a reference, because the drop empties the source segment.
    const SegmentRecord before = source;
    explorer.Drop(DragKind::Element, "Key000000002", "Key000000005", false);

    const SegmentRecord& target = SegmentOf(0, 0, 5);
    const int32_t dx = target.Left - before.Left;
    // Three segments further on at 100000 each.
    EXPECT_EQ(dx, 300000);
    EXPECT_EQ(target.ElementName, "E");
    EXPECT_EQ(target.Labels[0].TagPositions[0].Left - target.Left, 10);
    EXPECT_EQ(target.Labels[0].Markings[0].Left - target.Left, 5);
    const RadialMarkingRecord& radial = target.Labels[0].RadialMarkings[0];
    EXPECT_EQ(radial.CenterX - target.Left, 50);
    // Centre and outer edge shift by the same 300000, so 90 - 50 = 40 is kept.
    EXPECT_EQ(radial.OuterRight - radial.CenterX, 40) << "the radius stays";
    EXPECT_EQ(radial.EndX - target.Left, 60);
    EXPECT_EQ(CurrentSegment, 5);
    EXPECT_EQ(Text("Key000000005"), "M - E");

    const SegmentRecord& emptied = SegmentOf(0, 0, 2);
    EXPECT_TRUE(emptied.ElementName.empty());
    EXPECT_TRUE(emptied.Labels.empty());
    EXPECT_EQ(emptied.Left, before.Left);
    EXPECT_EQ(emptied.Selected, FlagTrue);
    EXPECT_EQ(emptied.Matching, before.Matching);
    EXPECT_EQ(emptied.Engraving.FrameImmersionDepth, 7);
    EXPECT_EQ(Text("Key000000002"), "(free)");
    EXPECT_EQ(Image("Key000000002"), FreeSegmentPicture);
    // One step for the removal and one for the paste.
    EXPECT_EQ(UndoSteps(), 2);
}

TEST_F(ExplorerDropTest, AnElementLandsInItsTargetSegmentOnAnotherKindOfPlate) {
    AddProject(1);
    AddProject(1, "Plotter A4");
    AlternativeBasePlateList.push_back({"Plate", "Wide"});
    Projects[1].BasePlates[0].BasePlateName = "Wide";
    SegmentRecord& goal = SegmentOf(1, 0, 0);
    // The target segment is pushed off its usual position, so an element that kept its source
    // coordinates, or was shifted by whole segments only, would miss it.
    goal.Left += 5000;
    goal.Top += 7000;
    MakeCurrent(0, 0, 0);
    SegmentOf(0, 0, 0).ElementName = "E";
    SegmentOf(0, 0, 0).VisibleLeft = SegmentOf(0, 0, 0).Left;
    explorer.Drop(DragKind::Element, "Key000000000", "Key001000000", true);
    const SegmentRecord& landed = SegmentOf(1, 0, 0);
    EXPECT_EQ(landed.Left, 1000 + 5000);
    EXPECT_EQ(landed.Top, 2000 + 7000);
    EXPECT_EQ(landed.VisibleLeft, landed.Left);
    EXPECT_EQ(CurrentProject, 1);
    EXPECT_FALSE(SegmentOf(0, 0, 0).ElementName.empty()) << "a copy";
}

TEST_F(ExplorerDropTest, APlateIsNoLongerRedOnceItsOnlyRedElementLeaves) {
    AddProject(1);
    Place(0, 0, false);
    ASSERT_TRUE(Red("Key000000"));
    MakeCurrent(0, 0, 0);
    explorer.Drop(DragKind::Element, "Key000000000", "Key000000001", false);
    EXPECT_TRUE(Red("Key000000001"));
    EXPECT_TRUE(Red("Key000000")) << "the element still stands on the plate";
    // ClearDraggedElement empties the segment that is current, which must be the one the element
    // was moved to.
    CurrentSegment = 1;
    explorer.ClearDraggedElement();
    EXPECT_FALSE(Red("Key000000"));
    EXPECT_EQ(Image("Key000000"), FolderPicture);
    // So the red of a plate cannot come from Matching alone: a segment without an element must not
    // count, or this plate would stay red.
    EXPECT_EQ(SegmentOf(0, 0, 1).Matching, FlagFalse) << "the emptied segment keeps its flag";
}

} // namespace

// Base plates from the catalogue's segment table, fixture recognition, and the new-element command.

#include "data/DataState.h"
#include "model/DeviceTypes.h"
#include "model/ProjectBasePlates.h"
#include "model/ProjectElements.h"
#include "model/ProjectInvariants.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/model/CommandNeighbours.h"

#include <algorithm>

namespace {

// Runs the project commands against a small SQL catalogue and a scripted neighbour, which supplies
// the device's fixture codes and the catalogue's choice and records the calls made. Each test
// starts on an Engraver E2 project without base plates.
class BasePlatesTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        files = std::make_unique<TemporaryDataFiles>(std::vector{ModelFixtures / "baseplates_catalogue.sql"},
                                                     std::vector<std::filesystem::path>{});
        ManufacturerList.Clear();
        ManufacturerList.Add("Maker", "+Maker");
        Captions.Add("mnuBasePlates", "Base plate");
        Captions.Add("mnuUndoAddBasePlate", "add base plate");
        Captions.Add("lblElementinfo", "Read the mounting notes");
        // Real words for the three recognition messages, so that the tests can tell from the box
        // alone which one was shown.
        for (const auto& [key, text] :
             {std::pair{"msg014", "No fixture"}, std::pair{"msg015", "Unknown fixture"},
              std::pair{"msg016", "Different base plates"}})
            MessageTexts.Add(key, text);
        NewProjectOn("Engraver E2");
    }
    void TearDown() override {
        ManufacturerList.Clear();
        CommandTest::TearDown();
    }

    // Starts over with a single project without base plates; the loops call it so that no case
    // sees the plates of the one before. The device type goes into the project record and into
    // DeviceState, which have to agree.
    void NewProjectOn(const std::string& deviceType) {
        ResetProjectState();
        ProjectRecord record;
        record.FileName = "Project 1.mpr";
        record.DeviceType = deviceType;
        Projects.push_back(record);
        LastProject = 0;
        CurrentProject = 0;
        DeviceState.CurrentDeviceType = deviceType;
    }

    // Returns the live record. The tests that compare before and after take it with plain auto,
    // which copies it; a reference would compare the project with itself.
    ProjectRecord& Project() { return CurrentProjectRecord(); }
    std::vector<std::string> PlateNames() {
        std::vector<std::string> names;
        for (const auto& plate : Project().BasePlates)
            names.push_back(plate.BasePlateName);
        return names;
    }
    std::vector<std::string> ElementNames() {
        std::vector<std::string> names;
        for (const auto& segment : CurrentBasePlateRecord().Segments)
            names.push_back(segment.ElementName);
        return names;
    }
    // Gives the caption key of the newest undo step, or an empty string while no step is
    // available, so the index is not used before there is something to read.
    std::string NewestUndoKey() const {
        return UndoRedo::undoAvailable ? UndoRedo::projectUndo[UndoRedo::projectUndoIndex].CaptionKey : "";
    }
    // The check returns an empty string when the project is consistent; otherwise its text appears
    // in the failure output.
    void ExpectInvariants() { EXPECT_EQ(CheckProjectInvariants(), ""); }

    // Held for the whole test, because the commands read the catalogue while they run.
    std::unique_ptr<TemporaryDataFiles> files;
};

TEST_F(BasePlatesTest, AddsOneFreeSegmentPerRowInSegmentOrder) {
    project::AddBasePlate("Rail 3", true);
    ExpectInvariants();
    // LastBasePlate is an index, not a count: 0 after the first plate, -1 while there is none.
    ASSERT_EQ(Project().LastBasePlate, 0);
    EXPECT_EQ(CurrentBasePlate, 0);
    const auto& plate = CurrentBasePlateRecord();
    EXPECT_EQ(plate.Caption, "Base plate 1");
    ASSERT_EQ(plate.Segments.size(), 3U);
    for (size_t s = 0; s < 3; ++s) {
        const auto& segment = plate.Segments[s];
        // Segments start 100000 apart and are 90000 wide, and the visible area lies 1000 inside
        // each edge. Segment 1 thus spans 100000 to 190000, visible from 101000 to 189000.
        const int32_t left = static_cast<int32_t>(s) * 100000;
        EXPECT_EQ(segment.ElementName, "");
        EXPECT_EQ(std::tuple(segment.Left, segment.Top, segment.Right, segment.Bottom),
                  std::tuple(left, 10000, left + 90000, 130000));
        EXPECT_EQ(
            std::tuple(segment.VisibleLeft, segment.VisibleTop, segment.VisibleRight, segment.VisibleBottom),
            std::tuple(left + 1000, 11000, left + 89000, 129000));
    }
    EXPECT_TRUE(command->Called("AddBasePlateNode"));
    EXPECT_EQ(UndoRedo::undoAvailable, FlagFalse) << "the first base plate records no undo step";

    // The second plate is the first to record an undo step. Its snapshot holds the state before
    // the addition, hence LastBasePlate 0 although the project is already at 1.
    project::AddBasePlate("Other", false);
    ExpectInvariants();
    EXPECT_EQ(PlateNames(), (std::vector<std::string>{"Rail 3", "Other"}));
    EXPECT_EQ(CurrentBasePlate, 1);
    EXPECT_EQ(CurrentBasePlateRecord().Caption, "Base plate 2");
    EXPECT_EQ(NewestUndoKey(), "mnuUndoAddBasePlate");
    EXPECT_EQ(UndoRedo::projectUndo[UndoRedo::projectUndoIndex].Snapshot.LastBasePlate, 0);
}

// Only the right edge varies with the device type. The visible area lies 500 inside on the left,
// top and bottom but 1000 inside on the right, so the engraver's 938000 becomes 937000.
TEST_F(BasePlatesTest, DeviceWidePlateTakesTheWorkAreaWidthOfTheProjectsDeviceType) {
    for (const auto& [deviceType, right] :
         {std::pair{"Engraver E2", 938000}, std::pair{"Rizavura D3", 469000},
          std::pair{"Plotter Basic", 273000}}) {
        SCOPED_TRACE(deviceType);
        NewProjectOn(deviceType);
        project::AddBasePlate("Wide", true);
        ExpectInvariants();
        ASSERT_EQ(Project().LastBasePlate, 0);
        const auto& segments = CurrentBasePlateRecord().Segments;
        ASSERT_EQ(segments.size(), 1U);
        EXPECT_EQ(std::tuple(segments[0].Left, segments[0].Top, segments[0].Right, segments[0].Bottom),
                  std::tuple(5000, 6000, right, 106000));
        EXPECT_EQ(std::tuple(segments[0].VisibleLeft, segments[0].VisibleTop, segments[0].VisibleRight,
                             segments[0].VisibleBottom),
                  std::tuple(5500, 6500, right - 1000, 105500));
    }
}

// Without a work area for the device type the addition has to be dropped as a whole: no record, no
// node in the tree, and one box whose title names the procedure.
TEST_F(BasePlatesTest, DeviceWidePlateOnAnUnknownDeviceTypeAddsNothingAndReportsTheFailure) {
    NewProjectOn("Laser Z9");
    project::AddBasePlate("Wide", true);
    ExpectInvariants();
    EXPECT_EQ(Project().LastBasePlate, -1);
    EXPECT_TRUE(Project().BasePlates.empty());
    ASSERT_EQ(dialogs->messageBox->Asked().size(), 1U);
    EXPECT_NE(dialogs->messageBox->Asked()[0].title.find("Project.AddBasePlate"), std::string::npos);
    EXPECT_FALSE(command->Called("AddBasePlateNode"));
}

// Unlike the unknown device type, a name without rows is no error: nothing is added and no box
// appears.
TEST_F(BasePlatesTest, NameWithoutSegmentRowsAddsNothingAndSaysNothing) {
    project::AddBasePlate("Ghost Plate", true);
    EXPECT_EQ(Project().LastBasePlate, -1);
    EXPECT_TRUE(dialogs->messageBox->Asked().empty());
}

// One recognition attempt: the codes are listed in slot order, and 0 stands for an empty slot.
struct RecognitionCase {
    std::vector<int32_t> codes;
    std::string basePlate; // empty: none recognised
    std::string message;   // the box shown, empty for none
};

TEST_F(BasePlatesTest, RecognisesTheBasePlateFromTheReportedFixtures) {
    // Empty slots are skipped when the plate is looked up, so 128, 0, 128 is still Rail 3. 128 and
    // 130 belong to different plates, 999 to none, and only zeros means there is nothing to
    // recognise.
    const RecognitionCase cases[] = {
        {{128, 0, 128}, "Rail 3", ""},
        {{128, 130}, "", "Different base plates"},
        {{0, 0, 0}, "", "No fixture"},
        {{128, 999}, "", "Unknown fixture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.codes));
        NewProjectOn("Engraver E2");
        // Assigning directly would build the new dialogs while the old ones still exist; the reset
        // ends the old ones first. Fresh dialogs also keep the boxes of earlier cases out of
        // BoxTexts.
        dialogs.reset();
        dialogs = std::make_unique<Dialogs::ScriptedDialogs>();
        command->calls.clear();
        command->fixtures = c.codes;
        const bool added = project::NewBasePlate();
        ExpectInvariants();
        EXPECT_EQ(added, !c.basePlate.empty());
        // The project remembers whether its plate came from the fixtures, and a failed attempt
        // must leave that false.
        EXPECT_EQ(project::GetBasePlateFromFixture(), added);
        EXPECT_EQ(BoxTexts(), c.message.empty() ? std::vector<std::string>{} : std::vector{c.message});
        EXPECT_TRUE(command->Called("SelectPlotter 6 2 5 quiet"));
        // The device is reset after failed recognitions too, not only after successful ones.
        EXPECT_TRUE(command->Called("ResetPlotter"));
        EXPECT_FALSE(command->Called("ChooseElement new")) << "a failed recognition opens no catalogue";
        if (added) {
            EXPECT_EQ(PlateNames(), std::vector{c.basePlate});
            // Each element goes to the segment of its slot, so the empty middle slot leaves the
            // middle segment free.
            EXPECT_EQ(ElementNames(), (std::vector<std::string>{"Tag A", "", "Tag A"}));
            EXPECT_EQ(CurrentBasePlateRecord().Segments[0].FixtureID, 128);
            // Recognition leaves no segment selected; a test that then places an element sets
            // CurrentSegment itself.
            EXPECT_EQ(CurrentSegment, -1);
        } else {
            EXPECT_TRUE(Project().BasePlates.empty());
        }
    }
}

TEST_F(BasePlatesTest, PlateUsingTheFirstFixtureIdPlacesTheFirstCodesElementEverywhere) {
    // The second code differs on purpose: both segments still get Tag P, the element of code 140,
    // so 142 has no say in what is placed.
    command->fixtures = std::vector<int32_t>{140, 142};
    ASSERT_TRUE(project::NewBasePlate());
    ExpectInvariants();
    EXPECT_TRUE(project::GetUseFirstFixtureId());
    EXPECT_EQ(ElementNames(), (std::vector<std::string>{"Tag P", "Tag P"}));
}

// A bed of four slots carries a base plate of two segments on slots 0 and 2: the fixture in slot 2
// belongs to the second segment (it was placed into a third segment the plate does not have).
TEST_F(BasePlatesTest, TwoSegmentPlateOnFourSlotsTakesSlotsZeroAndTwo) {
    // Segment s reads slot 2 x s here: segment 0 takes slot 0 and segment 1 takes slot 2. Reading
    // slot 1 for the second segment would find 0 and leave it empty.
    command->fixtures = std::vector<int32_t>{144, 0, 144, 0};
    ASSERT_TRUE(project::NewBasePlate());
    ExpectInvariants();
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(PlateNames(), std::vector<std::string>{"Twin"});
    EXPECT_EQ(ElementNames(), (std::vector<std::string>{"Tag T", "Tag T"}));

    // Placed later, the second segment's element is the one of slot 2, not of the empty slot 1.
    NewProjectOn("Engraver E2");
    // Only slot 0 is occupied at first, which leaves the second segment free for the later
    // placement.
    command->fixtures = std::vector<int32_t>{144, 0, 0, 0};
    ASSERT_TRUE(project::NewBasePlate());
    EXPECT_EQ(ElementNames(), (std::vector<std::string>{"Tag T", ""}));
    command->calls.clear();
    command->fixtures = std::vector<int32_t>{144, 0, 144, 0};
    CurrentSegment = 1;
    EXPECT_TRUE(project::NewElement("Twin"));
    ExpectInvariants();
    // The device's answer was enough, so the catalogue must not open.
    EXPECT_FALSE(command->Called("ChooseElement"));
    EXPECT_EQ(ElementNames(), (std::vector<std::string>{"Tag T", "Tag T"}));
}

// No choice is scripted for the catalogue, so NewBasePlate returns false in every case; what
// counts is that the catalogue was opened.
TEST_F(BasePlatesTest, WithoutRecognitionTheCatalogueChoosesTheBasePlate) {
    struct Case {
        const char* what;
        std::string deviceType;
        bool deviceFound;
        bool deviceOpens;
    };
    const Case cases[] = {{"printer", "Printer A4", true, true},
                          {"no device", "Engraver E2", false, true},
                          {"device does not open", "Engraver E2", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NewProjectOn(c.deviceType);
        command->calls.clear();
        command->deviceFound = c.deviceFound;
        command->deviceOpens = c.deviceOpens;
        // This code would be recognised as Rail 3, so only the device conditions of the case can
        // lead to the catalogue.
        command->fixtures = std::vector<int32_t>{128};
        EXPECT_FALSE(project::NewBasePlate());
        EXPECT_TRUE(command->Called("ChooseElement new"));
        // A printer is not addressed at all, whereas a device that is missing or does not open is
        // still followed by the reset.
        EXPECT_EQ(command->Called("ResetPlotter"), c.deviceType != "Printer A4");
    }
}

TEST_F(BasePlatesTest, RemovesTheCurrentBasePlate) {
    for (const char* name : {"Rail 3", "Other", "Pair"})
        project::AddBasePlate(name, true);
    // Takes the middle plate, so that the removal has to close a gap: Pair moves from index 2 to
    // 1, and the plate before the removed one becomes current.
    CurrentBasePlate = 1;
    CurrentSegment = 0;
    project::RemoveBasePlate();
    ExpectInvariants();
    EXPECT_EQ(PlateNames(), (std::vector<std::string>{"Rail 3", "Pair"}));
    EXPECT_EQ(Project().LastBasePlate, 1);
    EXPECT_EQ(CurrentBasePlate, 0);
    EXPECT_EQ(LastOutputBasePlate, -1);
    EXPECT_EQ(NewestUndoKey(), "mnuUndoRemoveBasePlate");
    EXPECT_TRUE(command->Called("RemoveBasePlateNode 1 true"));

    // Two plates are left: the first call removes Rail 3, the second is refused because a project
    // keeps its last plate.
    project::RemoveBasePlate();
    project::RemoveBasePlate();
    EXPECT_EQ(PlateNames(), std::vector<std::string>{"Pair"}) << "the last base plate stays";
}

TEST_F(BasePlatesTest, InsertsAContinuationAfterTheCurrentBasePlate) {
    project::AddBasePlate("Rail 3", true);
    project::AddBasePlate("Other", true);
    // A copy by value, because the call inserts into the very list the plate comes from.
    BasePlateRecord copy = Project().BasePlates[0];
    CurrentBasePlate = 0;
    // The 2 becomes the suffix of the caption, Base plate 1-2. The continuation goes in right
    // behind the current plate, pushes Other to index 2 and becomes current itself.
    project::DuplicateBasePlate(copy, 2);
    ExpectInvariants();
    EXPECT_EQ(PlateNames(), (std::vector<std::string>{"Rail 3", "Rail 3", "Other"}));
    EXPECT_EQ(Project().BasePlates[1].Caption, "Base plate 1-2");
    EXPECT_EQ(CurrentBasePlate, 1);
}

TEST_F(BasePlatesTest, NewElementOfTheCurrentBasePlateRecordsItsUndoStep) {
    project::AddBasePlate("Rail 3", true);
    // The chosen element goes into this segment; its neighbours stay free.
    CurrentSegment = 1;
    command->choice = {"Tag R", 132, "Maker", false, false};
    EXPECT_TRUE(project::NewElement("Rail 3"));
    ExpectInvariants();
    EXPECT_TRUE(command->Called("ChooseElement"));
    EXPECT_EQ(PlateNames(), std::vector<std::string>{"Rail 3"});
    EXPECT_EQ(ElementNames(), (std::vector<std::string>{"", "Tag R", ""}));
    EXPECT_EQ(CurrentBasePlateRecord().Segments[1].FixtureID, 132);
    // The plate was already there, so the step is named after the element and not after a base
    // plate.
    EXPECT_EQ(NewestUndoKey(), "mnuUndoAddElement");
    EXPECT_TRUE(command->imports.empty());
    EXPECT_TRUE(command->elementInfos.empty());
}

TEST_F(BasePlatesTest, NewElementOfAnotherBasePlateAddsThatBasePlateFirst) {
    project::AddBasePlate("Rail 3", true);
    // The flag claims a recognised plate while no device can be found, so the command has to fall
    // back to the catalogue and clear the flag.
    project::basePlateFromFixture = true;
    command->deviceFound = false;
    // Fixture 130 belongs to Other, not to the current Rail 3, so Other is added and made current
    // before Tag B is placed on it.
    command->choice = {"Tag B", 130, "Maker", false, false};
    EXPECT_TRUE(project::NewElement("Rail 3"));
    ExpectInvariants();
    EXPECT_EQ(PlateNames(), (std::vector<std::string>{"Rail 3", "Other"}));
    EXPECT_EQ(ElementNames(), std::vector<std::string>{"Tag B"});
    // Plate and element are added by one command, and its newest undo step is that of the base
    // plate.
    EXPECT_EQ(NewestUndoKey(), "mnuUndoAddBasePlate");
    EXPECT_FALSE(project::basePlateFromFixture);
    // Unlike Tag R, this element brings an import and a note, and both must reach the neighbour.
    EXPECT_EQ(command->imports, (std::vector<std::pair<std::string, std::string>>{{"Tag B", "KRV"}}));
    EXPECT_EQ(command->elementInfos, std::vector<std::string>{"Read the mounting notes"});
}

TEST_F(BasePlatesTest, NewElementEndsWithFalseWhenItsBasePlateAddsNothing) {
    project::AddBasePlate("Rail 3", true);
    // Starts from an empty undo list, so that a step left behind by the failed command would show.
    UndoRedo::InitUndo();
    const auto before = Project();
    // The chosen element's plate adds nothing, so the command must not go on to place the element
    // on Rail 3 instead.
    command->choice = {"Ghost", 160, "Maker", false, false};
    EXPECT_FALSE(project::NewElement("Rail 3"));
    ExpectInvariants();
    EXPECT_EQ(Project(), before);
    EXPECT_EQ(CurrentBasePlate, 0);
    EXPECT_EQ(UndoRedo::undoAvailable, FlagFalse);
}

TEST_F(BasePlatesTest, NewElementEndsWithFalseWhenTheCatalogueIsLeftWithoutAnElement) {
    project::AddBasePlate("Rail 3", true);
    const auto before = Project();
    // No choice was scripted, which is how the catalogue looks when it is left without an element;
    // the project must stay exactly as it was.
    EXPECT_FALSE(project::NewElement("Rail 3"));
    EXPECT_EQ(Project(), before);
}

TEST_F(BasePlatesTest, NewElementOnARecognisedBasePlateAsksTheDeviceForTheSegmentsFixture) {
    // Recognising the plate first is what makes the later NewElement ask the device rather than
    // open the catalogue.
    command->fixtures = std::vector<int32_t>{128, 0, 0};
    ASSERT_TRUE(project::NewBasePlate());
    command->calls.clear();
    // A fixture has since been put into slot 1; the command reads the slots again and takes 132,
    // Tag R, for segment 1.
    command->fixtures = std::vector<int32_t>{128, 132, 0};
    CurrentSegment = 1;
    EXPECT_TRUE(project::NewElement("Rail 3"));
    ExpectInvariants();
    EXPECT_TRUE(command->Called("SelectPlotter 6 2 5"));
    EXPECT_FALSE(command->Called("ChooseElement"));
    EXPECT_TRUE(command->Called("ResetPlotter"));
    EXPECT_EQ(ElementNames(), (std::vector<std::string>{"Tag A", "Tag R", ""}));

    command->calls.clear();
    // 130 in slot 2 belongs to another plate than 128 and 132, so the message appears first and
    // the catalogue opens after it. With nothing chosen there, the result is false.
    command->fixtures = std::vector<int32_t>{128, 132, 130};
    CurrentSegment = 2;
    EXPECT_FALSE(project::NewElement("Rail 3"));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Different base plates"});
    EXPECT_TRUE(command->Called("ChooseElement"))
        << "a fixture of another base plate falls back to the catalogue";
}

} // namespace

// Applying and saving a label layout on copies of the built catalogue and user files: the label's
// records in memory, one copy per tag; the user file's rows and label type in a designer and when
// saving; the element renamed after a save under a new name; and a user file that refuses.

#include "layouteditors/TagLayoutApply.h"
#include "layouteditors/TagLayoutWriteBack.h"

#include "catalogue/RenameElement.h"
#include "data/DataState.h"
#include "data/DatabaseLayouts.h"
#include "data/DatabaseUserElements.h"
#include "data/DatabaseUserLabels.h"
#include "model/LabelComponents.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/catalogue/StripLayoutTestSupport.h"
#include "tests/data/UserLibraryFixture.h"

namespace {

using Catalogue::SaveAsTarget;
using LayoutEditors::SaveResult;

// Shorthand for the flag values, so that the positional component rows below stay readable.
constexpr Flag On = FlagTrue, Off = FlagFalse;

// A label of tags of width x height (micrometres) side by side from (5000, 7000), 2 mm apart.
LabelRecord TagLabel(const std::string& name, const std::string& type, int tags, int32_t width = 20000,
                     int32_t height = 10000) {
    // With the default size the tags start at 5000, 27000 and 49000 across and all run from 7000
    // to 17000 down. The expected positions in the tests are these edges plus a component's offset
    // within its tag.
    LabelRecord label;
    label.LabelName = name;
    label.LabelType = type;
    label.HCount = static_cast<int16_t>(tags);
    label.VCount = 1;
    for (int t = 0; t < tags; ++t) {
        // The step from one left edge to the next is the width plus the 2000 gap, and
        // StoreUserElement writes the same step as HDistance. Change both together, or the file
        // and the project describe different labels.
        const int32_t left = 5000 + t * (width + 2000);
        label.TagPositions.push_back({FlagFalse, FlagFalse, left, 7000, left + width, 7000 + height});
    }
    return label;
}

// One component of each kind on a label 20 mm wide.
LabelLayout FullLayout(const std::string& labelName) {
    // A layout counts in 1/100 mm while label records and the user file count in micrometres, so
    // each length is expected back ten times larger: the marking's left 12 becomes 120, and its
    // right 1012 gives a width of 10000. The two angles do not pass through unchanged either: 135
    // and 45 are expected as a begin of 45 and an end of 315 degrees.
    LabelLayout l;
    l.LabelName = labelName;
    l.LabelWidth = 2000;
    l.LabelHeight = 1000;
    l.Markings = {{Off, 0, -1, 12, 100, 1012, 600}};
    l.RadialMarkings = {{Off, 135, 45, 300, 800}};
    l.Shapes = {{Off, -1, -1, 100, 700, 500, 900}};
    l.Separators = {{Off, 0, -1, 1100, 0, 1100, 1000}};
    l.HasMarkings = l.HasRadialMarkings = l.HasShapes = l.HasSeparators = On;
    return l;
}

// The same size as FullLayout but without components, and with the Has flags left at their
// defaults. Applying or saving it means removing the layout, which the code under test treats
// differently from a layout that merely lacks text areas.
LabelLayout EmptyLayout(const std::string& labelName) {
    LabelLayout l;
    l.LabelName = labelName;
    l.LabelWidth = 2000;
    l.LabelHeight = 1000;
    return l;
}

// Each test sets up the project with PlaceElement and, where the user file matters, the matching
// rows with StoreUserElement. It then applies or saves a layout and compares three places: the
// records in memory, the rows read back through conUser, and the message boxes shown. A
// UserSnapshot taken beforehand proves that a step left the user file alone.
class TagLayoutStoreTest : public UserLibraryTest {
protected:
    void SetUp() override {
        UserLibraryTest::SetUp();
        MessageTexts.Add("msg012", "No text area. Continue?");
        MessageTexts.Add("msg053", "Overwrite the user element?");
        MessageTexts.Add("msg054", "Choose a new name or the element itself.");
        // DesignerOpen is a global that decides whether ApplyLayout writes to the user file or
        // only to the project. It is cleared before and after each test, so a test that sets it
        // cannot change the path taken by the next one.
        DesignerOpen = false;
    }
    void TearDown() override {
        DesignerOpen = false;
        ResetProjectState();
        UserLibraryTest::TearDown();
    }
    // The user element with its labels in the user file.
    static void StoreUserElement(const std::string& element, const std::vector<LabelRecord>& labels) {
        // A failing ASSERT in this helper only leaves the helper. The test goes on with an
        // incomplete user file, so the first failure reported is the one to look at.
        ASSERT_TRUE(Database::InsertUserElement("Plotter A3", element, "FullSize", 0, false));
        for (const LabelRecord& label : labels) {
            // The size and origin come from the first tag alone, so a label needs at least one tag
            // and its tags must be equal in size and spacing, as TagLabel makes them.
            const TagPosition& tag = label.TagPositions[0];
            LabelGroupParameter group;
            group.LabelName = label.LabelName;
            group.LabelType = label.LabelType;
            group.Width = tag.Right - tag.Left;
            group.Height = tag.Bottom - tag.Top;
            group.HCount = label.HCount;
            group.VCount = 1;
            // The distance runs from left edge to left edge, not from edge to edge across the gap:
            // 22000 for a tag 20000 wide.
            group.HDistance = 2000 + group.Width;
            group.Left = tag.Left;
            group.Top = tag.Top;
            ASSERT_TRUE(Database::InsertUserLabel(element, group, true));
        }
    }
    static TextRows Stored(const std::string& table, const std::string& labelName) {
        // The table name goes into the SQL text and also picks the columns; at() throws for a
        // table not listed here. Ordering by the first column, the component's number, keeps the
        // comparison independent of the order of insertion.
        const std::map<std::string, std::string> columns = {
            {"Markings", "MarkingNo, [Left], [Top], Width, Height"},
            {"RadialMarkings",
             "MarkingNo, CenterX, CenterY, InnerRadius, OuterRadius, DegreesBegin, DegreesEnd"},
            {"Shapes", "ShapeNo, [Left], [Top], Width, Height, FrameType"},
            {"Separators", "SeparatorNo, [Left], [Top], [Right], [Bottom]"}};
        return Rows(conUser,
                    "SELECT " + columns.at(table) + " FROM " + table + " WHERE LabelName = ? ORDER BY 1",
                    {labelName});
    }
    static std::string StoredType(const std::string& labelName) {
        return Single(conUser, "SELECT LabelType FROM Labels WHERE LabelName = ?", {labelName});
    }
    // The rows FullLayout stores.
    static void ExpectFullLayoutStored(const std::string& labelName) {
        EXPECT_EQ(Stored("Markings", labelName), (TextRows{{"0", "120", "1000", "10000", "5000"}}));
        // Half the label's width of 2000 is 1000, hence 10000 for both coordinates, although half
        // the height would give only 5000.
        EXPECT_EQ(Stored("RadialMarkings", labelName),
                  (TextRows{{"0", "10000", "10000", "3000", "8000", "45", "315"}}))
            << "the centre of the circle of the label's width, whatever its height";
        EXPECT_EQ(Stored("Shapes", labelName), (TextRows{{"0", "1000", "7000", "4000", "2000", "-1"}}));
        EXPECT_EQ(Stored("Separators", labelName), (TextRows{{"0", "11000", "0", "11000", "10000"}}));
    }
};

// Outside a designer the layout goes only into the open project: every component is repeated for
// each tag at the tag's offset, the step can be undone, and the user file stays untouched.
TEST_F(TagLayoutStoreTest, ApplyOutsideADesignerWritesOneCopyPerTagIntoTheOpenProject) {
    LabelRecord label = TagLabel("T", "Tag", 3);
    // The layout has no drillings of its own. This one shows that applying replaces the layout's
    // components without clearing what else the label carries.
    label.HasDrillings = On;
    label.Drillings = {{1000, 1000, 2000, 2000, 0}};
    PlaceElement("KT 10x5 tag", false, {label});
    LabelLayout layout = FullLayout("T");
    // A second marking is needed to tell the two possible orders apart. Copies are grouped by
    // marking, then by tag, so with three tags marking 1 on tag 2 is entry 3 * 1 + 2 = 5, at 49000
    // + 12000.
    layout.Markings.push_back({Off, 0, -1, 1200, 100, 1900, 600});
    const TextRows before = UserSnapshot();

    ASSERT_TRUE(LayoutEditors::ApplyLayout(layout));
    const LabelRecord& applied = CurrentLabelRecord();
    ASSERT_EQ(applied.Markings.size(), 6u);
    for (size_t t = 0; t < 3; ++t) {
        EXPECT_EQ(applied.Markings[t].Left, label.TagPositions[t].Left + 120) << t;
        EXPECT_EQ(applied.Markings[t].MarkingNo, 0);
        EXPECT_EQ(applied.Markings[t].HasPicture, Off);
        EXPECT_EQ(applied.Markings[t].Picture.PictureIndex, -1);
    }
    EXPECT_EQ(applied.Markings[5].MarkingNo, 1) << "entry tagCount * i + t";
    EXPECT_EQ(applied.Markings[5].Left, 49000 + 12000);
    const RadialMarkingRecord& radial = applied.RadialMarkings.at(0);
    // The centre is the first tag's corner (5000, 7000) plus 10000 each way. The inner radius 3000
    // puts InnerLeft at 12000 and the outer radius 8000 puts OuterBottom at 25000. Both ray points
    // lie 8000 above the centre and 8000 to its left or right, on the square around the outer
    // circle.
    EXPECT_EQ(radial.CenterX, 15000);
    EXPECT_EQ(radial.CenterY, 17000);
    EXPECT_EQ(radial.DegreesBegin, 45);
    EXPECT_EQ(radial.DegreesEnd, 315);
    EXPECT_EQ(radial.InnerLeft, 12000);
    EXPECT_EQ(radial.OuterBottom, 25000);
    EXPECT_EQ((project::RayPoint{radial.StartX, radial.StartY}), (project::RayPoint{7000, 9000}));
    EXPECT_EQ((project::RayPoint{radial.EndX, radial.EndY}), (project::RayPoint{23000, 9000}));
    EXPECT_EQ(applied.Shapes.size(), 3u);
    EXPECT_EQ(applied.Shapes[2].FrameType, -1);
    EXPECT_EQ(applied.Separators[1].Left, 27000 + 11000);
    EXPECT_EQ(applied.Drillings.size(), 1u) << "drillings stay";
    EXPECT_EQ(applied.HasLayout, On);
    EXPECT_EQ(applied.LabelType, "Tag") << "outside a designer only the flag";
    EXPECT_EQ(CurrentProjectRecord().Modified, On);
    EXPECT_EQ(UndoRedo::projectUndo[UndoRedo::projectUndoIndex].CaptionKey, "mnuUndoEditLabel");
    EXPECT_EQ(UserSnapshot(), before) << "nothing is written to a file";
}

TEST_F(TagLayoutStoreTest, ApplyOutsideADesignerAsksBeforeALayoutWithoutTextAreas) {
    PlaceElement("KT 10x5 tag", false, {TagLabel("T", "Container", 2)});
    // Both kinds of text area must go, the straight markings and the radial ones, together with
    // their flags. Only shapes and a separator remain, which is what brings up the question.
    LabelLayout shapesOnly = FullLayout("T");
    shapesOnly.Markings.clear();
    shapesOnly.RadialMarkings.clear();
    shapesOnly.HasMarkings = shapesOnly.HasRadialMarkings = Off;
    // A copy, not a reference, so that it still holds the old records when the refused apply is
    // compared with it.
    const ProjectRecord before = CurrentProjectRecord();

    // The answer has to be queued before the call that opens the box. Enter takes the default
    // button, so this also checks which button that is.
    dialogs.messageBox->Then(Dialogs::PressEnter);
    EXPECT_FALSE(LayoutEditors::ApplyLayout(shapesOnly)) << "Enter answers Cancel, the default";
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "No text area. Continue?");
    EXPECT_EQ(CurrentProjectRecord().BasePlates, before.BasePlates);
    EXPECT_EQ(UndoRedo::undoAvailable, Off);

    dialogs.messageBox->Then(Messages::IdOk);
    EXPECT_TRUE(LayoutEditors::ApplyLayout(shapesOnly));
    EXPECT_EQ(CurrentLabelRecord().Shapes.size(), 2u);
    EXPECT_TRUE(CurrentLabelRecord().Markings.empty());

    // An empty layout: the flag off, the type back to a tag, a default marking per tag.
    LabelLayout empty = EmptyLayout("T");
    // No answer is queued here, because an empty layout must not ask. Boxes() collects over the
    // whole test, so the count of two at the end stands for the two questions above.
    EXPECT_TRUE(LayoutEditors::ApplyLayout(empty));
    const LabelRecord& label = CurrentLabelRecord();
    EXPECT_EQ(label.LabelType, "Tag");
    EXPECT_EQ(label.HasLayout, Off);
    EXPECT_TRUE(label.Shapes.empty());
    ASSERT_EQ(label.Markings.size(), 2u);
    EXPECT_EQ(label.Markings[1].Left, 27000 + 300) << "a square-cornered catalogue label: 300 inside";
    EXPECT_EQ(label.Markings[1].Bottom, 17000 - 300);
    EXPECT_EQ(label.HasMarkings, On);
    EXPECT_EQ(Boxes().size(), 2u) << "no question for an empty layout";
}

// In a designer the same call also writes the component rows and the label type to the user file,
// and it leaves no project undo step.
TEST_F(TagLayoutStoreTest, ApplyInADesignerStoresTheRowsAndTheTypeInOneStep) {
    DesignerOpen = true;
    const LabelRecord tag = TagLabel("T\\U", "Tag", 1);
    // The element and its label must be in the file as well as in the project, since the type is
    // read back from the label's row there.
    StoreUserElement("U", {tag});
    PlaceElement("U", true, {tag});
    LabelLayout layout = FullLayout("T\\U");
    ASSERT_TRUE(LayoutEditors::ApplyLayout(layout));
    ExpectFullLayoutStored("T\\U");
    EXPECT_EQ(StoredType("T\\U"), "Container");
    EXPECT_EQ(CurrentLabelRecord().LabelType, "Container");
    EXPECT_EQ(CurrentLabelRecord().HasLayout, On);
    EXPECT_EQ(CurrentLabelRecord().Markings.size(), 1u);
    EXPECT_EQ(UndoRedo::projectUndoIndex, -1) << "a designer keeps no project undo step";
    EXPECT_TRUE(Boxes().empty()) << "shapes are stored without asking";

    // Empty layouts, by type and drillings.
    struct Case {
        const char* what;
        std::string type;
        bool drilled;
        std::string stored, inMemory;
    };
    // The stored type and the type in memory are listed separately because they can differ: a
    // drilled endless container is stored as Endless but stays EndlessContainer in the project.
    // For a plain container, drillings decide whether it falls back to Tag.
    const Case cases[] = {
        {"a container without drillings", "Container", false, "Tag", "Tag"},
        {"a drilled container keeps its type", "Container", true, "Container", "Container"},
        {"a drilled endless container is stored as endless", "EndlessContainer", true, "Endless",
         "EndlessContainer"},
        {"an endless container without drillings", "EndlessContainer", false, "Endless", "Endless"},
    };
    int element = 0;
    for (const Case& c : cases) {
        // A fresh element and label for each case, V1 with E\V1 and so on, so that rows from an
        // earlier case cannot satisfy or spoil a later one.
        const std::string elementName = "V" + std::to_string(++element);
        const std::string name = "E\\" + elementName;
        LabelRecord label = TagLabel(name, c.type, 2);
        label.HasDrillings = ToFlag(c.drilled);
        label.HasLayout = On;
        StoreUserElement(elementName, {label});
        // Rows are put in first, so that finding none afterwards proves they were deleted rather
        // than never there.
        ASSERT_TRUE(Database::InsertLabelComponents(FullLayout(name)));
        PlaceElement(elementName, true, {label});
        LabelLayout none = EmptyLayout(name);
        ASSERT_TRUE(LayoutEditors::ApplyLayout(none)) << c.what;
        EXPECT_EQ(StoredType(name), c.stored) << c.what;
        EXPECT_EQ(CurrentLabelRecord().LabelType, c.inMemory) << c.what;
        EXPECT_TRUE(Stored("Shapes", name).empty()) << c.what;
        EXPECT_EQ(CurrentLabelRecord().Markings.size(), 2u) << "default markings: " << c.what;
    }
}

TEST_F(TagLayoutStoreTest, SavingACatalogueElementUnderANewNameStoresTheLayoutInTheCopy) {
    LabelRecord first = TagLabel("KT 10x5", "Tag", 2, 10000, 5000);
    LabelRecord second = first;
    // Two labels of one name are two placements of the same label. The different top tells them
    // apart: the second one's marking must start at 20000 + 1000.
    second.TagPositions[0].Top = second.TagPositions[1].Top = 20000;
    PlaceElement("KT 10x5 tag", false, {first, second});
    LabelLayout layout = FullLayout("KT 10x5");
    layout.LabelWidth = 1000;

    ASSERT_EQ(LayoutEditors::SaveLayout(layout, "N", SaveAsTarget::NewElement), SaveResult::Saved);
    // SaveLayout changes the caller's layout: the label takes the new element's name after a
    // backslash. Later saves with the same object therefore address the copy.
    EXPECT_EQ(layout.LabelName, "KT 10x5\\N");
    EXPECT_EQ(Single(conUser, "SELECT COUNT(*) FROM Elements WHERE ElementName = 'N'"), "1");
    EXPECT_EQ(StoredType("KT 10x5\\N"), "Container");
    EXPECT_EQ(Stored("Markings", "KT 10x5\\N"), (TextRows{{"0", "120", "1000", "10000", "5000"}}))
        << "the layout's, not the catalogue's";
    const SegmentRecord& segment = CurrentSegmentRecord();
    EXPECT_EQ(segment.ElementName, "N");
    EXPECT_EQ(segment.UserDefined, On);
    EXPECT_EQ(segment.ManufacturerName, "My elements");
    for (const LabelRecord& label : segment.Labels) {
        EXPECT_EQ(label.LabelName, "KT 10x5\\N");
        EXPECT_EQ(label.HasLayout, On);
        EXPECT_EQ(label.Markings.size(), 2u) << "both placements of the label";
    }
    EXPECT_EQ(segment.Labels[1].Markings[0].Top, 20000 + 1000);
    EXPECT_EQ(CurrentProjectRecord().Modified, On);
    EXPECT_EQ(UndoRedo::projectUndo[UndoRedo::projectUndoIndex].CaptionKey, "mnuUndoEditLabel");
}

// Runs through the save targets in turn on one file: a new element, another existing element, the
// current element refused, and the current element agreed to. Each step builds on the state left
// by the one before.
TEST_F(TagLayoutStoreTest, AUserElementIsCopiedUnderANewNameOrOverwrittenOnlyWhenAgreed) {
    const LabelRecord edited = TagLabel("Label1\\OldPlate", "Tag", 1);
    LabelRecord other = TagLabel("Label2\\OldPlate", "Tag", 1);
    other.TagPositions[0].Top = 30000;
    other.TagPositions[0].Bottom = 40000;
    StoreUserElement("OldPlate", {edited, other});
    LabelLayout otherLayout = FullLayout("Label2\\OldPlate");
    // Only the label that is not being edited has rows in the file. They must turn up under the
    // new name too, which shows that saving copies the whole element and not just the edited
    // label.
    ASSERT_TRUE(Database::InsertLabelComponents(otherLayout));
    PlaceElement("OldPlate", true, {edited, other});
    LabelLayout layout = FullLayout("Label1\\OldPlate");
    // Moves only the left edge, so the new rows differ from FullLayout's: left 500 and width (1012
    // - 50) * 10 = 9620.
    layout.Markings[0].Left = 50;

    ASSERT_EQ(LayoutEditors::SaveLayout(layout, "NewPlate", SaveAsTarget::NewElement), SaveResult::Saved);
    EXPECT_EQ(layout.LabelName, "Label1\\NewPlate");
    EXPECT_EQ(Stored("Markings", "Label1\\NewPlate"), (TextRows{{"0", "500", "1000", "9620", "5000"}}));
    ExpectFullLayoutStored("Label2\\NewPlate");
    ExpectFullLayoutStored("Label2\\OldPlate");
    EXPECT_EQ(Single(conUser, "SELECT COUNT(*) FROM Labels WHERE LabelName = 'Label1\\OldPlate'"), "1")
        << "the old element stays as it was";
    EXPECT_EQ(CurrentSegmentRecord().Labels[1].LabelName, "Label2\\NewPlate");

    // Taken after the copy was saved; both stopped saves below are measured against it.
    const TextRows saved = UserSnapshot();
    EXPECT_EQ(LayoutEditors::SaveLayout(layout, "OldPlate", SaveAsTarget::OtherUserElement),
              SaveResult::Stopped);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Choose a new name or the element itself.");
    dialogs.messageBox->Then(Dialogs::PressEnter);
    EXPECT_EQ(LayoutEditors::SaveLayout(layout, "NewPlate", SaveAsTarget::CurrentElement),
              SaveResult::Stopped);
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[1].text, "Overwrite the user element?");
    // The second button is the default, so Enter by itself must not overwrite the element.
    EXPECT_NE(Boxes()[1].style & Messages::MbDefaultButton2, 0);
    EXPECT_EQ(UserSnapshot(), saved);

    dialogs.messageBox->Then(Messages::IdOk);
    // The first save set layout.LabelName to Label1\NewPlate, so this empty layout is aimed at the
    // copy and not at OldPlate.
    LabelLayout empty = EmptyLayout(layout.LabelName);
    ASSERT_EQ(LayoutEditors::SaveLayout(empty, "NewPlate", SaveAsTarget::CurrentElement), SaveResult::Saved);
    EXPECT_EQ(Stored("Markings", "Label1\\NewPlate"), TextRows{}) << "the former rows are replaced";
    EXPECT_EQ(StoredType("Label1\\NewPlate"), "Container") << "also for an empty layout";
    EXPECT_EQ(CurrentLabelRecord().LabelType, "Tag") << "while the label in memory stays a tag";
    EXPECT_EQ(CurrentLabelRecord().HasLayout, Off);
    EXPECT_EQ(CurrentLabelRecord().Markings.size(), 1u) << "its default marking";

    // The catalogue element of a user element's name is not the user element.
    PlaceElement("NewPlate", false, {edited});
    // The project now holds a catalogue element named NewPlate. The matching name is not enough
    // for CurrentElement, so the save stops before any question about overwriting.
    LabelLayout again = FullLayout("Label1\\OldPlate");
    EXPECT_EQ(LayoutEditors::SaveLayout(again, "NewPlate", SaveAsTarget::CurrentElement),
              SaveResult::Stopped);
    EXPECT_EQ(Boxes().back().text, "Choose a new name or the element itself.");
}

TEST_F(TagLayoutStoreTest, AUserFileThatRefusesLeavesFileProjectAndNamesAsTheyWere) {
    // The trigger aborts inserts of markings for labels starting with Label1, under the old
    // element name and the new one alike. The failure thus comes from the database itself, and
    // whatever was written earlier in the same save has to be taken back.
    conUser.Execute("CREATE TRIGGER RefuseMarkings BEFORE INSERT ON Markings "
                    "WHEN NEW.LabelName LIKE 'Label1%' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const LabelRecord edited = TagLabel("Label1\\OldPlate", "Tag", 2);
    StoreUserElement("OldPlate", {edited});
    const TextRows before = UserSnapshot();

    for (const bool designer : {true, false}) {
        SCOPED_TRACE(designer ? "Apply in a designer" : "Save layout under a new name");
        DesignerOpen = designer;
        // Placed anew in each round, so that the second path starts from the same records as the
        // first.
        PlaceElement("OldPlate", true, {edited});
        const ProjectRecord project = CurrentProjectRecord();
        LabelLayout layout = FullLayout(edited.LabelName);
        // A successful save would rename the layout's label, so a copy is kept to show that a
        // failed one does not.
        const LabelLayout unchanged = layout;
        if (designer)
            EXPECT_FALSE(LayoutEditors::ApplyLayout(layout));
        else
            EXPECT_EQ(LayoutEditors::SaveLayout(layout, "NewPlate", SaveAsTarget::NewElement),
                      SaveResult::RolledBack);
        EXPECT_EQ(UserSnapshot(), before);
        EXPECT_EQ(CurrentProjectRecord().BasePlates, project.BasePlates) << "names and records as they were";
        EXPECT_EQ(layout, unchanged) << "the editor's label name too";
        EXPECT_EQ(UndoRedo::undoAvailable, Off) << "no undo step for a change that did not happen";
        ASSERT_FALSE(Boxes().empty());
        EXPECT_EQ(Boxes().back().title, ErrorTitle("Database.InsertLabelComponents"));
    }
}

// Covers the changes made in memory alone. Resetting turns a container back into a tag but leaves
// a strip's type as it is; setting the flag outside a designer does not touch the type.
TEST_F(TagLayoutStoreTest, TheLayoutFlagAndTheElementNameFollowInMemory) {
    LabelRecord container = TagLabel("A", "Container", 1);
    LabelRecord strip = TagLabel("S", "Strip", 1);
    strip.HasLayout = On;
    PlaceElement("E", false, {container, strip, container, TagLabel("B", "Tag", 1)});
    LayoutEditors::ResetLabelLayoutFlag("A");
    LayoutEditors::ResetLabelLayoutFlag("S");
    // A reference into the project's records, so the checks after SetLabelLayoutFlag see its
    // change without fetching the labels again.
    const auto& labels = CurrentSegmentRecord().Labels;
    EXPECT_EQ(labels[0].LabelType, "Tag");
    EXPECT_EQ(labels[2].LabelType, "Tag") << "every label of the name";
    EXPECT_EQ(labels[1].LabelType, "Strip");
    EXPECT_EQ(labels[1].HasLayout, Off);
    LayoutEditors::SetLabelLayoutFlag("B");
    EXPECT_EQ(labels[3].LabelType, "Tag");
    EXPECT_EQ(labels[3].HasLayout, On);

    struct Case {
        bool userElement;
        std::vector<std::string> before, after;
    };
    // The new name replaces everything after the first backslash, so A\B\C becomes A\NewPlate. A
    // name without a backslash depends on the element: a user element's label becomes NewPlate,
    // while a catalogue label keeps its own name in front, as in Label2\NewPlate.
    const Case cases[] = {
        {true, {"Label1\\OldPlate", "A\\B\\C", "OldPlate"}, {"Label1\\NewPlate", "A\\NewPlate", "NewPlate"}},
        {false, {"Label1\\OldPlate", "Label2"}, {"Label1\\NewPlate", "Label2\\NewPlate"}},
    };
    for (const Case& c : cases) {
        std::vector<LabelRecord> named;
        for (const std::string& name : c.before)
            named.push_back(TagLabel(name, "Tag", 1));
        PlaceElement("OldPlate", c.userElement, named);
        // Passed by reference and renamed along with the records, like the name an open editor
        // holds.
        std::string edited = c.before[0];
        Catalogue::RenameElement("NewPlate", edited);
        std::vector<std::string> after;
        for (const LabelRecord& label : CurrentSegmentRecord().Labels)
            after.push_back(label.LabelName);
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(edited, "Label1\\NewPlate") << "the editor's name follows";
        EXPECT_EQ(CurrentSegmentRecord().ElementName, "NewPlate");
    }
}

} // namespace

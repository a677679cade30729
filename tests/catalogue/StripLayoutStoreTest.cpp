// The strip layout editor's work on the built user file: Apply in a designer stores the strip's
// separators, Save layout stores the element as a user element, over the current one or under a new
// name, and a user file that refuses leaves the file, the records and the names as they were.

#include "catalogue/StripLayoutApply.h"

#include "data/DataState.h"
#include "data/DatabaseLayouts.h"
#include "data/DatabaseUserElements.h"
#include "data/DatabaseUserLabels.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/catalogue/StripLayoutTestSupport.h"
#include "tests/data/UserLibraryFixture.h"

#include <algorithm>

namespace {

using Catalogue::SaveAsTarget;
using StripLayout::SaveResult;

// The fixture runs the editor against a real user file reached through conUser. A test stores an
// element there, places the same element in a new project, and then compares three things after
// the call: the rows in the file, the records in memory and the message boxes.
class StripLayoutStoreTest : public UserLibraryTest {
protected:
    void SetUp() override {
        UserLibraryTest::SetUp();
        // The tests recognise a box by its text, so the two messages they expect get known wording
        // here.
        MessageTexts.Add("msg053", "Overwrite the user element?");
        MessageTexts.Add("msg054", "Choose a new name or the element itself.");
    }
    void TearDown() override {
        // The designer flag and the project are global and outlive a test; left as they are, they
        // would steer the next one.
        DesignerOpen = false;
        ResetProjectState();
        UserLibraryTest::TearDown();
    }

    // The user element with its strip labels stored as the designer stores them.
    static void StoreUserElement(const std::string& element, const std::vector<LabelRecord>& strips) {
        // A failed ASSERT in this helper ends only the helper; the calling test records the
        // failure and runs on.
        ASSERT_TRUE(Database::InsertUserElement("Plotter A3", element, "FullSize", 0, false));
        for (std::size_t i = 0; i < strips.size(); ++i) {
            const TagPosition& tag = strips[i].TagPositions[0];
            LabelGroupParameter group;
            group.LabelName = strips[i].LabelName;
            group.LabelType = "Strip";
            // Only the first tag is stored, as size and corner: a tag from 5000 to 55000 gives
            // width 50000.
            group.Width = tag.Right - tag.Left;
            group.Height = tag.Bottom - tag.Top;
            group.HCount = group.VCount = 1;
            group.Orientation = strips[i].Orientation;
            group.Left = tag.Left;
            group.Top = tag.Top;
            // True for the first strip of a name and false for later ones. The strips S\U, S\U,
            // V\U give true, false, true, so two strips can share one label name.
            const bool first =
                std::none_of(strips.begin(), strips.begin() + static_cast<std::ptrdiff_t>(i),
                             [&](const LabelRecord& s) { return s.LabelName == group.LabelName; });
            ASSERT_TRUE(Database::InsertUserLabel(element, group, first));
        }
    }

    // The rows come back as text in the order of their numbers. Their coordinates count from the
    // corner of the strip's first tag, unlike those in the records. The brackets are needed
    // because Left and Right are SQL keywords.
    static TextRows StoredSeparators(const std::string& labelName) {
        return Rows(
            conUser,
            "SELECT SeparatorNo, [Left], [Top], [Right], [Bottom] FROM Separators WHERE LabelName = ? "
            "ORDER BY SeparatorNo",
            {labelName});
    }
};

TEST_F(StripLayoutStoreTest, ApplyInADesignerStoresTheSeparatorsOfEveryStripOfTheName) {
    DesignerOpen = true;
    const LabelRecord across = StripLabel("S\\U", 1, {FlagFalse, FlagFalse, 5000, 5000, 55000, 11000});
    // The second strip has the same name and width but lies 7000 lower, so one Apply has to reach
    // both.
    LabelRecord below = across;
    below.TagPositions[0].Top = 12000;
    below.TagPositions[0].Bottom = 18000;
    const LabelRecord upright = StripLabel("V\\U", 6, {FlagFalse, FlagFalse, 0, 0, 8000, 50000});
    StoreUserElement("U", {across, below, upright});
    PlaceElement("U", true, {across, below, upright});
    // A former separator at 2000 is already in the file; the exact rows expected below show that
    // it is replaced.
    ASSERT_TRUE(Database::InsertStripeComponents(StripWithSeparators(across, {2000})));

    struct Case {
        const char* what;
        int32_t label;
        std::vector<StripLayout::Run> runs;
        TextRows stored;
    };
    // The cases build on each other: the last one finds the three rows the first one stored and
    // must leave none. In the first, the strip starts at 5000 but the file gets 10000, 20000 and
    // 25000, counted from that edge. The upright strip counts up from 50000, which gives 40000 and
    // 30000.
    const Case cases[] = {
        {"along x from the first tag's left edge",
         0,
         {{10000, 2}, {5000, 1}},
         {{"0", "10000", "0", "10000", "6000"},
          {"1", "20000", "0", "20000", "6000"},
          {"2", "25000", "0", "25000", "6000"}}},
        {"a vertical strip from its bottom",
         2,
         {{10000, 2}},
         {{"0", "0", "40000", "8000", "40000"}, {"1", "0", "30000", "8000", "30000"}}},
        {"no runs deletes and writes none", 0, {}, {}},
    };
    for (const Case& c : cases) {
        CurrentLabel = c.label;
        // A copy of the name, so the checks after Apply do not depend on the record it changes.
        const std::string name = CurrentLabelRecord().LabelName;
        ASSERT_TRUE(StripLayout::Apply(Edit(name, c.runs))) << c.what;
        EXPECT_EQ(StoredSeparators(name), c.stored) << c.what;
        EXPECT_EQ(CurrentLabelRecord().HasLayout, ToFlag(!c.runs.empty())) << c.what;
        if (c.label == 0) {
            const auto& labels = CurrentSegmentRecord().Labels;
            EXPECT_EQ(labels[1].Separators.size(), labels[0].Separators.size()) << "every strip of the name";
            // Without runs there is no third separator to index.
            if (!c.runs.empty()) {
                // The records keep base plate coordinates: 5000 plus 25000 is 30000, where the
                // file holds 25000.
                EXPECT_EQ(labels[1].Separators[2].Left, 30000) << c.what;
            }
        }
    }
    EXPECT_TRUE(Boxes().empty());
    // PlaceElement has just emptied the ring, and the index must still be at that empty value
    // after three Applies.
    EXPECT_EQ(UndoRedo::projectUndoIndex, -1) << "a designer keeps no project undo step";
}

TEST_F(StripLayoutStoreTest, SavingACatalogueElementUnderANewNameMakesItThatUserElement) {
    // The element name KT strip 6 is also the beginning of KT strip 61. Only the part after the
    // backslash may change; replacing the text wherever it occurs would spoil the label's own
    // part.
    const LabelRecord first =
        StripLabel("KT strip 61\\KT strip 6", 1, {FlagFalse, FlagFalse, 5000, 5000, 125000, 11000});
    const LabelRecord second =
        StripLabel("KT strip 62\\KT strip 6", 1, {FlagFalse, FlagFalse, 5000, 11000, 85000, 17000});
    PlaceElement("KT strip 6", false, {first, second});
    // Not const, because SaveLayout writes the strip's new label name back into the edit.
    StripLayout::StripEdit edit = Edit(first.LabelName, {{10000, 2}, {5000, 1}});

    ASSERT_EQ(StripLayout::SaveLayout(edit, "N", SaveAsTarget::NewElement), SaveResult::Saved);
    const SegmentRecord& segment = CurrentSegmentRecord();
    EXPECT_EQ(segment.ElementName, "N");
    EXPECT_EQ(segment.Labels[0].LabelName, "KT strip 61\\N");
    // The strip that was not edited is renamed as well, since it belongs to the same element.
    EXPECT_EQ(segment.Labels[1].LabelName, "KT strip 62\\N");
    EXPECT_EQ(segment.UserDefined, FlagTrue);
    EXPECT_EQ(segment.ManufacturerName, "My elements");
    EXPECT_EQ(edit.stripeLabelName, "KT strip 61\\N");
    EXPECT_EQ(Single(conUser, "SELECT COUNT(*) FROM Elements WHERE ElementName = 'N'"), "1");
    EXPECT_EQ(StoredSeparators("KT strip 61\\N"), (TextRows{{"0", "10000", "0", "10000", "6000"},
                                                            {"1", "20000", "0", "20000", "6000"},
                                                            {"2", "25000", "0", "25000", "6000"}}));
    EXPECT_EQ(segment.Labels[0].Separators.size(), 3u);
    EXPECT_EQ(CurrentProjectRecord().Modified, FlagTrue);
    EXPECT_EQ(UndoRedo::projectUndo[UndoRedo::projectUndoIndex].CaptionKey, "mnuUndoEditStripe");
}

TEST_F(StripLayoutStoreTest, AUserStripWithoutBackslashTakesTheNameTheCopyStored) {
    const LabelRecord strip = StripLabel("S", 1, {FlagFalse, FlagFalse, 0, 0, 40000, 6000});
    StoreUserElement("U", {strip});
    PlaceElement("U", true, {strip});
    StripLayout::StripEdit edit = Edit("S", {{10000, 1}});

    ASSERT_EQ(StripLayout::SaveLayout(edit, "N", SaveAsTarget::NewElement), SaveResult::Saved);
    // The test does not prescribe the new name; it takes the one in the record and requires the
    // edit, the Labels table and the Separators table to agree with it.
    const std::string named = CurrentLabelRecord().LabelName;
    EXPECT_EQ(edit.stripeLabelName, named);
    EXPECT_EQ(Single(conUser, "SELECT COUNT(*) FROM Labels WHERE LabelName = ?", {named}), "1")
        << named << " is a label of the user file";
    EXPECT_EQ(StoredSeparators(named).size(), 1u);
}

TEST_F(StripLayoutStoreTest, TheCurrentUserElementIsOverwrittenOnlyWhenTheOperatorAgrees) {
    const LabelRecord strip = StripLabel("S\\N", 1, {FlagFalse, FlagFalse, 0, 0, 40000, 6000});
    StoreUserElement("N", {strip});
    StoreUserElement("M", {StripLabel("S\\M", 1, {FlagFalse, FlagFalse, 0, 0, 40000, 6000})});
    PlaceElement("N", true, {strip});
    ASSERT_TRUE(Database::InsertStripeComponents(StripWithSeparators(strip, {3000, 6000})));
    // Taken after the separators at 3000 and 6000 are stored, so a refused save that had already
    // deleted them would show.
    const TextRows before = UserSnapshot();
    StripLayout::StripEdit edit = Edit("S\\N", {{10000, 1}});

    // M exists in the file but is not the placed element, so the save stops with a message and
    // offers no overwriting.
    EXPECT_EQ(StripLayout::SaveLayout(edit, "M", SaveAsTarget::OtherUserElement), SaveResult::Stopped);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes().back().text, "Choose a new name or the element itself.");
    // Sets the answer for the next box before the call that opens it.
    dialogs.messageBox->Then(Dialogs::PressEnter);
    EXPECT_EQ(StripLayout::SaveLayout(edit, "N", SaveAsTarget::CurrentElement), SaveResult::Stopped)
        << "Enter answers Cancel, the default";
    // The boxes accumulate over the test, so two means exactly one more than before.
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes().back().text, "Overwrite the user element?");
    EXPECT_NE(Boxes().back().style & Messages::MbDefaultButton2, 0);
    EXPECT_EQ(UserSnapshot(), before);
    // The placed strip was given no separators, so the record must still have none.
    EXPECT_EQ(CurrentLabelRecord().Separators, strip.Separators);

    dialogs.messageBox->Then(Messages::IdOk);
    ASSERT_EQ(StripLayout::SaveLayout(edit, "N", SaveAsTarget::CurrentElement), SaveResult::Saved);
    EXPECT_EQ(StoredSeparators("S\\N"), (TextRows{{"0", "10000", "0", "10000", "6000"}}))
        << "the former separators are replaced";
    EXPECT_EQ(CurrentSegmentRecord().ElementName, "N");
}

TEST_F(StripLayoutStoreTest, AUserFileThatRefusesTheSeparatorsLeavesEverythingAsItWas) {
    const LabelRecord strip =
        StripLabel("KT strip 61\\KT strip 6", 1, {FlagFalse, FlagFalse, 5000, 5000, 125000, 11000});
    PlaceElement("KT strip 6", false, {strip});
    // The trigger lets the element and its labels be copied and fails only at the separators. The
    // pattern matches the old label name as well as the new one, KT strip 61\N, so it stops both
    // SaveLayout and the later Apply.
    conUser.Execute("CREATE TRIGGER RefuseSeparators BEFORE INSERT ON Separators "
                    "WHEN NEW.LabelName LIKE 'KT strip 61%' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const TextRows before = UserSnapshot();
    // A copy by value, which later changes to the current project cannot reach.
    const ProjectRecord project = CurrentProjectRecord();
    StripLayout::StripEdit edit = Edit(strip.LabelName, {{10000, 2}});

    EXPECT_EQ(StripLayout::SaveLayout(edit, "N", SaveAsTarget::NewElement), SaveResult::RolledBack);
    EXPECT_EQ(UserSnapshot(), before) << "the copy is rolled back";
    EXPECT_EQ(CurrentProjectRecord().BasePlates, project.BasePlates)
        << "the element keeps its name and strip";
    // The edit must keep the old label name; the Apply below uses it again.
    EXPECT_EQ(edit.stripeLabelName, strip.LabelName);
    EXPECT_EQ(UndoRedo::undoAvailable, FlagFalse) << "no undo step for a change that did not happen";
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back().title, ErrorTitle("Database.InsertStripeComponents"));

    // The same edit now takes the designer path, where Apply itself writes to the user file and so
    // meets the trigger too.
    DesignerOpen = true;
    EXPECT_FALSE(StripLayout::Apply(edit));
    EXPECT_EQ(CurrentProjectRecord().BasePlates, project.BasePlates) << "nor does Apply in a designer";
}

} // namespace

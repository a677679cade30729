// Pasting all markings of a tag, and pasting copied radial markings.

#include "model/ClipboardRecords.h"
#include "model/FontsWorkingFormats.h"
#include "model/PasteAllMarkings.h"
#include "model/PasteRadialMarkings.h"
#include "model/ProjectCopy.h"
#include "model/ProjectInvariants.h"
#include "model/ProjectState.h"
#include "tests/model/ClipboardTestSupport.h"

namespace {

using Lines = std::vector<std::string>;

// The copy is taken from slot 0 and pasted into slot 1, so a test can change AllMarkingsCopy or
// the target between the two steps without touching the source.
class PasteAllTest : public ClipboardTest {
protected:
    // Tag 0 of a label of two tags with fields markings per tag in slot 0, written and copied; the
    // target is tag 1 of a label with targetFields markings per tag in slot 1.
    LabelRecord& CopyTagAndTarget(int32_t fields, int32_t targetFields, int32_t radialFields = 0) {
        auto& source = AddLabel(0, "Tag", 2, fields);
        // Markings are stored field by field, with the tags of one field next to each other. In a
        // label of two tags, field k of tag 0 is at index k * 2 and field k of tag 1 at k * 2 + 1.
        for (int32_t k = 0; k < fields; ++k)
            Fill(source.Markings[static_cast<size_t>(k * 2)], "k" + std::to_string(k));
        if (radialFields > 0) {
            // The label in slot 2 serves only to produce radial markings. They are copied by value
            // into the source before the slot is emptied, and the current segment and label are
            // then set back to the source for CopyAll.
            const auto& radial = AddLabel(2, "Tag", 2, radialFields, true);
            source.RadialMarkings = radial.RadialMarkings;
            source.HasRadialMarkings = FlagTrue;
            CurrentBasePlateRecord().Segments[2] = SegmentRecord{};
            CurrentSegment = 0;
            CurrentLabel = 0;
        }
        CurrentMarking = 0;
        project::CopyAll();
        auto& target = AddLabel(1, "Tag", 2, targetFields);
        // Tag 1 is the target, so pasted fields are expected at the odd indexes 1, 3 and so on.
        CurrentMarking = 1;
        return target;
    }
};

TEST_F(PasteAllTest, OtherNumberOfMarkingsPerTagIsRefused) {
    struct Case {
        int32_t fields, targetFields, radialFields;
        bool targetRadial;
    };
    // The cases are three fields against two, two straight fields against a target with only
    // radial ones, and equal straight fields where the copy also has two radial fields per tag
    // that the target lacks.
    for (const Case c : {Case{3, 2, 0, false}, Case{2, 0, 0, false}, Case{1, 1, 2, false}}) {
        // Each case needs a fresh project, message list and undo history, so the fixture is
        // rebuilt inside the loop.
        TearDown();
        SetUp();
        CopyTagAndTarget(c.fields, c.targetFields, c.radialFields);
        if (c.targetFields == 0) {
            auto& label = CurrentBasePlateRecord().Segments[1].Labels[0];
            label.HasRadialMarkings = FlagTrue;
            // Four radial markings on two tags make two per tag, the same number as the copied
            // straight ones, yet the paste must still be refused.
            label.RadialMarkings.resize(4);
        }
        // The whole project is copied by value, so the comparison after the paste catches a change
        // anywhere in it.
        const ProjectRecord before = Projects[0];
        project::PasteAll();
        EXPECT_EQ(BoxTexts(), Lines{"msg140"}) << c.fields << " " << c.targetFields << " " << c.radialFields;
        EXPECT_EQ(Projects[0], before);
        EXPECT_EQ(UndoSteps(), 0);
    }
}

TEST_F(PasteAllTest, EqualSizesCopyEverythingIntoTheCurrentTag) {
    auto& target = CopyTagAndTarget(2, 2);
    // Picture 3 of this project's table, copied with it.
    Projects[0].Pictures = {"/p/a.bmp", "/p/b.bmp", "/p/c.bmp", "/p/d.bmp"};
    Projects[0].LastPicture = 3;
    // The copy carries its own picture table. Index 3 can be kept because this table equals the
    // project's.
    AllMarkingsCopy.Pictures.Pictures = Projects[0].Pictures;
    AllMarkingsCopy.Markings[1].HasPicture = FlagTrue;
    AllMarkingsCopy.Markings[1].Picture.PictureIndex = 3;
    AllMarkingsCopy.Markings[1].Picture.PictureWidth = 10000;
    AllMarkingsCopy.Markings[1].Picture.PictureHeight = 10000;
    Fill(target.Markings[1], "old");
    project::PasteAll();
    // The empty strings at indexes 0 and 2 belong to tag 0, which the paste must leave alone.
    EXPECT_EQ(FirstLines(1, 0), (Lines{"", "k0", "", "k1"}));
    EXPECT_EQ(target.Markings[3].Picture.PictureIndex, 3);
    // The picture takes its place from the target marking, not from where it stood in the source.
    EXPECT_EQ(target.Markings[3].Picture.PictureLeft, target.Markings[3].Left);
    EXPECT_EQ(target.Markings[3].Picture.PictureWidth, 10000);
    EXPECT_EQ(NewestUndoKey(), "mnuUndoPasteAll");
    EXPECT_EQ(Projects[0].Modified, FlagTrue);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(CheckProjectInvariants(), "");
}

// The target is 20000 x 8000 and the picture 10000 x 10000. The width would allow a factor of 2
// but the height only 0.8, so the smaller factor gives 8000 x 8000 and keeps the proportions.
TEST_F(PasteAllTest, PictureIsScaledIntoATargetOfAnotherSize) {
    auto& target = CopyTagAndTarget(2, 2);
    Projects[0].Pictures = {"/p/a.bmp"};
    Projects[0].LastPicture = 0;
    AllMarkingsCopy.Pictures.Pictures = Projects[0].Pictures;
    for (auto& copy : AllMarkingsCopy.Markings) {
        copy.HasPicture = FlagTrue;
        copy.Picture.PictureIndex = 0;
        copy.Picture.PictureWidth = 10000;
        copy.Picture.PictureHeight = 10000;
    }
    for (auto& marking : target.Markings) {
        marking.Right = marking.Left + 20000;
        marking.Bottom = marking.Top + 8000;
    }
    project::PasteAll();
    EXPECT_EQ(target.Markings[1].Picture.PictureWidth, 8000);
    EXPECT_EQ(target.Markings[1].Picture.PictureHeight, 8000);
    EXPECT_EQ(target.Markings[1].Lines[0], "k0");
    EXPECT_EQ(target.Markings[1].Format.FontHeight, 30);
}

TEST_F(PasteAllTest, PicturesOfAnotherProjectAreNotCarried) {
    auto& target = CopyTagAndTarget(2, 2);
    // The path is the same as in the current project and only the project name differs, and that
    // alone is enough to drop the picture. The text is still pasted.
    AllMarkingsCopy.Pictures = {"Elsewhere.mpr", {"/p/a.bmp"}};
    Projects[0].Pictures = {"/p/a.bmp"};
    Projects[0].LastPicture = 0;
    AllMarkingsCopy.Markings[1].HasPicture = FlagTrue;
    AllMarkingsCopy.Markings[1].Picture.PictureIndex = 0;
    project::PasteAll();
    EXPECT_EQ(target.Markings[3].HasPicture, FlagFalse);
    EXPECT_EQ(target.Markings[3].Picture.PictureIndex, -1);
    EXPECT_EQ(target.Markings[3].Lines[0], "k1");
}

// Only the first copied field asks for four lines, too many for a height of 3500. Its target at
// index 1 is cleared, including the old text, while the second field is still pasted at index 3:
// one failing field does not stop the rest.
TEST_F(PasteAllTest, TooManyLinesClearsTheTargetAndReports) {
    auto& target = CopyTagAndTarget(2, 2);
    AllMarkingsCopy.Markings[0].Format.LineCount = 4;
    for (auto& marking : target.Markings)
        marking.Bottom = marking.Top + 3500;
    Fill(target.Markings[1], "old");
    project::PasteAll();
    EXPECT_EQ(target.Markings[1].Filled, FlagFalse);
    EXPECT_EQ(target.Markings[3].Lines[0], "k1");
    EXPECT_EQ(BoxTexts(), Lines{"msg080"});
}

TEST_F(PasteAllTest, OneStraightMarkingPerTagPastesOnlyTheRadialOnes) {
    auto& target = CopyTagAndTarget(1, 1, 3);
    AllMarkingsCopy.RadialMarkings[2].Filled = FlagTrue;
    AllMarkingsCopy.RadialMarkings[2].Lines[0] = "r2";
    AllMarkingsCopy.RadialMarkings[2].Format.LineCount = 1;
    target.HasRadialMarkings = FlagTrue;
    target.RadialMarkings = AllMarkingsCopy.RadialMarkings;
    // The three copied radial markings are put in twice, which gives the two-tag target the same
    // three per tag as the copy.
    target.RadialMarkings.insert(target.RadialMarkings.end(), AllMarkingsCopy.RadialMarkings.begin(),
                                 AllMarkingsCopy.RadialMarkings.end());
    // The numbers become 0, 0, 1, 1, 2, 2, which is the field-by-field order of the straight
    // markings. Radial field 2 of tag 1 is thus at index 5.
    for (size_t i = 0; i < 6; ++i)
        target.RadialMarkings[i].MarkingNo = static_cast<int16_t>(i / 2);
    for (auto& marking : target.RadialMarkings)
        marking.Filled = FlagFalse;
    // With one straight marking per tag on both sides, this text must survive the paste.
    Fill(target.Markings[1], "kept");
    project::PasteAll();
    EXPECT_EQ(target.Markings[1].Lines[0], "kept");
    EXPECT_EQ(target.RadialMarkings[5].Lines[0], "r2");
    EXPECT_EQ(CheckProjectInvariants(), "");
}

// Each test copies from slot 2 and pastes into slot 0, so source and target can differ in ring
// width and number of tags.
class PasteRadialTest : public ClipboardTest {
protected:
    // Radial markings copied from slot 2, one per text; targets in slot 0, all selected.
    LabelRecord& CopyAndTargets(const Lines& texts, int32_t targets, int32_t ringWidth = 3000) {
        auto& source = AddLabel(2, "Tag", static_cast<int32_t>(texts.size()), 1, true);
        for (size_t i = 0; i < texts.size(); ++i) {
            auto& marking = source.RadialMarkings[i];
            marking.Filled = FlagTrue;
            marking.Lines[0] = texts[i];
            marking.Format.LineCount = 1;
            marking.Format.FontName = "ISO_3098";
            // Height 30 stands for 3000 micrometres and so fills the default ring width of 3000
            // exactly.
            marking.Format.FontHeight = 30;
            marking.Format.FontWidth = 100;
        }
        Select(2, 0, 0, static_cast<int32_t>(texts.size()) - 1, true);
        project::CopyRadialMarkings();
        // The highlighting of the copied markings is cleared before the targets are added and
        // selected.
        paste->ClearHighlighting(true);
        auto& label = AddLabel(0, "Tag", targets, 1, true);
        // Only the inner radius is moved, so the outer edge stays and OuterRight - InnerRight
        // becomes the requested ring width.
        for (auto& marking : label.RadialMarkings)
            marking.InnerRight = marking.OuterRight - ringWidth;
        Select(0, 0, 0, targets - 1, true);
        return label;
    }
    Lines RadialLines(const LabelRecord& label) const {
        Lines lines;
        for (const auto& marking : label.RadialMarkings)
            lines.push_back(marking.Lines[0]);
        return lines;
    }
};

// Two markings were copied and only one is selected. The refusal comes before any change, so the
// label stays equal and no undo step appears.
TEST_F(PasteRadialTest, FewerSelectedThanCopiedIsRefused) {
    auto& label = CopyAndTargets({"1", "2"}, 1);
    const LabelRecord before = label;
    project::PasteRadialMarking(FlagTrue);
    EXPECT_EQ(BoxTexts(), Lines{"msg077"});
    EXPECT_EQ(label, before);
    EXPECT_EQ(UndoSteps(), 0);
}

// Target i receives copied marking i % 2, so five targets end with a third "1". Checking the
// height on the last target shows that fitting also reaches the repeated ones.
TEST_F(PasteRadialTest, SameSizeRepeatsUnchangedOtherSizeIsFitted) {
    for (const int32_t ringWidth : {3000, 2500}) {
        TearDown();
        SetUp();
        auto& label = CopyAndTargets({"1", "2"}, 5, ringWidth);
        project::PasteRadialMarking(FlagTrue);
        EXPECT_EQ(RadialLines(label), (Lines{"1", "2", "1", "2", "1"}));
        const int32_t expectedHeight = ringWidth == 3000 ? 30 : 24; // 2500 / 100 = 25, stepped down to 24
        EXPECT_EQ(label.RadialMarkings[4].Format.FontHeight, expectedHeight) << ringWidth;
        EXPECT_EQ(NewestUndoKey(), "mnuUndoPaste");
        EXPECT_EQ(CheckProjectInvariants(), "");
    }
}

// Eleven characters of 2400 need 26400, while a quarter circle of radius 2550 is only about 4000
// long. The text is still pasted, but marked as not matching.
TEST_F(PasteRadialTest, TextLongerThanTheRingSegmentDoesNotFit) {
    auto& label = CopyAndTargets({"a long text"}, 1, 2500);
    project::PasteRadialMarking(FlagTrue);
    // Eleven characters of 2.4 mm on a line of radius 2550 run far past the quarter circle.
    EXPECT_EQ(label.RadialMarkings[0].Format.ValueList5.Characters(), 11);
    EXPECT_EQ(label.RadialMarkings[0].Matching, FlagFalse);
    // The mismatch of a single marking is carried up to its segment.
    EXPECT_EQ(CurrentBasePlateRecord().Segments[0].Matching, FlagFalse);
}

TEST_F(PasteRadialTest, ThreeLinesIntoARingForTwoClearsTheTarget) {
    auto& label = CopyAndTargets({"1"}, 1, 2500);
    // The line count is raised in the copied format after copying, so the source never has to hold
    // three lines. Three lines do not go into a ring of 2500, and the old text must not remain in
    // the target.
    RadialMarkingsCopy.Formats[0].LineCount = 3;
    label.RadialMarkings[0].Filled = FlagTrue;
    label.RadialMarkings[0].Lines[0] = "old";
    project::PasteRadialMarking(FlagTrue);
    EXPECT_EQ(label.RadialMarkings[0].Filled, FlagFalse);
    EXPECT_EQ(label.RadialMarkings[0].Lines[0], "");
    EXPECT_EQ(BoxTexts(), Lines{"msg080"});
}

} // namespace

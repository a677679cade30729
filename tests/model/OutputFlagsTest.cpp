// The output flags of the current base plate: built, cleared and set from the dialogs' options.

#include "model/OutputFlags.h"

#include "model/OutputRows.h"
#include "model/ProjectState.h"
#include "tests/model/ModelTestSupport.h"

namespace {

using Flags = std::vector<Flag>;
constexpr Flag T = FlagTrue;
constexpr Flag F = FlagFalse;

// The calls under test read the current base plate and write the global OutputFlagTable, indexed
// by segment and then by label. The usual order is to add labels, build the table with
// SetupOutputFlags, set or clear flags, and compare. Labels added after the build have no entry.
class OutputFlagsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        AddProjectWithPlate("Plotter A3", 3);
        OutputRows.clear();
    }
    void TearDown() override {
        // The flag and row tables are globals that ModelTest::TearDown does not clear itself, so
        // they are emptied here.
        OutputFlagTable.clear();
        OutputRows.clear();
        ModelTest::TearDown();
    }

    SegmentRecord& Segment(int s) { return CurrentBasePlateRecord().Segments[static_cast<size_t>(s)]; }

    // A label of tagCount tags with one marking per tag, and the components asked for, one per tag.
    LabelRecord& AddTagLabel(int s, int tagCount, bool shapes = false, bool separators = false,
                             bool drillings = false) {
        SegmentRecord& segment = Segment(s);
        segment.ElementName = "Element";
        LabelRecord label;
        label.LabelType = "Tag";
        label.HasMarkings = FlagTrue;
        label.HasShapes = ToFlag(shapes);
        label.HasSeparators = ToFlag(separators);
        label.HasDrillings = ToFlag(drillings);
        for (int k = 0; k < tagCount; ++k) {
            label.TagPositions.push_back({});
            label.Markings.push_back({});
            if (shapes)
                label.Shapes.push_back({});
            if (separators)
                label.Separators.push_back({});
            // Two drillings per tag make this array longer than the tag list, which the tests need
            // to check how surplus entries are assigned to tags.
            if (drillings) {
                label.Drillings.push_back({});
                label.Drillings.push_back({});
            }
        }
        // The label is copied into the segment, so the reference returned is to the stored one.
        // Tests change it through that reference before building the table; adding another label
        // to the segment may move it.
        segment.Labels.push_back(label);
        return segment.Labels.back();
    }

    // Matching says whether the text fits its field. It is separate from Filled, so a text can be
    // written and still be left out of the output.
    static void Write(MarkingRecord& marking, bool fits = true, bool selected = false) {
        marking.Filled = FlagTrue;
        marking.Matching = ToFlag(fits);
        marking.Selected = ToFlag(selected);
    }

    // Valid only after SetupOutputFlags and for a segment that has labels, since a free segment's
    // entry is empty.
    LabelOutputFlags& FlagsOf(int s, int j = 0) {
        return OutputFlagTable[static_cast<size_t>(s)][static_cast<size_t>(j)];
    }
};

TEST_F(OutputFlagsTest, SetupSizesArraysOnlyForTheComponentsALabelHas) {
    AddTagLabel(0, 3, true);
    LabelRecord& radial = AddTagLabel(0, 2);
    // The marking entries stay in the label and only the Has flags change. The expected empty
    // Markings array shows that the flags decide which arrays are built, not the number of
    // records.
    radial.HasMarkings = FlagFalse;
    radial.HasRadialMarkings = FlagTrue;
    radial.RadialMarkings.resize(2);
    OutputFlags::SetupOutputFlags();
    ASSERT_EQ(OutputFlagTable.size(), 3u);
    EXPECT_TRUE(OutputFlagTable[1].empty()) << "a free segment has no entry";
    EXPECT_EQ(FlagsOf(0).Tags, (Flags{F, F, F}));
    EXPECT_EQ(FlagsOf(0).Markings, (Flags{F, F, F}));
    EXPECT_EQ(FlagsOf(0).Shapes, (Flags{F, F, F}));
    EXPECT_TRUE(FlagsOf(0).Separators.empty());
    EXPECT_TRUE(FlagsOf(0).Drillings.empty());
    EXPECT_TRUE(FlagsOf(0, 1).Markings.empty());
    EXPECT_EQ(FlagsOf(0, 1).RadialMarkings, (Flags{F, F}));
    // Segment 1 has no label and segment 7 lies beyond the three on the plate; neither call may
    // fail or add entries.
    OutputFlags::SetComponentFlags(1, true, true);
    OutputFlags::SetOutlineFlags(7, true, false, true, false, true);
    EXPECT_TRUE(OutputFlagTable[1].empty()) << "free and unknown segments change nothing";
}

TEST_F(OutputFlagsTest, ComponentFlagsFollowTextFitScopeAndSelection) {
    LabelRecord& label = AddTagLabel(0, 4, true, true);
    Write(label.Markings[0]);
    Write(label.Markings[1], false, true); // too long: never produced
    // A picture without any text. The first case expects marking 2 to be flagged, so a picture
    // counts as content.
    label.Markings[2].HasPicture = FlagTrue;
    Write(label.Markings[3], true, true);
    // Shapes and separators go by whether the tag is filled, not by whether its text fits. Tag 1
    // is filled but its text is too long, so the first case flags its graphics and not its
    // marking.
    label.TagPositions[0].Filled = label.TagPositions[1].Filled = FlagTrue;
    label.TagPositions[3].Filled = label.TagPositions[3].Selected = FlagTrue;
    OutputFlags::SetupOutputFlags();
    // With both options on, everything with content is flagged. Without allTags only the selected
    // tag 3 remains. Without allTexts the markings are limited to the selected one and the
    // graphics are dropped altogether, even for tag 3.
    const struct {
        bool allTags;
        bool allTexts;
        Flags markings;
        Flags graphics;
    } cases[] = {
        {true, true, {T, F, T, T}, {T, T, F, T}},
        {false, true, {F, F, F, T}, {F, F, F, T}},
        {true, false, {F, F, F, T}, {F, F, F, F}},
        {false, false, {F, F, F, T}, {F, F, F, F}},
    };
    for (const auto& c : cases) {
        // The table is not rebuilt between cases, so each call must also clear the flags that the
        // previous case set.
        OutputFlags::SetComponentFlags(0, c.allTags, c.allTexts);
        EXPECT_EQ(FlagsOf(0).Markings, c.markings) << c.allTags << c.allTexts;
        EXPECT_EQ(FlagsOf(0).Shapes, c.graphics) << c.allTags << c.allTexts;
        EXPECT_EQ(FlagsOf(0).Separators, c.graphics) << c.allTags << c.allTexts;
        EXPECT_EQ(FlagsOf(0).Tags, (Flags{F, F, F, F})) << "tags are not component flags";
    }
}

// The operator chose to produce texts that do not fit: they are flagged with the others until the
// table is built again for the next output.
TEST_F(OutputFlagsTest, UnfitTextsAreProducedOnlyWhenTheOperatorChoseSo) {
    LabelRecord& label = AddTagLabel(0, 3, true);
    Write(label.Markings[0]);
    Write(label.Markings[1], false);
    label.TagPositions[0].Filled = label.TagPositions[1].Filled = FlagTrue;
    // Going back to false in the last round shows that the choice does not stick. Marking 2 is
    // never written, so it stays unflagged whatever the choice.
    for (const bool produce : {false, true, false}) {
        // The build has to come before the choice, because building the table resets it; the end
        // of this test checks that with the two calls swapped.
        OutputFlags::SetupOutputFlags();
        OutputFlags::ProduceUnfitTexts(produce);
        OutputFlags::SetComponentFlags(0, true, true);
        EXPECT_EQ(FlagsOf(0).Markings, (Flags{T, ToFlag(produce), F})) << produce;
    }
    OutputFlags::ProduceUnfitTexts(true);
    OutputFlags::SetupOutputFlags();
    OutputFlags::SetComponentFlags(0, true, true);
    EXPECT_EQ(FlagsOf(0).Markings, (Flags{T, F, F})) << "a new output leaves them out again";
}

TEST_F(OutputFlagsTest, EntriesBeyondTheTagsBelongToTagKModN) {
    LabelRecord& label = AddTagLabel(0, 2, false, false, true); // two drillings per tag: 4 entries
    label.TagPositions[1].Filled = FlagTrue;
    OutputFlags::SetupOutputFlags();
    // The first option pair after allTags is for the tag outlines and the second for the
    // drillings. Only the drillings are asked for here, limited to filled tags. Tag 1 of 2 is
    // filled, so entries 1 and 3 are flagged, as 1 mod 2 and 3 mod 2 are both 1.
    OutputFlags::SetOutlineFlags(0, true, false, false, true, false);
    EXPECT_EQ(FlagsOf(0).Drillings, (Flags{F, T, F, T}));
    EXPECT_EQ(FlagsOf(0).Tags, (Flags{F, F}));
}

TEST_F(OutputFlagsTest, OutlineAndFrameOptions) {
    LabelRecord& label = AddTagLabel(0, 3, false, false, true);
    // Tag 0 is only filled, tag 1 only selected and tag 2 both, so each combination of options
    // gives a different pattern.
    label.TagPositions[0].Filled = FlagTrue;
    label.TagPositions[1].Selected = FlagTrue;
    label.TagPositions[2].Filled = label.TagPositions[2].Selected = FlagTrue;
    OutputFlags::SetupOutputFlags();
    // The filled option takes tags 0 and 2, and the all option takes every tag; without allTags
    // either result is cut down to the selected tags 1 and 2. So filled without allTags leaves
    // just tag 2. With neither option nothing is flagged, even for all tags.
    const struct {
        bool allTags, filled, all;
        Flags tags;
    } outlines[] = {
        {true, true, false, {T, F, T}},  {false, true, false, {F, F, T}}, {true, false, true, {T, T, T}},
        {false, false, true, {F, T, T}}, {true, false, false, {F, F, F}},
    };
    for (const auto& c : outlines) {
        OutputFlags::SetOutlineFlags(0, c.allTags, c.filled, c.all, c.filled, c.all);
        EXPECT_EQ(FlagsOf(0).Tags, c.tags);
        EXPECT_EQ(FlagsOf(0).Drillings.size(), 6u);
        // Both option pairs are given the same values, so the first drilling of each tag must
        // match its outline.
        EXPECT_EQ(Flags(FlagsOf(0).Drillings.begin(), FlagsOf(0).Drillings.begin() + 3), c.tags);
    }
    // The second argument chooses between all tags and the selected ones, the third says that
    // frames are the only output. Without the third, empty tags are left out: tag 1 gets no frame
    // in the last call.
    OutputFlags::SetFrameFlags(0, true, true);
    EXPECT_EQ(FlagsOf(0).Tags, (Flags{T, T, T})) << "frames only: every tag, holding text or not";
    OutputFlags::SetFrameFlags(0, false, true);
    EXPECT_EQ(FlagsOf(0).Tags, (Flags{F, T, T}));
    OutputFlags::SetFrameFlags(0, true, false);
    EXPECT_EQ(FlagsOf(0).Tags, (Flags{T, F, T})) << "beside the texts: tags holding text";
}

TEST_F(OutputFlagsTest, ClearingAnUnselectedSegmentClearsEveryFlag) {
    LabelRecord& label = AddTagLabel(0, 2, true, true, true);
    Write(label.Markings[0]);
    label.TagPositions[0].Filled = FlagTrue;
    OutputFlags::SetupOutputFlags();
    OutputFlags::SetComponentFlags(0, true, true);
    OutputFlags::SetOutlineFlags(0, true, false, true, false, true);
    // Component and outline flags are cleared separately, so each half of the test sets both
    // groups, clears one and checks that the other survives.
    OutputFlags::ClearComponentFlags(0);
    EXPECT_EQ(FlagsOf(0).Markings, (Flags{F, F}));
    EXPECT_EQ(FlagsOf(0).Tags, (Flags{T, T})) << "outlines stay";
    OutputFlags::SetComponentFlags(0, true, true);
    OutputFlags::ClearOutlineFlags(0);
    EXPECT_EQ(FlagsOf(0).Tags, (Flags{F, F}));
    EXPECT_EQ(FlagsOf(0).Markings, (Flags{T, F})) << "components stay";
    OutputFlags::SetOutlineFlags(0, true, false, true, false, true);
    OutputFlags::ClearOutputFlags(0);
    // Clearing sets the flags to false but keeps the array sizes: four entries for the drillings
    // of two tags, and none for the radial markings that this label lacks.
    EXPECT_EQ(FlagsOf(0), (LabelOutputFlags{{F, F}, {F, F}, {}, {F, F}, {F, F}, {F, F, F, F}}));
}

// A strip of five fields one below the other (markings at y 0, 10, 20 ...) with six separators at
// y 0, 10, ... 50.
class StripFlagsTest : public OutputFlagsTest {
protected:
    // The strip has one tag position for all its markings, unlike the tag labels above. The number
    // of markings can be lowered while the six separators stay, which leaves separators without a
    // marking to pair with.
    LabelRecord& AddStrip(int markings = 5, int16_t orientation = 2) {
        SegmentRecord& segment = Segment(0);
        segment.ElementName = "Strip";
        LabelRecord label;
        label.LabelType = "Strip";
        label.Orientation = orientation;
        label.HasMarkings = FlagTrue;
        label.HasSeparators = FlagTrue;
        label.TagPositions.resize(1);
        for (int k = 0; k < markings; ++k) {
            MarkingRecord marking;
            // Marking k spans 10k+1 to 10k+9 in both directions, so it lies strictly between
            // separators k and k+1 and the same strip serves either orientation.
            marking.Top = 10 * k + 1;
            marking.Bottom = 10 * k + 9;
            marking.Left = 10 * k + 1;
            marking.Right = 10 * k + 9;
            label.Markings.push_back(marking);
        }
        for (int k = 0; k <= 5; ++k)
            label.Separators.push_back({10 * k, 10 * k, 10 * k, 10 * k});
        segment.Labels.push_back(label);
        // Rows are assigned by hand, as the tests do not calculate them. Only the first of the
        // three is filled in by the tests, through Row().
        OutputRows.assign(1, std::vector<OutputRow>(3));
        return segment.Labels.back();
    }
    OutputRow& Row() { return OutputRows[0][0]; }
};

TEST_F(StripFlagsTest, AnUnusedRowGetsItsSeparatorsOnlyWithoutMarkedSeparators) {
    AddStrip();
    OutputFlags::SetupOutputFlags();
    // With no row in use, last alone flags the final separator 5 and all alone flags the six of
    // them. When both are on they cancel out at the closing separator, leaving 0 to 4. Marked
    // suppresses everything, as there is no produced marking to close.
    const struct {
        bool last, marked, all;
        Flags separators;
    } cases[] = {
        {false, false, false, {F, F, F, F, F, F}}, {true, false, false, {F, F, F, F, F, T}},
        {false, false, true, {T, T, T, T, T, T}},  {true, true, false, {F, F, F, F, F, F}},
        {false, true, true, {F, F, F, F, F, F}},   {true, false, true, {T, T, T, T, T, F}},
    };
    for (const auto& c : cases) {
        OutputFlags::SetTagFlags(0, true, c.last, c.marked, c.all);
        EXPECT_EQ(FlagsOf(0).Separators, c.separators) << c.last << c.marked << c.all;
        EXPECT_EQ(FlagsOf(0).Markings, (Flags{F, F, F, F, F}));
    }
}

TEST_F(StripFlagsTest, UsedRowProducesItsMarkingsUpToTheLastOne) {
    LabelRecord& label = AddStrip();
    // Marking 1 is written but does not fit, marking 2 stays empty and marking 3 is also selected.
    for (int k : {0, 1, 3, 4})
        Write(label.Markings[static_cast<size_t>(k)], k != 1, k == 3);
    // The fourth value is the index of the row's last marking and the fifth that of its closing
    // separator. Marking 4 is written and fits, yet it stays unflagged because it lies past index
    // 3.
    Row() = {FlagTrue, FlagFalse, 40, 3, 4};
    OutputFlags::SetupOutputFlags();
    // Without marked separators, last flags the label's final separator 5 and not the row's own
    // closing separator 4. The second call turns marked on and gets separator 4 instead.
    OutputFlags::SetTagFlags(0, true, true, false, false);
    EXPECT_EQ(FlagsOf(0).Markings, (Flags{T, F, F, T, F}));
    EXPECT_EQ(FlagsOf(0).Separators, (Flags{F, F, F, F, F, T}));
    OutputFlags::SetTagFlags(0, false, true, true, false);
    EXPECT_EQ(FlagsOf(0).Markings, (Flags{F, F, F, T, F})) << "selected markings only";
    EXPECT_EQ(FlagsOf(0).Separators, (Flags{F, F, F, F, T, F})) << "the one closing the produced part";
}

TEST_F(StripFlagsTest, MarkedSeparatorsCloseEveryProducedBlock) {
    LabelRecord& label = AddStrip();
    Write(label.Markings[1]);
    Write(label.Markings[3]);
    // The closing separator 4 is flagged as well, because last is off while all is on; the two
    // agreeing would leave it out. Separator 5 lies beyond the row and stays clear.
    Row() = {FlagTrue, FlagFalse, 40, 3, 4};
    OutputFlags::SetupOutputFlags();
    OutputFlags::SetTagFlags(0, true, false, true, true);
    // Separator k lies just above marking k and belongs to it; 0 and 2 close the blocks from above.
    EXPECT_EQ(FlagsOf(0).Markings, (Flags{F, T, F, T, F}));
    EXPECT_EQ(FlagsOf(0).Separators, (Flags{T, T, T, T, T, F}));
}

TEST_F(StripFlagsTest, PairingStopsAtTheLabelsLastMarking) {
    // Two markings against six separators: the search for a marking to go with a separator must
    // stop at index 1 and not read past the list.
    LabelRecord& label = AddStrip(2);
    Write(label.Markings[0]);
    Write(label.Markings[1]);
    Row() = {FlagTrue, FlagFalse, 20, 1, 5};
    OutputFlags::SetupOutputFlags();
    OutputFlags::SetTagFlags(0, true, false, true, true);
    EXPECT_EQ(FlagsOf(0).Markings, (Flags{T, T}));
    EXPECT_EQ(FlagsOf(0).Separators, (Flags{T, T, F, F, F, T}))
        << "no marking left for separators 2 to 4; 5 is the closing one";
}

TEST_F(StripFlagsTest, SameLastSeparatorAndMarkingPairsNeighbours) {
    LabelRecord& label = AddStrip();
    Write(label.Markings[2]);
    // Last marking and closing separator carry the same index here, whereas the rows above have
    // the separator one or more ahead. Marking 2 then gets separators 1 and 2, not 2 and 3.
    Row() = {FlagTrue, FlagFalse, 40, 4, 4};
    OutputFlags::SetupOutputFlags();
    OutputFlags::SetTagFlags(0, true, true, true, true);
    EXPECT_EQ(FlagsOf(0).Separators, (Flags{F, T, T, F, F, F}))
        << "around marking 2, and the closing one not produced when last and all agree";
}

// Orientation 1 compares horizontal edges instead of vertical ones. The shift puts the separators'
// left edges at 5, 15, 25 and so on, while marking 0 ends at 9. Separator 0 is therefore not
// beyond it, and separator 1 at 15 is the first that is.
TEST_F(StripFlagsTest, UprightStripsPairByRightAndLeft) {
    LabelRecord& label = AddStrip(5, 1);
    for (auto& separator : label.Separators)
        separator.Left += 5;
    Write(label.Markings[0]);
    // The row ends with marking 0 and closes with separator 3, so separator 2 between them belongs
    // to no produced marking and stays clear.
    Row() = {FlagTrue, FlagFalse, 40, 0, 3};
    OutputFlags::SetupOutputFlags();
    OutputFlags::SetTagFlags(0, true, false, true, true);
    EXPECT_EQ(FlagsOf(0).Separators, (Flags{T, T, F, T, F, F}))
        << "separator 1 is the first right of marking 0; 0 closes it on the left, 3 closes the row";
}

} // namespace

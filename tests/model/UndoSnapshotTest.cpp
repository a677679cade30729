// The undo ring's snapshots: a project comes back exactly as it was kept, and a snapshot taken
// beside an earlier one shares the blocks of records the step left alone.

#include "model/UndoSnapshot.h"

#include <gtest/gtest.h>

namespace {

using UndoRedo::ProjectSnapshot;
using UndoRedo::SharedBlocks;

// Checks that a project survives the way into a snapshot and back, and that snapshots share
// unchanged blocks without affecting one another. Equal contents would not prove sharing, so the
// tests compare the addresses of records. The tag count makes the record lists span several
// blocks, so that a change in one can be told from its neighbours.
constexpr std::size_t Tags = 1300; // two full blocks and a part of one

// Builds the same value at each call, so a test can compare with a fresh one after changing its
// own. The numbered texts and positions make a record that lands at the wrong index show up.
ProjectRecord Project() {
    ProjectRecord project;
    project.FileName = "Kept.mpr";
    project.LastBasePlate = 1;
    project.Pictures = {"a.bmp"};
    project.BasePlates.resize(2);
    for (BasePlateRecord& plate : project.BasePlates) {
        plate.BasePlateName = "Plate";
        plate.Segments.resize(2);
        SegmentRecord& segment = plate.Segments[1];
        segment.ElementName = "Element";
        segment.Labels.resize(1);
        LabelRecord& label = segment.Labels[0];
        label.LabelName = "Label";
        label.ReservedText = "kept";
        label.TagPositions.resize(Tags);
        label.Markings.resize(Tags);
        label.RadialMarkings.resize(3);
        label.Shapes.resize(2);
        label.Separators.resize(1);
        label.Drillings.resize(4);
        for (std::size_t t = 0; t < Tags; ++t) {
            label.Markings[t].Lines[0] = "Tag " + std::to_string(t);
            label.TagPositions[t].Left = static_cast<int32_t>(t);
        }
        label.Drillings[3].Right = 5;
    }
    return project;
}

// Returns a reference into the snapshot, not a copy, since the address comparisons need the stored
// records themselves.
const UndoRedo::LabelSnapshot& LabelOf(const ProjectSnapshot& snapshot, std::size_t plate) {
    return snapshot.BasePlates[plate].Segments[1].Labels[0];
}

TEST(UndoSnapshot, TheProjectComesBackExactlyAndIsLeftAsItWas) {
    ProjectRecord project = Project();
    // Copied before the snapshot is taken, so that a change SnapshotOf made to its argument would
    // show.
    const ProjectRecord original = project;
    const ProjectSnapshot snapshot = UndoRedo::SnapshotOf(project, nullptr);
    EXPECT_EQ(project, original);
    EXPECT_EQ(UndoRedo::ProjectOf(snapshot), original);
    EXPECT_EQ(snapshot.LastBasePlate, 1);
    EXPECT_EQ(LabelOf(snapshot, 0).Markings.size(), Tags);
    EXPECT_EQ(LabelOf(snapshot, 0).Markings[Tags - 1].Lines[0], "Tag 1299");
    EXPECT_EQ(LabelOf(snapshot, 0).ReservedText, "kept");
}

TEST(UndoSnapshot, ASnapshotSharesTheBlocksTheStepLeftAlone) {
    ProjectRecord project = Project();
    const ProjectSnapshot earlier = UndoRedo::SnapshotOf(project, nullptr);
    project.BasePlates[1].Segments[1].Labels[0].Markings[700].Lines[0] = "Changed";
    // Shortens the list from 1300 to 1299 markings, which touches the last block, while tag 700
    // lies in the middle one.
    project.BasePlates[1].Segments[1].Labels[0].Markings.pop_back();
    const ProjectSnapshot later = UndoRedo::SnapshotOf(project, &earlier);
    EXPECT_EQ(UndoRedo::ProjectOf(later), project);
    // Compared with a fresh project, as the local one has been changed since.
    EXPECT_EQ(UndoRedo::ProjectOf(earlier), Project());

    const auto shared = [&](std::size_t plate, std::size_t tag) {
        return &LabelOf(later, plate).Markings[tag] == &LabelOf(earlier, plate).Markings[tag];
    };
    EXPECT_TRUE(shared(0, 0) && shared(0, 700) && shared(0, Tags - 1)) << "an unchanged plate";
    EXPECT_TRUE(shared(1, 0)) << "the block before the change";
    EXPECT_FALSE(shared(1, 700)) << "the changed block";
    // Index 1298 is the last one both snapshots have; its record is equal in both, but its block
    // lost a record and so is not shared.
    EXPECT_FALSE(shared(1, Tags - 2)) << "the shortened block";
    // Sharing is decided for each record list: the positions stay shared though the markings of
    // the same label changed.
    EXPECT_EQ(&LabelOf(later, 1).TagPositions[5], &LabelOf(earlier, 1).TagPositions[5]);
}

TEST(UndoSnapshot, AChangedBlockIsCopiedAndTheSnapshotsSharingItKeepTheirs) {
    // Two records spill into a second block, and one marking is selected in each block, so the
    // change has to reach both.
    std::vector<MarkingRecord> markings(SharedBlocks<MarkingRecord>::BlockSize + 2);
    markings[1].Selected = FlagTrue;
    markings.back().Selected = FlagTrue;
    const auto earlier = SharedBlocks<MarkingRecord>::Of(markings, nullptr);
    auto later = SharedBlocks<MarkingRecord>::Of(markings, &earlier);
    // Without sharing at the start, the checks below would say nothing about copying.
    ASSERT_EQ(&later[0], &earlier[0]);
    later.ChangeWhere([](const MarkingRecord& m) { return m.Selected != FlagFalse; },
                      [](MarkingRecord& m) { m.Selected = FlagFalse; });
    EXPECT_EQ(later[1].Selected, FlagFalse);
    EXPECT_EQ(later.Records().back().Selected, FlagFalse);
    EXPECT_EQ(earlier[1].Selected, FlagTrue);
    EXPECT_EQ(earlier.Records(), markings);
}

} // namespace

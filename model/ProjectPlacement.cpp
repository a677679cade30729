/*
 * Places an element from the catalogue or the user database on segments of the current base plate.
 * AddElement reads the element's label rows once and passes them to PlaceInto for each segment,
 * which replaces the old labels. BuildLabel then fills the fields, transforms the grid by
 * orientation, lays the tags and adds the components the label type calls for. AddLabels and
 * AddAlternateLabels both take their positions from WalkGrid and find their label by index through
 * LabelAt, so the label must be in its segment before they run.
 */
#include "model/ProjectPlacement.h"

#include "data/CatalogueValues.h"
#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "data/LabelRows.h"
#include "model/DeviceTypes.h"
#include "model/LabelComponents.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectState.h"
#include "shell/ErrorBoundary.h"

#include <string_view>

namespace project {

namespace {

using CheckedMath::Add;

std::vector<LabelRows::ElementLabel> PlacedLabels(const Db::Connection& connection,
                                                  const std::string& elementName, Flag userElement) {
    // A user element keeps orientation 0; the catalogue is asked only for the others.
    int32_t orientation = 0;
    if (userElement == FlagFalse)
        orientation = CatalogueValues::ElementOrientation(elementName);
    return LabelRows::OfElement(connection, elementName, orientation);
}

bool IsEndless(const std::string& labelType) {
    return labelType.starts_with("Endless");
}

bool InOrientationRange(int16_t orientation) {
    return orientation >= 1 && orientation <= 8;
}

void FillLabel(LabelRecord& label, const LabelRows::ElementLabel& row) {
    label.LabelName = row.LabelName;
    label.LabelType = row.LabelType;
    label.Left = row.Left;
    label.Top = row.Top;
    label.FrameType = row.FrameType;
    label.Orientation = row.Orientation;
    label.Radius = row.Radius;
    label.VCount = row.VCount;
    label.HCount = row.HCount;
    // A distance between rows counts only from two rows on; a single row takes its height as the
    // pitch. With Height 50 and VDistance 80, VCount 1 gives 50 and VCount 2 gives 80. Columns
    // follow the same rule, except that an endless label takes HDistance even with HCount 1.
    label.VPitch = label.VCount >= 2 ? row.VDistance : row.Height;
    label.HPitch = label.HCount >= 2 || IsEndless(label.LabelType) ? row.HDistance : row.Width;
}

// An endless label starts with one column of VCount tags; HCount counts the columns that fit.
void SetUpEndless(LabelRecord& label, TagGrid& grid, int32_t hDistance) {
    // Zero would make the division below undefined, and a negative distance would give a negative
    // column count.
    if (hDistance <= 0)
        throw AppError(ErrInvalidProcedureCall, "The tag distance of an endless label must be positive");
    // The division drops a column that does not fit whole: if EndlessLength were 1000, a distance
    // of 300 would give 3 columns.
    label.HCount = CheckedMath::To16(EndlessLength / hDistance);
    label.LastTagInUse = CheckedMath::To16(label.VCount - 1);
    // Limits WalkGrid to one outer pass, so only the first column gets tags while label.HCount
    // keeps the full count.
    grid.VCount = 1;
}

Flag AlternateTakesFirst(const std::string& labelName) {
    return ToFlag(CatalogueValues::AlternateStart(labelName) == 1);
}

// Builds label k of segment s from its row: fields, tags, then the components by label type. A
// label that cannot be laid out (an orientation outside 1 to 8) keeps its place without tags.
void BuildLabel(const Db::Connection& connection, int32_t s, int32_t k, const LabelRows::ElementLabel& row) {
    auto& segment = CurrentBasePlateRecord().Segments[static_cast<size_t>(s)];
    auto& label = segment.Labels[static_cast<size_t>(k)];
    FillLabel(label, row);
    const std::string type = label.LabelType;
    // Endless labels are laid out with orientation 6 whatever their row says, so they always pass
    // the range test.
    const int16_t layoutOrientation = IsEndless(type) ? int16_t{6} : label.Orientation;
    if (!InOrientationRange(layoutOrientation))
        return;
    TagGrid grid = Common::TransformByOrientation(Common::GridOf(segment, row), layoutOrientation);
    const Flag user = segment.UserDefined;

    // A type that matches no branch keeps its fields but gets no tags and no components.
    if (type == "Alternate") {
        Flag take = AlternateTakesFirst(label.LabelName);
        AddAlternateLabels(s, k, take, grid);
        label.HasMarkings = ToFlag(AddStandardMarkings(s, k, user));
    } else if (type == "Container") {
        AddLabels(s, k, grid);
        label.HasMarkings = ToFlag(AddMarkings(connection, s, k));
        label.HasRadialMarkings = ToFlag(AddRadialMarkings(connection, s, k));
        label.HasShapes = ToFlag(AddShapes(connection, s, k));
        label.HasSeparators = ToFlag(AddSeparators(connection, s, k));
        label.HasDrillings = ToFlag(AddDrillings(connection, s, k));
        // Standard markings step in only when the container has none of these four kinds;
        // drillings do not hold them back.
        if (!label.HasMarkings && !label.HasRadialMarkings && !label.HasShapes && !label.HasSeparators)
            label.HasMarkings = ToFlag(AddStandardMarkings(s, k, user));
    } else if (type == "Endless") {
        SetUpEndless(label, grid, row.HDistance);
        AddLabels(s, k, grid);
        label.HasMarkings = ToFlag(AddStandardMarkings(s, k, user));
    } else if (type == "EndlessContainer") {
        SetUpEndless(label, grid, row.HDistance);
        AddLabels(s, k, grid);
        label.HasMarkings = ToFlag(AddMarkings(connection, s, k));
        label.HasShapes = ToFlag(AddShapes(connection, s, k));
        label.HasSeparators = ToFlag(AddSeparators(connection, s, k));
    } else if (type == "Strip") {
        AddLabels(s, k, grid);
        // Separators come first, because their presence decides which way the strip's markings are
        // added.
        label.HasSeparators = ToFlag(AddSeparators(connection, s, k));
        label.HasMarkings =
            ToFlag(label.HasSeparators ? AddStripMarkings(s, k, user) : AddStandardMarkings(s, k, user));
    } else if (type == "Tag") {
        AddLabels(s, k, grid);
        label.HasMarkings = ToFlag(AddStandardMarkings(s, k, user));
        label.HasDrillings = ToFlag(AddDrillings(connection, s, k));
    }
}

void PlaceInto(int32_t s, const Db::Connection& connection, const std::vector<LabelRows::ElementLabel>& rows,
               const std::string& elementName, int32_t fixtureId, Flag userElement,
               const std::string& manufacturerName) {
    auto& segment = CurrentBasePlateRecord().Segments.at(static_cast<size_t>(s));
    segment.ElementName = elementName;
    segment.Matching = FlagTrue;
    segment.FixtureID = fixtureId;
    segment.UserDefined = userElement;
    segment.ManufacturerName = manufacturerName;
    // On other device classes the engraving values of the segment are left untouched.
    if (Common::IsDeviceClass(DeviceState.CurrentDeviceType, Common::DeviceClass::Engraver)) {
        segment.Engraving.EngravingMaterial = CatalogueValues::EngravingMaterial(connection, elementName);
        segment.Engraving.FrameImmersionDepth = CatalogueValues::FrameImmersionDepth(connection, elementName);
    }
    // All labels get their place before the first is built, because the adding functions look up
    // label k by index and growing the array later would invalidate the references in use. Labels
    // of an earlier element are dropped here.
    segment.Labels.assign(rows.size(), LabelRecord());
    for (size_t k = 0; k < rows.size(); ++k)
        BuildLabel(connection, s, static_cast<int32_t>(k), rows[k]);
}

// Writes tag k from the grid position (inner, outer).
void WriteTag(TagPosition& tag, const TagGrid& grid, int32_t inner, int32_t outer) {
    // Turned swaps only the axes of the position, not the tag's size: inner 100 and outer 20 give
    // Left 20 and Top 100, with TagWidth still added to Left.
    tag.Left = grid.Turned ? outer : inner;
    tag.Top = grid.Turned ? inner : outer;
    tag.Right = Add(tag.Left, grid.TagWidth);
    tag.Bottom = Add(tag.Top, grid.TagHeight);
}

// Walks the grid positions in tag order, calling visit(inner, outer) for each.
template <class Visit> void WalkGrid(const TagGrid& grid, Visit&& visit) {
    int32_t outer = grid.Top;
    for (int16_t run = 0; run < grid.VCount; ++run) {
        int32_t inner = grid.Left;
        for (int16_t step = 0; step < grid.HCount; ++step) {
            visit(inner, outer);
            // The pitch is added only between positions, so no coordinate past the last one is
            // computed that could overflow without being used. From Left 0 with HCount 3 and
            // HPitch 10, inner takes 0, 10 and 20.
            if (step + 1 < grid.HCount)
                inner = Add(inner, grid.HPitch);
        }
        if (run + 1 < grid.VCount)
            outer = Add(outer, grid.VPitch);
    }
}

int32_t GridPositions(const TagGrid& grid) {
    if (grid.HCount <= 0 || grid.VCount <= 0)
        return 0;
    // The product is formed in 32 bits, where even 32767 * 32767 fits, so the limit check below
    // sees the true number.
    const int32_t positions = int32_t{grid.HCount} * grid.VCount;
    if (positions > MaxLabelEntries)
        CheckedMath::Overflow();
    return positions;
}

} // namespace

// The reference points into the current base plate's arrays and holds only until Segments or
// Labels is resized.
LabelRecord& LabelAt(int32_t segmentIndex, int32_t labelIndex) {
    auto& segments = CurrentBasePlateRecord().Segments;
    if (segmentIndex < 0 || static_cast<size_t>(segmentIndex) >= segments.size())
        throw AppError(ErrSubscriptOutOfRange, "No segment at index " + std::to_string(segmentIndex));
    auto& labels = segments[static_cast<size_t>(segmentIndex)].Labels;
    if (labelIndex < 0 || static_cast<size_t>(labelIndex) >= labels.size())
        throw AppError(ErrSubscriptOutOfRange, "No label at index " + std::to_string(labelIndex));
    return labels[static_cast<size_t>(labelIndex)];
}

bool AddElement(const std::string& elementName, int32_t fixtureId, Flag userElement,
                const std::string& manufacturerName, Flag allSegments, Flag treeNode) {
    bool placed = false;
    Messages::Guard("Project.AddElement", [&] {
        const Db::Connection& connection = userElement ? conUser : conDatabase;
        const std::vector<LabelRows::ElementLabel> rows = PlacedLabels(connection, elementName, userElement);
        if (rows.empty())
            return;
        const auto& segments = CurrentBasePlateRecord().Segments;
        // With allSegments the run goes from the current segment to the end, not over those before
        // it. Of 5 segments, CurrentSegment 2 fills 2, 3 and 4, and -1 fills 0 to 4; without
        // allSegments only the first of these is filled.
        const int32_t first = CurrentSegment == -1 ? 0 : CurrentSegment;
        const int32_t last = allSegments ? static_cast<int32_t>(segments.size()) - 1 : first;
        for (int32_t s = first; s <= last; ++s) {
            PlaceInto(s, connection, rows, elementName, fixtureId, userElement, manufacturerName);
            if (treeNode)
                ModelNeighbours::Current().AddElementNode(s);
        }
        // Reached only after the last segment, so an element without label rows or a throw on the
        // way leaves it false.
        placed = true;
    });
    return placed;
}

void AddLabels(int32_t segmentIndex, int32_t labelIndex, const TagGrid& grid) {
    Messages::Guard("Project.AddLabels", [&] {
        auto& tags = LabelAt(segmentIndex, labelIndex).TagPositions;
        // GridPositions equals the number of visits WalkGrid makes, zero for an empty grid, so k
        // stays inside the array.
        tags.assign(static_cast<size_t>(GridPositions(grid)), TagPosition());
        size_t k = 0;
        WalkGrid(grid, [&](int32_t inner, int32_t outer) { WriteTag(tags[k++], grid, inner, outer); });
    });
}

// take says whether the next position gets a tag. It is read and written, and comes back holding
// the state a further run would start on; an empty grid leaves it unchanged.
void AddAlternateLabels(int32_t segmentIndex, int32_t labelIndex, Flag& take, const TagGrid& grid) {
    Messages::Guard("Project.AddAlternateLabels", [&] {
        auto& tags = LabelAt(segmentIndex, labelIndex).TagPositions;
        if (GridPositions(grid) == 0) {
            tags.clear();
            return;
        }
        // Positions alternate along a run; a run of even length starts on the state it ended on.
        const auto walk = [&](auto&& visitTaken) {
            int16_t step = 0;
            WalkGrid(grid, [&](int32_t inner, int32_t outer) {
                if (take)
                    visitTaken(inner, outer);
                take = ToFlag(!take);
                // The extra flip after an even run makes the rows stagger. With HCount 4 and take
                // set, the first run takes positions 0 and 2 and the second 1 and 3. With HCount 3
                // the odd number of flips does this by itself: 0 and 2, then 1.
                if (++step == grid.HCount) {
                    step = 0;
                    if (grid.HCount % 2 == 0)
                        take = ToFlag(!take);
                }
            });
        };
        const Flag start = take;
        size_t taken = 0;
        walk([&](int32_t, int32_t) { ++taken; });
        // The counting walk has changed take, so it is put back; otherwise the writing walk could
        // take other positions than those counted, and k could run past the array.
        take = start;
        tags.assign(taken, TagPosition());
        size_t k = 0;
        walk([&](int32_t inner, int32_t outer) { WriteTag(tags[k++], grid, inner, outer); });
    });
}

} // namespace project

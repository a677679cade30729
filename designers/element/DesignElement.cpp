/*
 * Turns stored catalogue and element rows into base plate, segment and label records of the
 * current project. AddDesignBasePlate comes first, as it creates the segments; AddDesignElement
 * then fills segment 0 of the current base plate and has BuildLabel build one label per row. The
 * two share the project records and the indexes CurrentBasePlate and CurrentSegment. Errors thrown
 * on the way end up in the Messages::Guard around each of them.
 */
#include "designers/element/DesignElement.h"

#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "data/DesignerState.h"
#include "data/LabelRows.h"
#include "model/LabelComponents.h"
#include "model/ProjectBasePlates.h"
#include "model/ProjectPlacement.h"
#include "model/ProjectState.h"
#include "model/TagGrid.h"
#include "platform/error/AppError.h"
#include "shell/ErrorBoundary.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

namespace TagDesigning {

namespace {

using CheckedMath::Add;

bool IsElementDesigner() {
    return DesignerKind == DesignerPlotterElement || DesignerKind == DesignerEngraverElement;
}

// A base plate as wide as the work area: its one segment reaches to fullSizeWidth.
void FillFullSizeSegment(SegmentRecord& segment, const LabelRows::PlateSegment& row, int32_t fullSizeWidth) {
    segment.Left = row.Left;
    segment.Top = row.Top;
    segment.Right = fullSizeWidth;
    segment.Bottom = Add(segment.Top, row.Height);
    segment.VisibleLeft = row.VisibleLeft;
    segment.VisibleTop = row.VisibleTop;
    // The visible area stops 1000 micrometres short of the right edge: a width of 600000 gives
    // 599000.
    segment.VisibleRight = CheckedMath::Sub(fullSizeWidth, 1000);
    segment.VisibleBottom = Add(segment.VisibleTop, row.VisibleHeight);
}

// An endless label gets as many runs as fit across the segment at the block's run pitch.
void SetUpEndlessRuns(const SegmentRecord& segment, LabelRecord& label, TagGrid& block) {
    // The pitch is the divisor below, so 0 must not get through; a negative pitch would give a
    // negative number of runs and is stopped as well.
    if (block.VPitch <= 0)
        throw AppError(ErrDivisionByZero,
                       "The tag pitch of the endless label " + label.LabelName + " is not positive");
    // The division drops a partial run: a segment 500000 wide with a pitch of 12000 gets 41 runs.
    // Label and block must carry the same count, and the block must already be turned by the
    // label's orientation, since its VPitch is measured across the segment.
    label.HCount = CheckedMath::To16(CheckedMath::Sub(segment.Right, segment.Left) / block.VPitch);
    block.VCount = label.HCount;
}

void LastTagOfEndless(LabelRecord& label) {
    // The index of the last tag, so 40 positions give 39 and none give -1. It is taken after
    // project::AddLabels has run for the label.
    label.LastTagInUse = CheckedMath::To16(static_cast<int64_t>(label.TagPositions.size()) - 1);
}

// Copies the row into label k of segment 0, then runs the builders its type calls for. The
// builders receive the label merely as indexes, so the record is filled before they run. A type
// not named below keeps the copied fields and gets no tags or components.
void BuildLabel(int32_t k, const LabelRows::ElementLabel& row) {
    SegmentRecord& segment = CurrentBasePlateRecord().Segments.at(0);
    LabelRecord& label = segment.Labels.at(static_cast<size_t>(k));
    label.LabelName = row.LabelName;
    label.LabelType = row.LabelType;
    label.Left = row.Left;
    label.Top = row.Top;
    label.Orientation = row.Orientation;
    label.Radius = row.Radius;
    label.FrameType = row.FrameType;
    TagGrid block = Common::TransformByOrientation(Common::GridOf(segment, row), label.Orientation);
    const Flag user = segment.UserDefined;
    const std::string& type = label.LabelType;
    if (type == "Container") {
        project::AddLabels(0, k, block);
        label.HasMarkings = ToFlag(project::AddMarkings(conUser, 0, k));
        label.HasRadialMarkings = ToFlag(project::AddRadialMarkings(conUser, 0, k));
        label.HasShapes = ToFlag(project::AddShapes(conUser, 0, k));
        label.HasSeparators = ToFlag(project::AddSeparators(conUser, 0, k));
        label.HasDrillings = ToFlag(project::AddDrillings(conUser, 0, k));
        // Drillings do not count as content here. A container with nothing but drillings gets
        // standard markings and has a layout because of the drillings; one with shapes gets no
        // standard markings and has a layout in any case.
        if (!IsSet(label.HasMarkings) && !IsSet(label.HasRadialMarkings) && !IsSet(label.HasShapes) &&
            !IsSet(label.HasSeparators)) {
            label.HasMarkings = ToFlag(project::AddStandardMarkings(0, k, user));
            label.HasLayout = label.HasDrillings;
        } else {
            label.HasLayout = FlagTrue;
        }
    } else if (type == "Endless") {
        // This sets the block's VCount, so it must precede AddLabels, which is handed the block.
        SetUpEndlessRuns(segment, label, block);
        project::AddLabels(0, k, block);
        LastTagOfEndless(label);
        label.HasMarkings = ToFlag(project::AddStandardMarkings(0, k, user));
    } else if (type == "EndlessContainer") {
        SetUpEndlessRuns(segment, label, block);
        project::AddLabels(0, k, block);
        LastTagOfEndless(label);
        label.HasMarkings = ToFlag(project::AddMarkings(conUser, 0, k));
        label.HasShapes = ToFlag(project::AddShapes(conUser, 0, k));
        label.HasSeparators = ToFlag(project::AddSeparators(conUser, 0, k));
        // Set whether or not the three builders found anything, unlike for a plain container.
        label.HasLayout = FlagTrue;
    } else if (type == "Strip") {
        project::AddLabels(0, k, block);
        // Separators are added first because their result picks the kind of markings and also
        // decides whether the strip has a layout.
        label.HasSeparators = ToFlag(project::AddSeparators(conUser, 0, k));
        label.HasMarkings = ToFlag(IsSet(label.HasSeparators) ? project::AddStripMarkings(0, k, user)
                                                              : project::AddStandardMarkings(0, k, user));
        label.HasLayout = label.HasSeparators;
    } else if (type == "Tag") {
        project::AddLabels(0, k, block);
        label.HasMarkings = ToFlag(project::AddStandardMarkings(0, k, user));
        label.HasDrillings = ToFlag(project::AddDrillings(conUser, 0, k));
    }
}

} // namespace

void AddDesignBasePlate(const std::string& basePlateType, int32_t fullSizeWidth) {
    Messages::Guard("Designer.AddDesignBasePlate", [&] {
        const LabelRows::DesignerBasePlate rows =
            LabelRows::DesignerBasePlateSegments(basePlateType, IsElementDesigner());
        // Nothing has been changed up to here, so an unknown type leaves the project and
        // CurrentBasePlate as they were.
        if (rows.Segments.empty())
            return;
        CurrentBasePlate = 0;
        ProjectRecord& design = CurrentProjectRecord();
        // Replaces whatever base plates the project had with a single fresh one. The reference to
        // it is taken afterwards, since assign invalidates earlier references.
        design.BasePlates.assign(1, BasePlateRecord());
        BasePlateRecord& plate = design.BasePlates[0];
        plate.BasePlateName = rows.BasePlateName;
        plate.Zoom = DefaultZoom;
        plate.Segments.assign(rows.Segments.size(), SegmentRecord());
        // A width of 0 means full size just for a lone segment; among several it goes through the
        // loop like the others.
        if (rows.Segments.size() == 1 && rows.Segments[0].Width == 0) {
            FillFullSizeSegment(plate.Segments[0], rows.Segments[0], fullSizeWidth);
            return;
        }
        for (const LabelRows::PlateSegment& row : rows.Segments) {
            // Segment numbers count from 1 and choose the slot, so the rows may come in any order.
            // Three rows allow 1 to 3; 0 or 4 would write outside the vector and throws instead.
            const int32_t number = row.Segment;
            if (number < 1 || static_cast<size_t>(number) > rows.Segments.size())
                throw AppError(ErrSubscriptOutOfRange, "Segment " + std::to_string(number) + " of " +
                                                           plate.BasePlateName + " is outside its rows");
            Common::SetSegmentArea(plate.Segments[static_cast<size_t>(number) - 1], row);
        }
    });
}

void AddDesignElement(const std::string& elementName, bool& isStrip) {
    Messages::Guard("Designer.AddDesignElement", [&] {
        const std::vector<LabelRows::ElementLabel> rows = LabelRows::OfElement(conUser, elementName, 0);
        if (rows.empty())
            return;
        CurrentSegment = 0;
        // Set before any label is built, so the caller has the answer even if a builder fails
        // later.
        isStrip = rows[0].LabelType == "Strip";
        SegmentRecord& segment = CurrentBasePlateRecord().Segments.at(0);
        segment.ElementName = elementName;
        segment.FixtureID = 0;
        // BuildLabel reads this flag from the segment and passes it to the standard and strip
        // marking builders, so it must be set before the loop.
        segment.UserDefined = FlagTrue;
        segment.ManufacturerName = Others.Text("trvManufacturer03");
        // Discards the labels of an element loaded before and makes room for the new ones, which
        // BuildLabel reaches by index.
        segment.Labels.assign(rows.size(), LabelRecord());
        for (size_t k = 0; k < rows.size(); ++k)
            BuildLabel(static_cast<int32_t>(k), rows[k]);
    });
}

} // namespace TagDesigning

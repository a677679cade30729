#include "designers/element/DesignElement.h"

#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "data/DesignerState.h"
#include "data/LabelRows.h"
#include "model/LabelComponents.h"
#include "model/ProjectPlacement.h"
#include "model/ProjectState.h"
#include "model/RowFields.h"
#include "model/TagGrid.h"
#include "platform/error/AppError.h"
#include "shell/ErrorBoundary.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

namespace TagDesigning {

namespace {

using CheckedMath::Add;
using RowFields::Int;
using RowFields::Short;

enum SegmentField : size_t {
    SegName,
    SegNumber,
    SegLeft,
    SegTop,
    SegWidth,
    SegHeight,
    SegVisibleLeft,
    SegVisibleTop,
    SegVisibleWidth,
    SegVisibleHeight,
};

enum LabelField : size_t {
    LabName,
    LabType,
    LabLeft,
    LabTop,
    LabWidth,
    LabHeight,
    LabHCount,
    LabVCount,
    LabHDistance,
    LabVDistance,
    LabOrientation,
    LabRadius,
    LabFrameType,
};

bool IsElementDesigner() {
    return DesignerKind == DesignerPlotterElement || DesignerKind == DesignerEngraverElement;
}

void FillSegment(SegmentRecord& segment, const Db::Rowset::Row& row) {
    segment.Left = Int(row, SegLeft);
    segment.Top = Int(row, SegTop);
    segment.Right = Add(segment.Left, Int(row, SegWidth));
    segment.Bottom = Add(segment.Top, Int(row, SegHeight));
    segment.VisibleLeft = Int(row, SegVisibleLeft);
    segment.VisibleTop = Int(row, SegVisibleTop);
    segment.VisibleRight = Add(segment.VisibleLeft, Int(row, SegVisibleWidth));
    segment.VisibleBottom = Add(segment.VisibleTop, Int(row, SegVisibleHeight));
}

// A base plate as wide as the work area: its one segment reaches to fullSizeWidth.
void FillFullSizeSegment(SegmentRecord& segment, const Db::Rowset::Row& row, int32_t fullSizeWidth) {
    segment.Left = Int(row, SegLeft);
    segment.Top = Int(row, SegTop);
    segment.Right = fullSizeWidth;
    segment.Bottom = Add(segment.Top, Int(row, SegHeight));
    segment.VisibleLeft = Int(row, SegVisibleLeft);
    segment.VisibleTop = Int(row, SegVisibleTop);
    segment.VisibleRight = CheckedMath::Sub(fullSizeWidth, 1000);
    segment.VisibleBottom = Add(segment.VisibleTop, Int(row, SegVisibleHeight));
}

TagGrid BlockOf(const SegmentRecord& segment, const Db::Rowset::Row& row) {
    TagGrid block;
    block.Left = Add(Int(row, LabLeft), segment.Left);
    block.Top = Add(Int(row, LabTop), segment.Top);
    block.TagWidth = Int(row, LabWidth);
    block.TagHeight = Int(row, LabHeight);
    block.HCount = Short(row, LabHCount);
    block.VCount = Short(row, LabVCount);
    block.HPitch = Int(row, LabHDistance);
    block.VPitch = Int(row, LabVDistance);
    return block;
}

// An endless label gets as many runs as fit across the segment at the block's run pitch.
void SetUpEndlessRuns(const SegmentRecord& segment, LabelRecord& label, TagGrid& block) {
    if (block.VPitch <= 0)
        throw AppError(ErrDivisionByZero,
                       "The tag pitch of the endless label " + label.LabelName + " is not positive");
    label.HCount = CheckedMath::To16(CheckedMath::Sub(segment.Right, segment.Left) / block.VPitch);
    block.VCount = label.HCount;
}

void LastTagOfEndless(LabelRecord& label) {
    label.LastTagInUse = CheckedMath::To16(static_cast<int64_t>(label.TagPositions.size()) - 1);
}

void BuildLabel(int32_t k, const Db::Rowset::Row& row) {
    SegmentRecord& segment = CurrentBasePlateRecord().Segments.at(0);
    LabelRecord& label = segment.Labels.at(static_cast<size_t>(k));
    label.LabelName = Db::ToText(row[LabName]);
    label.LabelType = Db::ToText(row[LabType]);
    label.Left = Int(row, LabLeft);
    label.Top = Int(row, LabTop);
    label.Orientation = Short(row, LabOrientation);
    label.Radius = Int(row, LabRadius);
    label.FrameType = Short(row, LabFrameType);
    TagGrid block = Common::TransformByOrientation(BlockOf(segment, row), label.Orientation);
    const Flag user = segment.UserDefined;
    const std::string& type = label.LabelType;
    if (type == "Container") {
        project::AddLabels(0, k, block);
        label.HasMarkings = ToFlag(project::AddMarkings(conUser, 0, k));
        label.HasRadialMarkings = ToFlag(project::AddRadialMarkings(conUser, 0, k));
        label.HasShapes = ToFlag(project::AddShapes(conUser, 0, k));
        label.HasSeparators = ToFlag(project::AddSeparators(conUser, 0, k));
        label.HasDrillings = ToFlag(project::AddDrillings(conUser, 0, k));
        if (!IsSet(label.HasMarkings) && !IsSet(label.HasRadialMarkings) && !IsSet(label.HasShapes) &&
            !IsSet(label.HasSeparators)) {
            label.HasMarkings = ToFlag(project::AddStandardMarkings(0, k, user));
            label.HasLayout = label.HasDrillings;
        } else {
            label.HasLayout = FlagTrue;
        }
    } else if (type == "Endless") {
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
        label.HasLayout = FlagTrue;
    } else if (type == "Strip") {
        project::AddLabels(0, k, block);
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
        const Db::Rowset rows = LabelRows::DesignerBasePlateSegments(basePlateType, IsElementDesigner());
        if (rows.Empty())
            return;
        CurrentBasePlate = 0;
        ProjectRecord& design = CurrentProjectRecord();
        design.BasePlates.assign(1, BasePlateRecord());
        BasePlateRecord& plate = design.BasePlates[0];
        plate.BasePlateName = Db::ToText(rows.At(0, SegName));
        plate.Zoom = DefaultZoom;
        plate.Segments.assign(rows.RecordCount(), SegmentRecord());
        if (rows.RecordCount() == 1 && Int(rows[0], SegWidth) == 0) {
            FillFullSizeSegment(plate.Segments[0], rows[0], fullSizeWidth);
            return;
        }
        for (size_t r = 0; r < rows.RecordCount(); ++r) {
            const int32_t number = Int(rows[r], SegNumber);
            if (number < 1 || static_cast<size_t>(number) > rows.RecordCount())
                throw AppError(ErrSubscriptOutOfRange, "Segment " + std::to_string(number) + " of " +
                                                           plate.BasePlateName + " is outside its rows");
            FillSegment(plate.Segments[static_cast<size_t>(number) - 1], rows[r]);
        }
    });
}

void AddDesignElement(const std::string& elementName, bool& isStrip) {
    Messages::Guard("Designer.AddDesignElement", [&] {
        const Db::Rowset rows = LabelRows::OfElement(conUser, elementName, 0);
        if (rows.Empty())
            return;
        CurrentSegment = 0;
        isStrip = Db::ToText(rows.At(0, LabType)) == "Strip";
        SegmentRecord& segment = CurrentBasePlateRecord().Segments.at(0);
        segment.ElementName = elementName;
        segment.FixtureID = 0;
        segment.UserDefined = FlagTrue;
        segment.ManufacturerName = Others.Text("trvManufacturer03");
        segment.Labels.assign(rows.RecordCount(), LabelRecord());
        for (size_t k = 0; k < rows.RecordCount(); ++k)
            BuildLabel(static_cast<int32_t>(k), rows[k]);
    });
}

} // namespace TagDesigning

#pragma once
// The record tree of an open project: project, base plates, segments with their placed element,
// labels, and per label its tags and components. Fields stand in the order the project file stores
// them. Records own everything below them; assignment is a deep copy of the whole subtree. The
// project model (model/ProjectState.h) owns the open projects; the records live here because the
// data access reads and writes labels and layouts of the user library.
//
// Lengths and coordinates are micrometres, absolute on the base plate (origin top left, y downward),
// except a label's own Left and Top, which are relative to its segment. Flags are 16-bit: True -1.

#include "data/MarkingFormats.h"
#include "plotbinding/NVPlotLibrary.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using Flag = int16_t;
constexpr Flag FlagTrue = -1;
constexpr Flag FlagFalse = 0;

inline Flag ToFlag(bool value) {
    return value ? FlagTrue : FlagFalse;
}

// A stored flag counts as set whatever its non-zero value.
inline bool IsSet(Flag flag) {
    return flag != FlagFalse;
}

// The number of text lines of a marking.
constexpr int MarkingLineCount = 5;
using MarkingLines = std::array<std::string, MarkingLineCount>;
// The longest marking line a project file holds, in bytes of its font's code page (a 16-bit length).
constexpr std::size_t MaxMarkingLineBytes = 65535;
// The longest marking line the program takes in, in bytes of its font's code page: the longest text
// the plotter library draws, so that every text taken can be produced. Project files saved by earlier
// versions may hold longer lines (up to MaxMarkingLineBytes); they are read and saved as they are.
constexpr std::size_t MaxMarkingTextLength = NVPlotLibrary::TextLengthLimit;
// Cuts the line to MaxMarkingTextLength, its memory given back; true when it was longer. Text from
// outside goes through it where it enters (import/RowSink.h, model/MarkingLineCuts.h).
inline bool CutToMarkingLine(std::string& line) {
    if (line.size() <= MaxMarkingTextLength)
        return false;
    line.resize(MaxMarkingTextLength);
    line.shrink_to_fit();
    return true;
}

struct EngravingParameters {
    std::string EngravingMaterial; // "material00" to "material03"
    std::string ReservedText;
    int32_t ReservedValue = 0;
    int32_t FrameImmersionDepth = 0;
    bool operator==(const EngravingParameters&) const = default;
};

struct TagPosition {
    Flag Selected = FlagFalse;
    Flag Filled = FlagFalse;
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    bool operator==(const TagPosition&) const = default;
};

// The picture block of a straight marking; PictureIndex -1 = no picture.
struct MarkingPicture {
    int32_t PictureIndex = -1;
    int32_t PictureFitsHeight = 0;
    int32_t PictureAlignment = 0;
    Flag PictureMirrorX = FlagFalse;
    Flag PictureMirrorY = FlagFalse;
    int32_t PictureLeft = 0;
    int32_t PictureTop = 0;
    int32_t PictureWidth = 0;
    int32_t PictureHeight = 0;
    bool operator==(const MarkingPicture&) const = default;
};

struct MarkingRecord {
    int16_t MarkingNo = 0;
    Flag Selected = FlagFalse;
    Flag Filled = FlagFalse;
    Flag Matching = FlagTrue; // every text line fits (also when there is no text)
    Flag HasPicture = FlagFalse;
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    MarkingFormat Format;
    MarkingPicture Picture;
    MarkingLines Lines;
    bool operator==(const MarkingRecord&) const = default;
};

// Angles are whole degrees, 0 pointing up, counterclockwise (90 left, 180 down, 270 right).
struct RadialMarkingRecord {
    int16_t MarkingNo = 0;
    Flag Selected = FlagFalse;
    Flag Filled = FlagFalse;
    Flag Matching = FlagTrue;
    int32_t CenterX = 0;
    int32_t CenterY = 0;
    int32_t DegreesBegin = 0;
    int32_t DegreesEnd = 0;
    int32_t InnerLeft = 0;
    int32_t InnerTop = 0;
    int32_t InnerRight = 0;
    int32_t InnerBottom = 0;
    int32_t OuterLeft = 0;
    int32_t OuterTop = 0;
    int32_t OuterRight = 0;
    int32_t OuterBottom = 0;
    int32_t StartX = 0; // where the ray at DegreesBegin leaves the outer square
    int32_t StartY = 0;
    int32_t EndX = 0;
    int32_t EndY = 0;
    RadialMarkingFormat Format;
    MarkingLines Lines;
    bool operator==(const RadialMarkingRecord&) const = default;
};

struct ShapeRecord {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    int16_t FrameType = 0;
    bool operator==(const ShapeRecord&) const = default;
};

// A separator line from (Left, Top) to (Right, Bottom).
struct SeparatorRecord {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    bool operator==(const SeparatorRecord&) const = default;
};

struct DrillingRecord {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    int16_t FrameType = 0;
    bool operator==(const DrillingRecord&) const = default;
};

// One label of an element. With n tags, entry t + n * k of a component array is component k of tag t.
struct LabelRecord {
    std::string LabelName;
    std::string LabelType; // "Tag", "Strip", "Container", "Endless", "EndlessContainer", "Alternate"
    int32_t Left = 0;      // relative to the segment's Left
    int32_t Top = 0;
    Flag HasLayout = FlagFalse;
    Flag DesignerHighlight = FlagFalse;
    int16_t FrameType = 0;
    int16_t Orientation = 0; // 1 to 8
    int32_t Radius = 0;
    Flag HasMarkings = FlagFalse;
    Flag HasRadialMarkings = FlagFalse;
    Flag HasShapes = FlagFalse;
    Flag HasSeparators = FlagFalse;
    Flag HasDrillings = FlagFalse;
    int16_t VCount = 0;
    int16_t HCount = 0;
    int32_t VPitch = 0;
    int32_t HPitch = 0;
    int16_t LastTagInUse = 0; // endless labels: tags shown at once, less one
    std::vector<TagPosition> TagPositions;
    std::vector<MarkingRecord> Markings;
    std::vector<RadialMarkingRecord> RadialMarkings;
    std::vector<ShapeRecord> Shapes;
    std::vector<SeparatorRecord> Separators;
    std::vector<DrillingRecord> Drillings;
    std::string ReservedText;
    bool operator==(const LabelRecord&) const = default;
};

// One segment of a base plate and the element placed in it; an empty ElementName is a free segment.
struct SegmentRecord {
    std::string ElementName;
    Flag Selected = FlagFalse;
    Flag Matching = FlagTrue;
    int32_t FixtureID = 0;
    Flag UserDefined = FlagFalse;
    std::string ManufacturerName;
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    int32_t VisibleLeft = 0;
    int32_t VisibleTop = 0;
    int32_t VisibleRight = 0;
    int32_t VisibleBottom = 0;
    std::vector<LabelRecord> Labels;
    EngravingParameters Engraving;
    bool operator==(const SegmentRecord&) const = default;
};

struct BasePlateRecord {
    std::string BasePlateName;
    std::string Caption;
    int32_t ViewX = 0;
    int32_t ViewY = 0;
    float Zoom = 0.0F;
    std::vector<SegmentRecord> Segments; // index = catalogue segment number - 1
    bool operator==(const BasePlateRecord&) const = default;
};

struct ProjectRecord {
    Flag Modified = FlagFalse;
    std::string FileName; // full path; a never-saved project has the bare default name
    std::string DeviceType;
    int32_t LastBasePlate = -1;
    int32_t LastPicture = -1;
    std::vector<BasePlateRecord> BasePlates;
    std::vector<std::string> Pictures;
    bool operator==(const ProjectRecord&) const = default;
};

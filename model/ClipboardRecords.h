#pragma once
// The internal clipboard: one record per kind of copied thing, each holding at most one copy and the
// device type of the project it came from; those that carry markings keep the source project's
// pictures too (model/PictureCarry.h). Only the copy procedures replace them; a paste reads them.
// The records themselves are model/ProjectState.h's.

#include "data/ProjectRecords.h"
#include "model/PictureCarry.h"

#include <cstdint>
#include <string>
#include <vector>

struct BasePlateCopyRecord {
    std::string DeviceType;
    BasePlateRecord BasePlate;
    CopiedPictures Pictures;
};

struct SegmentCopyRecord {
    std::string DeviceType;
    std::string BasePlateName;
    int16_t Slot = 0;
    SegmentRecord Segment;
    CopiedPictures Pictures;
};

struct StripCopyRecord {
    std::string DeviceType;
    std::string BasePlateName;
    std::string ElementName;
    int16_t Slot = 0;
    int16_t LabelIndex = 0;
    int32_t FixtureID = 0;
    Flag UserDefined = FlagFalse;
    std::string ManufacturerName;
    LabelRecord Label;
    CopiedPictures Pictures;
};

// The copied markings of a selection, Format the straight or the radial format. Lines[j] holds the
// lines of copy j; only the first LineCount of its format are written.
template <class Format> struct MarkingsCopyRecord {
    int32_t Count = 0;
    std::string DeviceType;
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<Flag> Filled;
    std::vector<Flag> Matching;
    std::vector<Format> Formats;
    std::vector<MarkingLines> Lines;
};

struct AllMarkingsCopyRecord {
    std::string DeviceType;
    int32_t MarkingUpper = 0;
    int32_t RadialUpper = 0;
    std::vector<MarkingRecord> Markings;
    std::vector<RadialMarkingRecord> RadialMarkings;
    CopiedPictures Pictures;
};

// One copied picture: Count 1 while it holds one, 0 when empty; Picture the copied marking's picture
// block, its number one of the source project's picture table.
struct PictureCopyRecord {
    int32_t Count = 0;
    std::string DeviceType;
    MarkingPicture Picture;
};

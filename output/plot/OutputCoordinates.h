#pragma once
// The one mapping of model points to device points for every plot, engrave and outline pass: the
// label calibration (scale factors per label name, start offset per placement, from the user file),
// then the turn of the y axis onto the 296 mm bed, then the device type's calibration offset.
//
// Differences and sums are 32-bit integer arithmetic that raises an overflow error rather than wrap;
// a scaled value is the double sum of its terms, left to right, rounded half to even.

#include "data/ProjectRecords.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace OutputCoordinates {

// Model y = 0 lies at this device y: the bed height of every plotter and engraver.
inline constexpr int32_t BedHeight = 296000;

struct Point {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const Point&) const = default;
};

// The device type's calibration offset (calX, calY).
struct DeviceOffset {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const DeviceOffset&) const = default;
};

// "x;y", each part a decimal number rounded half to even; anything else is no shift ("0;0").
DeviceOffset ParseCalibration(std::string_view text);
// The calibration offset of the current device type, read once per run.
DeviceOffset CurrentDeviceOffset();

struct ScaleFactors {
    double GroupX = 1.0; // the pitch of the tags from the segment origin
    double GroupY = 1.0;
    double LabelX = 1.0; // distances inside one tag
    double LabelY = 1.0;
};

// Where a pass reads a label's calibration; the user file's tables unless a test gives its own.
class CalibrationSource {
public:
    virtual ~CalibrationSource() = default;
    // False (factors unchanged) without a row.
    virtual bool ScaleFactorsOf(const std::string& labelName, ScaleFactors& factors);
    // False (offset unchanged) without a row.
    virtual bool StartOffsetOf(const std::string& elementName, const std::string& labelName, int32_t left,
                               int32_t top, Point& offset);
};
CalibrationSource& UserFileCalibration();

// The label state of one pass. Enter every label the pass visits, in order, before its items: the
// start offset is read for every label, the scale factors only when the label name changes (also
// across segments). It keeps what it needs of the label, never a reference into the project.
class LabelMapping {
public:
    explicit LabelMapping(DeviceOffset device, CalibrationSource& source = UserFileCalibration());

    void Enter(const SegmentRecord& segment, const LabelRecord& label);

    // A point of item entry j of the entered label with its label calibration, still in the model.
    Point Model(int32_t x, int32_t y, std::size_t entry) const;
    // The same point with the device mapping.
    Point Calibrated(int32_t x, int32_t y, std::size_t entry) const;
    // A point with the device mapping alone (strip lines, radial markings).
    Point Device(int32_t x, int32_t y) const;

private:
    DeviceOffset device_;
    CalibrationSource& source_;
    std::string previousName_;
    bool factorsFound_ = false;
    ScaleFactors factors_;
    bool offsetFound_ = false;
    Point offset_;
    int32_t segmentLeft_ = 0;
    int32_t segmentTop_ = 0;
    std::vector<TagPosition> tags_; // a copy: a pass holds no record across a pump turn
    std::size_t tagCount_ = 0;
};

} // namespace OutputCoordinates

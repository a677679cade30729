/*
 * Turns model points into device points in two steps: the label's calibration, then the device
 * mapping. Enter loads the offset, factors and tag positions of a label, and the point methods
 * only read that state, so a point taken before Enter uses the previous label's values. The
 * calibration rows come through a replaceable source, by default the database.
 */
#include "output/plot/OutputCoordinates.h"

#include "data/CheckedMath.h"
#include "data/DatabaseSettings.h"
#include "model/ContentQueries.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "output/device/SpecialFeaturesRules.h"

#include <optional>

namespace OutputCoordinates {

DeviceOffset ParseCalibration(std::string_view text) {
    const auto offset = SpecialFeatures::ParseCalibration(text);
    if (!offset)
        return {};
    return {offset->first, offset->second};
}

DeviceOffset CurrentDeviceOffset() {
    return ParseCalibration(Common::GetCalibration(DeviceState.CurrentDeviceType));
}

bool CalibrationSource::ScaleFactorsOf(const std::string& labelName, ScaleFactors& factors) {
    return Database::GetScaleFactors(factors.GroupX, factors.GroupY, factors.LabelX, factors.LabelY,
                                     labelName);
}

bool CalibrationSource::StartOffsetOf(const std::string& elementName, const std::string& labelName,
                                      int32_t left, int32_t top, Point& offset) {
    Database::OffsetPair pair;
    if (!Database::GetStartOffsets(pair, elementName, labelName, left, top))
        return false;
    offset = {pair.Left, pair.Top};
    return true;
}

CalibrationSource& UserFileCalibration() {
    // One shared object for all passes; it holds no data of its own.
    static CalibrationSource source;
    return source;
}

LabelMapping::LabelMapping(DeviceOffset device, CalibrationSource& source)
    : device_(device), source_(source) {}

void LabelMapping::Enter(const SegmentRecord& segment, const LabelRecord& label) {
    // Cleared first, so a label without a row does not inherit its predecessor's offset.
    offset_ = {};
    offsetFound_ =
        source_.StartOffsetOf(segment.ElementName, label.LabelName, label.Left, label.Top, offset_);
    if (label.LabelName != previousName_) {
        previousName_ = label.LabelName;
        // Taken with the factors, so following labels of the same name keep the first one's count,
        // while tags_ is replaced for each label.
        tagCount_ = label.TagPositions.size();
        factors_ = {};
        factorsFound_ = source_.ScaleFactorsOf(label.LabelName, factors_);
    }
    segmentLeft_ = segment.Left;
    segmentTop_ = segment.Top;
    tags_ = label.TagPositions;
}

Point LabelMapping::Model(int32_t x, int32_t y, std::size_t entry) const {
    using namespace CheckedMath;
    int32_t modelX = x;
    int32_t modelY = y;
    if (factorsFound_ && tagCount_ > 0 && !tags_.empty()) {
        // The second remainder keeps the index inside tags_ when its size differs from tagCount_:
        // with a count of 4, 3 tags and entry 7, 7 % 4 is 3 and 3 % 3 is 0.
        const TagPosition& tag = tags_[(entry % tagCount_) % tags_.size()];
        // With segment left 1000, tag left 5000, x 5200, GroupX 1.01 and LabelX 1.1: 1000 + 4040 +
        // 220 = 5260.
        modelX = Round(static_cast<double>(segmentLeft_) +
                       static_cast<double>(Sub(tag.Left, segmentLeft_)) * factors_.GroupX +
                       static_cast<double>(Sub(x, tag.Left)) * factors_.LabelX);
        modelY = Round(static_cast<double>(segmentTop_) +
                       static_cast<double>(Sub(tag.Top, segmentTop_)) * factors_.GroupY +
                       static_cast<double>(Sub(y, tag.Top)) * factors_.LabelY);
    }
    // Added after scaling, so the offset itself is never scaled, and it applies without factors
    // too.
    if (offsetFound_) {
        modelX = Add(modelX, offset_.X);
        modelY = Add(modelY, offset_.Y);
    }
    return {modelX, modelY};
}

Point LabelMapping::Calibrated(int32_t x, int32_t y, std::size_t entry) const {
    const Point model = Model(x, y, entry);
    return Device(model.X, model.Y);
}

Point LabelMapping::Device(int32_t x, int32_t y) const {
    using namespace CheckedMath;
    // With y 1000 and an offset of 50 the device y is 296000 - 1000 + 50 = 295050.
    return {Add(x, device_.X), Add(Sub(BedHeight, y), device_.Y)};
}

} // namespace OutputCoordinates

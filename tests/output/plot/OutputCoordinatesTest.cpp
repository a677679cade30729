// The mapping of model points to device points: label calibration, the bed's y axis and the device
// type's calibration offset.

#include "output/plot/OutputCoordinates.h"

#include "platform/error/AppError.h"
#include "tests/output/plot/CountingCalibration.h"

#include <gtest/gtest.h>

namespace {

using namespace OutputCoordinates;

// Checks how model points become device points. Each mapping test puts factors or offsets into a
// scripted calibration source, builds a LabelMapping with a device offset, calls Enter with a
// segment and a label, then asks for points. Rows are looked up at Enter, so they have to be in
// the source before it. Calibrated applies the label's factors and offset, Device leaves them out,
// and both measure Y from BedHeight.
SegmentRecord Segment(int32_t left, int32_t top, const std::string& element = "E") {
    SegmentRecord segment;
    segment.ElementName = element;
    segment.Left = left;
    segment.Top = top;
    return segment;
}

LabelRecord Label(const std::string& name, std::vector<TagPosition> tags, int32_t left = 0, int32_t top = 0) {
    LabelRecord label;
    label.LabelName = name;
    label.Left = left;
    label.Top = top;
    label.TagPositions = std::move(tags);
    return label;
}

TagPosition Tag(int32_t left, int32_t top) {
    TagPosition tag;
    tag.Left = left;
    tag.Top = top;
    return tag;
}

// A text counts only as a whole: "a;1" gives no shift at all, not {0, 1}. Halves round to even, so
// 2.5 gives 2 and 3.5 gives 4, while a blank, an exponent or a third field refuses the text.
TEST(ParseCalibrationTest, TwoDecimalsElseNoShift) {
    const struct {
        const char* text;
        DeviceOffset offset;
    } cases[] = {
        {"-150;250", {-150, 250}}, {"0;0", {0, 0}},   {"2.5;3.5", {2, 4}}, {"12;-0.5", {12, 0}},
        {"150", {0, 0}},           {"a;1", {0, 0}},   {"1;", {0, 0}},      {"", {0, 0}},
        {"1 ;2", {0, 0}},          {"1e3;2", {0, 0}}, {"9e99;1", {0, 0}},  {"3;4;5", {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseCalibration(c.text), c.offset) << c.text;
}

TEST(LabelMappingTest, ScaledPointsRoundHalfToEven) {
    CountingCalibration source;
    // The first pair scales the way from segment to tag, the second the way from tag to point, X
    // before Y: 500 * 1.002 + 300 * 0.998 = 800.4.
    source.factors["L"] = {1.002, 1.0, 0.998, 1.0};
    LabelMapping mapping({0, 0}, source);
    const SegmentRecord segment = Segment(0, 0);
    const LabelRecord label = Label("L", {Tag(500, 0)});
    mapping.Enter(segment, label);
    EXPECT_EQ(mapping.Calibrated(800, 0, 0).X, 800) << "nearest(0 + 501 + 299.4)";

    source.factors["H"] = {1.0, 1.0, 0.5, 0.5};
    const LabelRecord halves = Label("H", {Tag(0, 0)});
    mapping.Enter(segment, halves);
    EXPECT_EQ(mapping.Calibrated(5, 7, 0), (Point{2, BedHeight - 4})) << "2.5 gives 2, 3.5 gives 4";
}

TEST(LabelMappingTest, WithoutRowsPointsStayAndTheBedTurnsY) {
    CountingCalibration source;
    source.offsets[{"E", "L", 0, 0}] = {0, 200};
    LabelMapping mapping({-150, 250}, source);
    const SegmentRecord segment = Segment(1000, 2000);
    const LabelRecord label = Label("L", {Tag(1000, 2000)});
    mapping.Enter(segment, label);
    // X is 800 - 150. Y first takes the label offset, 500 + 200 = 700, is then turned by the bed
    // height, and the device offset of 250 is added after the turn.
    EXPECT_EQ(mapping.Calibrated(800, 500, 0), (Point{650, 296000 - 700 + 250}));
    EXPECT_EQ(mapping.Device(800, 500), (Point{650, 296000 - 500 + 250})) << "no label calibration";

    source.factors["L"] = {1.0, 1.0, 1.0, 1.0};
    LabelMapping unit({0, 0}, source);
    unit.Enter(segment, label);
    EXPECT_EQ(unit.Calibrated(1234, 5678, 0), (Point{1234, BedHeight - 5878})) << "factors of 1000 per mille";
}

TEST(LabelMappingTest, EntriesUseTheirTagAndTheGroupPitch) {
    CountingCalibration source;
    source.factors["L"] = {2.0, 3.0, 1.0, 1.0};
    LabelMapping mapping({0, 0}, source);
    const SegmentRecord segment = Segment(100, 200);
    const LabelRecord label = Label("L", {Tag(100, 200), Tag(1100, 1200)});
    mapping.Enter(segment, label);
    // X runs 1000 from segment to tag 1, doubled, plus 50 from tag to point; with tag 0 it would
    // be 100 + 0 + 1050 = 1150.
    EXPECT_EQ(mapping.Calibrated(1150, 1210, 1), (Point{100 + 2000 + 50, BedHeight - (200 + 3000 + 10)}));
    EXPECT_EQ(mapping.Calibrated(1150, 1210, 3), mapping.Calibrated(1150, 1210, 1)) << "entry 3 is tag 1";
}

TEST(LabelMappingTest, QueriesPerLabelAndPerChangeOfName) {
    CountingCalibration source;
    source.factors["A"] = {1.0, 1.0, 1.0, 1.0};
    source.offsets[{"E", "A", 0, 0}] = {10, 0};
    source.offsets[{"E", "A", 5000, 0}] = {20, 0};
    LabelMapping mapping({0, 0}, source);
    const SegmentRecord first = Segment(0, 0);
    const SegmentRecord second = Segment(0, 0);
    const LabelRecord a1 = Label("A", {Tag(0, 0)}, 0, 0);
    const LabelRecord a2 = Label("A", {Tag(0, 0)}, 5000, 0);
    const LabelRecord b = Label("B", {Tag(0, 0)});
    mapping.Enter(first, a1);
    EXPECT_EQ(mapping.Calibrated(0, 0, 0).X, 10);
    mapping.Enter(first, a2);
    EXPECT_EQ(mapping.Calibrated(0, 0, 0).X, 20) << "each placement its own offset";
    mapping.Enter(first, b);
    mapping.Enter(second, b);
    mapping.Enter(second, a1);
    // Five Enter calls ask for factors three times but for an offset each time, since a1 and a2
    // share a name yet lie at different places.
    EXPECT_EQ(source.factorQueries, (std::vector<std::string>{"A", "B", "A"}))
        << "same-named neighbours share one query, also across segments; a returning name is asked again";
    EXPECT_EQ(source.offsetQueries, 5);
}

TEST(LabelMappingTest, OverflowIsAnErrorNotAWrap) {
    CountingCalibration source;
    // With an X offset of INT32_MAX, X = 1 already overflows; INT32_MIN overflows in Y, where it
    // is subtracted from the bed height.
    LabelMapping mapping({INT32_MAX, 0}, source);
    const SegmentRecord segment = Segment(0, 0);
    const LabelRecord label = Label("L", {Tag(0, 0)});
    mapping.Enter(segment, label);
    EXPECT_THROW(mapping.Device(1, 0), AppError);
    EXPECT_THROW(mapping.Device(0, INT32_MIN), AppError);
    source.factors["L"] = {3.0, 1.0, 1.0, 1.0};
    // A fresh mapping without a device offset, so that only the scaling can overflow: 1073741823 *
    // 3 is above INT32_MAX.
    LabelMapping scaled({0, 0}, source);
    const LabelRecord far = Label("L", {Tag(INT32_MAX / 2, 0)});
    scaled.Enter(segment, far);
    EXPECT_THROW(scaled.Calibrated(INT32_MAX / 2, 0, 0), AppError);
}

} // namespace

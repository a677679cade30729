// Where the text passes start marking lines and radial characters.

#include "output/plot/TextPlacement.h"

#include "platform/error/AppError.h"

#include <gtest/gtest.h>

namespace {

using namespace TextPlacement;
using OutputCoordinates::BedHeight;
using OutputCoordinates::Point;

// Rotation is in tenths of a degree. Pitch and height default to 0, which drops the line advance
// and the font height from the expected point, so a test can look at the other terms alone.
MarkingFormat Format(int32_t rotation, int32_t alignment, int32_t pitch = 0, int32_t height = 0) {
    MarkingFormat format;
    format.Rotation = rotation;
    format.Alignment = alignment;
    format.LinePitch = pitch;
    format.FontHeight = height;
    return format;
}

TEST(TextPlacementTest, TheTwelveCodes) {
    const Point anchor{10000, 20000};
    const int32_t d = 4000, h = 30, l = 7;
    const int32_t i = 1;
    const struct {
        int32_t rotation, alignment;
        Point at;
    } cases[] = {
        {0, 0, {10000, BedHeight - 24000 + 150}},    {0, 2, {9993, BedHeight - 24000 + 150}},
        {0, 6, {9996, BedHeight - 24000 + 150}},     {900, 0, {10000 + 4000 - 150, BedHeight - 20000}},
        {900, 2, {13850, BedHeight - 20007}},        {900, 6, {13850, BedHeight - 20004}},
        {1800, 0, {10000, BedHeight - 16000 - 150}}, {1800, 2, {10007, BedHeight - 16000 - 150}},
        {1800, 6, {10004, BedHeight - 16000 - 150}}, {2700, 0, {10000 - 4000 + 150, BedHeight - 20000}},
        {2700, 2, {6150, BedHeight - 20000 + 7}},    {2700, 6, {6150, BedHeight - 20000 + 4}},
    };
    for (const auto& c : cases) {
        const TextPoint point = LinePoint(anchor, i, Format(c.rotation, c.alignment, d, h), l, false, {});
        // The sum identifies the failing case: 902 is rotation 900 with alignment 2.
        EXPECT_EQ(point.At, c.at) << c.rotation + c.alignment;
        EXPECT_EQ(point.Angle, c.rotation / 10) << c.rotation + c.alignment;
    }
}

// Rounding applies to the finished coordinate, not to the half length: 1000 - 2.5 = 997.5 gives
// 998. The literal 282150 is BedHeight - 14000 + 150. In the turned case X is 5000 + 2 * 3000 - 5
// * 20 = 10900, and the last argument is added in device axes after the rotation.
TEST(TextPlacementTest, ThePartsExamples) {
    EXPECT_EQ(LinePoint({1000, 0}, 0, Format(0, 6), 5, false, {}).At.X, 998);
    EXPECT_EQ(LinePoint({1000, 0}, 0, Format(0, 6), 7, false, {}).At.X, 996) << "996.5 to the even neighbour";
    EXPECT_EQ(LinePoint({0, 10000}, 1, Format(0, 0, 4000, 30), 0, false, {}).At.Y, 282150);
    const TextPoint turned = LinePoint({5000, 8000}, 2, Format(900, 0, 3000, 20), 0, false, {-150, 250});
    EXPECT_EQ(turned.At, (Point{10900 - 150, BedHeight - 8000 + 250}));
    EXPECT_EQ(LinePoint({0, 0}, 2, Format(0, 0, 3000), 0, false, {}).At.Y,
              LinePoint({0, 0}, 0, Format(0, 0, 3000), 0, false, {}).At.Y - 6000)
        << "an empty line 1 keeps its place";
}

// Inverse adds one whole length along the writing direction, on top of the alignment. With
// alignment 2 at 1800 the two shifts cancel, so the start stays at 10000.
TEST(TextPlacementTest, InverseLinesStartAtTheOtherEnd) {
    const int32_t l = 4000;
    EXPECT_EQ(LinePoint({10000, 0}, 0, Format(1800, 2), l, true, {}).At.X, 10000 + l - l);
    EXPECT_EQ(LinePoint({10000, 0}, 0, Format(1800, 0), l, true, {}).At.X, 10000 - l);
    EXPECT_EQ(LinePoint({10000, 0}, 0, Format(0, 0), l, true, {}).At.X, 10000 + l);
    EXPECT_EQ(LinePoint({0, 1000}, 0, Format(900, 0), l, true, {}).At.Y, BedHeight - 1000 + l);
    EXPECT_EQ(LinePoint({0, 1000}, 0, Format(2700, 0), l, true, {}).At.Y, BedHeight - 1000 - l);
}

TEST(TextPlacementTest, AnUnknownCodeIsAnErrorOfThePass) {
    EXPECT_THROW(LinePoint({0, 0}, 0, Format(450, 0), 10, false, {}), AppError);
    EXPECT_THROW(LinePoint({0, 0}, 0, Format(900, 4), 10, false, {}), AppError);
}

// The first call overflows in the line advance, 2 * INT32_MAX, the second only when the offset of
// 1 is added to X.
TEST(TextPlacementTest, OverflowIsAnError) {
    EXPECT_THROW(LinePoint({0, 0}, 2, Format(0, 0, INT32_MAX), 0, false, {}), AppError);
    EXPECT_THROW(LinePoint({INT32_MAX, 0}, 0, Format(0, 0), 0, false, {1, 0}), AppError);
}

// Half the length, 300, is taken off along the writing direction: from X at angle 0, from Y at
// 900.
TEST(TextPlacementTest, RadialCharactersAreCentredOnTheirReferencePoint) {
    const TextPoint flat = CharacterPoint(50000, 60000, 1000, 2000, 0, 600, {10, 20});
    EXPECT_EQ(flat.At, (Point{50000 + 1000 - 300 + 10, BedHeight - 60000 + 2000 + 20}));
    EXPECT_EQ(flat.Angle, 0);
    const TextPoint up = CharacterPoint(50000, 60000, 1000, 2000, 900, 600, {});
    EXPECT_EQ(up.At, (Point{51000, BedHeight - 60000 + 2000 - 300})) << "half its length below on the device";
    EXPECT_EQ(up.Angle, 90);
    EXPECT_EQ(CharacterPoint(0, 0, 0, 0, 455, 0, {}).Angle, 46) << "45.5 degrees to the even neighbour";
}

// X is 1000 + 500 + 100 = 1600, Y is 9000 - 700 + 200 = 8500: the Y origin is subtracted, while
// the start offset is added on both axes. The source reports no scale factors, and Enter selects
// the label before Anchor asks for tag 0.
TEST(TextPlacementTest, AnchorGoesThroughTheLabelCalibration) {
    class Offsets : public OutputCoordinates::CalibrationSource {
    public:
        bool ScaleFactorsOf(const std::string&, OutputCoordinates::ScaleFactors&) override { return false; }
        bool StartOffsetOf(const std::string&, const std::string&, int32_t, int32_t, Point& offset) override {
            offset = {100, 200};
            return true;
        }
    } source;
    OutputCoordinates::LabelMapping mapping({}, source);
    SegmentRecord segment;
    LabelRecord label;
    label.TagPositions.resize(1);
    mapping.Enter(segment, label);
    MarkingRecord marking;
    marking.Left = 1000;
    marking.Bottom = 9000;
    marking.Format.OriginX = 500;
    marking.Format.OriginY = 700;
    EXPECT_EQ(Anchor(mapping, marking, 0), (Point{1600, 8500}));
}

} // namespace

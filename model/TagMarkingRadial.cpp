/*
 * Lays out the text lines of a radial marking on circles within its ring and checks texts for
 * characters with ascenders or descenders. CalculateTextLength gives each line a radius, has
 * MeasureRadialLine supply the angle steps, picks a start angle from alignment and direction, and
 * then writes position and angle per character into the format's value lists. Matching starts as
 * true and is cleared as soon as a line cannot be placed or exceeds the segment.
 */
#include "model/TagMarking.h"

#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "model/TagMarkingRadialAngles.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace TagMarking {

namespace {

using CheckedMath::Pi;
constexpr int32_t FullTurn = 3600;

using CheckedMath::Add;
using CheckedMath::Mul;
using CheckedMath::Round;
using CheckedMath::Sub;

// The angle taken once into 0 to 3599.
int32_t Normalised(int32_t angle) {
    if (angle < 0)
        return Add(angle, FullTurn);
    if (angle >= FullTurn)
        return Sub(angle, FullTurn);
    return angle;
}

} // namespace

void CalculateTextLength(RadialMarkingRecord& marking) {
    RadialMarkingFormat& format = marking.Format;
    marking.Matching = FlagTrue;
    const int32_t n = std::max<int32_t>(format.LineCount, 0);
    const int32_t p = format.LinePitch;
    const int32_t h = format.FontHeight;
    const int32_t rIn = Sub(marking.InnerRight, marking.CenterX);
    const int32_t rOut = Sub(marking.OuterRight, marking.CenterX);
    const int32_t b = marking.DegreesBegin;
    const int32_t e = marking.DegreesEnd;
    const bool anticlockwise = format.Direction == 1;
    // Height of the whole text block across the ring. Half of radii minus block is then the
    // block's inner edge: radii 10000 and 20000 with a block of 8000 start at 11000 and end at
    // 19000, centred on 15000.
    const int32_t block = Add(Mul(n - 1, p), Mul(h, 100));
    const int32_t radii = Add(rIn, rOut);
    const double middleRadius = radii / 2.0;

    int32_t maxIndex = -1;
    for (int32_t i = 0; i < n; ++i)
        maxIndex =
            std::max(maxIndex, static_cast<int32_t>(marking.Lines.at(static_cast<size_t>(i)).size()) - 1);
    for (DynamicArray2D<int32_t>* values : {&format.ValueList1, &format.ValueList2, &format.ValueList3,
                                            &format.ValueList4, &format.ValueList5}) {
        values->Erase();
        values->Resize(n, maxIndex + 1);
    }

    int32_t m = 0;
    if (format.Margin > 0) {
        const int32_t rm = Round(middleRadius);
        // A ring without a middle circle has no margin arc to carry.
        if (rm <= 0) {
            marking.Matching = FlagFalse;
            return;
        }
        m = ChordArc(format.Margin, rm);
    }
    // The added 360 carries a segment across zero: from 350 to 20 degrees gives 30 degrees, or 300
    // tenths.
    const int32_t segmentAngle = Mul((e - b + 360) % 360, 10);
    // Twice the segment's middle in degrees, so 5.0 * sum is the middle in tenths. From 350 to 20
    // the sum is 730, giving 3650, which Normalised turns into 50.
    const int32_t sum = b > e ? Add(Add(b, 360), e) : Add(b, e);
    int32_t angle = 0;
    for (int32_t i = 0; i < n; ++i) {
        const std::string& line = marking.Lines.at(static_cast<size_t>(i));
        if (line.empty())
            continue;
        // Clockwise text has its first line outermost, anticlockwise text has it innermost.
        const int32_t k = anticlockwise ? i : n - 1 - i;
        int32_t r = Round(Sub(radii, block) / 2.0 + static_cast<double>(Mul(k, p)));
        if (r <= 0) {
            marking.Matching = FlagFalse;
            continue;
        }
        const std::optional<RadialLineAngles> measured = MeasureRadialLine(line, r, m, middleRadius, format);
        if (!measured) {
            marking.Matching = FlagFalse;
            continue;
        }
        const std::vector<int32_t>& steps = measured->steps;
        int32_t total = measured->stepSum;
        const int32_t lastArc = measured->lastAdvanceArc;
        const int32_t q = measured->lastLengthArc;
        int32_t d = 0;
        if (format.Alignment == 6) {
            // The steps end at the middle of the last character, so its other half is added. For
            // centred text d is half the difference between advance and drawn length: 600 and 400
            // give 100.
            total = Round(total + ArcTenths(lastArc, r));
            d = Round(Sub(lastArc, q) / 2.0);
        } else {
            total = Round(total + ArcTenths(q, r));
        }
        // Alignment 0, 2 or 6 plus direction 0 or 1. Clockwise text runs from DegreesEnd with
        // falling angles, anticlockwise text from DegreesBegin with rising ones; steps[0] leads
        // from the line's start to the first character.
        switch (Add(format.Alignment, format.Direction)) {
        case 0:
            angle = Sub(Mul(e, 10), steps[0]);
            break;
        case 1:
            angle = Add(Mul(b, 10), steps[0]);
            break;
        case 2:
            angle = Sub(Add(Mul(b, 10), total), steps[0]);
            break;
        case 3:
            angle = Add(Sub(Mul(e, 10), total), steps[0]);
            break;
        case 6:
            angle = Round(5.0 * sum + total / 2.0 - steps[0]);
            break;
        case 7:
            angle = Round(5.0 * sum - total / 2.0 + steps[0]);
            break;
        default:
            break;
        }
        angle = Normalised(angle);
        // Done after measuring, so the steps still belong to the smaller radius; anticlockwise
        // characters are turned by 1800 and stand on the outer edge of their line.
        if (anticlockwise)
            r = Add(r, Mul(h, 100));
        for (size_t j = 0; j < line.size(); ++j) {
            const auto c = static_cast<int32_t>(j);
            const double radians = angle * Pi / 1800;
            const int32_t x = Round(-std::sin(radians) * r);
            const int32_t y = Round(std::cos(radians) * r);
            format.ValueList3(i, c) = x;
            format.ValueList4(i, c) = y;
            if (format.Alignment == 6) {
                const double sign = anticlockwise ? -1 : 1;
                // Moves the character by d along the tangent in reading direction, which is why
                // the sign follows the direction; lists 3 and 4 keep the unmoved point.
                format.ValueList1(i, c) = Round(x + sign * std::cos(radians) * d);
                format.ValueList2(i, c) = Round(y + sign * std::sin(radians) * d);
            } else {
                format.ValueList1(i, c) = x;
                format.ValueList2(i, c) = y;
            }
            format.ValueList5(i, c) = anticlockwise ? Add(angle, 1800) : angle;
            // The last character has no following step, so reading steps[j + 1] there would leave
            // the vector.
            if (j + 1 < line.size())
                angle = Normalised(anticlockwise ? Add(angle, steps[j + 1]) : Sub(angle, steps[j + 1]));
        }
        if (format.Alignment == 6)
            total = Round(total - d * 1800 / (Pi * r));
        if (total > segmentAngle)
            marking.Matching = FlagFalse;
    }
}

bool ValidateCharactersBelow(const std::string& text, int32_t fontHeight, int32_t ascDescLimit) {
    if (!FontProperties.FontFound || fontHeight <= ascDescLimit)
        return true;
    return std::none_of(text.begin(), text.end(), [](char c) {
        // The cast keeps characters above 127 from arriving as negative values.
        return AscDescFlag(FontProperties.FontIndex, static_cast<unsigned char>(c));
    });
}

bool ValidateCharacters(const std::string& text, int32_t fontHeight, const FontLimits& limits) {
    // Radial texts and rotations 0 and 1800 use the height limit, other rotations the width limit.
    const bool horizontal = RadialMarkingMode != FlagFalse || WorkingMarkingFormat.Rotation == 0 ||
                            WorkingMarkingFormat.Rotation == 1800;
    return ValidateCharactersBelow(text, fontHeight, horizontal ? limits.HeightAscDesc : limits.WidthAscDesc);
}

} // namespace TagMarking

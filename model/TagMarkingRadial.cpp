#include "model/TagMarking.h"

#include "data/CheckedMath.h"
#include "data/DatabaseFontProperties.h"
#include "model/FontsMarking.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "output/NVPlotLibrary.h"

#include <algorithm>
#include <cmath>

namespace TagMarking {

namespace {

constexpr double Pi = 3.14159265358979;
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

// The arc a chord of the length spans on a circle of radius r.
int32_t Arc(int32_t length, int32_t r) {
    return Round(2 * std::atan(0.5 * length / r) * r);
}

// The angle, in tenths of a degree, of an arc of the length on a circle of radius r.
double Tenths(double arc, int32_t r) {
    return arc * 900 / (Pi * r);
}

// One character (or a whole text) measured by the plotter library at the format's height and width.
template <class Measure>
int32_t Measured(Measure& measure, const std::string& text, const RadialMarkingFormat& format) {
    const char* bytes = text.c_str();
    const char* font = CurrentPlotterFont.c_str();
    return measure(&bytes, &font, &format.FontHeight, &format.FontWidth);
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
        m = Arc(format.Margin, rm);
    }
    const int32_t segmentAngle = Mul((e - b + 360) % 360, 10);
    const int32_t sum = b > e ? Add(Add(b, 360), e) : Add(b, e);
    int32_t angle = 0;
    for (int32_t i = 0; i < n; ++i) {
        const std::string& line = marking.Lines.at(static_cast<size_t>(i));
        if (line.empty())
            continue;
        const int32_t k = anticlockwise ? i : n - 1 - i;
        int32_t r = Round(Sub(radii, block) / 2.0 + static_cast<double>(Mul(k, p)));
        if (r <= 0) {
            marking.Matching = FlagFalse;
            continue;
        }
        const int32_t gap = format.Alignment == 0 ? Round(m * r / middleRadius) : 0;
        std::vector<int32_t> steps(line.size());
        int32_t previous = gap;
        int32_t total = 0;
        bool measured = true;
        for (size_t j = 0; j < line.size() && measured; ++j) {
            const int32_t width = Measured(NVPlotLibrary::Plotter_Zeichenlaenge, line.substr(j, 1), format);
            measured = width >= 0;
            const int32_t arc = Arc(width, r);
            steps[j] = Round(Tenths(Add(previous, arc), r));
            total = Add(total, steps[j]);
            previous = arc;
        }
        const int32_t lastLength =
            measured ? Measured(NVPlotLibrary::Plotter_Textlaenge, line.substr(line.size() - 1), format) : -1;
        if (lastLength < 0) {
            marking.Matching = FlagFalse;
            continue;
        }
        const int32_t lastArc = previous;
        int32_t q = Arc(lastLength, r);
        if (format.Alignment == 2)
            q = Round(q + m * r / middleRadius);
        int32_t d = 0;
        if (format.Alignment == 6) {
            total = Round(total + Tenths(lastArc, r));
            d = Round(Sub(lastArc, q) / 2.0);
        } else {
            total = Round(total + Tenths(q, r));
        }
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
                format.ValueList1(i, c) = Round(x + sign * std::cos(radians) * d);
                format.ValueList2(i, c) = Round(y + sign * std::sin(radians) * d);
            } else {
                format.ValueList1(i, c) = x;
                format.ValueList2(i, c) = y;
            }
            format.ValueList5(i, c) = anticlockwise ? Add(angle, 1800) : angle;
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
        return AscDescFlag(FontProperties.FontIndex, static_cast<unsigned char>(c));
    });
}

bool ValidateCharacters(const std::string& text, int32_t fontHeight, const FontLimits& limits) {
    const bool horizontal = RadialMarkingMode != FlagFalse || WorkingMarkingFormat.Rotation == 0 ||
                            WorkingMarkingFormat.Rotation == 1800;
    return ValidateCharactersBelow(text, fontHeight, horizontal ? limits.HeightAscDesc : limits.WidthAscDesc);
}

} // namespace TagMarking

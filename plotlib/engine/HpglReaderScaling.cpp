/*
 * Turns the HP-GL settings in the shared Reader() record into what the engine draws with.
 * ApplyHpglScaling splits the signed scale into size, mirror and rotation, derives the label and
 * text states from the same P1/P2, and then works out the offsets that MapAbsolute adds to every
 * position. ApplyInputWindow sends its corners through MapAbsolute, so it needs the transform and
 * offsets to be up to date. LimitAlongOutside brings far-off points into integer range.
 */
#include "plotlib/engine/HpglReaderScaling.h"

#include "plotlib/engine/Clipping.h"
#include "plotlib/engine/EngineMath.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/HpglReaderState.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/TextPlacement.h"
#include "plotlib/engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace HpglReader {
namespace {

constexpr double DefaultLabelLineFactor = 2.0;
constexpr double CellWidthFactor = 1.5; // a character cell is 1.5 character widths wide
constexpr uint16_t Upright = 9000;

// fmod keeps the sign of its argument, so a negative rest gets a full turn added: 450 becomes 90
// and -90 becomes 270. Infinity and NaN count as 0.
double ReducedBelow360(double degrees) {
    double r = std::isfinite(degrees) ? std::fmod(degrees, 360.0) : 0.0;
    return r < 0.0 ? r + 360.0 : r;
}

// The direction of labels in degrees counter-clockwise from +x.
double DirectionAngle(const HpglReaderState& s) {
    double run = s.Run;
    double rise = s.Rise;
    // Relative run and rise are fractions of the P1/P2 distances. With the default 15200 by 10018
    // units, run 1 and rise 1 give about 33.4 degrees, not 45.
    if (s.RelativeDirection) {
        run *= s.P2X - s.P1X;
        rise *= s.P2Y - s.P1Y;
    }
    // Level directions are exact, without atan2; a run of zero with no rise also gives 180.
    if (rise == 0.0) {
        return run > 0.0 ? 0.0 : 180.0;
    }
    return ReducedBelow360(std::atan2(rise, run) * EngineMath::DegreesPerRadian);
}

struct CharacterSize {
    double Width; // mm, signed
    double Height;
};

CharacterSize SizeOf(const HpglReaderState& s) {
    // With the default P1 and P2, a relative width of 0.0075 is 0.0075 * 15200 * 0.025 = 2.85 mm.
    // The sign is negative when P2 lies left of or below P1, and SetLabelGraphics relies on it.
    // Absolute sizes go from cm to mm.
    if (s.RelativeSize) {
        return {s.CharacterWidth * (s.P2X - s.P1X) * PlotterUnit,
                s.CharacterHeight * (s.P2Y - s.P1Y) * PlotterUnit};
    }
    return {s.CharacterWidth * 10.0, s.CharacterHeight * 10.0};
}

void SetLabelGraphics(const GraphicsState& graphics, const HpglReaderState& s, CharacterSize size) {
    GraphicsState& label = Reader().LabelGraphics;
    label = graphics;
    // The character size is already in mm, so the user scale must not stretch it again; the other
    // fields keep the drawing's values.
    label.XFactor = 1.0;
    label.YFactor = 1.0;
    double rotation = DirectionAngle(s);
    const bool widthNegative = size.Width < 0.0;
    const bool heightNegative = size.Height < 0.0;
    // A mirror stands for a negative width. A negative height is therefore a half turn plus a
    // mirror, and with both negative the half turn alone is enough.
    if (heightNegative) {
        rotation += 180.0;
    }
    label.Mirror = widthNegative != heightNegative ? 1 : 0;
    rotation = ReducedBelow360(rotation + Reader().FileAngle);
    label.Rotation = rotation;
}

void SetTextState(CharacterSize size) {
    const double h = std::fabs(size.Height);
    // The height is a divisor below; an unusable size leaves the previous text state as it was.
    if (h == 0.0 || !std::isfinite(h) || !std::isfinite(size.Width)) {
        return;
    }
    TextState& text = *Engine::Settings.Text;
    text.CharacterHeight = h;
    text.WidthFactor = std::fabs(size.Width) * CellWidthFactor / h;
    text.Slant = Upright;
    text.LineFactor = DefaultLabelLineFactor;
    text.TextFlags =
        static_cast<uint16_t>((text.TextFlags | TextFlag::BaseFromPen) & ~TextFlag::AbsoluteLineDistance);
}

} // namespace

void ApplyHpglScaling() {
    ReaderVariables& r = Reader();
    const HpglReaderState& s = r.Hpgl;
    double sx = PlotterUnit;
    double sy = PlotterUnit;
    if (s.ScalingOn) {
        // Millimetres per user unit: 15200 plotter units across a user range of 0 to 1000 give
        // 15200 * 0.025 / 1000 = 0.38.
        sx = (s.P2X - s.P1X) * PlotterUnit / (s.XMax - s.XMin);
        sy = (s.P2Y - s.P1Y) * PlotterUnit / (s.YMax - s.YMin);
    }
    // The signs are kept for the offset below, because the next step reduces sx and sy to
    // magnitudes.
    const double signedX = sx;
    const double signedY = sy;
    double rotation = 0.0;
    uint8_t mirror = 0;
    if (sx < 0.0 && sy < 0.0) {
        sx = -sx;
        sy = -sy;
        rotation = 180.0;
    } else if (sx < 0.0) {
        sx = -sx;
        mirror = 1;
    } else if (sy < 0.0) {
        sy = -sy;
        mirror = 1;
        rotation = 180.0;
    }
    GraphicsState& graphics = Engine::CurrentGraphicsState();
    graphics.Rotation = ReducedBelow360(rotation + r.FileAngle);
    graphics.XFactor = sx;
    graphics.YFactor = sy;
    graphics.Scale = r.FileScale;
    graphics.Mirror = mirror;

    const CharacterSize size = SizeOf(s);
    SetLabelGraphics(graphics, s, size);
    SetTextState(size);
    // The graphics, label and text states are complete before this call, and the drawing matrix is
    // read only after it.
    TextPlacement::ApplyCurrentDrawingState();
    r.Drawing = &Transforms::Graphics();
    r.Label = &Transforms::Text();

    // (xmin, ymin) lands on P1: the shift, in user units, goes through the same transform as the
    // coordinates, so that the file's scale and angle apply to it too.
    r.OffsetX = r.FileOffsetX;
    r.OffsetY = r.FileOffsetY;
    // Without scaling, coordinates are plotter units already and P1 adds no shift. A zero scale
    // would divide by zero, so then too only the file's offset remains.
    if (s.ScalingOn && signedX != 0.0 && signedY != 0.0) {
        const UserVector shift = {s.P1X * PlotterUnit / signedX - s.XMin,
                                  s.P1Y * PlotterUnit / signedY - s.YMin};
        const Matrix& m = r.Drawing->Main;
        r.OffsetX += shift.x * m[0] + shift.y * m[1];
        r.OffsetY += shift.x * m[2] + shift.y * m[3];
    }
}

// Finds the largest part t of the way that keeps both axes within the limit. From (0, 0) to (2^31,
// 2^30) the x axis gives t = 0.5, and the point becomes (2^30, 2^29). An axis with no finite
// distance stays at its start.
IntVector LimitAlongOutside(IntVector from, UserVector to) {
    const auto inside = [](double v) { return std::fabs(v) <= CoordinateLimit; };
    if (!inside(to.x) || !inside(to.y) || !std::isfinite(to.x) || !std::isfinite(to.y)) {
        double t = 1.0;
        const double dx = to.x - from.x;
        const double dy = to.y - from.y;
        const auto shorten = [&t](double start, double delta) {
            if (std::isfinite(delta) && delta != 0.0 && std::fabs(start + delta) > CoordinateLimit) {
                const double bound = delta > 0.0 ? CoordinateLimit : -CoordinateLimit;
                // The lower bound of 0 stops a start already past the limit from giving a step
                // backwards.
                t = std::min(t, std::max(0.0, (bound - start) / delta));
            }
        };
        shorten(from.x, dx);
        shorten(from.y, dy);
        to = {std::isfinite(dx) ? from.x + t * dx : from.x, std::isfinite(dy) ? from.y + t * dy : from.y};
    }
    // The clamp covers such a start and rounding in the product, so the conversion stays in range.
    return {EngineMath::TruncToInt32(std::clamp(to.x, -CoordinateLimit, CoordinateLimit)),
            EngineMath::TruncToInt32(std::clamp(to.y, -CoordinateLimit, CoordinateLimit))};
}

void ApplyInputWindow() {
    const HpglReaderState& s = Reader().Hpgl;
    if (!s.InputWindowOn) {
        Clipping::SetClipWindow(nullptr);
        return;
    }
    const IntVector a = LimitAlong({}, MapAbsolute(s.WindowX1, s.WindowY1));
    const IntVector b = LimitAlong({}, MapAbsolute(s.WindowX2, s.WindowY2));
    const ClipWindow& limit = Clipping::DefaultWindow;
    // The corners may come in either order; the result is cut to the default window.
    const ClipWindow window = {
        std::max(std::min(a.x, b.x), limit.Left), std::max(std::min(a.y, b.y), limit.Bottom),
        std::min(std::max(a.x, b.x), limit.Right), std::min(std::max(a.y, b.y), limit.Top)};
    Clipping::SetClipWindow(&window);
}

void SetDefaultValues() {
    ReaderVariables& r = Reader();
    const HpglReaderState defaults;
    HpglReaderState& s = r.Hpgl;
    // Copied before the defaults overwrite the record, as P1 and P2 must survive.
    const HpglReaderState kept = s;
    s = defaults;
    s.P1X = kept.P1X;
    s.P1Y = kept.P1Y;
    s.P2X = kept.P2X;
    s.P2Y = kept.P2Y;
    r.Terminator = Etx;
    r.Relative = 0;
    ApplyHpglScaling();
}

void InitializeHpglState() {
    ReaderVariables& r = Reader();
    Geometry::SetDeferredMoves(1);
    Geometry::SetPenState(0);
    r.PenDown = 0;
    r.Relative = 0;
    // The file's scale, offset and angle lie outside this record and stay in force.
    r.Hpgl = HpglReaderState{};
    r.Terminator = Etx;
    ApplyHpglScaling();
    ApplyInputWindow();
    r.LineType = Engine::Settings.LineType;
}

} // namespace HpglReader

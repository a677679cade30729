#include "plotlib/engine/TextPlacement.h"

#include "plotlib/engine/Clipping.h"
#include "plotlib/engine/EngineMath.h"
#include "plotlib/engine/Frames.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/Transform.h"
#include "plotlib/engine/Underline.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace TextPlacement {
namespace {

constexpr double BaseOffsetX = 4.6;    // mm from the field corner
constexpr double BaseLineFactor = 1.3; // of the character height below the corner
constexpr double SearchBack = 250.0;   // mm, mirrored search
constexpr double SearchLength = 200.0;
constexpr double UnitsPerDegreeAlongX = 55153.77777777778; // field width / 90 degrees
constexpr double UnitsPerDegreeAlongY = 12800.0;           // field height / 90 degrees
constexpr IntVector FieldCentre = {TextFieldWidth / 2, TextFieldHeight / 2};
// The line start follows the pen's line only when it moves by at least half a device step.
constexpr int32_t LineStartTolerance = 129;
constexpr double OnLineTolerance = 0.001; // mm

double characterScale = 1.0;
IntVector lastTrackedPen;
// The builds kept while ReusedBuilds live, newest at next - 1; kept on for later ones (a build
// depends on its settings alone).
constexpr size_t kReusedBuilds = 4;
std::array<Transforms::BuildSnapshot, kReusedBuilds> reusedBuilds;
size_t nextReused = 0;
int reusing = 0; // ReusedBuilds alive

IntVector AlongRotation(UserVector v) {
    return Transforms::TransformVector(v, Transforms::Rotation());
}

// The corner of the default text field that text of rotation r starts from.
IntVector FieldCorner(double rotation) {
    // A rotation within a turn (most are) is its own remainder.
    const bool withinTurn = rotation >= 0.0 && rotation < 360.0;
    double r = withinTurn ? rotation : std::isfinite(rotation) ? std::fmod(rotation, 360.0) : 0.0;
    if (r < 0.0) {
        r += 360.0;
    }
    if (r < 90.0) {
        return {0, EngineMath::TruncToInt32((90.0 - r) * UnitsPerDegreeAlongY)};
    }
    if (r < 180.0) {
        return {EngineMath::TruncToInt32((r - 90.0) * UnitsPerDegreeAlongX), 0};
    }
    if (r < 270.0) {
        return {TextFieldWidth, EngineMath::TruncToInt32((r - 180.0) * UnitsPerDegreeAlongY)};
    }
    return {EngineMath::TruncToInt32((360.0 - r) * UnitsPerDegreeAlongX), TextFieldHeight};
}

// Start of the part of a base line of SearchLength mm from start that lies inside the clip window.
bool ClippedStart(IntVector start, IntVector& clipped) {
    Segment s{start, EngineMath::AddSaturated(start, AlongRotation({SearchLength, 0.0}))};
    if (Clipping::ClipSegment(Clipping::GetClipWindow(), s) & ClipCodes::Rejected) {
        return false;
    }
    clipped = s.Start;
    return true;
}

// Mirrored text runs leftwards from the corner: the base point is searched on the base line inside
// the clip window, and on the corner's line when the base line leaves it.
IntVector SearchMirroredBase(IntVector corner, double height) {
    const IntVector p1 =
        EngineMath::AddSaturated(EngineMath::AddSaturated(corner, AlongRotation({-SearchBack, 0.0})),
                                 AlongRotation({0.0, -BaseLineFactor * height}));
    IntVector candidate;
    if (!ClippedStart(p1, candidate)) {
        return FieldCentre;
    }
    const IntVector p2 = EngineMath::AddSaturated(p1, AlongRotation({SearchLength, 0.0}));
    const IntVector above = EngineMath::AddSaturated(p2, AlongRotation({0.0, BaseLineFactor * height}));
    if (Clipping::IsInside(above)) {
        return EngineMath::AddSaturated(candidate, AlongRotation({BaseOffsetX, 0.0}));
    }
    if (!ClippedStart(above, candidate)) {
        return FieldCentre;
    }
    return EngineMath::AddSaturated(candidate, AlongRotation({BaseOffsetX, -BaseLineFactor * height}));
}

// Inside ReusedBuilds: the transforms a build from the settings leaves, put back from a kept build.
bool PutBackBuild(const GraphicsState& graphics, const TextState& text, const LineTypeState& lineType) {
    if (reusing == 0 || lineType.LineType != 1) {
        return false;
    }
    const Transforms::BuildSnapshot::Settings settings =
        Transforms::BuildSnapshot::Read(graphics, text, characterScale);
    for (size_t age = 1; age <= kReusedBuilds; ++age) {
        const Transforms::BuildSnapshot& kept =
            reusedBuilds[(nextReused + kReusedBuilds - age) % kReusedBuilds];
        if (kept.TakenFrom(settings, lineType)) {
            kept.PutBack();
            return true;
        }
    }
    return false;
}

void KeepBuild(const GraphicsState& graphics, const TextState& text, const LineTypeState& lineType) {
    if (reusing != 0) {
        reusedBuilds[nextReused].Take(graphics, text, lineType, characterScale);
        nextReused = (nextReused + 1) % kReusedBuilds;
    }
}

} // namespace

int16_t ApplyDrawingState(const GraphicsState& graphics, TextState& text, const LineTypeState& lineType) {
    Underline::EndUnderline();
    if (!PutBackBuild(graphics, text, lineType)) {
        const int16_t built = Transforms::BuildTransforms(graphics, text, lineType, characterScale);
        if (built != 0) {
            return built;
        }
        KeepBuild(graphics, text, lineType);
    }
    return PlaceTextBase(text, graphics);
}

int16_t ApplyCurrentDrawingState() {
    return ApplyDrawingState(Engine::CurrentGraphicsState(), *Engine::Settings.Text,
                             Engine::Settings.LineType);
}

ReusedBuilds::ReusedBuilds() {
    ++reusing;
}

ReusedBuilds::~ReusedBuilds() {
    --reusing;
}

int16_t PlaceTextBase(TextState& text, const GraphicsState& graphics) {
    if ((text.TextFlags & TextFlag::BaseFromPen) == 0) {
        const IntVector corner = FieldCorner(graphics.Rotation);
        const IntVector base =
            graphics.Mirror
                ? SearchMirroredBase(corner, text.CharacterHeight)
                : EngineMath::AddSaturated(
                      corner, AlongRotation({BaseOffsetX, -BaseLineFactor * text.CharacterHeight}));
        text.BaseX = base.x;
        text.BaseY = base.y;
    }
    TrackTextLine(text, Reanchor);
    return 0;
}

int16_t TrackTextLine(TextState& text, uint16_t mode) {
    const IntVector pen = Geometry::GetCurrentPosition();
    if (mode == RememberPen) {
        lastTrackedPen = pen;
        return 0;
    }
    if (mode == FollowPen && pen == lastTrackedPen) {
        return 0;
    }
    lastTrackedPen = pen;
    const IntVector anchor = Frames::IsFrameOpen() ? Frames::FrameStart() : IntVector{text.BaseX, text.BaseY};
    const UserVector offset = Transforms::InternalToUser(EngineMath::SubtractSaturated(anchor, pen));
    IntVector start = anchor;
    if (!(pen == anchor) && std::fabs(offset.y) >= OnLineTolerance) {
        start = EngineMath::AddSaturated(pen, AlongRotation({offset.x, 0.0}));
        const bool moved = std::abs(int64_t{start.x} - text.LineStartX) >= LineStartTolerance ||
                           std::abs(int64_t{start.y} - text.LineStartY) >= LineStartTolerance;
        if (!moved) {
            return 0;
        }
    }
    text.LineStartX = start.x;
    text.LineStartY = start.y;
    return 0;
}

void CompensateSlant() {
    const TextState& text = *Engine::Settings.Text;
    const int16_t slant = static_cast<int16_t>(text.Slant);
    if (slant > 9000) {
        const double shift =
            std::tan((slant - 9000) / 100.0 * EngineMath::RadiansPerDegree) / text.GlyphUnitX;
        Geometry::MoveByUserVector({shift, 0.0}, &Transforms::Text());
    }
}

double CharacterScale() {
    return characterScale;
}

void ResetTextDrawingState() {
    characterScale = 1.0;
}

} // namespace TextPlacement

/*
 * Takes the pen to the text base, the line start, the base line or the next line, and tests
 * whether a character cell fits the clip window. The fixed points lie in Settings.Text, where
 * NewLine also stores each new line start. Fit is tested by trial moves in measuring mode, so
 * NewLine and CharacterFits save the measuring flag and the measured position and put both back
 * afterwards.
 */
#include "plotlib/engine/TextLines.h"

#include "plotlib/engine/Clipping.h"
#include "plotlib/engine/EngineMath.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/TextPlacement.h"
#include "plotlib/engine/Transform.h"

#include <cmath>

namespace Engine {

namespace TextLines {
namespace {

// Extent of the cell NewLine tests, in multiples of 1 / GlyphUnitY: from 0.5 below the base line
// to 1.3 above it, 1.8 in all.
constexpr double kCellBelow = 0.5;
constexpr double kCellAbove = 1.3;

bool IsMeasuring() {
    return (Geometry::State().Flags & EngineFlags::Measuring) != 0;
}

// True when none of the segments from the pen along the given text-transform vectors is clipped.
bool EdgesInside(const UserVector* edges, int count) {
    // The path starts at CurrentPosition, so in measuring mode the caller must set Measured first.
    const ClipWindow window = Clipping::GetClipWindow();
    IntVector at = CurrentPosition();
    for (int i = 0; i < count; ++i) {
        Segment edge{at,
                     EngineMath::AddSaturated(at, Transforms::TransformVector(edges[i], Transforms::Text()))};
        if (Clipping::ClipSegment(window, edge) != 0) {
            return false;
        }
        // The next corner is computed from the vector again and not read from edge, which
        // ClipSegment was given to work on.
        at = EngineMath::AddSaturated(at, Transforms::TransformVector(edges[i], Transforms::Text()));
    }
    return true;
}

} // namespace

void MoveInText(double x) {
    Geometry::MoveByUserVector({x, 0.0}, &Transforms::Text());
}

IntVector CurrentPosition() {
    return IsMeasuring() ? Geometry::GetMeasuredPosition() : Geometry::GetPenPosition();
}

void ReturnToTextBase() {
    TextState& text = *Settings.Text;
    Geometry::MoveAbsolute({text.BaseX, text.BaseY});
    // This move may change to another line, so the line is anchored again; ReturnToLineStart stays
    // on its line and leaves this out.
    TextPlacement::TrackTextLine(text, TextPlacement::Reanchor);
    TextPlacement::CompensateSlant();
}

void ReturnToLineStart() {
    const TextState& text = *Settings.Text;
    Geometry::MoveAbsolute({text.LineStartX, text.LineStartY});
    TextPlacement::CompensateSlant();
}

void ReturnToBaseLine() {
    TextState& text = *Settings.Text;
    const IntVector pen = CurrentPosition();
    const UserVector offset =
        Transforms::InternalToUser({EngineMath::SubtractSaturated(pen.x, text.LineStartX),
                                    EngineMath::SubtractSaturated(pen.y, text.LineStartY)});
    // Only the part across the line is turned back through the rotation: a pen 3 mm above the line
    // moves 3 mm down, and its place along the line stays.
    const IntVector drop = Transforms::TransformVector({0.0, -offset.y}, Transforms::Rotation());
    // A pen already on the line makes no move and keeps its pen state.
    if (drop.x != 0 || drop.y != 0) {
        Geometry::SetPenState(0);
        Geometry::MoveRelative(drop);
    }
    TextPlacement::TrackTextLine(text, TextPlacement::RememberPen);
}

void NewLine() {
    TextState& text = *Settings.Text;
    // With the flag the distance holds as it stands; without it, a height of 5 and a factor of 1.5
    // give 7.5.
    const double distance = (text.TextFlags & TextFlag::AbsoluteLineDistance) != 0
                                ? text.LineDistance
                                : text.CharacterHeight * text.LineFactor;
    const uint16_t measuringBefore = Geometry::SetMeasuring(1);
    const IntVector measuredBefore = Geometry::GetMeasuredPosition();
    Geometry::State().Measured = {text.LineStartX, text.LineStartY};
    Geometry::MoveByUserVector({0.0, -distance * CurrentGraphicsState().Scale}, &Transforms::Rotation());
    // Must be read before the trial moves below shift the measured position.
    IntVector next = Geometry::GetMeasuredPosition();
    const double gx = text.GlyphUnitX;
    const double gy = text.GlyphUnitY;
    // Goes to the lower left corner of the cell; the four edges then run right, up, left and down,
    // back to this corner.
    Geometry::MoveByUserVector({0.0, -kCellBelow / gy}, &Transforms::Text());
    const UserVector cell[] = {{1.0 / gx, 0.0},
                               {0.0, (kCellBelow + kCellAbove) / gy},
                               {-1.0 / gx, 0.0},
                               {0.0, -(kCellBelow + kCellAbove) / gy}};
    if (!EdgesInside(cell, 4)) {
        next = {text.BaseX, text.BaseY};
    }
    // The caller's mode has to be back before MoveAbsolute, or the real move would count as a
    // trial.
    Geometry::State().Measured = measuredBefore;
    Geometry::SetMeasuring(measuringBefore);
    Geometry::MoveAbsolute(next);
    // Stored in measuring mode too, so whoever only measures has to restore the text settings.
    text.LineStartX = next.x;
    text.LineStartY = next.y;
    TextPlacement::TrackTextLine(text, TextPlacement::RememberPen);
    TextPlacement::CompensateSlant();
}

bool CharacterFits() {
    const TextState& text = *Settings.Text;
    const uint16_t measuringBefore = Geometry::SetMeasuring(1);
    const IntVector measuredBefore = Geometry::GetMeasuredPosition();
    // With measuring switched on, CurrentPosition reads Measured, so outside measuring the pen
    // position has to be loaded into it.
    Geometry::State().Measured = measuringBefore != 0 ? measuredBefore : Geometry::GetPenPosition();
    const double w = 1.0 / text.GlyphUnitX;
    const double h = 1.0 / text.GlyphUnitY;
    const UserVector cell[] = {{w, 0.0}, {0.0, h}, {-w, 0.0}, {0.0, -h}};
    const bool fits = EdgesInside(cell, 4);
    Geometry::State().Measured = measuredBefore;
    Geometry::SetMeasuring(measuringBefore);
    return fits;
}

} // namespace TextLines

} // namespace Engine

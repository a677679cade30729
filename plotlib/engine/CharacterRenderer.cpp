/*
 * Turns one character code per call into pen movement, glyphs or a change of text state. The class
 * table decides whether the code is refused, run as a control, taken as the start of a measuring
 * mark or drawn. Marks and superscripts span several calls: the caller's flags say which is open,
 * while the file-level records hold the details, so flags and records must stay in step.
 */
#include "plotlib/engine/CharacterRenderer.h"

#include "plotlib/engine/Arcs.h"
#include "plotlib/engine/CharacterClassTable.h"
#include "plotlib/engine/CharacterMessages.h"
#include "plotlib/engine/Clipping.h"
#include "plotlib/engine/EngineMath.h"
#include "plotlib/engine/Frames.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/Glyphs.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/TabStops.h"
#include "plotlib/engine/TextLines.h"
#include "plotlib/engine/TextPlacement.h"
#include "plotlib/engine/Transform.h"
#include "plotlib/engine/Underline.h"

namespace Engine {

namespace {

namespace Mark {
constexpr uint16_t Inch = 0x0001;
constexpr uint16_t Millimetre = 0x0002;
constexpr uint16_t Circle = 0x0010;
constexpr uint16_t Cross = 0x0020;
constexpr uint16_t Error = 0x8000;
constexpr uint16_t CircleMark = 21;
} // namespace Mark

constexpr uint8_t kNoMarker = 255;
constexpr uint8_t kSuperscriptMarker = 169;
constexpr double kSuperscriptFactor = 0.7;
constexpr double kSuperscriptRise = 0.8571428571428572;
constexpr double kCentringReach = 387.0;
constexpr double kSecondCentringReach = 198.4;

struct MeasuringMarkSequence {
    uint8_t start = kNoMarker;
    uint16_t modifiers = 0;
    int digits = 0;
    int32_t value = 0;
};

struct SuperscriptSave {
    double height = 0;
    int32_t lineStartX = 0;
    int32_t lineStartY = 0;
    IntVector pen;
    uint8_t marker = kNoMarker;
};

MeasuringMarkSequence sequence;
SuperscriptSave superscript;

// Marks the sequence as failed besides converting the message, so that the next Render call drops
// any half-read measuring mark.
int16_t Fail(uint16_t message) {
    sequence.modifiers |= Mark::Error;
    return static_cast<int16_t>(message);
}

// Where a segment from p along the writing direction ends inside the clip window (p when none of it).
IntVector ReachInsideClip(IntVector p, double millimetres) {
    // A negative distance looks backwards against the writing direction.
    Segment s{p, EngineMath::AddSaturated(
                     p, Transforms::TransformVector({millimetres, 0.0}, Transforms::Rotation()))};
    if ((Clipping::ClipSegment(Clipping::GetClipWindow(), s) & ClipCodes::Rejected) != 0) {
        return p;
    }
    return s.End;
}

// Looks up to 387 mm both ways along the writing direction, cuts that at the clip window and moves
// to the midpoint: ends at x 1000 and 5000 give 3000. A second code 6 straight after, with the pen
// still there, moves it up to 198.4 mm forward instead and clears CentringDone, so a third centres
// again.
void Centre(uint32_t& flags) {
    const IntVector pen = TextLines::CurrentPosition();
    const IntVector back = ReachInsideClip(pen, -kCentringReach);
    const IntVector forward = ReachInsideClip(pen, kCentringReach);
    // Added in 64 bits, because the sum of two 32-bit coordinates can overflow.
    const IntVector centre{static_cast<int32_t>((int64_t{back.x} + forward.x) / 2),
                           static_cast<int32_t>((int64_t{back.y} + forward.y) / 2)};
    if ((flags & RendererFlag::CentringDone) != 0 && pen == centre) {
        Geometry::MoveAbsolute(ReachInsideClip(centre, kSecondCentringReach));
        flags &= ~RendererFlag::CentringDone;
        return;
    }
    Geometry::MoveAbsolute(centre);
    flags |= RendererFlag::CentringDone;
}

// Saves the height and line start, shrinks the characters (10 mm become 7 mm) and lifts the pen.
// The height check comes first so that a refusal leaves flags and text state untouched.
int16_t StartSuperscript(uint32_t& flags) {
    TextState& text = *Settings.Text;
    if (text.CharacterHeight > kMaxSuperscriptHeight) {
        return static_cast<int16_t>(CharacterMessages::SuperscriptTooHigh);
    }
    flags |= RendererFlag::Superscript;
    superscript = {text.CharacterHeight, text.LineStartX, text.LineStartY, TextLines::CurrentPosition(),
                   kSuperscriptMarker};
    text.CharacterHeight *= kSuperscriptFactor;
    TextPlacement::ApplyCurrentDrawingState();
    // The rise runs through the text transform, so the reduced height has to be applied before
    // this move.
    Geometry::MoveByUserVector({0.0, kSuperscriptRise / text.GlyphUnitY}, &Transforms::Text());
    return 0;
}

// The saved line start and height go back into the text state before the two calls below, so that
// both work with the values from before the superscript.
void EndSuperscript(uint32_t& flags) {
    TextState& text = *Settings.Text;
    text.LineStartX = superscript.lineStartX;
    text.LineStartY = superscript.lineStartY;
    text.CharacterHeight = superscript.height;
    TextLines::ReturnToBaseLine();
    TextPlacement::ApplyCurrentDrawingState();
    superscript.marker = kNoMarker;
    flags &= ~RendererFlag::Superscript;
}

void MoveInRotation(double x, double y, bool down) {
    Geometry::SetPenState(down ? 3 : 0);
    Geometry::MoveByUserVector({x, y}, &Transforms::Rotation());
}

// A circle and/or cross centred on the pen, d = value / 20 mm, at the current rotation but scale and
// factors 1; the cross is dashed from d = 1.751 on.
void DrawCircleMark(int32_t value, uint16_t modifiers) {
    // The value counts tenths of a millimetre across the circle, so d is the radius: 60 gives 3.0
    // mm.
    const double d = value / 20.0;
    const bool cross = (modifiers & Mark::Cross) != 0;
    const bool circle = (modifiers & Mark::Circle) != 0 || !cross;
    Underline::DrawPendingUnderlineIfOn();
    GraphicsState unscaled = CurrentGraphicsState();
    // ContinueMeasuringMark has already multiplied the value by the scale, so leaving Scale in the
    // transform would apply it twice.
    unscaled.Scale = unscaled.XFactor = unscaled.YFactor = 1.0;
    LineTypeState solid{};
    Transforms::BuildTransforms(unscaled, *Settings.Text, solid, TextPlacement::CharacterScale());
    if (circle) {
        MoveInRotation(-d, 0.0, false);
        Arcs::SetArcCentre({d, 0.0});
        Arcs::SetArcEnd({0.0, 0.0});
        Geometry::SetPenState(3);
        Arcs::DrawArc(-1, Transforms::Rotation());
        MoveInRotation(d, 0.0, false);
    }
    if (cross) {
        const double length = d * (d <= 6.001 ? 1.25 : 1.35);
        // The limits sit just above round values: 35 gives d = 1.75 and stays solid, 36 gives 1.8
        // and is dashed; 120 gives 6.0 and still counts as small.
        if (d > 1.751) {
            const bool small = d <= 6.001;
            const LineTypeState dashed{small ? 1.6666666666666667 : 1.0, small ? 0.7142857142857143 : 1.0, 3};
            Transforms::BuildTransforms(unscaled, *Settings.Text, dashed, TextPlacement::CharacterScale());
        }
        MoveInRotation(-length, 0.0, false);
        MoveInRotation(2 * length, 0.0, true);
        MoveInRotation(-length, length, false);
        MoveInRotation(0.0, -2 * length, true);
        MoveInRotation(0.0, length, false);
    }
    Geometry::SetPenState(0);
    TextPlacement::ApplyCurrentDrawingState();
}

void DrawLineMark(int32_t value) {
    if (Underline::IsUnderlineOn()) {
        Underline::StartUnderline();
    }
    // Here the value is a length in tenths of a millimetre: 125 stands for 12.5 mm before the
    // character scale.
    MoveInRotation(value / 10.0 * TextPlacement::CharacterScale(), 0.0, true);
    Geometry::SetPenState(0);
}

void EndSequence(uint32_t& flags) {
    flags &= ~RendererFlag::InMeasuringMark;
    sequence.start = kNoMarker;
}

// Takes one code of an open mark. After code 21, one shape and one unit may be chosen, in either
// order, before the first digit; marks opened by 25 or 26 take digits at once. There is no end
// code: the last of kMeasuringMarkDigits digits draws the mark.
int16_t ContinueMeasuringMark(uint16_t code, uint32_t& flags) {
    const char c = static_cast<char>(code);
    if (sequence.start == Mark::CircleMark && sequence.digits == 0) {
        uint16_t shape = 0;
        uint16_t unit = 0;
        switch (c) {
        // A second 21 before any digit cancels the mark without drawing.
        case Mark::CircleMark:
            EndSequence(flags);
            return 0;
        case 'a':
        case 'A':
            shape = Mark::Circle | Mark::Cross;
            break;
        case 'c':
        case 'C':
            shape = Mark::Circle;
            break;
        case '+':
            shape = Mark::Cross;
            break;
        case 'm':
        case 'M':
            unit = Mark::Millimetre;
            break;
        case 'i':
        case 'I':
            unit = Mark::Inch;
            break;
        default:
            break;
        }
        // A shape blocks a further shape and a unit a further unit: 'c' then '+' fails, as does
        // 'm' then 'i', while 'c' then 'i' is accepted.
        const uint16_t taken = shape != 0 ? Mark::Circle | Mark::Cross : Mark::Inch | Mark::Millimetre;
        if (shape != 0 || unit != 0) {
            if ((sequence.modifiers & taken) != 0) {
                EndSequence(flags);
                return Fail(CharacterMessages::BadMeasuringMark);
            }
            sequence.modifiers |= shape | unit;
            return 0;
        }
    }
    if (c < '0' || c > '9') {
        if ((flags & RendererFlag::IgnoreBadDigits) != 0) {
            return 0;
        }
        EndSequence(flags);
        return Fail(CharacterMessages::BadMeasuringMark);
    }
    sequence.value = sequence.value * 10 + (c - '0');
    if (++sequence.digits < kMeasuringMarkDigits) {
        return 0;
    }
    int32_t value = sequence.value;
    // Hundredths of an inch become tenths of a millimetre: 100 turns into 254, and 125 into 317
    // after 317.5 is truncated.
    if ((sequence.modifiers & Mark::Inch) != 0) {
        value = EngineMath::TruncToInt32(value * 2.54);
    }
    value = EngineMath::TruncToInt32(value * CurrentGraphicsState().Scale);
    // Copied first because EndSequence clears the start code, which decides below what is drawn.
    const uint8_t start = sequence.start;
    const uint16_t modifiers = sequence.modifiers;
    EndSequence(flags);
    if (start == Mark::CircleMark) {
        DrawCircleMark(value, modifiers);
    } else {
        DrawLineMark(value);
    }
    return 0;
}

int16_t ControlCharacter(uint16_t code, uint32_t& flags) {
    switch (code) {
    case 6:
        Centre(flags);
        return 0;
    case 7:
    case 8:
        Tabs::AdvanceToNextTab(Tabs::Stops());
        Frames::TrackCharacterFrame(Frames::BeforeCharacter);
        return 0;
    case 9:
        return Tabs::SetTabStop(Tabs::Stops(), -1.0, TabStopModes::Toggle);
    case 10:
    case 11:
        TextLines::NewLine();
        Frames::TrackCharacterFrame(Frames::BeforeCharacter);
        return 0;
    case 12:
        TextLines::ReturnToLineStart();
        return 0;
    case 19:
    case 20:
        return StartSuperscript(flags);
    case 29:
    case 31:
        TextLines::ReturnToTextBase();
        return 0;
    default:
        return 0;
    }
}

// In the panel modes the glyph is drawn without fit check, frame tracking or underline. Otherwise
// the fit check comes first, so a refused character leaves frame and underline as they were.
int16_t DrawDrawable(uint16_t code, uint32_t flags, uint8_t glyphNumberMode) {
    if ((flags & RendererFlag::PanelModes) != 0) {
        return Glyphs::DrawGlyph(code, static_cast<int32_t>(flags), glyphNumberMode);
    }
    if (!TextLines::CharacterFits()) {
        return static_cast<int16_t>(CharacterMessages::OutsideClipWindow);
    }
    Frames::TrackCharacterFrame(Frames::BeforeCharacter);
    Geometry::ClearLastTextVector();
    const bool underline = Underline::IsUnderlineOn();
    if (underline) {
        Underline::StartUnderline();
        Underline::SuspendUnderline(1);
    }
    const int16_t result = Glyphs::DrawGlyph(code, static_cast<int32_t>(flags), glyphNumberMode);
    // Resumed before the result is looked at, so a failed glyph does not leave the underline
    // suspended.
    if (underline) {
        Underline::SuspendUnderline(0);
    }
    if (result == 0) {
        Frames::TrackCharacterFrame(Frames::AfterCharacter);
    }
    return result;
}

// The order of the tests gives a code its meaning. Bad codes fail even inside a mark; the
// superscript rules come next, so a mark cannot open inside a superscript; an open mark then takes
// the code before the drawable test, which keeps its digits from being drawn as text.
int16_t Render(uint16_t code, uint32_t& flags, uint8_t glyphNumberMode) {
    // Glyph numbers bypass the class table; for character codes the mask keeps the index within
    // its 256 entries.
    const uint16_t cls = glyphNumberMode != 0 ? CharacterClass::Drawable : kCharacterClasses[code & 0xFF];
    if ((sequence.modifiers & Mark::Error) != 0) {
        sequence = MeasuringMarkSequence{};
        flags &= ~RendererFlag::InMeasuringMark;
    }
    Geometry::SetPenState(0);
    TextPlacement::TrackTextLine(*Settings.Text, TextPlacement::FollowPen);
    if ((cls & CharacterClass::Bad) != 0) {
        return Fail(CharacterMessages::BadCharacter);
    }
    if ((flags & RendererFlag::Superscript) != 0) {
        if ((cls & CharacterClass::BadInSuperscript) != 0) {
            return Fail(CharacterMessages::BadInSuperscript);
        }
        if (code == 19 || code == 20) {
            EndSuperscript(flags);
            return 0;
        }
    }
    if ((flags & RendererFlag::InMeasuringMark) != 0) {
        return ContinueMeasuringMark(code, flags);
    }
    if ((cls & CharacterClass::MeasuringMark) != 0) {
        flags |= RendererFlag::InMeasuringMark;
        sequence = MeasuringMarkSequence{static_cast<uint8_t>(code), 0, 0, 0};
        return 0;
    }
    if ((cls & CharacterClass::Control) != 0) {
        const bool ignored =
            (flags & RendererFlag::PanelModes) != 0 && (cls & CharacterClass::PanelIgnored) != 0;
        return ignored ? 0 : ControlCharacter(code, flags);
    }
    if ((cls & CharacterClass::Drawable) == 0) {
        return Fail(CharacterMessages::NotDrawable);
    }
    return DrawDrawable(code, flags, glyphNumberMode);
}

} // namespace

int16_t DrawCharacter(uint16_t code, uint32_t& flags, uint8_t glyphNumberMode) {
    const int16_t result = Render(code, flags, glyphNumberMode);
    // The second centring step needs two codes 6 in direct succession, so any other code forgets
    // the first, even when it fails.
    if (code != 6) {
        flags &= ~RendererFlag::CentringDone;
    }
    return result;
}

// Clears only the records here. The Superscript and InMeasuringMark bits belong to the caller's
// flags and must be cleared there: with Superscript still set, a later 19 would restore a height
// of 0.
void ResetCharacterRenderer() {
    sequence = MeasuringMarkSequence{};
    superscript = SuperscriptSave{};
}

} // namespace Engine

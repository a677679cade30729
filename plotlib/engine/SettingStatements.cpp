// Handlers of the graphics settings (rotation, scale, factors, mirror) and the line type. A changed
// setting rebuilds the drawing state; an unchanged one returns at once.

#include "plotlib/engine/StatementHandlers.h"

#include "plotlib/engine/CharacterTables.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/MessageCodes.h"
#include "plotlib/engine/SettingValues.h"
#include "plotlib/engine/TextPlacement.h"
#include "plotlib/engine/Underline.h"

#include <cmath>

namespace Engine::Handlers {
namespace {

constexpr double FullTurnDegrees = 360.0;
constexpr double TableScaleDivisor = 10.0;
// Memory-block programs scale TR by the block scale, which only a block set-up run would set; no such
// run exists in this library.
constexpr double BlockScale = 0.0;

// Brings an angle into the range from 0 up to but not including 360. fmod keeps the sign of its
// argument, so -450 becomes -90 and then 270. A tiny negative rest plus 360 can round to exactly
// 360, which the last test turns into 0.
double FoldedAngle(double degrees) {
    if (!std::isfinite(degrees)) {
        return 0.0;
    }
    double a = std::fmod(degrees, FullTurnDegrees);
    if (a < 0.0) {
        a += FullTurnDegrees;
    }
    return a >= FullTurnDegrees ? 0.0 : a;
}

uint16_t Applied() {
    return static_cast<uint16_t>(TextPlacement::ApplyCurrentDrawingState());
}

uint16_t AppliedWhen(bool changed) {
    return changed ? Applied() : uint16_t{MsgOk};
}

// Stores both units when either differs and tells whether it did, so the caller rebuilds the
// drawing state once for the pair.
bool SetGlyphUnits(double x, double y) {
    TextState& text = *Settings.Text;
    if (IsSameSetting(text.GlyphUnitX, x) && IsSameSetting(text.GlyphUnitY, y)) {
        return false;
    }
    text.GlyphUnitX = x;
    text.GlyphUnitY = y;
    return true;
}

uint16_t SetFactors(const ReaderContext& context, double x, double y) {
    CharacterTableMemory& table = CharacterTables::Memory();
    // The scales are stored even when the glyph units stay the same. A set-up pair of 5 and 5
    // leaves scales of 0.5, and a later 2 and 2 in memory mode then gives units of 1.0.
    if (context.ContextKind == Context::TableSetup) {
        table.ScaleX = x / TableScaleDivisor;
        table.ScaleY = y / TableScaleDivisor;
        return AppliedWhen(SetGlyphUnits(x, y));
    }
    if (context.Flags & RunFlag::MemoryMode) {
        return AppliedWhen(SetGlyphUnits(x * table.ScaleX, y * table.ScaleY));
    }
    if (context.Flags & RunFlag::BlockMemoryMode) {
        x *= BlockScale;
        y *= BlockScale;
    }
    // A nested level multiplies onto the one below: a parent factor of 2 and an argument of 1.5
    // store 3.
    if (const GraphicsState* parent = ParentGraphicsState()) {
        x *= parent->XFactor;
        y *= parent->YFactor;
    }
    GraphicsState& graphics = CurrentGraphicsState();
    if (IsSameSetting(graphics.XFactor, x) && IsSameSetting(graphics.YFactor, y)) {
        return MsgOk;
    }
    graphics.XFactor = x;
    graphics.YFactor = y;
    return Applied();
}

// A difference within the tolerance is dropped, not stored, so the next value is again compared
// with the old one and small steps cannot add up unnoticed.
uint16_t SetDouble(double& stored, double next) {
    if (IsSameSetting(stored, next)) {
        return MsgOk;
    }
    stored = next;
    return Applied();
}

} // namespace

uint16_t Rotate(ReaderContext& context) {
    // The pending underline is drawn first, while the old rotation is still in the state.
    Underline::DrawPendingUnderlineIfOn();
    double angle = context.Arguments->X;
    if (const GraphicsState* parent = ParentGraphicsState()) {
        angle += parent->Rotation;
    }
    return SetDouble(CurrentGraphicsState().Rotation, FoldedAngle(angle));
}

uint16_t Scale(ReaderContext& context) {
    double scale = context.Arguments->X;
    // In both memory modes the one scale is handed on as two equal factors.
    if (context.Flags & (RunFlag::MemoryMode | RunFlag::BlockMemoryMode)) {
        return SetFactors(context, scale, scale);
    }
    if (const GraphicsState* parent = ParentGraphicsState()) {
        scale *= parent->Scale;
    }
    return SetDouble(CurrentGraphicsState().Scale, scale);
}

uint16_t Factors(ReaderContext& context) {
    return SetFactors(context, context.Arguments->X, context.Arguments->Y);
}

uint16_t Mirror(ReaderContext& context) {
    bool mirrored = context.Arguments->Value1 != 0;
    // Mirroring inside a mirrored level cancels out: parent 1 and argument 1 give 0, parent 1 and
    // argument 0 give 1.
    if (const GraphicsState* parent = ParentGraphicsState(); parent != nullptr && parent->Mirror) {
        mirrored = !mirrored;
    }
    GraphicsState& graphics = CurrentGraphicsState();
    if ((graphics.Mirror != 0) == mirrored) {
        return MsgOk;
    }
    graphics.Mirror = mirrored ? 1 : 0;
    return Applied();
}

uint16_t LineType(ReaderContext& context) {
    LineTypeState& lineType = Settings.LineType;
    // The line type is a whole number, so it is compared exactly.
    if (lineType.LineType == context.Arguments->Value1) {
        return MsgOk;
    }
    lineType.LineType = context.Arguments->Value1;
    return Applied();
}

uint16_t PatternUnit(ReaderContext& context) {
    return SetDouble(Settings.LineType.PatternUnit, context.Arguments->X);
}

uint16_t PatternLength(ReaderContext& context) {
    return SetDouble(Settings.LineType.PatternLength, context.Arguments->X);
}

uint16_t TrailingDistance(ReaderContext& context) {
    Underline::SetTrailingDistance(context.Arguments->X);
    return MsgOk;
}

} // namespace Engine::Handlers
